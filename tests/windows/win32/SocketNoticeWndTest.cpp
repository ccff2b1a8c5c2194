// The socket hooks' window: boxes and the disconnect run after the hook
// has returned, one box at a time, and the trustee exit waits for the
// result-shown event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "windows/win32/SocketNoticeWnd.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using Events = std::vector<std::string>;
using kel::test::PumpFor;
using kel::test::PumpUntil;

struct Recorder
{
    Events events;
    bool frameTrustee = false;
    int depth = 0;
    int deepest = 0;
    CSocketNoticeWnd* wnd = nullptr;
    std::string nested;  // a notice that arrives while the first box is up

    kel::SocketNoticeHost Host()
    {
        kel::SocketNoticeHost h;
        h.showPrompt = [this](const std::string& text, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
            events.push_back("prompt " + text);
            ++depth;
            deepest = std::max(deepest, depth);
            // A modal box's own loop: notices keep arriving meanwhile.
            if (!nested.empty()) {
                const std::string next = nested;
                nested.clear();
                wnd->OnText(next.c_str(), 0x30, 0);
            }
            PumpFor(50);
            --depth;
            return 1;
        };
        h.disconnect = [this] { events.push_back("disconnect"); };
        h.closeFrame = [this] { events.push_back("close"); };
        h.frameInTrustee = [this] { return frameTrustee; };
        h.clearFrameTrustee = [this] { frameTrustee = false; };
        h.loadString = [](std::uint32_t id) { return "id" + std::to_string(id); };
        return h;
    }
};

TEST(SocketNoticeWnd, BoxesRunAfterTheHookOneAtATime)
{
    Recorder rec;
    CSocketNoticeWnd wnd;
    rec.wnd = &wnd;
    ASSERT_TRUE(wnd.Create(rec.Host(), [] { return HANDLE(nullptr); }));
    rec.nested = "第二条";
    wnd.OnText("第一条", 0x30, 0);
    EXPECT_TRUE(rec.events.empty());  // nothing inside the dispatch
    ASSERT_TRUE(PumpUntil([&] { return rec.events.size() == 2; }));
    EXPECT_EQ(rec.events, (Events{"prompt 第一条", "prompt 第二条"}));
    EXPECT_EQ(rec.deepest, 1);

    rec.events.clear();
    wnd.OnText("请您离开!", 0x30, 0);
    wnd.OnText("游戏无法继续进行", 0x30, 0);
    ASSERT_TRUE(PumpUntil([&] { return rec.events.size() == 3; }));
    PumpFor(50);
    EXPECT_EQ(rec.events, (Events{"disconnect", "prompt 请您离开!", "close"}));
    wnd.Destroy();
}

TEST(SocketNoticeWnd, TrusteeExitWaitsForTheResult)
{
    Recorder rec;
    rec.frameTrustee = true;
    HANDLE shown = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(shown, nullptr);
    CSocketNoticeWnd wnd;
    rec.wnd = &wnd;
    ASSERT_TRUE(wnd.Create(rec.Host(), [shown] { return shown; }));
    wnd.OnId(kel::kPromptIdKicked, 0x30, -1);
    EXPECT_FALSE(rec.frameTrustee);
    EXPECT_TRUE(wnd.WorkerRunning());
    PumpFor(300);
    EXPECT_TRUE(rec.events.empty());  // no box and no disconnect before the result
    ::SetEvent(shown);
    ASSERT_TRUE(PumpUntil([&] { return rec.events.size() == 3; }));
    EXPECT_EQ(rec.events, (Events{"disconnect", "prompt 由于托管了游戏,系统请您退出!", "close"}));
    EXPECT_EQ(::WaitForSingleObject(shown, 0), DWORD(WAIT_TIMEOUT));  // reset for the next hand
    EXPECT_FALSE(wnd.WorkerRunning());
    wnd.Destroy();

    // A table closed before any result ends the worker without an exit.
    Recorder idle;
    idle.frameTrustee = true;
    CSocketNoticeWnd other;
    idle.wnd = &other;
    ASSERT_TRUE(other.Create(idle.Host(), [shown] { return shown; }));
    other.OnId(kel::kPromptIdRemoved, 0x30, -1);
    EXPECT_TRUE(other.WorkerRunning());
    other.Destroy();
    EXPECT_FALSE(other.WorkerRunning());
    EXPECT_TRUE(idle.events.empty());
    ::CloseHandle(shown);
}

} // namespace
