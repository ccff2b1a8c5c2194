// Drawing a bitmap in its modes.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODBitmapDraw.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;
using kel::test::MakeDeviceBitmap;

TEST(ODPaintDC, DrawBitmapModes)
{
    // Left half red, right half blue.
    HBITMAP bitmap = MakeDeviceBitmap(4, 4, [](int x, int) { return x < 2 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    Canvas canvas(40, 20);
    // Copy keeps the scale and cuts at the rectangle: column 2 is already blue, and column 3 of
    // the bitmap never lands.
    const RECT copy{0, 0, 3, 3};
    DrawBitmapMode(canvas.DC(), &copy, bitmap, kODBitmapCopy);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(1, 1));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(3, 1));

    // Tiles start at 10, 14 and 18, the last one cut to two pixels by the edge at 20.
    const RECT tile{10, 0, 20, 4};
    DrawBitmapMode(canvas.DC(), &tile, bitmap, kODBitmapTile);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(14, 1));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(16, 1));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(18, 1));

    // Four columns spread over eight, so the change to blue at column 2 falls at 24 + 4 = 28.
    const RECT stretch{24, 0, 32, 4};
    DrawBitmapMode(canvas.DC(), &stretch, bitmap, kODBitmapStretch);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(27, 1));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(28, 1));

    // A bitmap larger than the rectangle is blitted once, at its corner.
    HBITMAP big = MakeDeviceBitmap(30, 30, [](int x, int) { return x < 2 ? RGB(0, 255, 0) : RGB(0, 0, 0); });
    Canvas small(20, 20);
    const RECT one{3, 3, 9, 9};
    DrawBitmapMode(small.DC(), &one, big, kODBitmapTile);
    EXPECT_EQ(RGB(0, 255, 0), small.At(4, 4));
    // (8, 8) shows column 5 of the picture, hence black; (9, 9) is outside because right and
    // bottom are exclusive.
    EXPECT_EQ(RGB(0, 0, 0), small.At(8, 8));
    EXPECT_EQ(RGB(255, 255, 255), small.At(9, 9));
    // Nothing is expected here but a return: a null bitmap must be accepted.
    DrawBitmapMode(small.DC(), &one, nullptr, kODBitmapCopy);

    EXPECT_STREQ("ODRES_GIF", GetODResType(kODResGif));
    EXPECT_EQ(nullptr, GetODResType(4));
    EXPECT_EQ(::GetModuleHandleA(nullptr), GetODResourceHandle());
    // The value is just stored and handed back, never loaded from. The old handle is restored
    // below, or later tests in this process would look for resources in a bad module.
    HINSTANCE old = SetODResourceHandle(reinterpret_cast<HINSTANCE>(0x1234));
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(0x1234), GetODResourceHandle());
    SetODResourceHandle(old);
    ::DeleteObject(bitmap);
    ::DeleteObject(big);
}

} // namespace
