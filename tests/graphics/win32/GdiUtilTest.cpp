// The GDI half of the graphics foundation under Wine: drawing into memory
// DCs and reading the pixels back.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/util/QVLittleEndian.h"
#include "tests/support/BmpBytes.h"
#include "graphics/win32/GdiBlit.h"
#include "tests/support/win32/Canvas.h"
#include "graphics/win32/GdiUtil.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/QVMemBitmap.h"
#include "graphics/win32/TextEffects.h"

using kel::test::Canvas;

namespace {

// Checks drawing in both directions between 16-bit CQVMemBitmap images, GDI bitmaps and device
// contexts, along with bitmap decoding, saving, regions, keyed blits and text. A test builds a
// source with known colours, runs it through one or two calls, and compares pixels, sizes or
// return values with figures worked out by hand. Image pixels are RGB565 while a canvas gives back
// COLORREF values, so comparisons convert one to the other. Handles returned by the calls are
// owned by the test, which releases them itself.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A 16-bit image whose row y is filled with a colour made from y.
void RowColours(CQVMemBitmap& img)
{
    // Steps of 20 are wider than the 8 levels that one 5-bit red step spans, so neighbouring rows
    // stay distinct in RGB565. The product fits a byte up to row 12 (240); a taller image would
    // wrap and repeat colours.
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) img.Row(y)[x] = kel::ColorToRGB565(RGB(y * 20, 0, 0));
}

// Returns a bitmap that the caller must delete. It is no longer selected anywhere, so the caller
// can select it into a DC of its own.
HBITMAP SolidBitmap(int w, int h, COLORREF c)
{
    Canvas tmp(1, 1);
    HBITMAP bmp = CreateDIBSectionEx(w, h, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH brush = CreateSolidBrush(c);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    // A bitmap can sit in one DC at a time and cannot be deleted while selected, so it is taken
    // out before it is handed back.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

} // namespace

TEST(QVMemBitmapGdi, DrawPassesTheTopDownSourceRow)
{
    CQVMemBitmap img;
    ASSERT_EQ(img.Create(3, 10), 1);
    RowColours(img);
    Canvas c(8, 8);
    c.Fill(kWhite);
    // The bottom is exclusive, so this names rows 2, 3 and 4. Drawn at (1, 1), row 2 lands on y =
    // 1 and row 4 on y = 3, which leaves y = 4 white. A source row counted from the bottom would
    // show other colours here.
    const RECT rows{0, 2, 3, 5};
    ASSERT_EQ(img.Draw(c.dc(), &rows, 1, 1), 1);
    EXPECT_EQ(c.At(1, 1), kel::RGB565ToColor(img.GetPixel(0, 2)));
    EXPECT_EQ(c.At(2, 3), kel::RGB565ToColor(img.GetPixel(0, 4)));
    EXPECT_EQ(c.At(1, 4), kWhite);
    // Origin offset and a fully clipped draw (success, nothing drawn).
    img.SetOrigin(4, 0);
    ASSERT_EQ(img.Draw(c.dc(), nullptr, 0, 0), 1);
    // The origin is added to the draw position: 0 + 4 = 4. The image has 10 rows and the canvas 8,
    // so row 7 is the last one visible.
    EXPECT_EQ(c.At(4, 7), kel::RGB565ToColor(img.GetPixel(0, 7)));
    EXPECT_EQ(img.Draw(c.dc(), nullptr, 70000, 0), 1);
}

TEST(QVMemBitmapGdi, DrawTransparentLeavesKeyPixels)
{
    CQVMemBitmap img;
    ASSERT_EQ(img.Create(4, 2), 1);
    img.FillRect(0, 0, 4, 2, kel::ColorToRGB565(kMagenta));
    img.Row(0)[1] = kel::ColorToRGB565(kRed);
    // The value becomes 0xFF00FE, whose red of 254 still gives 31 in five bits, the same as 255.
    img.Row(1)[2] = kel::ColorToRGB565(kMagenta - 1); // differs only below RGB565 precision: still the key
    img.SetTransparentColor(kMagenta);
    Canvas c(6, 4);
    c.Fill(kBlue);
    ASSERT_EQ(img.DrawTransparent(c.dc(), nullptr, 1, 1), 1);
    EXPECT_EQ(c.At(1, 1), kBlue);
    // The draw at (1, 1) shifts the image by one, so the red pixel from column 1 of row 0 appears
    // at (2, 1), and the near-key pixel from column 2 of row 1 belongs to (3, 2).
    EXPECT_EQ(c.At(2, 1), kRed);
    EXPECT_EQ(c.At(3, 2), kBlue);
    // The DC's colours are restored.
    SetTextColor(c.dc(), RGB(1, 2, 3));
    // The earlier draw ran with the DC's default colours; this one starts from a text colour that
    // a fresh DC does not have, so a reset to defaults would be noticed.
    img.DrawTransparent(c.dc(), nullptr, 0, 0);
    EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 2, 3));
}

