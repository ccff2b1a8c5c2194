// GDI blits: keyed and percent drawing, nine cells into a DC, the DC's
// colours kept.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/GdiUtil.h"
#include "tests/graphics/win32/GdiTestPictures.h"
#include "tests/support/win32/Canvas.h"

namespace {

using namespace kel::test;

// Paints small pictures of known colours into memory, blits them onto a Canvas filled with one
// background colour, and reads single pixels back to see what was drawn and what was left alone. A
// pixel inside the target proves the colour maths; one just outside proves the clipping. The
// canvas is refilled between draws, so no result leans on an earlier one. Bitmaps belong to the
// test and are deleted once no DC holds them.
TEST(GdiBlit, KeyedAndPercentDrawing)
{
    HBITMAP bmp = SolidBitmapWithPixel(4, 4, kMagenta, 1, 1, kRed);
    Canvas c(8, 8);
    c.Fill(kBlue);
    const RECT dst{2, 2, 6, 6};
    const COLORREF key = kMagenta;
    ASSERT_EQ(TransparentBltBitmapAtOrigin(c.dc(), &dst, bmp, &key), 1);
    EXPECT_EQ(c.At(2, 2), kBlue);
    EXPECT_EQ(c.At(3, 3), kRed);
    c.Fill(kBlue);
    const POINT keyAt{0, 0};
    ASSERT_EQ(StretchTransparentBltBitmapWholeKeyAt(c.dc(), &dst, bmp, &keyAt), 1);
    EXPECT_EQ(c.At(2, 2), kBlue);

    DeleteObject(bmp);
    HBITMAP white = SolidBitmap(4, 4, kWhite);
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, white);
    for (int pct : {0, 50, 100, 150}) {
        c.Fill(RGB(0, 0, 0));
        ASSERT_EQ(AlphaBlendPercent(c.dc(), 0, 0, 3, 3, src, 0, 0, pct), 1);
        // White over black at 50 percent gives 255 × 50 / 100 = 127 after rounding down; 150 must
        // look like 100.
        const int expect = pct >= 100 ? 255 : pct == 50 ? 127 : 0;
        EXPECT_EQ(GetRValue(c.At(2, 2)), expect) << pct;
        EXPECT_EQ(c.At(3, 3), RGB(0, 0, 0)) << pct;
    }
    c.Fill(RGB(0, 0, 0));
    ASSERT_EQ(AlphaBlendPercentKeyed(c.dc(), 0, 0, 3, 3, src, 0, 0, 100, 0x00FFFFFF), 1);
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0)); // key pixels skipped
    // The source DC has to let go of the bitmap before the bitmap can be deleted.
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(white);
}

TEST(GdiBlit, NineCellsIntoADC)
{
    // A 3 × 3 source with nine distinct colours, framed into 7 × 5.
    HBITMAP bmp = CreateDIBSectionEx(3, 3, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(dc, x, y, RGB(x * 100, y * 100, 7));
    SelectObject(dc, old);
    DeleteDC(dc);
    Canvas c(9, 7);
    c.Fill(kWhite);
    // Right and bottom are exclusive: the frame covers x 1 to 7 and y 1 to 5, so (8, 6) stays
    // white.
    const RECT dst{1, 1, 8, 6};
    DrawBitmapToRect(c.dc(), &dst, bmp, 5, nullptr, static_cast<COLORREF>(-1));
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 7));
    EXPECT_EQ(c.At(7, 1), RGB(200, 0, 7));
    // The centre of the source fills the stretched middle, while the corners keep their own
    // colours.
    EXPECT_EQ(c.At(4, 3), RGB(100, 100, 7));
    EXPECT_EQ(c.At(7, 5), RGB(200, 200, 7));
    EXPECT_EQ(c.At(8, 6), kWhite);
    EXPECT_EQ(c.At(0, 0), kWhite);
    DeleteObject(bmp);
}

TEST(GdiBlit, KeyedBitmapRestoresDcColors)
{
    HBITMAP bmp = SolidBitmap(4, 4, kMagenta);
    Canvas c(8, 8);
    c.Fill(kBlue);
    SetTextColor(c.dc(), RGB(9, 9, 9));
    SetBkColor(c.dc(), RGB(8, 8, 8));
    ASSERT_EQ(DrawBitmapKeyedEx(bmp, kMagenta, 1, c.dc(), 0, 0, 0, 0, FALSE), 1);
    EXPECT_EQ(c.At(1, 1), kBlue);
    EXPECT_EQ(GetTextColor(c.dc()), RGB(9, 9, 9));
    EXPECT_EQ(GetBkColor(c.dc()), RGB(8, 8, 8));
    // The same call with 3 in place of 1 is refused with 0.
    EXPECT_EQ(DrawBitmapKeyedEx(bmp, kMagenta, 3, c.dc(), 0, 0, 0, 0, FALSE), 0);
    DeleteObject(bmp);
}

} // namespace
