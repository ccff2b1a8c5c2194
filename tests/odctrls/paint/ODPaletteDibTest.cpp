// Palette DIBs: layout, palette and file, small depths and refused sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "odctrls/paint/ODPaletteDib.h"

namespace {

TEST(ODPaletteDib, LayoutPaletteAndFile)
{
    ODPaletteDib dib;
    ASSERT_NE(nullptr, dib.Create(2, 2, 8));
    EXPECT_EQ(4, dib.GetStride());
    EXPECT_EQ(256, dib.GetPaletteCount());
    EXPECT_EQ(40u + 1024u + 8u, dib.GetTotalSize());
    dib.SetGrayPalette();
    EXPECT_EQ(0, dib.GetPalette()[4 * 0]);
    EXPECT_EQ(0x80, dib.GetPalette()[4 * 128 + 2]);
    EXPECT_EQ(255, dib.GetPalette()[4 * 255 + 1]);

    dib.Tint(0x0000FF, 0);
    EXPECT_EQ(0x80, dib.GetPalette()[4 * 128]);
    dib.Tint(0x3020FF, 150); // counts as 100: every entry becomes the colour
    for (int i : {0, 128, 255}) {
        EXPECT_EQ(0x30, dib.GetPalette()[4 * i + 0]);
        EXPECT_EQ(0x20, dib.GetPalette()[4 * i + 1]);
        EXPECT_EQ(0xFF, dib.GetPalette()[4 * i + 2]);
    }
    dib.Fill(7);
    dib.SetPixel(1, 0, 9); // top row is the last row in memory
    dib.SetPixel(2, 0, 9); // outside: ignored
    EXPECT_EQ(9, dib.GetPixels()[4 + 1]);
    EXPECT_EQ(7, dib.GetPixelIndex(0, 1));

    const std::vector<std::uint8_t> file = dib.FileBytes();
    ASSERT_EQ(14u + 40u + 1024u + 8u, file.size());
    EXPECT_EQ('B', file[0]);
    EXPECT_EQ('M', file[1]);
    EXPECT_EQ(file.size(), file[2] | file[3] << 8 | file[4] << 16 | std::uint32_t(file[5]) << 24);
    EXPECT_EQ(1078u, file[10] | file[11] << 8 | file[12] << 16 | std::uint32_t(file[13]) << 24);

    ODPaletteDib copy;
    EXPECT_EQ(dib.GetTotalSize(), copy.CopyFrom(dib));
    EXPECT_EQ(0, std::memcmp(copy.GetBlock(), dib.GetBlock(), dib.GetTotalSize()));
}

TEST(ODPaletteDib, SmallDepthsAndRefusedSizes)
{
    ODPaletteDib dib;
    // One bit per pixel: a write at the last column of the top row stays in
    // its own row's bits.
    ASSERT_NE(nullptr, dib.Create(8, 2, 1));
    EXPECT_EQ(2, dib.GetPaletteCount());
    dib.SetPixel(7, 0, 1);
    dib.SetPixel(0, 1, 1);
    EXPECT_EQ(0x01, dib.GetPixels()[4]);
    EXPECT_EQ(0x80, dib.GetPixels()[0]);
    EXPECT_EQ(1, dib.GetPixelIndex(7, 0));
    EXPECT_EQ(0, dib.GetPixelIndex(6, 0));

    ASSERT_NE(nullptr, dib.Create(3, 1, 4));
    dib.SetPixel(1, 0, 0xA);
    EXPECT_EQ(0x0A, dib.GetPixels()[0]);
    EXPECT_EQ(0xA, dib.GetPixelIndex(1, 0));

    ASSERT_NE(nullptr, dib.Create(3, 1, 24));
    EXPECT_EQ(0, dib.GetPaletteCount());
    dib.SetPixel(0, 0, 5); // no palette: ignored
    EXPECT_EQ(0, dib.GetPixels()[0]);
    dib.Tint(0xFFFFFF, 50);

    EXPECT_EQ(nullptr, dib.Create(0, 5, 8));
    EXPECT_EQ(nullptr, dib.Create(5, -1, 8));
    EXPECT_EQ(nullptr, dib.Create(5, 5, 7));
    EXPECT_EQ(nullptr, dib.Create(ODPaletteDib::kMaxSide + 1, 1, 8));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_TRUE(dib.FileBytes().empty());
    ODPaletteDib other;
    EXPECT_EQ(0u, other.CopyFrom(dib));
}

} // namespace
