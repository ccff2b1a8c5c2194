// Seeded hashes and CRC-32.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/util/QVHash.h"

namespace {

TEST(Hash, SeededGroupVectors)
{
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::uint8_t a = 0x41;
    EXPECT_EQ(QVHash32(bytes, 0), 0u);
    // A single byte hashes to its own value.
    EXPECT_EQ(QVHash32(&a, 1), 0x41u);
    EXPECT_EQ(QVHash32(bytes, 4), 0x1336597Cu);
    // A byte left over after the group of four is simply added: 0x1336597C + 5 = 0x13365981.
    EXPECT_EQ(QVHash32(bytes, 5), 0x13365981u);
    EXPECT_EQ(QVHash32(bytes, 8), 0x8FB5C7EDu);
    EXPECT_EQ(QVHash16(bytes, 4), 0x8DABu);
    EXPECT_EQ(QVHash32Str(""), 0u);
}

TEST(Hash, CaseFoldingOnlyForAsciiLetters)
{
    EXPECT_EQ(QVHash32StrI("abc"), QVHash32Str("ABC"));
    EXPECT_EQ(QVHash16StrI("abc"), QVHash16Str("ABC"));
    // In Latin-1 these bytes are lower-case letters, so a locale-aware fold would change them.
    EXPECT_EQ(QVHash32StrI("\xe0\xe1"), QVHash32Str("\xe0\xe1"));
    EXPECT_EQ(QVSum32StrI("ab"), QVSum32Str("AB"));
    // The first four bytes form a big-endian word, and the fifth is added on its own.
    EXPECT_EQ(QVSum32Str("\x01\x02\x03\x04\x05"), 0x01020304u + 5u);
}

TEST(Crc32, CheckValueAndShortLengths)
{
    const char* digits = "123456789";
    // The caller supplies the all-ones start and the final inversion; QVCrc32 does neither.
    EXPECT_EQ(~QVCrc32(digits, 9, 0xFFFFFFFFu), 0xCBF43926u);
    EXPECT_EQ(QVCrc32(digits, 0, 0x1234u), 0x1234u);
    EXPECT_EQ(QVCrc32(digits, -1, 0x1234u), 0x1234u);
}

} // namespace