// GetDC lends a drawing surface and ReleaseDC carries what was drawn back into the RGB565 pixels.
// Between the two calls the image still shows its old contents, so code must release the DC before
// it reads pixels.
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
    // Drawing here, after the refused second loan and the refused foreign release, shows that
    // neither call ended the loan.
    FillRect(dc, &r, red); // the lent DC is still valid
    DeleteObject(red);
    EXPECT_EQ(img.GetPixel(1, 1), 0); // not yet in the pixels
    EXPECT_EQ(img.ReleaseDC(dc), 1);
    // Pure red in RGB565 is five set bits at the top, 0xF800. FillRect leaves out the right and
    // bottom edges, so (3, 3) keeps its zero.
    EXPECT_EQ(img.GetPixel(1, 1), 0xF800);
    EXPECT_EQ(img.GetPixel(3, 3), 0);
    // With the loan over, a null DC must not count as a match for having none lent.
    EXPECT_EQ(img.ReleaseDC(nullptr), 0);
}

TEST(QVMemBitmapGdi, BitmapRoundTripAndStretch)
{
    HBITMAP solid = SolidBitmap(7, 3, kRed);
    CQVMemBitmap img;
    ASSERT_EQ(img.CreateFromBitmap(solid), 1);
    // The source goes away before the image is read, so the image has to hold pixels of its own.
    DeleteObject(solid);
    EXPECT_EQ(img.GetWidth(), 7);
    EXPECT_EQ(img.GetPixel(6, 2), 0xF800);
    HBITMAP back = img.CreateHBitmap();
    ASSERT_NE(back, nullptr);
    // The bitmap has one colour throughout, so the default position used for a null point does not
    // matter.
    EXPECT_EQ(GetBitmapPixel(back, nullptr), kRed);
    DeleteObject(back);

    CQVMemBitmap big;
    ASSERT_EQ(big.Create(14, 6), 1);
    big.FillRect(0, 0, 14, 6, 0);
    // Null rectangles stand for the whole of both images. Going from 7 × 3 to 14 × 6 doubles each
    // side, and the far corner (13, 5) shows that the stretch reaches the end.
    ASSERT_EQ(big.StretchFrom(img, nullptr, nullptr), 1);
    EXPECT_EQ(big.GetPixel(13, 5), 0xF800);
    Canvas c(20, 20);
    c.Fill(kWhite);
    const RECT dst{0, 0, 14, 6};
    ASSERT_EQ(img.StretchDraw(c.dc(), nullptr, &dst), 1);
    EXPECT_EQ(c.At(13, 5), kRed);
    EXPECT_EQ(c.At(14, 6), kWhite);
}

