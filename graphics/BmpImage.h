#pragma once
// Validation of .bmp images held in memory and the sizes of device-
// independent bitmaps. The parser never reads outside the given bytes: the
// header, colour table and every pixel row must lie inside them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kel {

// A checked .bmp image, ready to become a DIB section: `info` holds a
// BITMAPINFOHEADER (a 12-byte core header is converted) followed by the
// masks and colour table GDI reads behind it; `rows` rows of `rowBytes`
// start at `pixelOffset` of the data.
struct BmpImage {
    std::vector<std::uint8_t> info;
    std::int32_t width = 0;
    std::int32_t height = 0; // as stored: negative for top-down rows
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t rowBytes = 0;
    std::uint32_t rows = 0;
    std::uint32_t pixelOffset = 0;
};

enum class BmpError {
    kNone,
    kTooShort,
    kNotBmp,
    kFileSize,      // bfSize differs from the data length
    kHeader,        // unknown header size or header past the data
    kDimensions,    // width or height out of range
    kFormat,        // bit count or compression not supported
    kColorTable,    // colour table larger than its bit count allows
    kPixelOffset,   // bfOffBits before the table's end or past the data
    kTruncated,     // pixel rows past the end of the data
};

// Largest side accepted for a .bmp image.
constexpr std::int32_t kMaxBmpSide = 32768;

BmpError ParseBmpImage(const std::uint8_t* data, std::size_t length, BmpImage* out);
const char* BmpErrorText(BmpError e);

// Bytes of one DIB row: width × bits rounded up to whole 32-bit words.
std::uint32_t DibRowBytes(std::int32_t width, std::uint32_t bitCount);

// Colour-table entries of a DIB header: biClrUsed when set, else 2, 16 or
// 256 for 1, 4 and 8 bits, else 0. `coreHeader` uses the 12-byte rule.
std::uint32_t GetDIBColorCount(std::uint32_t bitCount, std::uint32_t clrUsed, bool coreHeader);
std::uint32_t GetDIBPaletteSize(std::uint32_t bitCount, std::uint32_t clrUsed, bool coreHeader);

// The .bmp file header written in front of a packed DIB.
struct BmpFileHeader {
    std::uint16_t bfType = 0x4D42;
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;
    // The 14 bytes as stored in a file (little-endian, no padding).
    std::vector<std::uint8_t> Bytes() const;
};

// Header for a packed DIB of `dibBytes` bytes whose info header and colour
// table take `headerBytes`.
BmpFileHeader MakeBmpFileHeader(std::uint32_t dibBytes, std::uint32_t headerBytes);

// Sizes of the writes that store `total` bytes in chunks of at most `chunk`.
std::vector<std::uint32_t> PlanChunkedWrites(std::uint32_t total, std::uint32_t chunk = 32768);

// Header and colour-table bytes at the start of a packed DIB of `length`
// bytes, or 0 when the header is not a valid info or core header.
std::uint32_t PackedDibHeaderBytes(const std::uint8_t* dib, std::size_t length);

} // namespace kel
