/*
 * Works out which slice of the dice strip to draw for a cell.
 */
#include "table/DieStrip.h"

namespace {

constexpr std::int32_t kCellWidth = 33;
constexpr std::int32_t kFaces = 6;

} // namespace

DieStripCell FindDieStripCell(std::int32_t stripWidth, std::int32_t cell)
{
    const std::int32_t width = stripWidth >= kFaces * kCellWidth ? kCellWidth : stripWidth / kFaces;
    if (width <= 0)
        return {};
    const std::int32_t cells = stripWidth / width;
    // A 198 pixel strip holds six cells, so cell 8 becomes face 2 at x 66. Adding kFaces keeps
    // negative cells in range: -1 becomes 5.
    const std::int32_t c = cell >= 0 && cell < cells ? cell : ((cell % kFaces) + kFaces) % kFaces;
    return {c * width, width};
}