TEST(ImageUtil, DecodesBmpAndRefusesHostileOnes)
{
    // Five bytes carry the signature but cannot hold the 14-byte file header.
    EXPECT_EQ(DecodeImageInMemory("BM\0\0\0", 5), nullptr);
    for (int bits : {1, 4, 8, 24, 32}) {
        // A width of 33 does not fill whole 4-byte units at 1, 4, 8 or 24 bits: at 24 bits a row
        // is 99 bytes padded to 100. A reader that forgets the padding would go wrong on later
        // rows.
        std::vector<std::uint8_t> bmp = kel::test::MakeBmp(33, 3, bits, 0xFF);
        HBITMAP h = DecodeImageInMemory(bmp.data(), static_cast<int>(bmp.size()));
        ASSERT_NE(h, nullptr) << bits;
        int w = 0, ht = 0;
        EXPECT_EQ(GetBitmapSize(h, &w, &ht), 1);
        EXPECT_EQ(w, 33);
        EXPECT_EQ(ht, 3);
        EXPECT_EQ(GetBitmapPixel(h, nullptr), kWhite) << bits;
        DeleteObject(h);
    }
    std::vector<std::uint8_t> bmp = kel::test::MakeBmp(4, 4, 24);
    kel::WriteU32LE(&bmp[2], 1000); // bfSize differs
    EXPECT_EQ(DecodeImageInMemory(bmp.data(), static_cast<int>(bmp.size())), nullptr);
    bmp = kel::test::MakeBmp(4, 4, 24);
    // Bytes 10 to 13 hold the offset of the pixels. This one is close to the top of the signed
    // 32-bit range, so adding a pixel size to it could overflow if the bounds check were written
    // as a plain sum.
    kel::WriteU32LE(&bmp[10], 0x7FFFFFF0); // pixels past the end
    EXPECT_EQ(CreateDibSectionFromBmpImage(bmp.data(), static_cast<int>(bmp.size())), nullptr);
    bmp = kel::test::MakeBmp(4, -4, 24); // top-down rows are accepted
    HBITMAP top = CreateDibSectionFromBmpImage(bmp.data(), static_cast<int>(bmp.size()));
    EXPECT_NE(top, nullptr);
    DeleteObject(top);
    const char gif[] = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    EXPECT_EQ(CreateDibSectionFromBmpImage(gif, sizeof gif), nullptr);
}

TEST(ImageUtil, DibSectionDepths)
{
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        // Starts as null so that the check below proves the call filled it in.
        void* bits = nullptr;
        HBITMAP h = CreateDIBSectionEx(5, 3, bpp, &bits);
        EXPECT_NE(h, nullptr) << bpp;
        EXPECT_NE(bits, nullptr) << bpp;
        DeleteObject(h);
    }
    for (int bpp : {0, 3, 5, 7, 33, -8}) EXPECT_EQ(CreateDIBSectionEx(5, 3, bpp, nullptr), nullptr) << bpp;
    // The depth is a valid one here, so the refusal comes from the zero width.
    EXPECT_EQ(CreateDIBSectionEx(0, 3, 16, nullptr), nullptr);
}

TEST(ImageUtil, PackedDibAndBmpFile)
{
    HBITMAP solid = SolidBitmap(9, 5, kBlue);
    HGLOBAL dib = BitmapToPackedDIB(solid, BI_RGB, nullptr);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(BitmapToPackedDIB(solid, BI_BITFIELDS, nullptr), nullptr);
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "kel_graphics_save.bmp";
    ASSERT_EQ(SaveDIBToFile(path.c_str(), dib), 1);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(kel::ReadWholeFile(path.c_str(), &file));
    // The block holds a 40-byte header and 9 × 5 × 4 = 180 pixel bytes; the file puts its own
    // 14-byte header in front. Saving leaves the handle with the caller, who still needs it here
    // and frees it later.
    ASSERT_EQ(file.size(), GlobalSize(dib) + 14);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[10], 14 + 40); // no colour table at 32 bits
    HBITMAP loaded = LoadBitmapFromResourceOrFile(nullptr, path.c_str(), nullptr, 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(GetBitmapPixel(loaded, nullptr), kBlue);
    DeleteObject(loaded);
    DeleteFileA(path.c_str());
    FreeGlobalHandle(dib);
    DeleteObject(solid);
    EXPECT_EQ(LoadBitmapFromResourceOrFile(nullptr, "Z:\\no\\such\\file.bmp", nullptr, 0), nullptr);
}

