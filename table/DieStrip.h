// Where a die cell lies in the theme's dice strip: six faces, then the
// tumbling cells shown while the die flies.
#pragma once

#include <cstdint>

struct DieStripCell {
    std::int32_t x = 0;
    std::int32_t width = 0; // 0: the strip holds no cell
};

// Cell `cell` (0..5 the faces, 6..20 tumbling) of a strip `stripWidth`
// pixels wide. Cells are 33 pixels wide; a strip narrower than six of them
// holds six narrower faces. A cell the strip does not hold falls back to a
// face, so a strip of faces alone still tumbles.
DieStripCell FindDieStripCell(std::int32_t stripWidth, std::int32_t cell);
