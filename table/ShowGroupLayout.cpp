/*
 * Turns option and tile indices into table indices and pixel positions by plain arithmetic,
 * keeping no state.
 */
#include "table/ShowGroupLayout.h"

std::int32_t ShowGroupPointIndex(std::int32_t i, std::int32_t n)
{
    if (n < 1 || n > 5 || i < 0 || i >= n)
        return -1;
    // The rows for fewer options come first: n = 4, i = 2 gives 6 + 2 = 8.
    return n * (n - 1) / 2 + i;
}

GroupTilePos ShowGroupTilePos(std::int32_t x, std::int32_t y, std::int32_t offsetX, std::int32_t offsetY,
                              std::int32_t tileWidth, std::int32_t tileDepth, std::int32_t j)
{
    GroupTilePos p;
    p.x = x + offsetX + (j == 3 ? 1 : j) * tileWidth;
    p.y = y + offsetY - (j == 3 ? tileDepth : 0);
    return p;
}

std::int32_t ShowGroupTileCount(std::int32_t type)
{
    return type == 4 || type == 5 ? 4 : 3;
}
