// The loading splash's progress bar: 2 pixels per percent from x = 6, in
// three bands that shade from orange to yellow toward the middle row.
#pragma once

#include <cstdint>
#include <vector>

struct LoadingBand
{
    std::int32_t x, y, width, height;
    std::uint32_t colour; // COLORREF
};

constexpr std::int32_t kLoadingWidth = 250;
constexpr std::int32_t kLoadingHeight = 90;
constexpr std::int32_t kLoadingCorner = 9;

// The fills for a percentage (0..100, clamped), in drawing order; none at 0.
std::vector<LoadingBand> LoadingBarBands(int percent);
