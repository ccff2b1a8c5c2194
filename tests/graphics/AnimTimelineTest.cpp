/*
 * Drives a timeline by hand and checks which frames, states and listener events come out. An entry
 * is added, started with Play and advanced by Tick, whose argument is the only source of time, so
 * the results don't depend on a clock. The Recorder keeps what its entries report. In these tests
 * event 1 comes from Play, 2 from a pause, 4 from a stop, 8 from a removal, 16 from the return to
 * frame 0 and 32 from a frame advance; state 1 is running, 2 paused and 3 stopped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "graphics/AnimTimeline.h"

namespace {

// Records every event it receives, and runs an optional action on it.
class Recorder : public CAnimListener {
public:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> events; // (event, frame)
    std::function<void(std::uint32_t, AnimEntry*)> action;
    int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override
    {
        // The frame is copied now because the entry moves on, or is removed, after the event.
        // Recording comes before the action, so events the action causes are listed after this
        // one.
        events.emplace_back(event, entry->frame);
        if (action) action(event, entry);
        return 0;
    }
    void OnAnimDraw(HDC, AnimEntry*) override {}
};

// The default mask 0xFF lets through every event code used in these tests; a null listener makes
// an entry that advances silently.
AnimEntry Entry(std::uint32_t order, std::uint32_t interval, std::uint32_t lastFrame, std::uint32_t endMode,
                CAnimListener* listener = nullptr, std::uint32_t mask = 0xFF, std::uint32_t group = 0)
{
    AnimEntry e;
    e.order = order;
    e.interval = interval;
    e.lastFrame = lastFrame;
    e.endMode = endMode;
    e.listener = listener;
    e.eventMask = mask;
    e.group = group;
    return e;
}

using Events = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

} // namespace

TEST(AnimTimeline, IdsOrderAndCapacity)
{
    CAnimTimeline t;
    const AnimEntry a = Entry(5, 10, 1, 0), b = Entry(9, 10, 1, 0), c = Entry(7, 10, 1, 0);
    EXPECT_EQ(t.Add(&a), 2u);
    EXPECT_EQ(t.Add(&b), 3u);
    EXPECT_EQ(t.Add(&c), 4u);
    // GetAt follows the drawing order, highest order first, and not the order of the Add calls; an
    // index past the end gives null.
    EXPECT_EQ(t.GetAt(0)->order, 9u);
    EXPECT_EQ(t.GetAt(1)->order, 7u);
    EXPECT_EQ(t.GetAt(2)->order, 5u);
    EXPECT_EQ(t.GetAt(3), nullptr);
    t.SetLastId(0xFFFFFFFE);
    EXPECT_EQ(t.Add(&a), 2u); // wraps past the "all" value
    while (t.GetCount() < CAnimTimeline::kMaxEntries) ASSERT_NE(t.Add(&a), 0u);
    // A full table refuses the entry with id 0 and keeps its 256 entries.
    EXPECT_EQ(t.Add(&a), 0u);
    EXPECT_EQ(t.GetCount(), 256);
    EXPECT_EQ(t.Play(1), 0);
    CAnimTimeline empty;
    EXPECT_EQ(empty.Play(CAnimTimeline::kAll), 0);
    const AnimEntry zero = Entry(1, 0, 3, 0);
    const std::uint32_t id = empty.Add(&zero);
    EXPECT_EQ(empty.FindById(id)->interval, 1u); // a zero interval would never end a tick
}

TEST(AnimTimeline, TickEndModes)
{
    // A listener that pauses its entry on the last frame's event 32 does not
    // keep the end mode from acting.
    struct Case { std::uint32_t endMode; bool pause; Events events; std::uint32_t frame; std::uint32_t state; bool stays; };
    // The events column holds one event 32 although three frames pass: a tick reports the frame it
    // lands on, not each step. End mode 3 goes back to frame 0, 1 stops on the last frame and 0
    // removes the entry, so the frame and state of a removed entry are not compared.
    const Case cases[] = {
        {3, false, {{1, 0}, {32, 3}, {16, 0}}, 0, 1, true},
        {1, false, {{1, 0}, {32, 3}, {4, 3}}, 3, 3, true},
        {0, false, {{1, 0}, {32, 3}, {8, 3}}, 0, 0, false},
        {3, true, {{1, 0}, {32, 3}, {2, 3}, {16, 0}}, 0, 2, true},
        {1, true, {{1, 0}, {32, 3}, {2, 3}, {4, 3}}, 3, 3, true},
        {0, true, {{1, 0}, {32, 3}, {2, 3}, {8, 3}}, 0, 0, false},
    };
    for (const Case& c : cases) {
        CAnimTimeline t;
        Recorder r;
        const AnimEntry e = Entry(1, 40, 3, c.endMode, &r);
        const std::uint32_t id = t.Add(&e);
        // The pause is made from inside Tick. Its event 2 arrives before the end mode's event; a
        // looping entry then stays paused at frame 0, while a stop replaces the pause.
        if (c.pause)
            r.action = [&](std::uint32_t ev, AnimEntry*) { if (ev == 32) t.SetState2(id); };
        ASSERT_EQ(t.Play(id), 1);
        // 130 is three intervals of 40 with 10 left over: frame 0 moves to 3, the last one, and
        // elapsed keeps the 10 for the next tick.
        EXPECT_EQ(t.Tick(130), 1);
        EXPECT_EQ(r.events, c.events) << c.endMode << " pause " << c.pause;
        AnimEntry* now = t.FindById(id);
        ASSERT_EQ(now != nullptr, c.stays);
        if (now) {
            EXPECT_EQ(now->frame, c.frame);
            EXPECT_EQ(now->state, c.state);
            EXPECT_EQ(now->elapsed, 10u);
        }
        if (c.endMode == 1) {
            EXPECT_EQ(t.Tick(1000), 0); // stopped: no more frames
        }
    }
}

TEST(AnimTimeline, MaskedEventsStillRecordedPauseResume)
{
    CAnimTimeline t;
    Recorder r;
    // Mask 4 lets only the stop event reach the listener; events 1 and 32 are held back, yet
    // lastEvent still shows 32.
    const AnimEntry e = Entry(1, 40, 9, 3, &r, /*mask*/ 4);
    const std::uint32_t id = t.Add(&e);
    t.Play(id);
    t.Tick(50);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(t.FindById(id)->lastEvent, 32u);
    EXPECT_EQ(t.SetState2(id), 1);
    // Time that passes during a pause is dropped, not saved up: after the resume the entry is
    // still at frame 1 with the 10 left from 50 - 40.
    EXPECT_EQ(t.Tick(500), 0);
    EXPECT_EQ(t.SetState1(id), 1);
    EXPECT_EQ(t.FindById(id)->frame, 1u);
    EXPECT_EQ(t.FindById(id)->elapsed, 10u);
    // An unknown state and an unknown id both change nothing and return 0.
    EXPECT_EQ(t.SetState(id, 7), 0);
    EXPECT_EQ(t.SetState(999, 1), 0);
    EXPECT_EQ(t.Stop(CAnimTimeline::kAll), 1);
    EXPECT_EQ(r.events, Events({{4, 1}}));
}

