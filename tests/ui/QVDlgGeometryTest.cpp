// Dialog geometry: hit zones, the inner rectangle, nine cells, the region
// and the copy-data codes.
#include <gtest/gtest.h>

#include "ui/QVDlgGeometry.h"

namespace {

using namespace kel;

TEST(DlgHitZones, CornersBeforeEdgesAndCaptionLast)
{
    DlgHitZones z;
    z.Compute(300, 200, 4, 20);
    struct Case { int x, y, hit; };
    // The corner zones reach further along the edges than the border is thick: with a border of 4,
    // (15, 2) is still top left and (285, 198) still bottom right. (150, 10) hits nothing here
    // because the caption is asked for separately, through InCaption.
    for (const Case c : {Case{1, 1, kHitTopLeft}, Case{15, 2, kHitTopLeft}, Case{2, 190, kHitBottomLeft},
                         Case{298, 10, kHitTopRight}, Case{285, 198, kHitBottomRight}, Case{1, 100, kHitLeft},
                         Case{299, 100, kHitRight}, Case{150, 1, kHitTop}, Case{150, 198, kHitBottom},
                         Case{10, 10, kHitSysMenu}, Case{150, 10, kHitNowhere}, Case{150, 100, kHitNowhere}})
        EXPECT_EQ(c.hit, z.HitResize(c.x, c.y)) << c.x << ',' << c.y;
    EXPECT_TRUE(z.InCaption(150, 10));
    // The caption's lower bound is exclusive: with a height of 20, y = 20 is already below it.
    EXPECT_FALSE(z.InCaption(150, 20));
}

TEST(DlgInnerRect, CaptionOrBorderOnTop)
{
    const QVRect client{0, 0, 200, 100};
    // With a caption the top inset is the caption's 20 alone, not 20 plus the border of 4.
    EXPECT_EQ((QVRect{4, 20, 196, 96}), DlgInnerRect(client, 4, 20, true));
    EXPECT_EQ((QVRect{4, 4, 196, 96}), DlgInnerRect(client, 4, 20, false));
}

TEST(NineCells, CornersOnceEdgesAndCentreTiledAndClipped)
{
    // A 30 x 30 picture: 10 x 10 cells, over 45 x 25.
    const auto steps = PlanNineCells(30, 30, QVRect{0, 0, 45, 25}, true);
    ASSERT_EQ(9u, steps.size());
    EXPECT_EQ((QVRect{35, 15, 45, 25}), steps[3].dst); // bottom-right corner
    EXPECT_EQ((QVRect{20, 20, 30, 30}), steps[3].src);
    // The edge is 25 wide and its cell 10, so the tiles cover 10..20, 20..30 and 30..35; the last
    // one takes just the left 5 columns of its source cell.
    const auto top = TileSteps(steps[4]); // top edge, 10..35
    ASSERT_EQ(3u, top.size());
    EXPECT_EQ((QVRect{30, 0, 35, 10}), top[2].dst);
    EXPECT_EQ((QVRect{10, 0, 15, 10}), top[2].src);
    // With the last argument false the centre is left out, so eight steps remain.
    EXPECT_EQ(8u, PlanNineCells(30, 30, QVRect{0, 0, 45, 25}, false).size());
    EXPECT_TRUE(PlanNineCells(2, 30, QVRect{0, 0, 45, 25}, true).empty());
}

TEST(DlgRegion, CornerPiecesMovedAndRightOnesOnePixelFurther)
{
    const DlgRegionPlan p = PlanDlgRegion(200, 100, 10, 12);
    EXPECT_EQ(0, p.corners[0].dx);
    // The top-right cell (20..30) lands at 200 - 10 + 1.
    EXPECT_EQ(191, p.corners[1].cell.left + p.corners[1].dx);
    // Vertically the lower cells land flush, at 100 - 12 = 88, without the extra pixel that the
    // right-hand ones get.
    EXPECT_EQ(88, p.corners[2].cell.top + p.corners[2].dy);
    EXPECT_EQ(191, p.corners[3].cell.left + p.corners[3].dx);
    EXPECT_EQ(88, p.corners[3].cell.top + p.corners[3].dy);
    EXPECT_EQ((QVRect{8, 0, 184, 100}), p.bars[0]);
    EXPECT_EQ((QVRect{0, 8, 200, 84}), p.bars[1]);
}

TEST(CopyDataCodes, OnlyTheDialogFamilyIsTaken)
{
    EXPECT_EQ(CopyDataAsk::Hide, ReadCopyDataCode(0xEBEBEB00u));
    EXPECT_EQ(CopyDataAsk::Show, ReadCopyDataCode(0xEBEBEB01u));
    EXPECT_EQ(CopyDataAsk::Other, ReadCopyDataCode(0xEBEBEB07u));
    EXPECT_EQ(CopyDataAsk::NotOurs, ReadCopyDataCode(0xEBEBEC00u));
    // The whole value is compared, not its low 32 bits: those equal the Hide code here, and the
    // one bit above them makes it foreign.
    EXPECT_EQ(CopyDataAsk::NotOurs, ReadCopyDataCode(0x1EBEBEB00ull));
}

} // namespace
