// The loading bar's bands.
#include <gtest/gtest.h>

#include "ui/LoadingBar.h"

namespace {

// The width is two per percent and stops at 100: 5 gives 10, 150 gives 200. The bands overlap, y
// 75 to 79 with the last on row 77, so they must be painted in order.
TEST(LoadingBar, Bands)
{
    EXPECT_TRUE(LoadingBarBands(0).empty());
    const auto full = LoadingBarBands(100);
    ASSERT_EQ(3u, full.size());
    EXPECT_EQ(6, full[0].x);
    EXPECT_EQ(200, full[0].width); // x 6..206
    EXPECT_EQ(75, full[0].y);
    EXPECT_EQ(5, full[0].height);
    EXPECT_EQ(0x019EFFu, full[0].colour);
    EXPECT_EQ(76, full[1].y);
    EXPECT_EQ(0x01DEFFu, full[1].colour);
    EXPECT_EQ(77, full[2].y);
    EXPECT_EQ(1, full[2].height);
    EXPECT_EQ(0x00FFFEu, full[2].colour);
    EXPECT_EQ(10, LoadingBarBands(5)[0].width);
    EXPECT_EQ(200, LoadingBarBands(150)[0].width);
}

} // namespace
