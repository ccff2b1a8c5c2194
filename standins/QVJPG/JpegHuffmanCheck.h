#pragma once
// A look at a JPEG's Huffman table segments before the decoder builds
// them: a table lists at most 256 codes, and the decoder of the stand-ins
// writes every listed code's length into a table of that size without
// counting. The segments are walked as the decoder reads them, a table
// running on past its segment's end included.

#include <cstddef>
#include <cstdint>

namespace kel::standin {

constexpr std::size_t kMaxHuffmanCodes = 256;

// False when a Huffman table of the JPEG lists more codes than a table
// holds; true for every other input, JPEG or not.
inline bool JpegHuffmanCountsFit(const std::uint8_t* p, std::size_t n)
{
    // The start of image, after as many fill bytes as come.
    std::size_t i = 0;
    while (p && i < n && p[i] == 0xFF) ++i;
    if (i < 1 || i >= n || p[i] != 0xD8) return true;
    ++i;
    auto at = [&](std::size_t k) -> std::size_t { return k < n ? p[k] : 0; };
    while (i + 1 < n) {
        if (p[i] != 0xFF || p[i + 1] == 0xFF) {  // coded data or fill bytes
            ++i;
            continue;
        }
        const std::uint8_t marker = p[i + 1];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;  // no length follows
            continue;
        }
        if (marker == 0xD9) break;
        const std::size_t length = at(i + 2) << 8 | at(i + 3);
        if (length < 2) break;  // the decoder stops here
        const std::size_t end = i + 2 + length;
        std::size_t next = end;
        if (marker == 0xC4) {
            std::size_t k = i + 4;
            while (k < end && k < n) {
                std::size_t codes = 0;
                for (std::size_t c = 1; c <= 16; ++c) codes += at(k + c);
                if (codes > kMaxHuffmanCodes) return false;
                k += 17 + codes;
            }
            next = k > end ? k : end;
        }
        i = next;
    }
    return true;
}

} // namespace kel::standin
