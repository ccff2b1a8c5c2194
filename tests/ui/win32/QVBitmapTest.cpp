// Skin bitmaps: .bmp files by name in any case, bad files refused, framed
// drawing.
#include <gtest/gtest.h>

#include <cstdio>

#include "ui/win32/QVBitmap.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"

namespace {

using kel::test::TestSkin;

TEST(QVBitmap, BmpFilesByNameAnyCaseAndBadFilesRefused)
{
    TestSkin skin("bitmap");
    const std::string good = skin.Folder() + "Strip.BMP";
    ASSERT_TRUE(kel::test::WriteBmp(good, 8, 4, [](int x, int) { return x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255); }));
    CQVBitmap bmp;
    ASSERT_TRUE(bmp.LoadBmpFile(good.c_str()));
    SIZE size = {};
    ASSERT_TRUE(bmp.GetSize(&size));
    EXPECT_EQ(8, size.cx);
    EXPECT_EQ(4, size.cy);

    // Not starting with "BM", cut short, or missing: refused.
    const std::string bad = skin.Folder() + "bad.bmp";
    FILE* f = std::fopen(bad.c_str(), "wb");
    std::fputs("XM this is not a bitmap at all, just some text", f);
    std::fclose(f);
    EXPECT_FALSE(bmp.LoadBmpFile(bad.c_str()));
    const std::string cut = skin.Folder() + "cut.bmp";
    ASSERT_TRUE(kel::test::WriteBmp(cut, 64, 64, [](int, int) { return RGB(1, 2, 3); }));
    HANDLE h = ::CreateFileA(cut.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ::SetFilePointer(h, 200, nullptr, FILE_BEGIN);
    ::SetEndOfFile(h);
    ::CloseHandle(h);
    EXPECT_FALSE(bmp.LoadBmpFile(cut.c_str()));
    EXPECT_FALSE(bmp.LoadBmpFile((skin.Folder() + "none.bmp").c_str()));
    EXPECT_EQ(nullptr, QVLoadTypedImage(nullptr, 1, 4));
}

TEST(QVBitmap, FramedDrawingPutsCornersEdgesAndCentre)
{
    TestSkin skin("framed");
    const std::string path = skin.Folder() + "grid.bmp";
    // 3 x 3 cells of 4 pixels, each its own colour.
    ASSERT_TRUE(kel::test::WriteBmp(path, 12, 12, [](int x, int y) { return RGB((x / 4) * 100, (y / 4) * 100, 50); }));
    CQVBitmap bmp;
    ASSERT_TRUE(bmp.LoadBmpFile(path.c_str()));
    kel::test::Canvas surface(30, 20, RGB(0, 0, 0));
    CDC* dc = CDC::FromHandle(surface.dc());
    bmp.DrawFramed(dc, RECT{0, 0, 30, 20}, 0, TRUE);
    EXPECT_EQ(RGB(0, 0, 50), surface.At(1, 1));
    EXPECT_EQ(RGB(200, 0, 50), surface.At(28, 1));
    EXPECT_EQ(RGB(0, 200, 50), surface.At(1, 18));
    EXPECT_EQ(RGB(200, 200, 50), surface.At(28, 18));
    EXPECT_EQ(RGB(100, 0, 50), surface.At(15, 1));
    EXPECT_EQ(RGB(0, 100, 50), surface.At(1, 10));
    EXPECT_EQ(RGB(100, 100, 50), surface.At(15, 10));

    kel::test::Canvas hollow(30, 20, RGB(7, 7, 7));
    bmp.DrawFramed(CDC::FromHandle(hollow.dc()), RECT{0, 0, 30, 20}, 0, FALSE);
    EXPECT_EQ(RGB(7, 7, 7), hollow.At(15, 10));
}

// An inclusive rectangle takes in its right and bottom edges; without one
// the bitmap covers the client area of the DC's window.
TEST(QVBitmap, InclusiveDrawingCoversTheEdgesAndDefaultsToTheClientArea)
{
    TestSkin skin("inclusive");
    const std::string path = skin.Folder() + "dot.bmp";
    ASSERT_TRUE(kel::test::WriteBmp(path, 2, 2, [](int, int) { return RGB(0, 0, 255); }));
    CQVBitmap bmp;
    ASSERT_TRUE(bmp.LoadBmpFile(path.c_str()));
    kel::test::Canvas surface(12, 12, RGB(0, 0, 0));
    const RECT box = {2, 2, 6, 6};
    bmp.DrawInclusive(CDC::FromHandle(surface.dc()), &box, kQVDrawTile);
    EXPECT_EQ(RGB(0, 0, 255), surface.At(6, 6));
    EXPECT_EQ(RGB(0, 0, 0), surface.At(7, 7));
    EXPECT_EQ(RGB(0, 0, 0), surface.At(1, 1));

    kel::test::CTestParent window;
    ASSERT_TRUE(window.CreateShown(40, 30));
    CRect client;
    window.GetClientRect(&client);
    {
        CClientDC dc(&window);
        bmp.DrawInclusive(&dc, nullptr, kQVDrawTile);
    }
    EXPECT_EQ(RGB(0, 0, 255), kel::test::WindowPixel(window.GetSafeHwnd(), client.right - 1, client.bottom - 1));
    EXPECT_EQ(0u, bmp.RealizePaletteIn(&window)); // a true-colour bitmap has no palette
    window.DestroyWindow();
}

// A plain bitmap resource is found in the program when the resource module
// lacks it; read as a DIB it comes from the resource module only.
TEST(QVBitmap, BitmapResourceFromWhicheverModuleHoldsIt)
{
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(::GetModuleHandleA("kernel32.dll"));
    CQVBitmap plain;
    const BOOL loaded = plain.LoadResource("KELGREEN", FALSE);
    CQVBitmap dib;
    const BOOL viaDib = dib.LoadResource("KELGREEN", TRUE);
    AfxSetResourceHandle(previous);
    ASSERT_TRUE(loaded);
    SIZE size = {};
    ASSERT_TRUE(plain.GetSize(&size));
    EXPECT_EQ(2, size.cx);
    EXPECT_FALSE(viaDib);
    kel::test::Canvas surface(4, 4, RGB(0, 0, 0));
    plain.Draw(CDC::FromHandle(surface.dc()), 0, 0);
    EXPECT_EQ(RGB(0, 200, 0), surface.At(1, 1));
}

} // namespace
