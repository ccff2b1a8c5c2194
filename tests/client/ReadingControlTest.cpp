// Reading control: pauses, holds and nested holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ReadingControl.h"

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

} // namespace
