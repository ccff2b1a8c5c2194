/*
 * Checks BMP parsing and the helpers that lay out a DIB, using byte buffers built in memory. The
 * first three tests start from a sound image, patch or append header fields at fixed byte offsets,
 * and compare the BmpError that ParseBmpImage returns or the BmpImage it fills. The last two check
 * chunk plans, file header bytes, colour table sizes and the offset of the rows in a packed DIB.
 * Each test builds its own data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "base/LittleEndian.h"
#include "tests/support/BmpBytes.h"
#include "graphics/BmpImage.h"

using namespace kel;
using kel::test::MakeBmp;

TEST(BmpImage, ValidDepths)
{
    // Row bytes are the pixel bits rounded up to a multiple of 4 bytes: 33 pixels of 1 bit need 5
    // bytes and take 8. infoBytes is the 40-byte header plus 4 bytes per table colour.
    struct Case { int w, h, bits; std::uint32_t rowBytes; std::size_t infoBytes; };
    const Case cases[] = {
        {33, 2, 1, 8, 40 + 2 * 4}, {5, 3, 4, 4, 40 + 16 * 4}, {5, 3, 8, 8, 40 + 256 * 4},
        {5, 3, 24, 16, 40}, {5, -3, 32, 20, 40}, {3, 2, 16, 8, 40},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bmp = MakeBmp(c.w, c.h, c.bits);
        BmpImage img;
        // ASSERT, not EXPECT: the fields below mean nothing unless the parse succeeded.
        ASSERT_EQ(ParseBmpImage(bmp.data(), bmp.size(), &img), BmpError::kNone) << c.bits;
        EXPECT_EQ(img.rowBytes, c.rowBytes) << c.bits;
        EXPECT_EQ(img.rows, static_cast<std::uint32_t>(std::abs(c.h)));
        // The sign of the height is kept here, while rows holds the magnitude: -3 gives 3 rows.
        EXPECT_EQ(img.height, c.h);
        EXPECT_EQ(img.info.size(), c.infoBytes) << c.bits;
    }
}

TEST(BmpImage, HostileHeaders)
{
    const std::vector<std::uint8_t> good = MakeBmp(4, 4, 8);
    // `at` is an offset from the start of the file, so the info header begins at 14 and its fields
    // follow from there. Each value overwrites four bytes in little-endian order.
    struct Case { const char* what; std::size_t at; std::uint32_t value; BmpError expect; };
    const Case cases[] = {
        {"bfSize differs", 2, 9999, BmpError::kFileSize},
        {"bfOffBits inside the header", 10, 30, BmpError::kPixelOffset},
        {"bfOffBits inside the colour table", 10, 54, BmpError::kPixelOffset},
        {"bfOffBits past the end", 10, 0x7FFFFFFF, BmpError::kPixelOffset},
        {"unknown header size", 14, 64, BmpError::kHeader},
        {"zero width", 18, 0, BmpError::kDimensions},
        {"negative width", 18, 0xFFFFFFFF, BmpError::kDimensions},
        {"huge height", 22, 0x40000000, BmpError::kDimensions},
        {"zero height", 22, 0, BmpError::kDimensions},
        {"more rows than data", 22, 200, BmpError::kTruncated},
        {"RLE compression", 30, 1, BmpError::kFormat},
        {"colour table too large", 46, 257, BmpError::kColorTable},
    };
    for (const Case& c : cases) {
        // Every case patches a fresh copy, so just one field is wrong at a time and the expected
        // error can't come from an earlier patch.
        std::vector<std::uint8_t> bmp = good;
        kel::WriteU32LE(&bmp[c.at], c.value);
        BmpImage img;
        EXPECT_EQ(ParseBmpImage(bmp.data(), bmp.size(), &img), c.expect) << c.what;
    }
    BmpImage img;
    EXPECT_EQ(ParseBmpImage(good.data(), 5, &img), BmpError::kTooShort);
    // One 24-bit pixel takes a 4-byte row, so the file is 14 + 40 + 4 = 58 bytes.
    std::vector<std::uint8_t> tiny = test::MakeBmp(1, 1, 24);
    kel::WriteU32LE(&tiny[14], 108); // a 108-byte header in a 58-byte file
    EXPECT_EQ(ParseBmpImage(tiny.data(), tiny.size(), &img), BmpError::kHeader);
    // sizeof counts the closing zero, so 13 bytes are passed, and the wrong signature must be
    // reported rather than kTooShort.
    const std::uint8_t gif[] = "GIF89a......";
    EXPECT_EQ(ParseBmpImage(gif, sizeof gif, &img), BmpError::kNotBmp);
    // bit count 7 has no row rule
    std::vector<std::uint8_t> odd = good;
    odd[28] = 7;
    EXPECT_EQ(ParseBmpImage(odd.data(), odd.size(), &img), BmpError::kFormat);
}

TEST(BmpImage, BitFieldMasksAndCoreHeader)
{
    // 16 bits with BI_BITFIELDS in a 40-byte header: the masks follow it and
    // must lie before the pixels.
    std::vector<std::uint8_t> bmp = MakeBmp(2, 2, 16);
    // Offset 30 is biCompression, and 3 is BI_BITFIELDS. The pixel offset still says 54, which is
    // where the masks would have to be.
    kel::WriteU32LE(&bmp[30], 3);
    BmpImage img;
    EXPECT_EQ(ParseBmpImage(bmp.data(), bmp.size(), &img), BmpError::kPixelOffset); // masks not before the pixels
    // Splices the three masks, 12 bytes, between the 54 header bytes and the pixels.
    std::vector<std::uint8_t> masked(bmp.begin(), bmp.begin() + 54);
    for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) kel::AppendU32LE(masked, m);
    masked.insert(masked.end(), bmp.begin() + 54, bmp.end());
    // Both file header fields must follow the splice: a stale size would give kFileSize, and the
    // pixels now start at 54 + 12 = 66.
    kel::WriteU32LE(&masked[2], static_cast<std::uint32_t>(masked.size()));
    kel::WriteU32LE(&masked[10], 66);
    ASSERT_EQ(ParseBmpImage(masked.data(), masked.size(), &img), BmpError::kNone);
    // 40 header bytes plus 12 mask bytes. The red mask 0xF800 comes first, stored low byte first
    // as 00 F8.
    ASSERT_EQ(img.info.size(), 52u);
    EXPECT_EQ(img.info[40], 0x00);
    EXPECT_EQ(img.info[41], 0xF8);
    EXPECT_EQ(img.info[32], 0); // biClrUsed 0: nothing is read past the masks

    // A 12-byte core header with a 3-byte colour table becomes an info header.
    std::vector<std::uint8_t> core = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Core header fields in order: size 12, then 16-bit width 2, height 1, planes 1 and bit count
    // 1.
    kel::AppendU32LE(core, 12);
    kel::AppendU16LE(core, 2);
    kel::AppendU16LE(core, 1);
    kel::AppendU16LE(core, 1);
    kel::AppendU16LE(core, 1);
    core.insert(core.end(), {0, 0, 0, 0xFF, 0xFF, 0xFF});
    // The pixel offset is taken before the row is appended (14 + 12 + 6 = 32), the file size after
    // it (36).
    kel::WriteU32LE(&core[10], static_cast<std::uint32_t>(core.size()));
    core.insert(core.end(), {0x80, 0, 0, 0});
    kel::WriteU32LE(&core[2], static_cast<std::uint32_t>(core.size()));
    ASSERT_EQ(ParseBmpImage(core.data(), core.size(), &img), BmpError::kNone);
    // 40 bytes plus two colours widened from 3 to 4 bytes. The second starts at 44, and its added
    // fourth byte, at 47, is zero.
    ASSERT_EQ(img.info.size(), 48u);
    EXPECT_EQ(img.info[44], 0xFF);
    EXPECT_EQ(img.info[47], 0);
}

TEST(BmpImage, FileHeaderAndChunkPlan)
{
    // 70000 = 2 × 32768 + 4464. An exact multiple must not leave an empty last chunk.
    EXPECT_EQ(PlanChunkedWrites(70000), std::vector<std::uint32_t>({32768, 32768, 4464}));
    EXPECT_EQ(PlanChunkedWrites(32768), std::vector<std::uint32_t>({32768}));
    EXPECT_TRUE(PlanChunkedWrites(0).empty());
    const BmpFileHeader h = MakeBmpFileHeader(70000, 40 + 1024);
    const std::vector<std::uint8_t> b = h.Bytes();
    ASSERT_EQ(b.size(), 14u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // The file size is 14 + 70000, which needs more than 16 bits, so the third byte is checked
    // too.
    EXPECT_EQ(b[2] | (b[3] << 8) | (b[4] << 16), 70014);
    EXPECT_EQ(b[10] | (b[11] << 8), 14 + 40 + 1024);
    EXPECT_EQ(GetDIBColorCount(8, 0, false), 256u);
    EXPECT_EQ(GetDIBColorCount(8, 12, false), 12u);
    // 16 colours of 3 bytes each.
    EXPECT_EQ(GetDIBPaletteSize(4, 12, true), 48u); // core headers ignore biClrUsed
    EXPECT_EQ(GetDIBColorCount(24, 0, false), 0u);
    EXPECT_EQ(DibRowBytes(33, 1), 8u);
}

TEST(BmpImage, PackedDibHeaderAndTable)
{
    // Where the rows of a packed DIB start: header, masks of a 40-byte
    // bit-field header, then biClrUsed entries (at any depth) or the full
    // table of 8 bits and less.
    struct Case { std::uint32_t size; std::uint16_t bits; std::uint32_t compression, clrUsed, expect; };
    // With BI_BITFIELDS the 40-byte header is followed by 12 mask bytes, while the 124-byte header
    // has them inside and adds nothing. A core header has 3-byte colours: 12 + 16 × 3 = 60. Header
    // size 20 is not a known one and gives 0.
    const Case cases[] = {
        {40, 8, 0, 0, 40 + 1024}, {40, 8, 0, 12, 40 + 48}, {40, 24, 0, 0, 40},
        {40, 24, 0, 4, 40 + 16}, {40, 32, 0, 2, 40 + 8}, {40, 16, 3, 0, 40 + 12},
        {124, 16, 3, 0, 124}, {12, 4, 0, 0, 12 + 48}, {20, 8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> dib(2048, 0);
        WriteU32LE(&dib[0], c.size);
        // A core header has 16-bit width and height, so its bit count lies at 10 instead of 14,
        // and it has no compression or colour count.
        if (c.size == 12) {
            WriteU16LE(&dib[10], c.bits);
        } else {
            WriteU16LE(&dib[14], c.bits);
            WriteU32LE(&dib[16], c.compression);
            WriteU32LE(&dib[32], c.clrUsed);
        }
        EXPECT_EQ(PackedDibHeaderBytes(dib.data(), dib.size()), c.expect) << c.size << " " << c.bits << " " << c.clrUsed;
    }
}
