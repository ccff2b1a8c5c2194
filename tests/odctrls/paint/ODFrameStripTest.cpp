// Frame strips: layout, source rectangles and timing.
#include <gtest/gtest.h>

#include <vector>

#include "odctrls/paint/ODFrameStrip.h"

namespace {

TEST(ODFrameStrip, LayoutSourceRectsAndTiming)
{
    // A row strip of 80 pixels holds 4 frames, so each is 80 / 4 = 20 wide and the full 10 high.
    ODStripLayout row;
    ASSERT_TRUE(ODMakeStripLayout(80, 10, 4, 2, 2, false, &row));
    EXPECT_EQ(20, row.frameWidth);
    EXPECT_EQ(10, row.frameHeight);
    // State 1 starts after the 2 frames of state 0, so its frame 1 is number 1 * 2 + 1 = 3 and its
    // left edge is 3 * 20 = 60.
    EXPECT_EQ((kel::QVRect{60, 0, 80, 10}), ODFrameSourceRect(row, 1, 1));
    // A state out of range draws state 0.
    EXPECT_EQ((kel::QVRect{20, 0, 40, 10}), ODFrameSourceRect(row, 5, 1));
    EXPECT_EQ((kel::QVRect{20, 0, 40, 10}), ODFrameSourceRect(row, -1, 1));

    ODStripLayout grid;
    // In a grid the frames per state are the columns and the states the rows: 60 / 3 and 40 / 2
    // give 20 by 20. The strip count of 99 has no effect.
    ASSERT_TRUE(ODMakeStripLayout(60, 40, 99, 2, 3, true, &grid));
    EXPECT_EQ((kel::QVRect{40, 20, 60, 40}), ODFrameSourceRect(grid, 1, 2));

    // Counts that would divide by zero or give empty frames are refused.
    ODStripLayout untouched = row;
    EXPECT_FALSE(ODMakeStripLayout(80, 10, 0, 1, 1, false, &untouched));
    EXPECT_FALSE(ODMakeStripLayout(80, 10, 1, 0, 1, false, &untouched));
    EXPECT_FALSE(ODMakeStripLayout(80, 10, 1, 1, 0, true, &untouched));
    // 3 pixels over 4 frames would round down to a width of 0.
    EXPECT_FALSE(ODMakeStripLayout(3, 10, 4, 1, 1, false, &untouched));
    EXPECT_FALSE(ODMakeStripLayout(0, 10, 1, 1, 1, false, &untouched));
    // A refused call leaves the caller's layout as it was.
    EXPECT_EQ(20, untouched.frameWidth);

    EXPECT_EQ(1, ODNextFrame(0, 4));
    EXPECT_EQ(0, ODNextFrame(3, 4));
    EXPECT_EQ(0, ODNextFrame(0, 0));
    // The frame's own delay comes first, then the default, then the minimum.
    EXPECT_EQ(70, ODTickDelay(70, 100));
    EXPECT_EQ(100, ODTickDelay(0, 100));
    EXPECT_EQ(kODMinFrameDelay, ODTickDelay(0, 0));
}

} // namespace
