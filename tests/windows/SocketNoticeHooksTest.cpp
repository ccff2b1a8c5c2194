// The socket hooks against a recording host: what reaches the screen and
// the connection, and in which order; the trustee-exit worker's wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "windows/SocketNoticeHooks.h"
#include "windows/TrusteeExitWorker.h"

namespace {

struct RecordingHost
{
    std::vector<std::string> events;
    std::vector<std::string> logs;
    bool frameTrustee = false;
    bool allTrustee = false;
    int answer = 6;  // IDYES

    kel::SocketNoticeHost Make()
    {
        kel::SocketNoticeHost h;
        h.showPrompt = [this](const std::string& text, std::int32_t mode, std::int32_t type, std::int32_t id,
                              std::int32_t diff) {
            events.push_back("prompt " + text + " " + std::to_string(mode) + "," + std::to_string(type) + "," +
                             std::to_string(id) + "," + std::to_string(diff));
            return 1;
        };
        h.disconnect = [this] { events.push_back("disconnect"); };
        h.closeFrame = [this] { events.push_back("close"); };
        h.allSeatsInTrustee = [this] { return allTrustee; };
        h.frameInTrustee = [this] { return frameTrustee; };
        h.clearFrameTrustee = [this] { frameTrustee = false; };
        h.startTrusteeExit = [this] { events.push_back("worker"); };
        h.setMembershipNotice = [this] { events.push_back("member"); };
        h.loadString = [](std::uint32_t id) { return "text" + std::to_string(id); };
        h.ownSeat = [] { return 2; };
        h.log = [this](const std::string& line) { logs.push_back(line); };
        h.ask = [this](const std::string& text, std::uint32_t type) {
            events.push_back("ask " + text + " " + std::to_string(type));
            return answer;
        };
        return h;
    }
};

using Events = std::vector<std::string>;

TEST(SocketNoticeHooks, NoticesReachThePromptOrEndTheGameOnce)
{
    RecordingHost host;
    kel::SocketNoticeHooks hooks(host.Make());
    EXPECT_EQ(hooks.OnText("超时自动托管中", 64, 0), 1);
    EXPECT_EQ(hooks.OnText("请稍等一会儿", 0x30, 0), 1);
    EXPECT_EQ(host.events, (Events{"prompt 超时自动托管中 0,64,0,1"}));

    // The leave path closes the connection before its box is shown, and
    // a second ending notice adds nothing.
    host.events.clear();
    hooks.OnText("请您离开!", 0x30, 0);
    hooks.OnText("游戏无法继续进行", 0x30, 0);
    hooks.OnId(kel::kPromptIdKicked, 0x30, -1);
    EXPECT_EQ(host.events, (Events{"disconnect", "prompt 请您离开! 0,0,0,0", "close"}));
    EXPECT_TRUE(hooks.Leaving());
}

TEST(SocketNoticeHooks, PromptBoxRewordsAndFailedBeansLeave)
{
    RecordingHost host;
    kel::SocketNoticeHooks hooks(host.Make());
    hooks.ShowPromptBox("尊敬的用户", 0, 0, 0, 0);
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[0], "member");
    host.events.clear();
    EXPECT_EQ(hooks.ShowPromptBox("扣游戏豆失败", 0, 0, 0, 0), 1);
    EXPECT_EQ(host.events, (Events{"disconnect", "prompt 扣游戏豆失败 0,0,0,0", "close"}));

    // The leave path words its box the same way.
    RecordingHost leaving;
    kel::SocketNoticeHooks leaveHooks(leaving.Make());
    leaveHooks.OnText("尊敬的用户,请您离开!", 0x30, 0);
    EXPECT_EQ(leaving.events,
              (Events{"disconnect", "member",
                      "prompt 对不起,您还不是会员,您只有成为澜星会员才能拥有请其他用户离开游戏桌的权利! 0,0,0,0",
                      "close"}));
}

TEST(SocketNoticeHooks, IdHookHandsATrusteeSeatToTheWorker)
{
    RecordingHost host;
    kel::SocketNoticeHooks hooks(host.Make());
    host.frameTrustee = true;
    hooks.OnId(29901, 0x30, -1);
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(host.frameTrustee);  // untouched by an id that does not act
    hooks.OnId(kel::kPromptIdRemoved, 0x30, -1);
    EXPECT_EQ(host.events, (Events{"worker"}));
    EXPECT_FALSE(host.frameTrustee);
    host.events.clear();
    hooks.OnId(kel::kPromptIdRemoved, 0x30, -1);
    EXPECT_EQ(host.events, (Events{"disconnect", "prompt text29900 0,0,0,0", "close"}));
}

