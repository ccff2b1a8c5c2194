// The tile pickers' cells, gaps and copies.
#include <gtest/gtest.h>

#include "windows/TilePickMap.h"

namespace {

TEST(TilePickers, GridCellsGapsAndOutside)
{
    // Cells of 20 x 28 with 1-px gaps.
    EXPECT_EQ(PickGridCode(0, 0, 20, 28), 0x000u);
    EXPECT_EQ(PickGridCode(20, 0, 20, 28), 0x000u);   // the gap: the left cell
    EXPECT_EQ(PickGridCode(21, 0, 20, 28), 0x010u);
    EXPECT_EQ(PickGridCode(8 * 21, 2 * 29, 20, 28), 0x280u);
    EXPECT_EQ(PickGridCode(0, 28, 20, 28), 0x000u);   // the gap: the cell above
    EXPECT_EQ(PickGridCode(5 * 21, 3 * 29, 20, 28), 0x410u);
    EXPECT_EQ(PickGridCode(2 * 21, 4 * 29, 20, 28), 0x520u);
    EXPECT_EQ(PickGridCode(7 * 21, 4 * 29, 20, 28), 0x630u);
    EXPECT_EQ(PickGridCode(8 * 21, 3 * 29, 20, 28), 255u);
    EXPECT_EQ(PickGridCode(-1, 0, 20, 28), 255u);
    EXPECT_EQ(PickGridCode(0, 5 * 29, 20, 28), 255u);
    EXPECT_EQ(PickGridCode(7 * 21, 3 * 29, 20, 28), 255u);  // no fourth dragon
    EXPECT_EQ(PickGridCode(7 * 21 - 2, 3 * 29, 20, 28), 0x420u);  // last dragon
    EXPECT_EQ(PickGridCode(7 * 21 - 1, 3 * 29, 20, 28), 255u);  // gap after the honours
    EXPECT_EQ(PickGridCode(8 * 21 - 2, 4 * 29, 20, 28), 0x630u);
    EXPECT_EQ(PickGridCode(8 * 21 - 1, 4 * 29, 20, 28), 255u);  // gap after the seasons
}

TEST(TilePickers, ModalNumbersCopyOneHonoursCopyZero)
{
    PickRecord r;
    ASSERT_TRUE(PickModalRecord(45, 30, r));
    EXPECT_EQ(r.code, 0x121u);
    EXPECT_EQ(r.suit, 1u);
    EXPECT_EQ(r.rank, 2u);
    ASSERT_TRUE(PickModalRecord(25, 80, r));
    EXPECT_EQ(r.code, 0x310u);
    ASSERT_TRUE(PickModalRecord(85, 80, r));
    EXPECT_EQ(r.code, 0x400u);
    EXPECT_FALSE(PickModalRecord(150, 80, r));
    EXPECT_FALSE(PickModalRecord(10, 100, r));
}

} // namespace
