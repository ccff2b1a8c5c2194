#pragma once
// RGB565 pixel helpers shared by every 16-bit image of the program.
// A COLORREF here is 0x00BBGGRR (red in the low byte), as GDI defines it.

#include <cstdint>

namespace kel {

// Narrowing drops the low bits of each channel; no rounding.
constexpr std::uint16_t ColorToRGB565(std::uint32_t color)
{
    const std::uint32_t r = color & 0xFF;
    const std::uint32_t g = (color >> 8) & 0xFF;
    const std::uint32_t b = (color >> 16) & 0xFF;
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Widening copies the top bits into the low bits, so 0x1F becomes 0xFF.
constexpr std::uint32_t RGB565ToColor(std::uint16_t pixel)
{
    const std::uint32_t r5 = (pixel >> 11) & 0x1F;
    const std::uint32_t g6 = (pixel >> 5) & 0x3F;
    const std::uint32_t b5 = pixel & 0x1F;
    const std::uint32_t r = (r5 << 3) | (r5 >> 2);
    const std::uint32_t g = (g6 << 2) | (g6 >> 4);
    const std::uint32_t b = (b5 << 3) | (b5 >> 2);
    return r | (g << 8) | (b << 16);
}

// Palette triples (red, green, blue bytes) become RGB565 the same way.
constexpr std::uint16_t RgbBytesToRGB565(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<std::uint16_t>(((r & 0xF8u) << 8) | ((g & 0xFCu) << 3) | (b >> 3));
}

// Bytes per row of a 16-bit image: two bytes per pixel, padded to 4.
constexpr std::int32_t Rgb565Stride(std::int32_t width)
{
    return (width * 2 + 3) & ~3;
}

constexpr std::uint32_t kMagentaKey = 0x00FF00FF;

} // namespace kel