TEST(ImageUtil, RegionsByKey)
{
    // 2 × 1: left red, right magenta.
    HBITMAP bmp = SolidBitmap(2, 1, kMagenta);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        SetPixel(dc, 0, 0, kRed);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // Both ways of naming the key must give the same region. The pixel at (0, 0) is red, so the
    // point (-1, -1) cannot mean the top left one; it has to find the magenta on the right.
    for (HRGN rgn : {BitmapToRegion(bmp, kMagenta), BitmapToRegionByKey(bmp, -1, -1)}) {
        ASSERT_NE(rgn, nullptr);
        RECT box{};
        EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
        EXPECT_EQ(box.left, 0);
        // Region boxes exclude their right and bottom edges, so 0 to 1 is the single red pixel.
        EXPECT_EQ(box.right, 1);
        EXPECT_EQ(box.bottom, 1);
        DeleteObject(rgn);
    }
    EXPECT_EQ(BitmapToRegionByKey(bmp, 5, 0), nullptr); // key point outside the bitmap
    EXPECT_EQ(BitmapToRegionByKey(nullptr, 0, 0), nullptr);
    HBITMAP all = SolidBitmap(3, 3, kMagenta);
    // With nothing left outside the key the result is null, not an empty region, so callers must
    // test for it.
    EXPECT_EQ(BitmapToRegion(all, kMagenta), nullptr);
    DeleteObject(all);
    DeleteObject(bmp);

    // More than one batch: a checkerboard row of 900 runs.
    HBITMAP wide = SolidBitmap(1800, 1, kMagenta);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, wide);
    for (int x = 0; x < 1800; x += 2) SetPixel(dc, x, 0, kRed);
    SelectObject(dc, old);
    DeleteDC(dc);
    HRGN rgn = BitmapToRegion(wide, kMagenta);
    ASSERT_NE(rgn, nullptr);
    EXPECT_TRUE(PtInRegion(rgn, 0, 0));
    EXPECT_FALSE(PtInRegion(rgn, 1, 0));
    // 1798 is the last red column. Losing the final batch of rectangles would leave it outside the
    // region.
    EXPECT_TRUE(PtInRegion(rgn, 1798, 0));
    EXPECT_FALSE(PtInRegion(rgn, 1799, 0));
    DeleteObject(rgn);
    DeleteObject(wide);
}

TEST(GdiBlit, KeyedAndPercentDrawing)
{
    HBITMAP bmp = SolidBitmap(4, 4, kMagenta);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        SetPixel(dc, 1, 1, kRed);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    Canvas c(8, 8);
    c.Fill(kBlue);
    // The target is 4 × 4 like the bitmap, so nothing is scaled and source pixel (1, 1) lands on
    // (3, 3).
    const RECT dst{2, 2, 6, 6};
    const COLORREF key = kMagenta;
    ASSERT_EQ(TransparentBltBitmapAtOrigin(c.dc(), &dst, bmp, &key), 1);
    EXPECT_EQ(c.At(2, 2), kBlue);
    EXPECT_EQ(c.At(3, 3), kRed);
    c.Fill(kBlue);
    // The key is given as a place in the bitmap; the pixel at (0, 0) is magenta.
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
        const int expect = pct >= 100 ? 255 : pct == 50 ? 127 : 0;
        EXPECT_EQ(GetRValue(c.At(2, 2)), expect) << pct;
        // The blend covers columns and rows 0 to 2, so (3, 3) is the first pixel it must leave
        // alone.
        EXPECT_EQ(c.At(3, 3), RGB(0, 0, 0)) << pct;
    }
    c.Fill(RGB(0, 0, 0));
    // The whole source is white and so is the key, so nothing is drawn even at 100 percent.
    ASSERT_EQ(AlphaBlendPercentKeyed(c.dc(), 0, 0, 3, 3, src, 0, 0, 100, 0x00FFFFFF), 1);
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0)); // key pixels skipped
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
    // Red carries the column and green the row, so a colour tells which source cell it came from:
    // (200, 0, 7) is the top right.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(dc, x, y, RGB(x * 100, y * 100, 7));
    SelectObject(dc, old);
    DeleteDC(dc);
    Canvas c(9, 7);
    c.Fill(kWhite);
    const RECT dst{1, 1, 8, 6};
    DrawBitmapToRect(c.dc(), &dst, bmp, 5, nullptr, static_cast<COLORREF>(-1));
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 7));
    EXPECT_EQ(c.At(7, 1), RGB(200, 0, 7));
    // The one-pixel corners leave x 2 to 6 and y 2 to 4 for the middle cell, whose centre is (4,
    // 3).
    EXPECT_EQ(c.At(4, 3), RGB(100, 100, 7));
    EXPECT_EQ(c.At(7, 5), RGB(200, 200, 7));
    EXPECT_EQ(c.At(8, 6), kWhite);
    EXPECT_EQ(c.At(0, 0), kWhite);
    DeleteObject(bmp);
}

