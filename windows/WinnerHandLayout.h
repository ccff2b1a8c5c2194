// Where the tiles of a winning hand go in the result window and the score
// sheet: the melds left to right with the concealed ones sorted, a kong's
// fourth tile raised over its middle tile, concealed kongs face down,
// special shapes as one row of fourteen; the flowers and the winning tile.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/ThemeIni.h"
#include "rules/RuleRecords.h"

struct WinnerTilePlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t code = 0;
    std::int32_t image = 0;  // the tile image index
};

struct HandLayoutMetrics {
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int32_t faceUpImage = 19;
    std::int32_t faceDownImage = 9;
    std::int32_t meldGap = 4;
};

// The hand tiles from `start`, in drawing order; at most `maxTiles`. With a
// winning tile shown on its own (`apart`, 0 for none), one copy of it
// leaves the hand's concealed tiles, so that the hand and the tile beside
// it show the fourteen tiles the hand holds.
std::vector<WinnerTilePlace> LayoutWinnerHand(const FanResult& fan, kel::QVPoint start, const HandLayoutMetrics& m,
                                              std::size_t maxTiles, std::uint32_t apart = 0);

// The concealed melds sorted by their first tile (suit x 16 + rank), from
// the first after the claimed ones to the one before the last.
void SortConcealedMelds(FanResult& fan);

// The flowers from `start`, one tile width apart; in the double-win layout
// the fifth and later ones skip the winning tile in the middle.
std::vector<WinnerTilePlace> LayoutFlowers(const FanResult& fan, kel::QVPoint start, const HandLayoutMetrics& m,
                                           bool doubleWin, std::size_t maxTiles);

// The double-win layout's first flower and its winning tile.
kel::QVPoint DoubleWinFlowerStart(std::int32_t windowWidth, std::int32_t tileWidth, std::int32_t winTileY);
std::int32_t DoubleWinTileX(std::int32_t windowWidth, std::int32_t tileWidth);
