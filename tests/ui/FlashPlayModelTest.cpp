// The animation dialog's play rules against a scripted player: one end
// notice only for a single clip played once, looping restarts, the queue in
// order, and a missing file or player.
#include <gtest/gtest.h>

#include "ui/FlashPlayModel.h"

#include <set>
#include <string>
#include <vector>

namespace {

using kel::FlashPlayModel;

// Stands in for the dialog and its player. Nothing here runs by itself: a test ends a clip by
// clearing m_bPlaying and then calls OnPollTimer, as the timer would.
class FakePort : public kel::FlashPlayPort {
public:
    std::set<std::string> m_Files{"a.swf", "b.swf", "c.swf"};
    bool m_bPlayer = true;
    bool m_bPlaying = false;
    bool m_bTimer = false;
    bool m_bDestroyed = false;
    int m_nEndNotices = 0;
    int m_nPrepared = 0;
    // Loads and plays in the order they were made; PreparePlayer is only counted, so it never
    // appears in this list.
    std::vector<std::string> m_Calls;

    bool FileExists(const std::string& file) override { return m_Files.count(file) != 0; }
    bool HasPlayer() const override { return m_bPlayer; }
    void PreparePlayer() override { ++m_nPrepared; }
    void LoadMovie(const std::string& file) override
    {
        m_Calls.push_back("load " + file);
        m_bPlaying = true;
    }
    // Sets the clip playing again, as LoadMovie does, so a test must clear m_bPlaying before each
    // poll that should see an end.
    void PlayMovie() override
    {
        m_Calls.push_back("play");
        m_bPlaying = true;
    }
    bool IsMoviePlaying() override { return m_bPlaying; }
    void StartPollTimer() override { m_bTimer = true; }
    void StopPollTimer() override { m_bTimer = false; }
    void NotifyParentEnded() override { ++m_nEndNotices; }
    // Only sets a flag, which leaves the port readable after the model has closed the dialog.
    void HideAndDestroy() override { m_bDestroyed = true; }
};

TEST(FlashPlayModel, ASingleClipPlayedOnceEndsWithOneNotice)
{
    FakePort port;
    FlashPlayModel model(port);
    model.Play("a.swf", 7, FlashPlayModel::kSingle, false);
    EXPECT_EQ(7, model.GetTag());
    EXPECT_TRUE(port.m_bTimer);
    EXPECT_EQ(1, port.m_nPrepared);
    model.OnPollTimer();  // still playing: nothing
    EXPECT_EQ(0, port.m_nEndNotices);
    EXPECT_FALSE(port.m_bDestroyed);

    // The end of a clip is noticed by polling, so nothing happens until the next OnPollTimer.
    port.m_bPlaying = false;
    model.OnPollTimer();
    EXPECT_EQ(1, port.m_nEndNotices);
    EXPECT_FALSE(port.m_bTimer);
    EXPECT_TRUE(port.m_bDestroyed);
    EXPECT_EQ(std::vector<std::string>{"load a.swf"}, port.m_Calls);
}

// Each restart is a play without a new load, and the timer has to stay on or the next end would go
// unseen.
TEST(FlashPlayModel, ALoopingClipRestartsAndNeverNotifies)
{
    FakePort port;
    FlashPlayModel model(port);
    model.Play("a.swf", 1, FlashPlayModel::kSingle, true);
    for (int i = 0; i < 3; ++i) {
        port.m_bPlaying = false;
        model.OnPollTimer();
    }
    EXPECT_EQ(0, port.m_nEndNotices);
    EXPECT_FALSE(port.m_bDestroyed);
    EXPECT_TRUE(port.m_bTimer);
    EXPECT_EQ((std::vector<std::string>{"load a.swf", "play", "play", "play"}), port.m_Calls);
}

// The clip given to Play comes before the added ones. The first poll moves on to b.swf, the second
// to c.swf, and the third finds the queue empty and closes the dialog. Queued clips get a play
// after their load, the first clip does not.
TEST(FlashPlayModel, TheQueuePlaysInOrderAndEndsWithoutANotice)
{
    FakePort port;
    FlashPlayModel model(port);
    model.AddItem("b.swf");
    model.AddItem("c.swf");
    model.Play("a.swf", 2, FlashPlayModel::kQueue, false);
    EXPECT_TRUE(model.IsQueueMode());
    for (int i = 0; i < 3; ++i) {
        port.m_bPlaying = false;
        model.OnPollTimer();
    }
    EXPECT_EQ((std::vector<std::string>{"load a.swf", "load b.swf", "play", "load c.swf", "play"}), port.m_Calls);
    EXPECT_EQ(0, port.m_nEndNotices);
    EXPECT_TRUE(port.m_bDestroyed);
    EXPECT_FALSE(port.m_bTimer);
}

// The two failures differ: a missing file closes the dialog and leaves the tag at -1, while a
// missing player or unknown mode keeps the dialog and stores tag 4. In neither case may the timer
// start, or a poll would take the idle player for a finished clip.
TEST(FlashPlayModel, AMissingFileOrPlayerStartsNothing)
{
    struct Case {
        const char* file;
        bool player;
        int mode;
        bool destroyed;
        int tag;
    };
    const Case cases[] = {
        {"missing.swf", true, FlashPlayModel::kSingle, true, -1},
        {"missing.swf", true, FlashPlayModel::kQueue, true, -1},
        {"a.swf", false, FlashPlayModel::kSingle, false, 4},
        {"a.swf", false, FlashPlayModel::kQueue, false, 4},  // the queue needs a player too
        {"a.swf", true, 5, false, 4},                         // unknown mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.mode));
        FakePort port;
        port.m_bPlayer = c.player;
        FlashPlayModel model(port);
        model.Play(c.file, 4, c.mode, false);
        EXPECT_EQ(c.destroyed, port.m_bDestroyed);
        EXPECT_EQ(c.tag, model.GetTag());
        EXPECT_FALSE(port.m_bTimer);
        EXPECT_TRUE(port.m_Calls.empty());
        EXPECT_EQ(0, port.m_nEndNotices);
    }
}

} // namespace
