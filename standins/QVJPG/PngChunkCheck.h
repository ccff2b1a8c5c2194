#pragma once
// A look at a PNG's chunk lengths before the decoder reads them: the
// decoder of the stand-ins sets aside each image data chunk's stated
// length before it knows the bytes are there, so a few bytes could ask for
// gigabytes. A stated length the data cannot hold fails the decode anyway;
// here it fails before anything is set aside.

#include <cstddef>
#include <cstdint>

namespace kel::standin {

// False when a chunk of the PNG, up to its end chunk, states a length
// beyond the data; true for every other input, PNG or not.
inline bool PngChunksFit(const std::uint8_t* p, std::size_t n)
{
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!p || n < 8) return true;
    for (std::size_t i = 0; i < 8; ++i)
        if (p[i] != kSignature[i]) return true;
    std::size_t at = 8;
    while (n - at >= 8) {
        const std::uint64_t length = std::uint64_t(p[at]) << 24 | std::uint64_t(p[at + 1]) << 16 |
                                     std::uint64_t(p[at + 2]) << 8 | p[at + 3];
        const bool end = p[at + 4] == 'I' && p[at + 5] == 'E' && p[at + 6] == 'N' && p[at + 7] == 'D';
        if (length > n - at - 8) return false;
        if (end) break;
        at += 8 + std::size_t(length);
        at += n - at >= 4 ? 4 : n - at;  // the chunk's check sum
    }
    return true;
}

} // namespace kel::standin
