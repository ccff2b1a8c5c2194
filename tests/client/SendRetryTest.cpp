#include <gtest/gtest.h>

#include "client/ReadingControl.h"
#include "client/SendRetry.h"

#include <string>
#include <vector>

namespace {

struct FakeSocket
{
    std::vector<int> results; // per try; tries beyond the list fail
    int tries = 0;
    bool open = true;
    std::vector<std::uint32_t> sleeps;
    int logs = 0;

    SendRetryServices Services()
    {
        SendRetryServices s;
        s.send = [this] {
            const int r = std::size_t(tries) < results.size() ? results[std::size_t(tries)] : 0;
            ++tries;
            return r;
        };
        s.isOpen = [this] { return open; };
        s.sleep = [this](std::uint32_t ms) { sleeps.push_back(ms); };
        s.logFailure = [this](std::uint32_t) { ++logs; };
        return s;
    }
};

} // namespace

TEST(SendMsg, RetryRule)
{
    struct Case
    {
        const char* what;
        bool watcher;
        std::uint32_t id;
        std::vector<int> results;
        bool open;
        int expectResult;
        int expectTries;
        std::vector<std::uint32_t> expectSleeps;
    };
    const std::vector<std::uint32_t> all = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    const Case cases[] = {
        {"watcher seat change", true, 0x1AB, {0}, true, 0, 1, {}},
        {"watcher seat change ok", true, 0x1AB, {1}, true, 1, 1, {}},
        {"watcher discard", true, 0x35116, {1}, true, 0, 0, {}},
        {"player ok", false, 0x35116, {1}, true, 1, 1, {}},
        {"third try", false, 0x35116, {0, 0, 1}, true, 1, 3, {100, 200}},
        {"always failing", false, 0x35116, {}, true, 0, 11, all},
        {"closed socket", false, 0x35116, {}, false, 0, 1, {}},
    };
    for (const Case& c : cases) {
        FakeSocket sock;
        sock.results = c.results;
        sock.open = c.open;
        EXPECT_EQ(c.expectResult, SendWithRetry(c.id, c.watcher, sock.Services())) << c.what;
        EXPECT_EQ(c.expectTries, sock.tries) << c.what;
        EXPECT_EQ(c.expectSleeps, sock.sleeps) << c.what;
        EXPECT_EQ(int(c.expectSleeps.size()), sock.logs) << c.what;
    }
}

TEST(SendMsg, SocketClosingDuringRetriesStopsThem)
{
    FakeSocket sock;
    auto s = sock.Services();
    s.sleep = [&](std::uint32_t ms) {
        sock.sleeps.push_back(ms);
        sock.open = sock.sleeps.size() < 2;
    };
    EXPECT_EQ(0, SendWithRetry(0x35116, false, s));
    EXPECT_EQ(3, sock.tries);
}

namespace {

struct ReadingTrace
{
    std::vector<std::string> events;
    CReadingControl::Services Services()
    {
        CReadingControl::Services s;
        s.disable = [this] { events.push_back("off"); };
        s.enable = [this] { events.push_back("on"); };
        s.startPauseTimer = [this](std::uint32_t ms) { events.push_back("timer " + std::to_string(ms)); };
        s.stopPauseTimer = [this] { events.push_back("kill"); };
        return s;
    }
};

} // namespace

TEST(ReadingControl, PausesAndHolds)
{
    ReadingTrace t;
    CReadingControl rc(t.Services());
    rc.Pause(0);
    rc.Pause(-5);
    EXPECT_TRUE(t.events.empty());

    rc.Pause(300);
    rc.Pause(500); // restarts: one hold, the new length
    EXPECT_EQ((std::vector<std::string>{"kill", "off", "timer 300", "kill", "timer 500"}), t.events);
    EXPECT_EQ(1, rc.Holds());
    t.events.clear();
    rc.OnPauseTimer();
    EXPECT_EQ((std::vector<std::string>{"kill", "on"}), t.events);
    EXPECT_TRUE(rc.IsReading());
}

TEST(ReadingControl, NestedHoldsEndOnlyTheirOwn)
{
    ReadingTrace t;
    CReadingControl rc(t.Services());
    rc.OnSetReading(0); // a deal holds reading
    rc.Pause(200);      // an animation pauses during it
    rc.OnPauseTimer();  // the pause ends first: the deal still holds
    EXPECT_FALSE(rc.IsReading());
    EXPECT_FALSE(rc.ReArm()); // the watchdog leaves a hold alone
    rc.OnSetReading(1);
    EXPECT_TRUE(rc.IsReading());
    rc.OnSetReading(1); // an extra resume changes nothing
    EXPECT_EQ(0, rc.Holds());
    EXPECT_EQ((std::vector<std::string>{"off", "kill", "timer 200", "kill", "on"}), t.events);
    t.events.clear();
    EXPECT_TRUE(rc.ReArm());
    EXPECT_EQ((std::vector<std::string>{"off", "on"}), t.events);
    t.events.clear();
    rc.OnPauseTimer(); // a stale timer
    EXPECT_EQ((std::vector<std::string>{"kill"}), t.events);
}
