/*
 * Checks the generated tip backgrounds, which are 8-bit indexed images with a 256-colour palette.
 * The builder takes a size, an effect number, a granularity, colours and a random source, and
 * fills both palette and pixel indexes. Fixed random sources make single pixels predictable; the
 * last case uses a seeded generator over many sizes instead.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODTipTexture.h"

#include <cstdlib>

namespace {

std::function<int()> Constant(int value)
{
    return [value]() { return value; };
}

// Packs an entry with red in the lowest byte, the same layout the test colours use, so 0x0000FF is
// red.
std::uint32_t PaletteColor(const ODPaletteDib& dib, std::uint32_t index)
{
    const std::uint8_t* e = dib.GetPalette() + index * 4; // blue, green, red
    return static_cast<std::uint32_t>(e[2]) | (static_cast<std::uint32_t>(e[1]) << 8) |
           (static_cast<std::uint32_t>(e[0]) << 16);
}

TEST(TipTexture, PaletteRampsFromEndThroughMiddleToBegin)
{
    ODPaletteDib dib;
    ODTipTextureColors colors;
    colors.begin = 0x0000FF;
    colors.middle = 0x00FF00;
    colors.end = 0xFF0000;
    ASSERT_TRUE(ODBuildTipTexture(dib, 4, 3, 7, 0, colors, Constant(0)));
    EXPECT_EQ(PaletteColor(dib, 0), 0xFF0000u);
    EXPECT_EQ(PaletteColor(dib, 255), 0x0000FFu);
    // Entry 64 is about halfway between the end colour at 0 and the middle one near 128, so blue
    // and green each stand near half.
    EXPECT_EQ(PaletteColor(dib, 64), 0x7F7F00u);

    // A tint of 50 % toward white.
    colors.tint = 0xFFFFFF;
    colors.percent = 50;
    ASSERT_TRUE(ODBuildTipTexture(dib, 4, 3, 7, 0, colors, Constant(0)));
    // Blue is already full and stays at FF, while red and green go halfway from 0 to 255.
    EXPECT_EQ(PaletteColor(dib, 0), 0xFF7F7Fu);
}

TEST(TipTexture, FlatNoiseWithoutGranularity)
{
    ODPaletteDib dib;
    ASSERT_TRUE(ODBuildTipTexture(dib, 5, 4, 7, 0, ODTipTextureColors(), Constant(1234)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dib.GetPixelIndex(x, y), 128);
    // With granularity 0 even the largest random value lifts the index by just one.
    ASSERT_TRUE(ODBuildTipTexture(dib, 5, 4, 7, 0, ODTipTextureColors(), Constant(kODTipRandMax)));
    EXPECT_EQ(dib.GetPixelIndex(2, 2), 129);
}

TEST(TipTexture, RampsFollowRowsAndColumns)
{
    ODPaletteDib dib;
    // Effect 9 rises toward the top, effect 10 toward the left.
    ASSERT_TRUE(ODBuildTipTexture(dib, 10, 10, 9, 0, ODTipTextureColors(), Constant(0)));
    EXPECT_EQ(dib.GetPixelIndex(0, 9), 0);
    // Row 0 is nine of ten steps above the bottom row, so the ramp reaches 229 and not 255.
    EXPECT_EQ(dib.GetPixelIndex(0, 0), 255 * 9 / 10);
    ASSERT_TRUE(ODBuildTipTexture(dib, 10, 10, 10, 0, ODTipTextureColors(), Constant(0)));
    EXPECT_EQ(dib.GetPixelIndex(0, 5), 255);
    EXPECT_EQ(dib.GetPixelIndex(9, 5), 25);
}

// A coarse granularity (past 127) is taken as given: the ramp runs
// backwards and the bytes wrap; effect 13's crossing limits leave 255 - g.
TEST(TipTexture, CoarseGranularityIsTakenAsGiven)
{
    ODPaletteDib dib;
    ASSERT_TRUE(ODBuildTipTexture(dib, 1, 2, 9, 200, ODTipTextureColors(), Constant(0)));
    EXPECT_EQ(dib.GetPixelIndex(0, 1), 0);   // 200 + 0 - 200
    // 145 / 2 is 72, leaving -72, which wraps to 256 - 72 = 184.
    EXPECT_EQ(dib.GetPixelIndex(0, 0), 184); // 200 - 145 / 2 - 200, as a byte
    ASSERT_TRUE(ODBuildTipTexture(dib, 2, 2, 13, 200, ODTipTextureColors(), Constant(0)));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(dib.GetPixelIndex(x, y), 111); // 55 - 200, as a byte
}

TEST(TipTexture, EveryEffectCopesWithTinyAndWideTips)
{
    // A fixed seed repeats the same sequence on each run with a given C library.
    std::srand(7);
    const std::function<int()> random = []() { return std::rand() & kODTipRandMax; };
    const std::int32_t sizes[][2] = {{1, 1}, {2, 1}, {5, 2}, {40, 30}, {16000, 1}, {1, 300}, {30, 16000}};
    for (std::uint32_t effect = kODTipFirstTexture; effect <= kODTipLastTexture; ++effect)
        for (const auto& size : sizes) {
            // A fresh image for each size, so no result can rest on an earlier build.
            ODPaletteDib dib;
            EXPECT_TRUE(ODBuildTipTexture(dib, size[0], size[1], effect, 2, ODTipTextureColors(), random))
                << effect << " " << size[0] << "x" << size[1];
        }
    ODPaletteDib dib;
    // Effect 6 and a zero width are both refused, and the image must still be empty afterwards.
    EXPECT_FALSE(ODBuildTipTexture(dib, 10, 10, 6, 2, ODTipTextureColors(), random));
    EXPECT_FALSE(ODBuildTipTexture(dib, 0, 10, 7, 2, ODTipTextureColors(), random));
    EXPECT_TRUE(dib.IsEmpty());
}

} // namespace
