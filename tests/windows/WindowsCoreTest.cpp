// The flying die's steps, the pickers' cells and the claim groups' places.
#include <gtest/gtest.h>

#include "windows/FlyingDieMotion.h"
#include "windows/ShowGroupLayout.h"
#include "windows/TilePickMap.h"

// Checks three pieces of window geometry as plain numbers, with no drawing: how a thrown die
// slows, bounces and lands, which tile a click picks, and where the tiles of a claimed group lie.
// The die keeps its state between calls, Start setting it and Step advancing it, while the picker
// and group functions work from their arguments alone.
TEST(FlyingDie, SpeedFactorBySteps)
{
    // The factor falls with the share of steps done: 1.0 up to 20 of 100, 0.8 up to 40, 0.6 up to
    // 60, then 0.5. The limits belong to the faster band.
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(20, 100), 1.0);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(21, 100), 0.8);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(40, 100), 0.8);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(60, 100), 0.6);
    EXPECT_EQ(CFlyingDieMotion::SpeedFactor(61, 100), 0.5);
    // A total of zero steps must not divide; it gives the slowest factor.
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
    // The speed becomes 20 * 0.975 = 19.5, so the die would move 19 to (274, 174). Both are past
    // the limit, and it is put 39 before each edge.
    die.Step(1, 100, area);
    EXPECT_EQ(die.X(), 300 - 39);
    EXPECT_EQ(die.Y(), 200 - 39);
    // A bounce turns the speed round and keeps two thirds of it: 19.5 becomes -13. In a corner
    // both axes do so in the same step.
    EXPECT_DOUBLE_EQ(die.VX(), 20.0 * 0.975 * -2.0 / 3.0);
    EXPECT_DOUBLE_EQ(die.VY(), 20.0 * 0.975 * -2.0 / 3.0);
}

TEST(FlyingDie, AStillDieStaysAndLandsAfterStep40)
{
    const kel::QVRect area{0, 0, 300, 200};
    CFlyingDieMotion die;
    die.Start(50, 60, 0, 0, 6);
    // Without speed the die must neither drift nor land early: landing depends on the step number,
    // not on coming to rest.
    for (std::uint32_t s = 1; s <= 40; ++s)
        EXPECT_FALSE(die.Step(s, 100, area));
    EXPECT_EQ(die.X(), 50);
    EXPECT_EQ(die.Y(), 60);
    EXPECT_TRUE(die.Step(41, 100, area));
    EXPECT_TRUE(die.Landed());
}

TEST(TilePickers, GridCellsGapsAndOutside)
{
    // Cells of 20 x 28 with 1-px gaps.
    EXPECT_EQ(PickGridCode(0, 0, 20, 28), 0x000u);
    EXPECT_EQ(PickGridCode(20, 0, 20, 28), 0x000u);   // the gap: the left cell
    EXPECT_EQ(PickGridCode(21, 0, 20, 28), 0x010u);
    // Cells repeat every 21 by 29 pixels. Column 8, row 2 gives 0x280: row in the high digit,
    // column in the middle, copy 0 in the low one.
    EXPECT_EQ(PickGridCode(8 * 21, 2 * 29, 20, 28), 0x280u);
    EXPECT_EQ(PickGridCode(0, 28, 20, 28), 0x000u);   // the gap: the cell above
    // The fourth row holds two groups: four winds, then the dragons from column 4 on, so column 5
    // is the second dragon, 0x410.
    EXPECT_EQ(PickGridCode(5 * 21, 3 * 29, 20, 28), 0x410u);
    EXPECT_EQ(PickGridCode(2 * 21, 4 * 29, 20, 28), 0x520u);
    EXPECT_EQ(PickGridCode(7 * 21, 4 * 29, 20, 28), 0x630u);
    // 255 means no tile. It can't clash with a picked code, as those end in the digit 0.
    EXPECT_EQ(PickGridCode(8 * 21, 3 * 29, 20, 28), 255u);
    EXPECT_EQ(PickGridCode(-1, 0, 20, 28), 255u);
    EXPECT_EQ(PickGridCode(0, 5 * 29, 20, 28), 255u);
    EXPECT_EQ(PickGridCode(7 * 21, 3 * 29, 20, 28), 255u);  // no fourth dragon
}

TEST(TilePickers, ModalNumbersCopyOneHonoursCopyZero)
{
    PickRecord r;
    ASSERT_TRUE(PickModalRecord(45, 30, r));
    // 0x121 is suit 1, rank 2, copy 1, the same values as the record's own fields.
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

TEST(ShowGroups, TriangularPointsAndTheKongTile)
{
    const int want[5][5] = {{0}, {1, 2}, {3, 4, 5}, {6, 7, 8, 9}, {10, 11, 12, 13, 14}};
    // The points for n items start after those of all smaller counts, at n * (n - 1) / 2: item 2
    // of 4 is 6 + 2 = 8.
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
    // The fourth tile, index 3, lies on the second, index 1: same x, and 8 up.
    EXPECT_EQ(fourth.x, second.x);
    EXPECT_EQ(fourth.y, second.y - 8);
}
