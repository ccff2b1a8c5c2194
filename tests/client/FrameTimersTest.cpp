/*
 * Steps the frame's timers one simulated second at a time and checks the turn, close and exit
 * decisions against tables of cases. The watchdog tests call OnTick once per second and note the
 * seconds at which a flag came up, so their expected values are lists of seconds counted from 1.
 * Watchdog and blink keep counts between calls, so a run begins with a new object or, for the
 * blink, with Start. The decision functions are checked one input row at a time, and a failing row
 * prints its what text.
 */
#include <gtest/gtest.h>

#include "client/FrameTimers.h"

#include <string>
#include <vector>

namespace {

struct Second
{
    bool keepAlive;
    bool reArm;
};

// Runs the watchdog for n seconds; a message arrives before every second
// listed in messages.
std::vector<Second> RunWatchdog(int seconds, int idle, const std::vector<int>& messages)
{
    CFrameWatchdog dog;
    // The loop below only sets this back to 0 and never raises it, so the counting up happens
    // inside OnTick, through this variable.
    std::int32_t silence = 0;
    std::vector<Second> out;
    for (int s = 1; s <= seconds; ++s) {
        // The reset must come before the tick: with a message at 5, the tick of second 5 already
        // counts as silent second 1, and silence reaches 6 at second 10.
        for (int m : messages)
            if (m == s)
                silence = 0;
        // The last argument is the number of bytes held of a partial frame; 0 keeps the stall
        // check out of these runs.
        const CFrameWatchdog::Tick t = dog.OnTick(idle, silence, 0);
        out.push_back({t.sendKeepAlive, t.reArm});
    }
    return out;
}

std::vector<int> Seconds(const std::vector<Second>& run, bool Second::*field)
{
    std::vector<int> s;
    // Index 0 holds second 1, hence the + 1 when a hit is stored.
    for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i].*field)
            s.push_back(int(i) + 1);
    return s;
}

} // namespace

TEST(FrameWatchdog, SilenceReArmsAtSecondSixAndEverySixSeconds)
{
    // An idle interval of 120 is longer than the 20 seconds run, so a keep-alive here would be an
    // error.
    const auto run = RunWatchdog(20, 120, {});
    EXPECT_EQ(Seconds(run, &Second::reArm), (std::vector<int>{6, 12, 18}));
    EXPECT_TRUE(Seconds(run, &Second::keepAlive).empty());
}

TEST(FrameWatchdog, MessageRestartsOnlyTheSilenceCount)
{
    // A message before second 5 restarts silence; the re-arm count goes on,
    // so the re-arm comes as soon as silence passes 5 again (second 10).
    const auto run = RunWatchdog(16, 120, {5});
    // The second re-arm comes at 16 and not at 12: the six-second count starts again from the
    // re-arm at 10.
    EXPECT_EQ(Seconds(run, &Second::reArm), (std::vector<int>{10, 16}));
}

TEST(FrameWatchdog, KeepAliveEveryIdleInterval)
{
    EXPECT_EQ(Seconds(RunWatchdog(95, 30, {}), &Second::keepAlive), (std::vector<int>{30, 60, 90}));
    // Nonsense registry values never stop the keep-alive.
    EXPECT_EQ(Seconds(RunWatchdog(3, 0, {}), &Second::keepAlive), (std::vector<int>{1, 2, 3}));
    // A negative interval acts like the 0 above: a keep-alive on every second, as an interval of 1
    // would give.
    EXPECT_EQ(Seconds(RunWatchdog(2, -5, {}), &Second::keepAlive), (std::vector<int>{1, 2}));
}

