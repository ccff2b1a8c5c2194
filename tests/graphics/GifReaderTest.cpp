#include <gtest/gtest.h>

#include "tests/graphics/GifBuilder.h"
#include "graphics/GifReader.h"

using kel::GifImage;
using kel::GifRead;
using kel::GifReader;
using kel::test::GifBuilder;

namespace {

const std::vector<std::uint8_t> kFour = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

GifRead ReadFirst(const std::vector<std::uint8_t>& bytes, GifImage* img)
{
    GifReader r;
    if (!r.Open(bytes.data(), bytes.size(), true)) return GifRead::kFailed;
    return r.ReadNextImage(img);
}

std::vector<std::uint8_t> Row(const GifImage& img, int y)
{
    const auto* p = &img.pixels[static_cast<std::size_t>(y * img.bytesPerRow)];
    return std::vector<std::uint8_t>(p, p + img.width);
}

} // namespace

TEST(GifReader, OpensScreenAndGlobalTable)
{
    GifBuilder b;
    b.Header(5, 3, kFour, 1).Trailer();
    GifReader r;
    ASSERT_TRUE(r.Open(b.bytes.data(), b.bytes.size(), true));
    EXPECT_EQ(r.GetWidth(), 5);
    EXPECT_EQ(r.GetHeight(), 3);
    EXPECT_EQ(r.GetGlobalTableSize(), 4);
    EXPECT_EQ(r.GetBackgroundIndex(), 1);
    EXPECT_EQ(r.GetBackgroundColor(), 0x020000FFu);
    GifImage img;
    EXPECT_EQ(r.ReadNextImage(&img), GifRead::kNoImage);

    // Without the signature the data starts at the screen descriptor.
    GifReader r2;
    ASSERT_TRUE(r2.Open(b.bytes.data() + 6, b.bytes.size() - 6, false));
    EXPECT_EQ(r2.GetWidth(), 5);

    std::vector<std::uint8_t> bad = b.bytes;
    bad[4] = '8'; // "GIF88a"
    EXPECT_FALSE(r.Open(bad.data(), bad.size(), true));
    EXPECT_FALSE(r.Open(b.bytes.data(), 12, true)); // screen descriptor cut
    EXPECT_FALSE(r.Open(b.bytes.data(), 20, true)); // global table cut
}

TEST(GifReader, DecodesPalettesTransparencyAndDelays)
{
    const std::vector<std::uint8_t> px = {0, 1, 2, 3, 3, 2, 1, 0};
    GifBuilder b;
    b.Header(4, 2, kFour)
        .Comment("made by the test")
        .Application()
        .Control(2, true, 3, 7)
        .Image(0, 0, 4, 2, px, 2, false, {9, 9, 9, 8, 8, 8})
        .Control(1, false, 0, 0)
        .Image(1, 1, 2, 1, {1, 0})
        .Trailer();
    GifReader r;
    ASSERT_TRUE(r.Open(b.bytes.data(), b.bytes.size(), true));
    GifImage img;
    ASSERT_EQ(r.ReadNextImage(&img), GifRead::kImage);
    EXPECT_EQ(img.width, 4);
    EXPECT_EQ(img.bytesPerRow, 4);
    EXPECT_TRUE(img.transparent);
    EXPECT_EQ(img.transparentIndex, 3);
    EXPECT_EQ(img.disposal, 2);
    EXPECT_EQ(img.delayMs, 70);
    EXPECT_EQ(img.LocalTableSize(), 2);
    EXPECT_EQ(Row(img, 0), std::vector<std::uint8_t>({0, 1, 2, 3}));
    EXPECT_EQ(Row(img, 1), std::vector<std::uint8_t>({3, 2, 1, 0}));
    ASSERT_EQ(r.ReadNextImage(&img), GifRead::kImage);
    EXPECT_EQ(img.left, 1);
    EXPECT_EQ(img.delayMs, 0);
    EXPECT_EQ(img.LocalTableSize(), 0);
    EXPECT_FALSE(img.transparent); // image fields are reset per image
    EXPECT_EQ(r.ReadNextImage(&img), GifRead::kNoImage);
    r.Reset();
    EXPECT_EQ(r.ReadNextImage(&img), GifRead::kImage);
}

TEST(GifReader, ExtensionsThatFail)
{
    GifImage img;
    GifBuilder badSize;
    badSize.Header(2, 1, kFour).Control(0, false, 0, 0, 5).Image(0, 0, 2, 1, {0, 1}).Trailer();
    EXPECT_EQ(ReadFirst(badSize.bytes, &img), GifRead::kFailed);
    GifBuilder badLabel;
    badLabel.Header(2, 1, kFour).Raw({0x21, 0x42, 0}).Image(0, 0, 2, 1, {0, 1}).Trailer();
    EXPECT_EQ(ReadFirst(badLabel.bytes, &img), GifRead::kFailed);
}

TEST(GifReader, InterlacedRowsFollowThePasses)
{
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 10; ++y) px.insert(px.end(), 3, static_cast<std::uint8_t>(y));
    GifBuilder b;
    std::vector<std::uint8_t> table(16 * 3, 0);
    b.Header(3, 10, table).Image(0, 0, 3, 10, px, 4, true).Trailer();
    GifImage img;
    ASSERT_EQ(ReadFirst(b.bytes, &img), GifRead::kImage);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(Row(img, y), std::vector<std::uint8_t>(3, static_cast<std::uint8_t>(y))) << y;
}