TEST(SocketNoticeHooks, StartUpFailuresAreShownUntilTheTableIsUp)
{
    RecordingHost host;
    kel::SocketNoticeHooks hooks(host.Make());
    hooks.SetStartingUp(true);
    hooks.OnId(29912, 0x10, -1);  // start parameters unreadable
    EXPECT_EQ(host.events, (Events{"prompt text29912 0,0,0,0"}));
    EXPECT_FALSE(hooks.Leaving());
    host.events.clear();
    hooks.SetStartingUp(false);
    hooks.OnId(29912, 0x10, -1);
    EXPECT_TRUE(host.events.empty());
}

// The socket's time-out question while the login waits: asked at once with
// its Yes and No, and the answer goes back to the wait, which goes on only
// on Yes. Once the table is up the hooks leave it unasked.
TEST(SocketNoticeHooks, TheStartUpWaitsQuestionIsAskedWithItsOwnButtons)
{
    for (const int answer : {6, 7}) {  // IDYES, IDNO
        RecordingHost host;
        host.answer = answer;
        kel::SocketNoticeHooks hooks(host.Make());
        hooks.SetStartingUp(true);
        EXPECT_EQ(answer, hooks.OnId(29910, 0x24, -1));
        EXPECT_EQ(host.events, (Events{"ask text29910 36"}));
        EXPECT_FALSE(hooks.Leaving());
    }
    RecordingHost host;
    kel::SocketNoticeHooks hooks(host.Make());
    hooks.SetStartingUp(false);
    EXPECT_EQ(1, hooks.OnId(29910, 0x24, -1));
    EXPECT_TRUE(host.events.empty());
}

TEST(SocketNoticeHooks, AllSeatsInTrusteeEndTheGame)
{
    RecordingHost host;
    host.allTrustee = true;
    kel::SocketNoticeHooks hooks(host.Make());
    hooks.OnText("程序出现内部错误", 0, 0);
    EXPECT_EQ(host.events, (Events{"disconnect", "prompt 所有玩家托管，游戏结束！ 0,0,0,0", "close"}));
}

// The main log's lines: the ask to stand up and the ask to leave log the
// show flag; the id hook that acts logs the own seat and the trustee flag;
// no other ending notice logs the flag.
TEST(SocketNoticeHooks, LogLines)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        Lines lines;
    };
    for (const Case& c : {Case{"请您站起!", {"进入QVSocketMsgMoxStr 请您站起!", "hhh是否显示:0", "进入请您站起"}},
                          Case{"请您离开!", {"进入QVSocketMsgMoxStr 请您离开!", "hhh是否显示:1"}},
                          Case{"游戏无法继续进行", {"进入QVSocketMsgMoxStr 游戏无法继续进行"}}}) {
        RecordingHost host;
        kel::SocketNoticeHooks hooks(host.Make());
        hooks.OnText(c.text, 0x30, 0);
        EXPECT_EQ(host.logs, c.lines) << c.text;
    }
    RecordingHost host;
    kel::SocketNoticeHooks hooks(host.Make());
    hooks.OnId(kel::kPromptIdRemoved, 0x30, -1);
    ASSERT_EQ(host.logs.size(), 2u);
    EXPECT_EQ(host.logs[1], "own seat 2, trustee flag 0");
}

TEST(TrusteeExitWorker, FinishesOnlyAfterTheResultShowsAndStopsWhenAsked)
{
    std::atomic<bool> resultShown{false};
    std::atomic<int> waits{0};
    std::atomic<bool> finished{false};
    const auto wait = [&](std::uint32_t) {
        ++waits;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return resultShown.load();
    };
    kel::TrusteeExitWorker worker;
    ASSERT_TRUE(worker.Start(wait, [&] { finished = true; }));
    EXPECT_FALSE(worker.Start(wait, [] {}));  // one worker at a time
    while (waits.load() < 5)
        std::this_thread::yield();
    EXPECT_FALSE(finished.load());
    resultShown = true;
    while (worker.Running())
        std::this_thread::yield();
    EXPECT_TRUE(finished.load());

    // No result ever comes: closing the table ends the worker unfinished.
    resultShown = false;
    finished = false;
    ASSERT_TRUE(worker.Start(wait, [&] { finished = true; }));
    worker.Stop();
    EXPECT_FALSE(worker.Running());
    EXPECT_FALSE(finished.load());
}

} // namespace