// A frame of which six bytes came and then nothing: said once, when the
// held part has not grown for the idle interval; a frame that grows or
// completes starts the count again.
TEST(FrameWatchdog, AStalledPartialFrameIsToldOnceAfterTheIdleInterval)
{
    struct Case {
        const char* what;
        std::vector<std::size_t> held;  // bytes held at each second
        std::vector<int> told;          // the seconds it is told at
    };
    const std::size_t none = 0;
    // Twelve seconds are enough for a second report to show at 11 if the first one at 6 did not
    // silence it.
    const std::vector<std::size_t> stalled(12, 6);
    // The 9 bytes are first seen at second 4; seconds 5 to 9 are the five unchanged ones, so it is
    // told at 9.
    const std::vector<std::size_t> grows = {6, 6, 6, 9, 9, 9, 9, 9, 9, 9};
    // The new frame stops at the same six bytes as the old one. Only the empty seconds 4 and 5
    // tell them apart, and the count runs from second 6 to 11.
    const std::vector<std::size_t> completes = {6, 6, 6, none, none, 6, 6, 6, 6, 6, 6};
    const Case cases[] = {
        {"stalled", stalled, {6}},       // held from second 1; five unchanged seconds later
        {"grows", grows, {9}},           // grew at second 4
        {"completes", completes, {11}},  // a new frame from second 6
        {"nothing held", std::vector<std::size_t>(12, none), {}},
    };
    for (const Case& c : cases) {
        CFrameWatchdog dog;
        std::int32_t silence = 0;
        std::vector<int> told;
        for (std::size_t s = 0; s < c.held.size(); ++s)
            if (dog.OnTick(5, silence, c.held[s]).partialStalled)
                told.push_back(int(s) + 1);
        EXPECT_EQ(c.told, told) << c.what;
    }
}

TEST(FrameBlink, RedrawsThreeTimesThenStopsAndRestarts)
{
    CFrameBlink blink;
    // The second round uses the same object, which shows that Start alone brings a stopped blink
    // back to its beginning.
    for (int round = 0; round < 2; ++round) {
        blink.Start();
        std::vector<int> redraws;
        int stoppedAt = 0;
        // The bound of 5 ends the loop even if stop never comes; stoppedAt then stays 0 and the
        // check below fails.
        for (int i = 1; i <= 5 && stoppedAt == 0; ++i) {
            const auto t = blink.OnTick();
            if (t.redraw)
                redraws.push_back(i);
            if (t.stop)
                stoppedAt = i;
        }
        // Redraws fall on the odd ticks, and the third one shares tick 5 with the stop, so a
        // caller has to handle both flags of one tick.
        EXPECT_EQ(redraws, (std::vector<int>{1, 3, 5}));
        EXPECT_EQ(stoppedAt, 5);
    }
}

TEST(TurnTimeout, DecisionTable)
{
    struct Case
    {
        const char* what;
        TurnTimeoutInput in;
        bool closeWindows;
        TurnTimeoutAction action;
    };
    // The offline and trustee rows carry 0x20 in the last value and still do nothing, so the third
    // value can hold the action back while the windows close. The last row adds 0x20 to the 0x101
    // of the row before it and sets 0x01 in the third value, which turns Pass into TimeoutTrustee.
    const Case cases[] = {
        {"spectator", {true, true, 0, 0x20}, false, TurnTimeoutAction::Nothing},
        {"item windows missing", {false, false, 0, 0x20}, false, TurnTimeoutAction::Nothing},
        {"offline", {false, true, 0x04, 0x20}, true, TurnTimeoutAction::Nothing},
        {"trustee", {false, true, 0x20, 0x20}, true, TurnTimeoutAction::Nothing},
        {"left in trustee", {false, true, 0x40, 0}, true, TurnTimeoutAction::Nothing},
        {"claim decision", {false, true, 0, 0x101}, true, TurnTimeoutAction::Pass},
        {"discard due", {false, true, 0x01, 0x121}, true, TurnTimeoutAction::TimeoutTrustee},
    };
    for (const Case& c : cases) {
        const TurnTimeoutDecision d = DecideTurnTimeout(c.in);
        EXPECT_EQ(d.closeItemWindows, c.closeWindows) << c.what;
        EXPECT_EQ(d.action, c.action) << c.what;
        // This flag has no column of its own: it is expected exactly when the action is something
        // other than Nothing.
        EXPECT_EQ(d.clearHandFlags, c.action != TurnTimeoutAction::Nothing) << c.what;
    }
}

