// .bmp files built in memory: the decoders' inputs and the skins' pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel::test {

// A bottom-up (or top-down with a negative height) .bmp with an info header,
// a grey colour table for 8 bits or less, and rows filled with `fill`.
std::vector<std::uint8_t> MakeBmp(int width, int height, int bits, std::uint8_t fill = 0x5A);

// A bottom-up 24-bit .bmp whose pixel (x, y), counted from the top, has
// the colour colour(x, y) given as 0x00BBGGRR.
using PixelColor = std::function<std::uint32_t(int x, int y)>;
std::vector<std::uint8_t> MakeBmp24(int width, int height, const PixelColor& colour);

// Writes MakeBmp24's picture to a file; false when it cannot.
bool WriteBmp(const std::string& path, int width, int height, const PixelColor& colour);

} // namespace kel::test
