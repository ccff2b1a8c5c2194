// The package compression library under Wine.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstring>
#include <vector>

#include "platform/util/win32/QVCompressDll.h"

namespace {

TEST(CompressDll, SizeRuleAndRoundTrip)
{
    ASSERT_EQ(QVLoadCompressDll(), 1);
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "牌" + std::to_string(i % 7);
    // The size rule lies between these two calls: 100 bytes are refused with null, 101 are
    // compressed.
    std::int32_t length = 100;
    EXPECT_EQ(DOVirurireBuffer(text.data(), &length, 0, 0), nullptr);
    length = 101;
    std::uint8_t* small = DOVirurireBuffer(text.data(), &length, 0, 0);
    ASSERT_NE(small, nullptr);
    std::free(small);

    length = std::int32_t(text.size());
    // The last argument reserves 16 bytes in front, so the packed data starts at block + 16. The
    // length handed back leaves these bytes out.
    std::uint8_t* block = DOVirurireBuffer(text.data(), &length, 9, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_LT(length, std::int32_t(text.size()));
    // The packed data opens with the plain size in four bytes.
    std::uint32_t stored = 0;
    std::memcpy(&stored, block + 16, 4);
    EXPECT_EQ(stored, text.size());
    std::int32_t back = length;
    std::uint8_t* plain = QVUncompressBuffer(block + 16, &back);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), std::size_t(back)), text);
    std::free(plain);

    // Offset 6 lies behind the four size bytes, so the size stays right and the damage is in the
    // compressed data itself.
    block[16 + 6] ^= 0x55; // damaged data is refused, not trusted
    back = length;
    EXPECT_EQ(QVUncompressBuffer(block + 16, &back), nullptr);
    std::free(block);
}

} // namespace
