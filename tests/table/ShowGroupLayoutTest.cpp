// The claim groups' places: triangular points and the kong tile.
#include <gtest/gtest.h>

#include "table/ShowGroupLayout.h"

namespace {

// Checks that a row of n groups starts at point n(n-1)/2, so three groups take points 3 to 5, and
// that a sixth group or an index outside the row gives -1.
TEST(ShowGroups, TriangularPointsAndTheKongTile)
{
    const int want[5][5] = {{0}, {1, 2}, {3, 4, 5}, {6, 7, 8, 9}, {10, 11, 12, 13, 14}};
    for (int n = 1; n <= 5; ++n)
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(ShowGroupPointIndex(i, n), want[n - 1][i]);
    EXPECT_EQ(ShowGroupPointIndex(0, 6), -1);
    EXPECT_EQ(ShowGroupPointIndex(2, 2), -1);
    EXPECT_EQ(ShowGroupTileCount(4), 4);
    EXPECT_EQ(ShowGroupTileCount(5), 4);
    EXPECT_EQ(ShowGroupTileCount(2), 3);
    const GroupTilePos second = ShowGroupTilePos(100, 50, 4, 14, 24, 8, 1);
    const GroupTilePos fourth = ShowGroupTilePos(100, 50, 4, 14, 24, 8, 3);
    // The fourth tile shares the second's x and lies 8 higher.
    EXPECT_EQ(fourth.x, second.x);
    EXPECT_EQ(fourth.y, second.y - 8);
}

} // namespace
