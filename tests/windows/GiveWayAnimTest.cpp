/*
 * Checks an animated flight, from its position and frame arithmetic to a whole run. The animation
 * is attached to a timeline, which must outlive its use here, and StartMove puts one entry on it.
 * Ticking the timeline then carries the flight to its end, where the arrival callback may run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/AnimTimeline.h"
#include "windows/GiveWayAnim.h"

using namespace kel;

TEST(GiveWayAnimTest, PositionMovesFromStartToEndTruncatingTowardZero)
{
    const GiveWayPoint from{100, 500};
    const GiveWayPoint to{-7, 93};
    const GiveWayPoint start = GiveWayPosition(from, to, 0, 13);
    EXPECT_EQ(100, start.x);
    EXPECT_EQ(500, start.y);
    const GiveWayPoint mid = GiveWayPosition(from, to, 6, 12);
    // -642 / 12 truncates to -53, giving x 47; rounding down would give 46.
    EXPECT_EQ(100 + (-107 * 6) / 12, mid.x);
    EXPECT_EQ(500 - (407 * 6) / 12, mid.y);
    const GiveWayPoint end = GiveWayPosition(from, to, 13, 13);
    EXPECT_EQ(-7, end.x);
    EXPECT_EQ(93, end.y);
    EXPECT_EQ(-7, GiveWayPosition(from, to, 99, 13).x);
}

TEST(GiveWayAnimTest, FrameStaysInsideTheStrip)
{
    EXPECT_EQ(0, GiveWayFrame(0));
    EXPECT_EQ(0, GiveWayFrame(1));
    // Step 13 shows frame 12, the last one, and later steps stay there.
    EXPECT_EQ(12, GiveWayFrame(13));
    EXPECT_EQ(12, GiveWayFrame(120));
}

TEST(GiveWayAnimTest, EndNoticeCarriesTheIdsUnlessAGiftChangesNothing)
{
    CAnimTimeline timeline;
    std::vector<std::vector<std::uint32_t>> arrived;
    CGiveWayAnim anim;
    anim.Attach(
        &timeline, [](HDC, std::int32_t, std::int32_t, std::int32_t) {},
        [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) { arrived.push_back({a, b, c}); });

    ASSERT_TRUE(anim.StartMove(2, 0x10005, 1, {0, 0}, {130, 260}));
    for (int i = 0; i < 20; ++i)
        timeline.Tick(kGiveWayStepMs);
    ASSERT_EQ(1u, arrived.size());
    EXPECT_EQ((std::vector<std::uint32_t>{2, 0x10005, 1}), arrived[0]);
    EXPECT_EQ(130, anim.Position().x);
    EXPECT_EQ(0, timeline.GetCount());

    // This pair of values finishes without a notice, so the count stays at 1.
    ASSERT_TRUE(anim.StartMove(3, 0xFFFFFFFF, 2, {0, 0}, {10, 10}));
    timeline.Tick(kGiveWayStepMs * 20);
    EXPECT_EQ(1u, arrived.size());

    // A new flight replaces the one under way without an arrival.
    ASSERT_TRUE(anim.StartMove(1, 7, 2, {0, 0}, {10, 10}));
    ASSERT_TRUE(anim.StartMove(1, 8, 2, {0, 0}, {10, 10}));
    EXPECT_EQ(1, timeline.GetCount());
    // One long tick must finish a flight just as many short ones do.
    timeline.Tick(kGiveWayStepMs * 20);
    ASSERT_EQ(2u, arrived.size());
    EXPECT_EQ(8u, arrived[1][1]);
}
