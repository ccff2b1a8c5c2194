// Which tile a click in a tile picker names.
#pragma once

#include <cstdint>

// The grid picker of every kind: rows 0-2 the number suits, row 3 winds
// then dragons, row 4 flowers then seasons; cells of cellW x cellH with a
// 1-px gap (a click on a gap picks the cell to its left or above). Returns
// the tile code with copy 0, or 255 outside every cell.
std::uint32_t PickGridCode(std::int32_t x, std::int32_t y, std::int32_t cellW, std::int32_t cellH);

struct PickRecord {
    std::uint32_t code = 0;
    std::uint32_t suit = 0;
    std::uint32_t rank = 0;
};

// The modal picker: the number area {0, 0, 179, 72} in 20 x 24 cells gives
// copy 1, the honour area {0, 72, 139, 95} copy 0. False: outside (Cancel).
bool PickModalRecord(std::int32_t x, std::int32_t y, PickRecord& out);
