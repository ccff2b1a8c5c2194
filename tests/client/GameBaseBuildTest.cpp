/*
 * Runs the window-building sequence against a fake set of windows and checks the byte layout of
 * the mood message. The fake's callbacks record each creation attempt, log line and quit, and a
 * window that was made counts as existing on the next call. That memory is what lets a second pass
 * over the same object make only what is missing.
 */
#include <gtest/gtest.h>

#include "client/GameBaseBuild.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct Windows
{
    std::set<GameBaseWindow> present;
    std::set<GameBaseWindow> failing;
    std::vector<std::string> created;
    std::vector<std::string> logs;
    int quits = 0;

    // The callbacks hold this, so the object must stay in place for as long as the returned steps
    // are used.
    GameBaseSteps Steps()
    {
        GameBaseSteps s;
        s.exists = [this](GameBaseWindow w) { return present.count(w) != 0; };
        s.create = [this](GameBaseWindow w) {
            // Recorded before the failure check, so created lists attempts: a window that failed
            // appears in it too.
            created.push_back(GameBaseWindowName(w));
            if (failing.count(w))
                return false;
            present.insert(w);
            return true;
        };
        s.log = [this](const char* line) { logs.push_back(line); };
        s.quit = [this] { ++quits; };
        return s;
    }
};

} // namespace

TEST(GameBaseBuild, OrderStopsAndSecondPass)
{
    Windows w;
    w.failing = {GameBaseWindow::Score};
    EXPECT_FALSE(CreateGameBaseWindows(w.Steps()));
    EXPECT_EQ((std::vector<std::string>{"ResultWnd", "ScoreWnd"}), w.created);
    ASSERT_EQ(1u, w.logs.size());
    EXPECT_EQ("【CMainFrame::CreatForGameBase】create score wnd failed!", w.logs[0]);
    EXPECT_EQ(0, w.quits);

    // The second call makes only what is missing.
    w.failing.clear();
    w.created.clear();
    EXPECT_TRUE(CreateGameBaseWindows(w.Steps()));
    EXPECT_EQ((std::vector<std::string>{"ScoreWnd", "UpgradeWnd", "PlayFlashWnd", "ItemFindInfo", "ItemDlgYesno",
                                        "ItemDlgMopai", "FanHelper"}),
              w.created);
}

TEST(GameBaseBuild, ResultWindowFailureEndsTheProgram)
{
    Windows w;
    w.failing = {GameBaseWindow::Result};
    EXPECT_FALSE(CreateGameBaseWindows(w.Steps()));
    EXPECT_EQ(1, w.quits);
    EXPECT_EQ(1u, w.created.size());
    Windows later;
    later.failing = {GameBaseWindow::FanHelper};
    EXPECT_FALSE(CreateGameBaseWindows(later.Steps()));
    EXPECT_EQ(0, later.quits);
    EXPECT_TRUE(later.logs.empty());
    // FanHelper is the last of the eight windows, so all were tried; its failure is told only by
    // the return value.
    EXPECT_EQ(8u, later.created.size());
}

TEST(GameBaseBuild, MoodBody)
{
    const auto body = BuildMoodBody(2, 5, "心情");
    ASSERT_EQ(76u, body.size());
    EXPECT_EQ(2, body[0]);
    EXPECT_EQ(0, body[4]);
    EXPECT_EQ(5, body[8]);
    // The text takes 4 bytes here, two per character, so byte 16 (12 + 4) is the first one after
    // it.
    EXPECT_EQ(0, std::memcmp(body.data() + 12, "心情", 4));
    EXPECT_EQ(0, body[16]);
    EXPECT_EQ(0, body[75]);
    // A text of 64 bytes or more still ends inside its field.
    const auto longBody = BuildMoodBody(0, 0, std::string(80, 'x').c_str());
    EXPECT_EQ('x', longBody[12 + 62]);
    EXPECT_EQ(0, longBody[12 + 63]);
}