TEST(TurnTimeout, TrusteeRequestBodies)
{
    const auto body = BuildTrusteeRequestBody(2, "player1");
    // The size is asserted first because the lines below read at fixed offsets: 4 bytes, then a
    // name field of 20.
    ASSERT_EQ(body.size(), 24u);
    EXPECT_EQ(body[0], 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data() + 4)), "player1");
    // A name of 20 bytes or more is cut and stays terminated.
    const auto longName = BuildTrusteeRequestBody(1, std::string(30, 'x'));
    ASSERT_EQ(longName.size(), 24u);
    // Byte 23 is the last of the name field (4 + 19), so at most 19 of the 30 characters are kept.
    EXPECT_EQ(longName[23], 0);
}

TEST(FrameClose, DecisionTable)
{
    struct Case
    {
        const char* what;
        CloseInput in;
        CloseAction action;
    };
    // The first row also sets what makes later rows close (second and third value true, fourth
    // false), so Ignore has to be decided before those.
    const Case cases[] = {
        {"server has not allowed closing", {false, true, true, false}, CloseAction::Ignore},
        {"server ended", {true, true, false, true}, CloseAction::DisconnectAndClose},
        {"removed", {true, false, true, true}, CloseAction::Close},
        {"connection gone", {true, false, false, false}, CloseAction::Close},
        {"in play", {true, false, false, true}, CloseAction::AskPlayer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideClose(c.in), c.action) << c.what;
}

TEST(ConfirmExit, DecisionTable)
{
    struct Case
    {
        const char* what;
        ConfirmExitInput in;
        ConfirmExitStep step;
        bool askFirst;
    };
    // The first two rows have 1 in the third value, as the in-hand rows do, and still leave, so a
    // lost socket or a spectator is settled before the hand is looked at. The last two rows differ
    // only in the fourth value: 0 asks first, 1 does not.
    const Case cases[] = {
        {"socket gone", {false, false, 1, 0, 0, false, false}, ConfirmExitStep::Leave, false},
        {"spectator", {true, true, 1, 0, 0, false, false}, ConfirmExitStep::Leave, false},
        {"between hands, offline", {true, false, 0, 1, 0x04, true, false}, ConfirmExitStep::Leave, false},
        {"between hands, seat not ready", {true, false, 0, 1, 0, false, false}, ConfirmExitStep::Leave, false},
        {"between hands, all ready", {true, false, 0, 1, 0, true, false}, ConfirmExitStep::AskLeave, false},
        {"in hand, no trustee exit", {true, false, 1, 0, 0, true, false}, ConfirmExitStep::RefuseInHand, false},
        {"in hand, trustee exit, ask first", {true, false, 1, 0, 0, true, true},
         ConfirmExitStep::OfferTrusteeExit, true},
        {"in hand, trustee exit", {true, false, 1, 1, 0, true, true}, ConfirmExitStep::OfferTrusteeExit, false},
    };
    for (const Case& c : cases) {
        const ConfirmExitDecision d = DecideConfirmExit(c.in);
        EXPECT_EQ(d.step, c.step) << c.what;
        EXPECT_EQ(d.askFirst, c.askFirst) << c.what;
    }
}

TEST(CloseRequest, RefusalWaitsOnTimerAndIsBounded)
{
    CCloseRequestRetry retry;
    int laters = 0;
    // The loop ends only when OnRequest stops answering RetryLater, so without a bound in the
    // retry object this test would hang.
    while (retry.OnRequest(false) == CCloseRequestRetry::Step::RetryLater)
        ++laters;
    EXPECT_EQ(laters, CCloseRequestRetry::kMaxRetries);
    EXPECT_EQ(CCloseRequestRetry().OnRequest(true), CCloseRequestRetry::Step::Close);
}
