// Where the claim-option groups and their tiles sit.
#pragma once

#include <cstdint>

// The index of option i of n options in the triangular table of 15 group
// points: n(n - 1)/2 + i; -1 outside 1..5 options.
std::int32_t ShowGroupPointIndex(std::int32_t i, std::int32_t n);

struct GroupTilePos {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Tile j (0..3) of a group at (x, y): side by side one tile width apart from
// the group's tile offset; a kong's fourth tile sits on the middle (second)
// tile, raised by the tile depth.
GroupTilePos ShowGroupTilePos(std::int32_t x, std::int32_t y, std::int32_t offsetX, std::int32_t offsetY,
                              std::int32_t tileWidth, std::int32_t tileDepth, std::int32_t j);

// How many tiles a group of meld type shows: 4 for kongs (4, 5), else 3.
std::int32_t ShowGroupTileCount(std::int32_t type);
