// The 16-bit memory bitmap on GDI: drawing the top-down rows, keyed
// drawing, the lent DC, the bitmap round trip and stretching.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/QVMemBitmap.h"
#include "graphics/Rgb565.h"
#include "tests/graphics/win32/GdiTestPictures.h"
#include "tests/support/win32/Canvas.h"

namespace {

using namespace kel::test;

// A 16-bit image whose row y is filled with a colour made from y.
void RowColors(CQVMemBitmap& img)
{
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) img.Row(y)[x] = kel::ColorToRGB565(RGB(y * 20, 0, 0));
}

TEST(QVMemBitmapGdi, DrawPassesTheTopDownSourceRow)
{
    CQVMemBitmap img;
    ASSERT_EQ(img.Create(3, 10), 1);
    RowColors(img);
    Canvas c(8, 8);
    c.Fill(kWhite);
    const RECT rows{0, 2, 3, 5};
    ASSERT_EQ(img.Draw(c.dc(), &rows, 1, 1), 1);
    EXPECT_EQ(c.At(1, 1), kel::RGB565ToColor(img.GetPixel(0, 2)));
    EXPECT_EQ(c.At(2, 3), kel::RGB565ToColor(img.GetPixel(0, 4)));
    EXPECT_EQ(c.At(1, 4), kWhite);
    // Origin offset and a fully clipped draw (success, nothing drawn).
    img.SetOrigin(4, 0);
    ASSERT_EQ(img.Draw(c.dc(), nullptr, 0, 0), 1);
    EXPECT_EQ(c.At(4, 7), kel::RGB565ToColor(img.GetPixel(0, 7)));
    EXPECT_EQ(img.Draw(c.dc(), nullptr, 70000, 0), 1);
}

TEST(QVMemBitmapGdi, DrawTransparentLeavesKeyPixels)
{
    CQVMemBitmap img;
    ASSERT_EQ(img.Create(4, 2), 1);
    img.FillRect(0, 0, 4, 2, kel::ColorToRGB565(kMagenta));
    img.Row(0)[1] = kel::ColorToRGB565(kRed);
    img.Row(1)[2] = kel::ColorToRGB565(kMagenta - 1); // differs only below RGB565 precision: still the key
    img.SetTransparentColor(kMagenta);
    Canvas c(6, 4);
    c.Fill(kBlue);
    ASSERT_EQ(img.DrawTransparent(c.dc(), nullptr, 1, 1), 1);
    EXPECT_EQ(c.At(1, 1), kBlue);
    EXPECT_EQ(c.At(2, 1), kRed);
    EXPECT_EQ(c.At(3, 2), kBlue);
    // The DC's colours are restored.
    SetTextColor(c.dc(), RGB(1, 2, 3));
    img.DrawTransparent(c.dc(), nullptr, 0, 0);
    EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 2, 3));
}

TEST(QVMemBitmapGdi, LentDC)
{
    CQVMemBitmap img;
    ASSERT_EQ(img.Create(5, 5), 1);
    img.FillRect(0, 0, 5, 5, 0);
    HDC dc = img.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(img.GetDC(), nullptr);      // one at a time
    Canvas other(1, 1);
    EXPECT_EQ(img.ReleaseDC(other.dc()), 0); // foreign DC refused
    HBRUSH red = CreateSolidBrush(kRed);
    RECT r{1, 1, 3, 3};
    FillRect(dc, &r, red); // the lent DC is still valid
    DeleteObject(red);
    EXPECT_EQ(img.GetPixel(1, 1), 0); // not yet in the pixels
    EXPECT_EQ(img.ReleaseDC(dc), 1);
    EXPECT_EQ(img.GetPixel(1, 1), 0xF800);
    EXPECT_EQ(img.GetPixel(3, 3), 0);
    EXPECT_EQ(img.ReleaseDC(nullptr), 0);
}

TEST(QVMemBitmapGdi, BitmapRoundTripAndStretch)
{
    HBITMAP solid = SolidBitmap(7, 3, kRed);
    CQVMemBitmap img;
    ASSERT_EQ(img.CreateFromBitmap(solid), 1);
    DeleteObject(solid);
    EXPECT_EQ(img.GetWidth(), 7);
    EXPECT_EQ(img.GetPixel(6, 2), 0xF800);
    HBITMAP back = img.CreateHBitmap();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GetBitmapPixel(back, nullptr), kRed);
    DeleteObject(back);

    CQVMemBitmap big;
    ASSERT_EQ(big.Create(14, 6), 1);
    big.FillRect(0, 0, 14, 6, 0);
    ASSERT_EQ(big.StretchFrom(img, nullptr, nullptr), 1);
    EXPECT_EQ(big.GetPixel(13, 5), 0xF800);
    Canvas c(20, 20);
    c.Fill(kWhite);
    const RECT dst{0, 0, 14, 6};
    ASSERT_EQ(img.StretchDraw(c.dc(), nullptr, &dst), 1);
    EXPECT_EQ(c.At(13, 5), kRed);
    EXPECT_EQ(c.At(14, 6), kWhite);
}

TEST(QVMemBitmapGdi, StretchFromTakesTheSourceBand)
{
    // Rows 2..4 of a 10-row image doubled: GDI counts the top-down rows
    // from the bottom, so a wrong source row shows as a shifted band.
    CQVMemBitmap img, big;
    ASSERT_EQ(img.Create(3, 10), 1);
    RowColors(img);
    ASSERT_EQ(big.Create(6, 6), 1);
    big.FillRect(0, 0, 6, 6, 0);
    const RECT band{0, 2, 3, 5}, whole{0, 0, 6, 6};
    ASSERT_EQ(big.StretchFrom(img, &band, &whole), 1);
    for (int y = 0; y < 6; ++y) EXPECT_EQ(big.GetPixel(5, y), img.GetPixel(0, 2 + y / 2)) << y;
}

} // namespace
