// The table layout taken from a theme, and the face cell of a tile code.
#include <gtest/gtest.h>

#include "table/SeatGeometry.h"
#include "table/ThemeTableLayout.h"
#include "rules/TileCode.h"

namespace {

// The last two arguments are the right and bottom edges, not a width and height: Rect(130, 150,
// 160, 546) is 30 wide and 396 high.
kel::QVRect Rect(int l, int t, int r, int b)
{
    kel::QVRect q;
    q.left = l;
    q.top = t;
    q.right = r;
    q.bottom = b;
    return q;
}

}  // namespace

// The arrays are filled at one index each, and an untouched index is then compared with the
// default layout. This shows that a gap is closed entry by entry: a theme that gives only
// handFirst[3] must not lose the built-in handFirst[0].
TEST(ThemeTableLayout, TakesTheThemeValuesAndKeepsTheBuiltInOnesForGaps)
{
    kel::ThemeLayout theme;
    theme.ptHandFirstTile[3] = {100, 664};
    theme.rcDiscardTile[1] = Rect(372, 156, 652, 246);
    theme.rcTileWall[0] = Rect(130, 150, 160, 546);
    theme.rcDiceDomain = Rect(380, 270, 650, 440);
    theme.ptDecideHunTile = {140, 30};
    theme.ptShowGroup[4] = {700, 600};
    theme.rcState[2] = Rect(900, 360, 932, 392);
    kel::CartoonTiming timing;
    timing.interval[kel::kDiscard] = 62;
    timing.loops[kel::kDiscard] = 10;
    timing.interval[kel::kSort] = 0;  // unusable: keeps the built-in pair
    timing.loops[kel::kSort] = 10;
    timing.interval[kel::kCall] = 70;
    timing.loops[kel::kCall] = 12;
    ThemeTileMetrics tiles;
    // Only image 3 gets measured sizes. Image 0 keeps the zero or unset metrics of the default
    // object and must come out with its built-in width.
    tiles.width[3] = 36;
    tiles.height[3] = 52;
    tiles.step[3] = 23;

    const TableLayout t = TableLayoutFromTheme(theme, timing, tiles);
    const TableLayout& d = DefaultTableLayout();
    EXPECT_EQ(t.handFirst[3].x, 100);
    EXPECT_EQ(t.handFirst[3].y, 664);
    EXPECT_EQ(t.handFirst[0].x, d.handFirst[0].x);
    EXPECT_EQ(t.discardArea[1].left, 372);
    EXPECT_EQ(t.discardArea[1].bottom, 246);
    EXPECT_EQ(t.discardArea[0].left, d.discardArea[0].left);
    EXPECT_EQ(t.tileWall[0].bottom, 546);
    EXPECT_EQ(t.diceDomain.right, 650);
    EXPECT_EQ(t.hunTilePoint.x, 140);
    EXPECT_EQ(t.showGroup[4].x, 700);
    EXPECT_EQ(t.showGroup[0].x, d.showGroup[0].x);
    EXPECT_EQ(t.stateRect[2].left, 900);
    EXPECT_EQ(t.images[3].width, 36);
    EXPECT_EQ(t.images[3].height, 52);
    EXPECT_EQ(t.images[3].step, 23);
    EXPECT_EQ(t.images[0].width, d.images[0].width);
    EXPECT_EQ(t.discard.interval, 62u);
    EXPECT_EQ(t.discard.loops, 10u);
    EXPECT_EQ(t.sort.interval, d.sort.interval);
    EXPECT_EQ(t.sort.loops, d.sort.loops);
    EXPECT_EQ(t.call.interval, 70u);
    EXPECT_EQ(t.call.loops, 12u);

    // The seat geometry follows: the own hand's first slot is at the theme's
    // point, one tile width per slot.
    const CSeatGeometry geo(t, 3, 14);
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Slots count down from the hand's first place: with 14 slots, index 13 stands at the theme's
    // point and lower indices lie further right. Index 12 is therefore at 100 + 36 = 136, by the
    // tile's width and not by its step of 23.
    ASSERT_TRUE(geo.GetTileRect(13, x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 664);
    ASSERT_TRUE(geo.GetTileRect(12, x, y));
    EXPECT_EQ(x, 136);
}

// Each offset is judged by itself: entry 0 falls back to the built-in value while entry 1 of the
// same array is kept. The metrics name no frame strip, so the built-in frame is the measure here.
TEST(ThemeTableLayout, RefusesAGroupTileOffsetOutsideTheGroupFrame)
{
    kel::ThemeLayout theme;
    theme.ptShowGroupFirstTile[0] = {664, 676};  // a table point, not an offset
    theme.ptShowGroupFirstTile[1] = {6, 10};
    const TableLayout t = TableLayoutFromTheme(theme, kel::CartoonTiming{}, ThemeTileMetrics{});
    EXPECT_EQ(t.showGroupFirstTile[0].x, DefaultTableLayout().showGroupFirstTile[0].x);
    EXPECT_EQ(t.showGroupFirstTile[1].x, 6);
    EXPECT_EQ(t.showGroupFirstTile[1].y, 10);
}

// The strip holds two cells side by side, so the frame is half the strip's width, rounded down,
// and its full height: 181 x 40 gives 90 x 40. A width of 1 halves to 0, and then the height falls
// back too, although 40 alone would be usable.
TEST(ThemeTableLayout, SizesTheGroupFrameFromOneCellOfTheFrameStrip)
{
    const kel::QVRect builtIn = DefaultTableLayout().showGroupFrame;
    struct Case {
        std::int32_t stripW, stripH;
        std::int32_t w, h;
    } cases[] = {
        {260, 60, 130, 60},
        {181, 40, 90, 40},
        {0, 0, builtIn.Width(), builtIn.Height()},   // no strip
        {1, 40, builtIn.Width(), builtIn.Height()},  // no whole cell
    };
    for (const Case& c : cases) {
        ThemeTileMetrics tiles;
        tiles.groupStripW = c.stripW;
        tiles.groupStripH = c.stripH;
        const TableLayout t = TableLayoutFromTheme(kel::ThemeLayout{}, kel::CartoonTiming{}, tiles);
        EXPECT_EQ(t.showGroupFrame.Width(), c.w) << c.stripW;
        EXPECT_EQ(t.showGroupFrame.Height(), c.h) << c.stripW;
    }
    // A tile offset is weighed against the theme's own frame.
    kel::ThemeLayout theme;
    // The 400 wide strip gives a frame of 400 / 2 = 200, so an offset of 150 lies inside it and
    // stays. The frame has to be sized before the offsets are checked.
    theme.ptShowGroupFirstTile[1] = {150, 10};
    ThemeTileMetrics wide;
    wide.groupStripW = 400;
    wide.groupStripH = 60;
    EXPECT_EQ(TableLayoutFromTheme(theme, kel::CartoonTiming{}, wide).showGroupFirstTile[1].x, 150);
}

// Characters, bamboos and dots have a row each. Winds and dragons share row 3, with the dragons
// after the four winds, so dragon 2 is in column 4 + 2 = 6. Flowers and seasons share row 4 in the
// same way: season 3 is in column 4 + 3 = 7. An index past the end of its suit is refused rather
// than running into the neighbour's columns.
TEST(TileFaceCell, MapsEverySuitToItsRowAndColumn)
{
    using namespace TileCode;
    struct Case {
        std::uint32_t code;
        bool ok;
        std::int32_t row, column;
    } cases[] = {
        {Make(kSuitCharacters, 0, 1), true, 0, 0}, {Make(kSuitBamboos, 8, 4), true, 1, 8},
        {Make(kSuitDots, 4, 2), true, 2, 4},       {Make(kSuitWinds, 3, 1), true, 3, 3},
        {Make(kSuitDragons, 0, 1), true, 3, 4},    {Make(kSuitDragons, 2, 3), true, 3, 6},
        {Make(kSuitFlowers, 1, 1), true, 4, 1},    {Make(kSuitSeasons, 3, 1), true, 4, 7},
        {0, false, 0, 0},                          {Make(kSuitWinds, 5, 1), false, 0, 0},
        {Make(7, 0, 1), false, 0, 0},              {Make(kSuitDots, 9, 1), false, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that reports success without writing both outputs fails.
        // For refused codes the outputs are left unchecked.
        std::int32_t row = -1;
        std::int32_t column = -1;
        EXPECT_EQ(TileFaceCell(c.code, row, column), c.ok) << std::hex << c.code;
        if (c.ok) {
            EXPECT_EQ(row, c.row) << std::hex << c.code;
            EXPECT_EQ(column, c.column) << std::hex << c.code;
        }
    }
}
