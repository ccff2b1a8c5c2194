// The look at a PNG's chunk lengths before the stand-ins decode it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "standins/QVJPG/PngChunkCheck.h"
#include "tests/support/BodyBytes.h"

using kel::standin::PngChunksFit;

namespace {

using Bytes = std::vector<std::uint8_t>;

using kel::test::operator+;

// A chunk stating `length` (or its data's own), its data and a check sum.
Bytes Chunk(const char* type, std::size_t data, std::int64_t length = -1)
{
    // The 64-bit parameter keeps 0xFFFFFFFF apart from the default of -1, which asks for the
    // data's own size. In 32 bits the two would be the same.
    const std::uint32_t n = std::uint32_t(length < 0 ? std::int64_t(data) : length);
    // PNG stores lengths with the high byte first.
    Bytes c{std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
    for (int i = 0; i < 4; ++i)
        c.push_back(std::uint8_t(type[i]));
    // The data and the four check sum bytes are all filler, so these chunks suit a test of lengths
    // but would not pass a real check sum test.
    c.resize(c.size() + data + 4, 0x5A);
    return c;
}

const Bytes kSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

TEST(PngChunkCheck, ChunksStatingMoreThanTheDataHoldsAreRefused)
{
    const Bytes head = kSignature + Chunk("IHDR", 13);
    // The tEXt chunk states 9 bytes, but only 4 of data and 4 of check sum follow, one too few.
    // Cutting two bytes off the header chunk still leaves its 13 data bytes whole, so that case is
    // accepted.
    const struct {
        const char* what;
        Bytes png;
        bool fits;
    } cases[] = {
        {"not a PNG", Bytes{0xFF, 0xD8} + Chunk("IDAT", 1, 0x7FFFFFFF), true},
        {"whole chunks", head + Chunk("IDAT", 20) + Chunk("IEND", 0), true},
        {"image data of 2 GB in a few bytes", head + Chunk("IDAT", 20, 0x7FFFFFF0) + Chunk("IEND", 0), false},
        {"the largest length", head + Chunk("IDAT", 1, 0xFFFFFFFF), false},
        {"an ancillary chunk longer than what follows", head + Chunk("tEXt", 4, 9), false},
        {"data that ends with its last chunk", head + Chunk("IDAT", 20), true},
        {"a cut check sum", Bytes(head.begin(), head.end() - 2), true},
        {"after the end chunk", head + Chunk("IEND", 0) + Chunk("IDAT", 1, 0x7FFFFFFF), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PngChunksFit(c.png.data(), c.png.size()), c.fits) << c.what;
}

} // namespace
