#pragma once
// Builds .bmp images in memory for the tests.

#include <cstdint>
#include <vector>

#include "platform/base/LittleEndian.h"

namespace kel::test {

inline void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) { AppendU16LE(v, static_cast<std::uint16_t>(x)); }
inline void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) { AppendU32LE(v, x); }
inline void Set32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) { WriteU32LE(v.data() + at, x); }

// A bottom-up (or top-down with a negative height) .bmp with an info header,
// a grey colour table for 8 bits or less, and rows filled with `fill`.
inline std::vector<std::uint8_t> MakeBmp(int width, int height, int bits, std::uint8_t fill = 0x5A)
{
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
    const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
    const std::uint32_t colors = bits <= 8 ? (1u << bits) : 0;
    const std::uint32_t off = 14 + 40 + colors * 4;
    std::vector<std::uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    Put32(v, off + rowBytes * rows);
    Put32(v, 0);
    Put32(v, off);
    Put32(v, 40);
    Put32(v, static_cast<std::uint32_t>(width));
    Put32(v, static_cast<std::uint32_t>(height));
    Put16(v, 1);
    Put16(v, static_cast<std::uint32_t>(bits));
    Put32(v, 0);
    Put32(v, rowBytes * rows);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    for (std::uint32_t i = 0; i < colors; ++i) {
        const std::uint8_t g = static_cast<std::uint8_t>(i * 255 / (colors - 1));
        v.insert(v.end(), {g, g, g, 0});
    }
    v.insert(v.end(), rowBytes * rows, fill);
    return v;
}

} // namespace kel::test
