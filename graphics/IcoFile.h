#pragma once
// The .ico file format: a 6-byte header (reserved 0, type 1, count), one
// 16-byte directory entry per image, then the images. Reading checks every
// offset and size against the data.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kel {

struct IcoEntry {
    std::uint8_t width = 0;  // 0 means 256
    std::uint8_t height = 0;
    std::uint8_t colorCount = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
};

// The directory of .ico data; false for anything that is not a valid icon
// file or whose images lie outside the data.
bool ParseIcoDirectory(const std::uint8_t* data, std::size_t length, std::vector<IcoEntry>* entries);

// One image to write: its directory fields and its bytes.
struct IcoImage {
    IcoEntry entry;
    std::vector<std::uint8_t> bytes;
};

// A whole .ico file from its images (offsets are computed).
std::vector<std::uint8_t> BuildIcoFile(const std::vector<IcoImage>& images);

} // namespace kel