TEST(GifReader, LzwCodeSizesAndSpecialCodes)
{
    GifImage img;
    // Minimum code size out of range fails the image.
    for (int m : {1, 10}) {
        GifBuilder b;
        b.Header(2, 1, kFour).ImageCodes(0, 0, 2, 1, m, {{1 << m, m + 1}, {0, m + 1}, {0, m + 1}, {(1 << m) + 1, m + 1}});
        EXPECT_EQ(ReadFirst(b.bytes, &img), GifRead::kFailed) << m;
    }
    // KwKwK: the code right at the next free slot is the previous string
    // plus its first character.
    GifBuilder k;
    k.Header(3, 1, kFour).ImageCodes(0, 0, 3, 1, 2, {{4, 3}, {2, 3}, {6, 3}, {5, 3}}).Trailer();
    ASSERT_EQ(ReadFirst(k.bytes, &img), GifRead::kImage);
    EXPECT_EQ(Row(img, 0), std::vector<std::uint8_t>({2, 2, 2}));
    // A code beyond the next free slot fails the image.
    GifBuilder bad;
    bad.Header(3, 1, kFour).ImageCodes(0, 0, 3, 1, 2, {{4, 3}, {2, 3}, {7, 3}, {5, 3}}).Trailer();
    EXPECT_EQ(ReadFirst(bad.bytes, &img), GifRead::kFailed);
    // Leading clear codes are skipped; codes widen after the table fills.
    std::vector<std::uint8_t> px(300);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 7) % 4);
    GifBuilder wide;
    wide.Header(30, 10, kFour).Image(0, 0, 30, 10, px).Trailer();
    ASSERT_EQ(ReadFirst(wide.bytes, &img), GifRead::kImage);
    EXPECT_EQ(Row(img, 9)[29], px[299]);
}

TEST(GifReader, TrailingSubBlocksAreSkipped)
{
    // Junk after the end code in the same sub-block, then a whole extra
    // sub-block: the next frame must still be found.
    std::vector<std::uint8_t> data = GifBuilder::EncodeLiterals({1, 2}, 2);
    GifBuilder b;
    b.Header(2, 1, kFour);
    b.bytes.insert(b.bytes.end(), {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2});
    b.bytes.push_back(static_cast<std::uint8_t>(data.size() + 3));
    b.bytes.insert(b.bytes.end(), data.begin(), data.end());
    b.bytes.insert(b.bytes.end(), {0xAA, 0xBB, 0xCC, 2, 0x11, 0x22, 0});
    b.Image(0, 0, 2, 1, {3, 3}).Trailer();
    GifReader r;
    ASSERT_TRUE(r.Open(b.bytes.data(), b.bytes.size(), true));
    GifImage img;
    ASSERT_EQ(r.ReadNextImage(&img), GifRead::kImage);
    EXPECT_EQ(Row(img, 0), std::vector<std::uint8_t>({1, 2}));
    ASSERT_EQ(r.ReadNextImage(&img), GifRead::kImage);
    EXPECT_EQ(Row(img, 0), std::vector<std::uint8_t>({3, 3}));
    EXPECT_EQ(r.ReadNextImage(&img), GifRead::kNoImage);
}

// A GIF cut right behind its end code, without the block terminator and
// the trailer, still has its whole image.
TEST(GifReader, AnImageEndedWithoutItsTerminatorIsKept)
{
    std::vector<std::uint8_t> indices;
    for (int i = 0; i < 24; ++i) indices.push_back(static_cast<std::uint8_t>(i % 4));
    GifBuilder b;
    b.Header(6, 4, kFour).Image(0, 0, 6, 4, indices);
    ASSERT_EQ(b.bytes.back(), 0);
    b.bytes.pop_back();
    GifImage img;
    ASSERT_EQ(ReadFirst(b.bytes, &img), GifRead::kImage);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(Row(img, y), std::vector<std::uint8_t>(indices.begin() + 6 * y, indices.begin() + 6 * y + 6)) << y;
    // Cut inside the image data: the image fails.
    b.bytes.resize(b.bytes.size() - 3);
    EXPECT_EQ(ReadFirst(b.bytes, &img), GifRead::kFailed);
}

TEST(GifReader, MalformedInputIsRefused)
{
    GifImage img;
    // Huge dimensions are refused before any allocation.
    GifBuilder big;
    big.Header(4, 4, kFour).Raw({0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 2, 0x4C, 0x01, 0});
    EXPECT_EQ(ReadFirst(big.bytes, &img), GifRead::kFailed);
    // A zero-width image decodes to nothing without looping.
    GifBuilder zero;
    zero.Header(4, 4, kFour).ImageCodes(0, 0, 0, 3, 2, {{4, 3}, {1, 3}, {1, 3}, {5, 3}}).Trailer();
    EXPECT_EQ(ReadFirst(zero.bytes, &img), GifRead::kImage);
    EXPECT_TRUE(img.pixels.empty());

    // Truncated at every offset: never a read outside the buffer, and the
    // image is either refused or (when only the trailer is missing) whole.
    GifBuilder full;
    full.Header(6, 4, kFour).Control(0, true, 1, 3).Image(0, 0, 6, 4, std::vector<std::uint8_t>(24, 2)).Trailer();
    for (std::size_t n = 0; n < full.bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(full.bytes.begin(), full.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        GifReader r;
        if (!r.Open(cut.data(), cut.size(), true)) continue;
        GifImage part;
        const GifRead res = r.ReadNextImage(&part);
        if (res == GifRead::kImage) {
            EXPECT_EQ(part.pixels.size(), 32u) << n;
        }
    }
}
