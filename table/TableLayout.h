// The table's layout and timing values: tile image sizes per image index,
// per-orientation anchor points and areas, and the animation timings. The
// theme store fills one of these from the theme's layout file; the defaults
// fit the 1024 x 740 table and serve until a theme is loaded.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

struct TablePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One entry of the tile image table: width, height and the step along a
// standing row (standing images) or the tile depth (laid images).
struct TileImageEntry {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t step = 0;
};

// An animation's frame interval and frame count; it lasts interval x loops ms.
struct AnimTiming {
    std::uint32_t interval = 20;
    std::uint32_t loops = 1;

    std::uint32_t Duration() const { return interval * loops; }
};

constexpr std::int32_t kTileImageCount = 20;
constexpr std::int32_t kCurrentTileImage = 3;
constexpr std::int32_t kHunTileImage = 19;
constexpr std::int32_t kShowGroupPoints = 15;

struct TableLayout {
    TileImageEntry images[kTileImageCount];
    TablePoint handFirst[4];       // "ptHandFirstTile%d"
    TablePoint showFirst[4];       // "ptShowFirstTile%d"
    kel::QVRect discardArea[4];    // "rcDiscardTile%d"
    kel::QVRect currentTile[4];    // "rcDiscardTileShadow%d"
    kel::QVRect tileWall[4];       // "rcTileWall%d"
    kel::QVRect flowerArea[4];     // flower rectangle per orientation
    kel::QVRect labelRect[4];      // the seat's multiple label
    TablePoint scorePoint[4];      // "ptEastWin%d": the banker's pending score
    kel::QVRect stateRect[4];      // "rcState%d"
    kel::QVRect namePlate[4];      // the seat's avatar panel
    TablePoint hunTilePoint;       // "ptDecideHunTile"
    kel::QVRect diceDomain;        // "rcDiceDomain"
    TablePoint showGroup[kShowGroupPoints];  // "ptShowGroup%d"
    TablePoint showGroupFirstTile[2];        // "ptShowGroupFirstTile%d"
    kel::QVRect showGroupFrame;    // size of one group frame
    kel::QVRect showGroupIcon;     // "rcShowGroupIcon"
    kel::QVRect winMarkRect[4];    // "rcWinOrder%d"
    kel::QVRect windRect[2];       // "rcRoundWind0", "rcRoundWind1"
    kel::QVRect timerOrb;          // the turn timer's orb and number
    kel::QVRect timerNumber;
    kel::QVRect timerArrow[4];     // the arrow towards each orientation
    TablePoint dialWind[4];        // where the dial names the wind of each orientation's seat
    TablePoint callWord[4];        // "ptCallCartoon%d": a seat's claim word
    kel::QVRect panelRect;
    kel::QVRect statusRect;

    AnimTiming up, move, discard, sort, drawTile, hunTile, showTile, shuffle, pushTile, dice;
    // The listen word over a seat that declares a ready hand.
    AnimTiming call;
};

// The built-in layout of the 1024 x 740 table.
const TableLayout& DefaultTableLayout();

// The dial names each seat's wind just beyond the arrow that points at the
// seat, on the line from the timer's orb through that arrow.
void PlaceDialWinds(TableLayout& layout);
