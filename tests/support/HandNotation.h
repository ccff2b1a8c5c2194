// The one way the tests write tiles and hands.
//
//   "123m 5*67p EE CCC 1f 2g"
//
// Digits take the suit letter after them: m characters, s bamboos, p dots,
// f flowers, g seasons. E S W N are the winds and C F P the dragons 中 发 白.
// "*" after a tile marks the winning tile. Spaces only separate: "123m456s"
// and "123m 456s" are the same six tiles.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rules/RuleRecords.h"

namespace kel::test {

struct WrittenTile {
    std::int32_t suit;
    std::int32_t rank;
    bool winning;
};

// The tiles of a text, in written order. Throws std::invalid_argument on
// text that is not tiles.
std::vector<WrittenTile> ParseTiles(const std::string& text);

// Gives every tile of a hand its own code: copies 1, 2, 3 ... of a kind in
// the order they are asked for.
class TileCopies {
public:
    TileRecord Next(std::int32_t suit, std::int32_t rank);
    TileRecord Next(const WrittenTile& tile) { return Next(tile.suit, tile.rank); }

private:
    std::map<std::int32_t, std::int32_t> m_Copies;
};

// The tiles of a text as records, numbered through `copies`.
std::vector<TileRecord> TileRecords(const std::string& text, TileCopies& copies);

// The code of the first tile of a text, copy 1 ("5m", "E").
std::uint32_t TileOf(const std::string& text);

// Writes tiles back: runs of one suit share their letter ("345s", "CCC").
std::string WriteTiles(const std::vector<TileRecord>& tiles);

} // namespace kel::test