TEST(AnimTimeline, ListenersEditingDuringTick)
{
    CAnimTimeline t;
    Recorder a, b, c;
    // The orders 9, 5 and 1 make the tick visit a, then b, then c, which the edits below rely on.
    const AnimEntry ea = Entry(9, 10, 100, 3, &a), eb = Entry(5, 10, 100, 3, &b), ec = Entry(1, 10, 100, 3, &c);
    const std::uint32_t ida = t.Add(&ea), idb = t.Add(&eb), idc = t.Add(&ec);
    t.Play(CAnimTimeline::kAll);
    // a removes itself, b adds an entry drawn first (re-sorting the table)
    // and removes c; nothing is advanced twice or touched after removal.
    std::uint32_t added = 0;
    // Remove itself sends event 8 to this listener, so the check for 32 keeps the action from
    // removing again.
    a.action = [&](std::uint32_t ev, AnimEntry*) { if (ev == 32) t.Remove(ida); };
    b.action = [&](std::uint32_t ev, AnimEntry*) {
        if (ev != 32 || added) return;
        const AnimEntry top = Entry(100, 10, 5, 3);
        added = t.Add(&top);
        t.Play(added);
        t.Remove(idc);
    };
    // Counts a and b; c is removed by b before its turn, so it sees only the events of Play and of
    // its removal.
    EXPECT_EQ(t.Tick(10), 2);
    EXPECT_EQ(t.FindById(ida), nullptr);
    EXPECT_EQ(t.FindById(idb)->frame, 1u);
    EXPECT_EQ(t.FindById(idc), nullptr);
    EXPECT_EQ(t.FindById(added)->frame, 0u); // added during the tick: not advanced by it
    EXPECT_EQ(c.events, Events({{1, 0}, {8, 0}}));
}

