#include <gtest/gtest.h>

#include "odctrls/controls/ODSpinState.h"

TEST(SpinState, StepsAtTheBoundsAreRefused)
{
    ODSpinState spin;
    spin.Init(10, 0, 10, false); // bounds in the wrong order are swapped
    EXPECT_EQ(0, spin.Lower());
    EXPECT_EQ(10, spin.Upper());
    EXPECT_TRUE(spin.RefuseStep(10, 1));
    EXPECT_FALSE(spin.RefuseStep(10, -1));
    EXPECT_EQ(9, spin.Position());
    EXPECT_FALSE(spin.RefuseStep(9, 5)); // clamped to the bound: still a move
    EXPECT_EQ(10, spin.Position());
    EXPECT_TRUE(spin.RefuseStep(0, -3));

    spin.Init(0, 10, 42, false);
    EXPECT_EQ(0, spin.Position()); // outside the bounds: the lower one
}

TEST(SpinState, TheNativePositionIsTheTruth)
{
    // The program or the buddy moved the native control to the upper bound
    // without this copy hearing of it: an up step there is still refused.
    ODSpinState spin;
    spin.Init(0, 10, 3, false);
    EXPECT_TRUE(spin.RefuseStep(10, 1));
    spin.SyncPosition(0);
    EXPECT_FALSE(spin.RefuseStep(0, 1));
}

TEST(SpinState, AWrappingSpinLetsEveryStepThrough)
{
    ODSpinState spin;
    spin.Init(0, 10, 10, true);
    EXPECT_FALSE(spin.OwnHandling());
    EXPECT_FALSE(spin.RefuseStep(10, 1));
    spin.Init(0, 10, 10, false); // own handling stays off
    EXPECT_FALSE(spin.RefuseStep(10, 1));
    EXPECT_FALSE(spin.SetOwnHandling(true));
    spin.Init(0, 10, 10, false);
    EXPECT_TRUE(spin.RefuseStep(10, 1));
}
