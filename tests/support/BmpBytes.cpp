/*
 * Builds .bmp files in a byte vector: headers first, then a grey table where the depth needs one,
 * then the rows. The headers hold the total size, so both makers work out the padded row length
 * before they append anything. WriteBmp sends the 24-bit result to disk.
 */
#include "tests/support/BmpBytes.h"

#include "base/LittleEndian.h"
#include "tests/support/FileBytes.h"

namespace kel::test {

namespace {

void AppendHeaders(std::vector<std::uint8_t>& v, int width, int height, int bits, std::uint32_t colours,
                   std::uint32_t imageBytes)
{
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes per table
    // colour: 1078 for 8 bits.
    const std::uint32_t offset = 14 + 40 + colours * 4;
    v.push_back('B');
    v.push_back('M');
    AppendU32LE(v, offset + imageBytes);
    AppendU32LE(v, 0);
    AppendU32LE(v, offset);
    AppendU32LE(v, 40);
    AppendU32LE(v, static_cast<std::uint32_t>(width));
    // A negative height keeps its two's complement bits here, which marks the rows as top-down.
    AppendU32LE(v, static_cast<std::uint32_t>(height));
    AppendU16LE(v, 1);
    AppendU16LE(v, static_cast<std::uint16_t>(bits));
    AppendU32LE(v, 0);
    AppendU32LE(v, imageBytes);
    // Resolution and colour counts stay 0; a zero count means the full table for the depth.
    for (int i = 0; i < 4; ++i)
        AppendU32LE(v, 0);
}

} // namespace

std::vector<std::uint8_t> MakeBmp(int width, int height, int bits, std::uint8_t fill)
{
    // Rows are padded to whole 32-bit words: width 3 at 24 bits is 72 bits, which takes 12 bytes.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
    const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
    const std::uint32_t colours = bits <= 8 ? (1u << bits) : 0;
    std::vector<std::uint8_t> v;
    AppendHeaders(v, width, height, bits, colours, rowBytes * rows);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // Spreads the greys evenly from 0 to 255: with 4 bits the step is 255 / 15 = 17.
        const std::uint8_t g = static_cast<std::uint8_t>(i * 255 / (colours - 1));
        v.insert(v.end(), {g, g, g, 0});
    }
    v.insert(v.end(), rowBytes * rows, fill);
    return v;
}

std::vector<std::uint8_t> MakeBmp24(int width, int height, const PixelColor& colour)
{
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    std::vector<std::uint8_t> v;
    AppendHeaders(v, width, height, 24, 0, stride * static_cast<std::uint32_t>(height));
    const std::size_t start = v.size();
    // The new bytes are zero, and the row padding stays so.
    v.resize(start + stride * static_cast<std::uint32_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            // The bottom row is stored first: with height 2, y = 0 lands in the second stored row.
            std::uint8_t* p = &v[start + static_cast<std::size_t>(height - 1 - y) * stride + x * 3];
            p[0] = static_cast<std::uint8_t>(c >> 16);  // blue
            p[1] = static_cast<std::uint8_t>(c >> 8);   // green
            p[2] = static_cast<std::uint8_t>(c);        // red
        }
    }
    return v;
}

bool WriteBmp(const std::string& path, int width, int height, const PixelColor& colour)
{
    return WriteByteVector(path, MakeBmp24(width, height, colour));
}

} // namespace kel::test
