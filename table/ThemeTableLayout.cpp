/*
 * Builds the table layout by laying a theme's values over the built-in defaults, and maps tile
 * codes to cells of the face image. TableLayoutFromTheme starts from a full default layout and
 * replaces an entry only when the theme's value passes its check, so a partial theme still gives a
 * complete layout. The group frame has to be settled before the tile offsets, which are checked
 * against it. TileFaceCell stands apart and uses no layout.
 */
#include "table/ThemeTableLayout.h"

#include "rules/TileCode.h"

namespace {

bool Usable(const kel::QVRect& r)
{
    return !r.IsEmpty();
}

// An empty rectangle means the theme gives none, and the default in out survives.
void TakeRect(kel::QVRect& out, const kel::QVRect& in)
{
    if (Usable(in))
        out = in;
}

void TakePoint(TablePoint& out, const kel::QVPoint& in)
{
    // Only (0, 0) counts as not given; (0, 5) is taken. A theme cannot place a point at the very
    // origin this way.
    if (in.x != 0 || in.y != 0)
        out = TablePoint{in.x, in.y};
}

// A timing with a zero or negative value keeps the built-in one, so that no
// move divides by a zero frame count.
void TakeTiming(AnimTiming& out, const kel::CartoonTiming& t, kel::CartoonKind kind)
{
    if (t.interval[kind] > 0 && t.loops[kind] > 0)
        out = AnimTiming{static_cast<std::uint32_t>(t.interval[kind]), static_cast<std::uint32_t>(t.loops[kind])};
}

}  // namespace

TableLayout TableLayoutFromTheme(const kel::ThemeLayout& theme, const kel::CartoonTiming& timing,
                                 const ThemeTileMetrics& tiles)
{
    TableLayout t = DefaultTableLayout();
    // Width, height and step are taken together or not at all, so a theme's size is never paired
    // with a default step. A step of 0 is accepted.
    for (std::int32_t i = 0; i < kTileImageCount; ++i) {
        if (tiles.width[i] > 0 && tiles.height[i] > 0 && tiles.step[i] >= 0)
            t.images[i] = TileImageEntry{tiles.width[i], tiles.height[i], tiles.step[i]};
    }
    // Each entry is judged alone: a theme may move one seat's discards and leave the other three
    // at their defaults.
    for (int o = 0; o < 4; ++o) {
        TakePoint(t.handFirst[o], theme.ptHandFirstTile[o]);
        TakePoint(t.showFirst[o], theme.ptShowFirstTile[o]);
        TakeRect(t.discardArea[o], theme.rcDiscardTile[o]);
        TakeRect(t.currentTile[o], theme.rcDiscardTileShadow[o]);
        TakeRect(t.tileWall[o], theme.rcTileWall[o]);
        TakeRect(t.flowerArea[o], theme.rcFlower[o]);
        TakeRect(t.labelRect[o], theme.rcMultiple[o]);
        TakePoint(t.scorePoint[o], theme.ptEastWin[o]);
        TakeRect(t.stateRect[o], theme.rcState[o]);
        TakeRect(t.namePlate[o], theme.rcAvatar[o]);
        TakeRect(t.winMarkRect[o], theme.rcWinOrder[o]);
    }
    TakePoint(t.hunTilePoint, theme.ptDecideHunTile);
    TakeRect(t.diceDomain, theme.rcDiceDomain);
    for (int i = 0; i < kShowGroupPoints; ++i)
        TakePoint(t.showGroup[i], theme.ptShowGroup[i]);
    // One group is one cell of the frame strip: half its width, its height.
    if (tiles.groupStripW >= 2 && tiles.groupStripH > 0)
        t.showGroupFrame = kel::QVRect{0, 0, tiles.groupStripW / 2, tiles.groupStripH};
    // The tile offset lies inside a group frame; an offset beyond the frame
    // would draw the tiles away from their group, so it is not taken.
    for (int i = 0; i < 2; ++i) {
        // Unlike in TakePoint, (0, 0) is a real offset here. With a frame 60 wide and 80 high, x
        // may be 0 to 59 and y 0 to 79.
        const kel::QVPoint& p = theme.ptShowGroupFirstTile[i];
        if (p.x >= 0 && p.y >= 0 && p.x < t.showGroupFrame.Width() && p.y < t.showGroupFrame.Height())
            t.showGroupFirstTile[i] = TablePoint{p.x, p.y};
    }
    TakeRect(t.showGroupIcon, theme.m_rcShowGroupIcon);
    for (int i = 0; i < 2; ++i)
        TakeRect(t.windRect[i], theme.rcRoundWind[i]);
    TakeRect(t.timerOrb, theme.timer.rcOrb);
    TakeRect(t.timerNumber, theme.timer.rcNumber);
    for (int o = 0; o < 4; ++o) {
        TakeRect(t.timerArrow[o], theme.timer.rcArrow[o]);
        TakePoint(t.callWord[o], theme.ptCallCartoon[o]);
    }
    // Works on the merged layout, so it follows the theme's rectangles and points.
    PlaceDialWinds(t);

    TakeTiming(t.up, timing, kel::kUp);
    TakeTiming(t.move, timing, kel::kMove);
    TakeTiming(t.discard, timing, kel::kDiscard);
    TakeTiming(t.sort, timing, kel::kSort);
    TakeTiming(t.drawTile, timing, kel::kDrawTile);
    TakeTiming(t.hunTile, timing, kel::kHunTile);
    TakeTiming(t.showTile, timing, kel::kShowTile);
    TakeTiming(t.shuffle, timing, kel::kShuffle);
    TakeTiming(t.pushTile, timing, kel::kPushTile);
    TakeTiming(t.dice, timing, kel::kDice);
    TakeTiming(t.call, timing, kel::kCall);
    return t;
}

// On false, row and column are left untouched, so the caller must test the result before using
// them.
bool TileFaceCell(std::uint32_t code, std::int32_t& row, std::int32_t& column)
{
    const std::uint32_t suit = TileCode::SuitOf(code & TileCode::kCodeMask);
    const std::uint32_t rank = TileCode::RankOf(code);
    if ((code & TileCode::kCodeMask) == 0 || !TileCode::IsValidKind(suit, rank))
        return false;
    // Winds and dragons share row 3, flowers and seasons row 4, the second of each pair starting 4
    // columns in: a dragon of rank 1 lands in column 5. Other suits use their own number as the
    // row, so a new suit numbered 3 or 4 would collide with these rows.
    switch (suit) {
    case TileCode::kSuitWinds: row = 3; column = static_cast<std::int32_t>(rank); break;
    case TileCode::kSuitDragons: row = 3; column = 4 + static_cast<std::int32_t>(rank); break;
    case TileCode::kSuitFlowers: row = 4; column = static_cast<std::int32_t>(rank); break;
    case TileCode::kSuitSeasons: row = 4; column = 4 + static_cast<std::int32_t>(rank); break;
    default: row = static_cast<std::int32_t>(suit); column = static_cast<std::int32_t>(rank); break;
    }
    return true;
}
