// Colours as the skin and the painters hold them: a COLORREF value, red in
// the low byte, and one value that stands for no colour (no key, no fill,
// or "take the owner's colour").
#pragma once

#include <cstdint>

constexpr std::uint32_t kODNoColor = 0xFFFFFFFF;

constexpr std::uint32_t ODRgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