TEST(GdiBlit, KeyedBitmapRestoresDcColours)
{
    HBITMAP bmp = SolidBitmap(4, 4, kMagenta);
    Canvas c(8, 8);
    c.Fill(kBlue);
    // Neither colour is a DC default, so restoring black on white instead of the saved values
    // would fail.
    SetTextColor(c.dc(), RGB(9, 9, 9));
    SetBkColor(c.dc(), RGB(8, 8, 8));
    ASSERT_EQ(DrawBitmapKeyedEx(bmp, kMagenta, 1, c.dc(), 0, 0, 0, 0, FALSE), 1);
    EXPECT_EQ(c.At(1, 1), kBlue);
    EXPECT_EQ(GetTextColor(c.dc()), RGB(9, 9, 9));
    EXPECT_EQ(GetBkColor(c.dc()), RGB(8, 8, 8));
    EXPECT_EQ(DrawBitmapKeyedEx(bmp, kMagenta, 3, c.dc(), 0, 0, 0, 0, FALSE), 0);
    DeleteObject(bmp);
}

TEST(TextEffects, WrapMeasureAndOutline)
{
    Canvas c(200, 100);
    // The height of this font depends on the system, so the expected sizes below are multiples of
    // the measured line height.
    SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(c.dc(), &tm);
    RECT r{0, 0, 0, 0};
    ASSERT_EQ(DrawWrappedText(c.dc(), "a\nb", 100, &r, TRUE), 1);
    EXPECT_EQ(r.bottom, 2 * tm.tmHeight);
    // The width comes back as the wrap width, not as the width of the longest line.
    EXPECT_EQ(r.right, 100);
    RECT narrow{0, 0, 0, 0};
    // Wrapping has to take at least one character per line, or a width of 1 would never get
    // through the text.
    ASSERT_EQ(DrawWrappedText(c.dc(), "abcdef", 1, &narrow, TRUE), 1); // nothing fits: one char per line
    EXPECT_EQ(narrow.bottom, 6 * tm.tmHeight);
    EXPECT_EQ(DrawWrappedText(c.dc(), nullptr, 10, &r, FALSE), 1);
    const RECT box{10, 10, 190, 60};
    const COLORREF before = GetTextColor(c.dc());
    EXPECT_EQ(DrawOutlinedTextInRect(c.dc(), "中文 Mahjong", &box, kRed, nullptr), 1);
    EXPECT_EQ(DrawOutlinedTextInRect(c.dc(), "", &box, kRed, nullptr), 1); // empty text: no division
    EXPECT_EQ(GetTextColor(c.dc()), before);
    EXPECT_EQ(DrawEtchedText(c.dc(), &box, "x", TRUE), 1);
}
