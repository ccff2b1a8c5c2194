/*
 * Turns a click position into a tile code built as (suit * 16 + rank) * 16 + copy, once for a grid
 * with variable cell size and once for a fixed layout without gaps.
 */
#include "windows/TilePickMap.h"

std::uint32_t PickGridCode(std::int32_t x, std::int32_t y, std::int32_t cellW, std::int32_t cellH)
{
    // Division truncates toward zero, so without this test a click slightly left of or above the
    // grid would land in cell 0.
    if (cellW <= 0 || cellH <= 0 || x < 0 || y < 0)
        return 255;
    // With 20 x 24 cells, the point (45, 30) gives column 45 / 21 = 2 and row 30 / 25 = 1, so the
    // code is (16 + 2) * 16 = 288. Codes here are multiples of 16, so 255 cannot be one.
    const std::int32_t col = x / (cellW + 1);
    const std::int32_t row = y / (cellH + 1);
    if (row <= 2) {
        if (col > 8)
            return 255;
        return static_cast<std::uint32_t>((row * 16 + col) * 16);
    }
    if (row > 4)
        return 255;
    // The honour row holds 7 cells, the flower row 8; the gap after a row's
    // last cell lies outside it.
    const std::int32_t cells = row == 3 ? 7 : 8;
    if (x >= cells * (cellW + 1) - 1)
        return 255;
    std::uint32_t suit = 0;
    if (row == 3)
        suit = col < 4 ? 3 : 4;
    else
        suit = col < 4 ? 5 : 6;
    // Column 5 of row 3 is suit 4, rank 1, code 1040.
    const std::int32_t rank = col < 4 ? col : col - 4;
    return static_cast<std::uint32_t>((suit * 16 + static_cast<std::uint32_t>(rank)) * 16);
}

bool PickModalRecord(std::int32_t x, std::int32_t y, PickRecord& out)
{
    if (x >= 0 && x < 179 && y >= 0 && y < 72) {
        const std::uint32_t row = static_cast<std::uint32_t>(y / 24);
        const std::uint32_t col = static_cast<std::uint32_t>(x / 20);
        if (col > 8)
            return false;
        out = {(row * 16 + col) * 16 + 1, row, col};
        return true;
    }
    if (x >= 0 && x < 139 && y >= 72 && y < 95) {
        const std::uint32_t col = static_cast<std::uint32_t>(x / 20);
        const std::uint32_t suit = col >= 4 ? 4 : 3;
        const std::uint32_t rank = col >= 4 ? col - 4 : col;
        if (suit == 4 && rank > 2)
            return false;
        out = {(suit * 16 + rank) * 16, suit, rank};
        return true;
    }
    return false;
}
