// The flying die's steps: speed, moves, bounces and landing.
#include <gtest/gtest.h>

#include "table/FlyingDieMotion.h"

namespace {

// The upper end of a band belongs to it: step 20 of 100 still has full speed and step 21 drops to
// 0.8. A total of 0 must give the slowest factor rather than divide by zero.
TEST(FlyingDie, SpeedFactorBySteps)
{
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(20, 100), 1.0);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(21, 100), 0.8);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(40, 100), 0.8);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(60, 100), 0.6);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(61, 100), 0.5);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(1, 0), 0.5);
}

TEST(FlyingDie, MovesTruncatedTowardZeroAndBouncesAtTheEdges)
{
    const kel::QVRect area{0, 0, 300, 200};
    CFlyingDieMotion die;
    die.Start(100, 100, -10.0, 10.0, 4);
    die.Step(1, 100, area);
    EXPECT_EQ(die.X(), 100 - 9);  // -9.75 truncates to -9
    EXPECT_EQ(die.Y(), 100 + 9);

    // Into the bottom-right corner: bottom first, then right.
    die.Start(255, 155, 20.0, 20.0, 4);
    // The move of 19.5 would take x from 255 to about 274, past 300 - 39 = 261, so the die is set
    // back to 261 and its speed turns from 19.5 to -13.
    die.Step(1, 100, area);
    EXPECT_EQ(die.X(), 300 - 39);
    EXPECT_EQ(die.Y(), 200 - 39);
    EXPECT_DOUBLE_EQ(die.VX(), 20.0 * 0.975 * -2.0 / 3.0);
    EXPECT_DOUBLE_EQ(die.VY(), 20.0 * 0.975 * -2.0 / 3.0);
}

TEST(FlyingDie, AStillDieStaysAndLandsAfterStep40)
{
    const kel::QVRect area{0, 0, 300, 200};
    CFlyingDieMotion die;
    die.Start(50, 60, 0, 0, 6);
    // Standing still is not enough to land: the first 40 steps must report false.
    for (std::uint32_t s = 1; s <= 40; ++s)
        EXPECT_FALSE(die.Step(s, 100, area));
    EXPECT_EQ(die.X(), 50);
    EXPECT_EQ(die.Y(), 60);
    EXPECT_TRUE(die.Step(41, 100, area));
    EXPECT_TRUE(die.Landed());
}

} // namespace
