// Byte order: words keep their bytes at every offset, aligned or not.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/LittleEndian.h"

namespace {

TEST(LittleEndian, WordsKeepTheirBytesAtEveryOffset)
{
    const std::uint32_t words[] = {0u, 1u, 0x80u, 0xFFu, 0x100u, 0x7FFFFFFFu, 0x80000000u, 0x12345678u, 0xFFFFFFFFu};
    for (std::uint32_t w : words) {
        // An odd offset: the words are read byte by byte, never through an
        // aligned load.
        std::uint8_t buffer[7] = {};
        kel::WriteU32LE(buffer + 1, w);
        EXPECT_EQ(buffer[1], std::uint8_t(w)) << std::hex << w;
        EXPECT_EQ(buffer[4], std::uint8_t(w >> 24)) << std::hex << w;
        EXPECT_EQ(buffer[0], 0u);
        EXPECT_EQ(buffer[5], 0u);
        EXPECT_EQ(kel::ReadU32LE(buffer + 1), w);
        EXPECT_EQ(kel::ReadI32LE(buffer + 1), std::int32_t(w));

        kel::WriteU16LE(buffer + 5, std::uint16_t(w));
        EXPECT_EQ(kel::ReadU16LE(buffer + 5), std::uint16_t(w));
        EXPECT_EQ(buffer[6], std::uint8_t(w >> 8));
    }

    std::vector<std::uint8_t> out;
    kel::AppendU16LE(out, 0xBEEF);
    kel::AppendU32LE(out, 0xA1B2C3D4u);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xEF, 0xBE, 0xD4, 0xC3, 0xB2, 0xA1}));
}

} // namespace
