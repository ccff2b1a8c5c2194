// The compressed block around the library's entry points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/util/QVCompressBlock.h"

namespace {

// A stand-in "compression": the bytes reversed, so the round trip is checked.
int ReverseCompress(unsigned char* dst, int cap, const unsigned char* src, int n, int)
{
    // Returning 0 for a destination that is too small gives the same answer as FailingCompress, so
    // 0 stands for failure in both.
    if (n > cap)
        return 0;
    for (int i = 0; i < n; ++i)
        dst[i] = src[n - 1 - i];
    return n;
}

int ReverseUncompress(unsigned char* dst, int cap, const unsigned char* src, int n)
{
    // Reversing twice restores the input, so one routine serves both directions; the last argument
    // is ignored.
    return ReverseCompress(dst, cap, src, n, 0);
}

int FailingCompress(unsigned char*, int, const unsigned char*, int, int) { return 0; }

TEST(CompressBlock, SizeRuleHeadRoomAndRoundTrip)
{
    std::vector<std::uint8_t> data(101);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(i);
    // 100 bytes are refused and 101 are taken further down with the same data, which pins the
    // smallest length worth compressing.
    std::int32_t length = 100;
    EXPECT_EQ(QVCompressBlockWith(ReverseCompress, data.data(), &length, 0, 0), nullptr);
    length = 101;
    // The length is now acceptable, so this refusal comes from the -2 alone.
    EXPECT_EQ(QVCompressBlockWith(ReverseCompress, data.data(), &length, -2, 0), nullptr);
    EXPECT_EQ(QVCompressBlockWith(ReverseCompress, nullptr, &length, 0, 0), nullptr);
    EXPECT_EQ(QVCompressBlockWith(FailingCompress, data.data(), &length, 0, 0), nullptr);

    std::uint8_t* block = QVCompressBlockWith(ReverseCompress, data.data(), &length, 5, 8);
    ASSERT_NE(block, nullptr);
    // 105 is the 4-byte size word plus 101 body bytes; the 8 bytes of head room are not counted.
    EXPECT_EQ(length, 105);
    EXPECT_EQ(block[8], 101); // the size word sits behind the head room
    // The body starts at 8 + 4 = 12, and reversal puts the last input byte, 100, there.
    EXPECT_EQ(block[12], 100);
    // Goes in as the block's length, 105, and comes out as the plain length, 101.
    std::int32_t back = length;
    std::uint8_t* plain = QVUncompressBlockWith(ReverseUncompress, block + 8, &back);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(back, 101);
    EXPECT_EQ(0, std::memcmp(plain, data.data(), 101));
    std::free(plain);
    // Free the pointer that was returned, not block + 8.
    std::free(block);
}

TEST(CompressBlock, UntrustedBlocksAreRefused)
{
    // The little-endian size word claims 0x7FFFFFFF bytes, with three body bytes behind it.
    const std::uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    std::int32_t length = sizeof huge;
    EXPECT_EQ(QVUncompressBlockWith(ReverseUncompress, huge, &length), nullptr);
    // Three bytes cannot even hold the size word.
    const std::uint8_t shortBody[] = {10, 0, 0};
    length = sizeof shortBody;
    EXPECT_EQ(QVUncompressBlockWith(ReverseUncompress, shortBody, &length), nullptr);
    const std::uint8_t onlySize[] = {10, 0, 0, 0};
    length = 4;
    EXPECT_EQ(QVUncompressBlockWith(ReverseUncompress, onlySize, &length), nullptr);
    const std::uint8_t zero[] = {0, 0, 0, 0, 1};
    length = 5;
    EXPECT_EQ(QVUncompressBlockWith(ReverseUncompress, zero, &length), nullptr);
}

} // namespace