TEST(AnimTimeline, RemoveAllKeepsWhatListenersAdd)
{
    CAnimTimeline t;
    Recorder r;
    const AnimEntry e1 = Entry(1, 10, 3, 0, &r, 0xFF, 7), e2 = Entry(2, 10, 3, 0, &r, 0xFF, 8);
    t.Add(&e1);
    t.Add(&e2);
    std::uint32_t added = 0;
    r.action = [&](std::uint32_t ev, AnimEntry*) {
        // The check of added limits this to the first removal; otherwise the second would add
        // another entry.
        if (ev == 8 && !added) {
            const AnimEntry n = Entry(3, 10, 3, 0);
            added = t.Add(&n);
        }
    };
    EXPECT_EQ(t.Remove(CAnimTimeline::kAll), 2);
    EXPECT_EQ(t.GetCount(), 1);
    EXPECT_NE(t.FindById(added), nullptr);

    CAnimTimeline g;
    const AnimEntry k = Entry(1, 10, 3, 0, nullptr, 0, 7), d = Entry(2, 10, 3, 0, nullptr, 0, 8);
    const std::uint32_t keep = g.Add(&k);
    g.Add(&d);
    g.Add(&d);
    const std::uint32_t groups[] = {7};
    // Only the entry of group 7 survives; the second argument is the length of the group list.
    EXPECT_EQ(g.RemoveAllExcept(groups, 1), 2);
    EXPECT_EQ(g.GetCount(), 1);
    EXPECT_NE(g.FindById(keep), nullptr);
}

// A listener that goes takes its own entries with it, and only those.
TEST(AnimTimeline, RemoveListenerTakesOnlyItsEntries)
{
    CAnimTimeline t;
    Recorder gone, stays;
    const AnimEntry a = Entry(1, 10, 3, 0, &gone), b = Entry(2, 10, 3, 0, &stays), c = Entry(3, 10, 3, 0, &gone);
    t.Add(&a);
    const std::uint32_t kept = t.Add(&b);
    t.Add(&c);
    // The listener still gets event 8 for each of its entries, so it must be alive during this
    // call.
    EXPECT_EQ(t.RemoveListener(&gone), 2);
    EXPECT_EQ(t.GetCount(), 1);
    EXPECT_NE(t.FindById(kept), nullptr);
    EXPECT_EQ(gone.events, (Events{{8, 0}, {8, 0}}));
    EXPECT_TRUE(stays.events.empty());
}

TEST(AnimTimeline, ExceptionInAListenerReleasesTheLock)
{
    CAnimTimeline t;
    Recorder r;
    r.action = [](std::uint32_t ev, AnimEntry*) { if (ev == 32) throw 1; };
    const AnimEntry e = Entry(1, 10, 5, 3, &r);
    // Play sends event 1, which the action lets pass, so the throw happens inside Tick.
    t.Play(t.Add(&e));
    EXPECT_ANY_THROW(t.Tick(10));
    // Another thread can take the lock afterwards.
    bool locked = false;
    // Trying the lock from the thread that ran Tick would prove nothing, as that thread might
    // still own it.
    std::thread other([&] {
        locked = t.Mutex().try_lock();
        if (locked) t.Mutex().unlock();
    });
    // The join must come before locked is read, since the other thread writes it without further
    // synchronisation.
    other.join();
    EXPECT_TRUE(locked);
}
