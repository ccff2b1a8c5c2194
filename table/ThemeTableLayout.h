// The table layout taken from a loaded theme: the tile image table from the
// theme's tile bitmaps and step table, the seat areas from the main window's
// layout section and the animation timings from its cartoon section. Values
// the theme leaves empty keep the built-in ones.
#pragma once

#include <cstdint>

#include "table/TableLayout.h"
#include "graphics/ThemeLayout.h"

// The tile metrics a theme store derives from its tile bitmaps, per image
// index: body frame width and height and the step (or depth).
struct ThemeTileMetrics {
    std::int32_t width[kTileImageCount] = {};
    std::int32_t height[kTileImageCount] = {};
    std::int32_t step[kTileImageCount] = {};
    // The claim-group frame strip (a mask cell and a frame cell side by
    // side); zero when the theme has none.
    std::int32_t groupStripW = 0;
    std::int32_t groupStripH = 0;
};

TableLayout TableLayoutFromTheme(const kel::ThemeLayout& theme, const kel::CartoonTiming& timing,
                                 const ThemeTileMetrics& tiles);

// The cell of a tile code in a theme face sheet (9 columns by 5 rows: the
// three number suits, winds and dragons, flowers and seasons); false for a
// code that names no tile kind.
bool TileFaceCell(std::uint32_t code, std::int32_t& row, std::int32_t& column);
