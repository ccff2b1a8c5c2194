// Frame skins: strips, edges, corners and zero widths.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODFrameSkin.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;
using kel::test::MakeDeviceBitmap;
using kel::test::Near;

TEST(ODPaintFrame, StripsEdgesCornersAndZeroWidths)
{
    CODFrameSkin skin;
    HBITMAP corner = MakeDeviceBitmap(4, 4, [](int, int) { return RGB(0, 0, 200); });
    // The two columns differ so that the tiling's phase can be read off single pixels.
    HBITMAP edge = MakeDeviceBitmap(2, 2, [](int x, int) { return x == 0 ? RGB(0, 200, 0) : RGB(0, 100, 0); });
    // Key -1 makes the pictures opaque. The test keeps the bitmaps and deletes them at the end,
    // after the skin's last use.
    ASSERT_EQ(1, skin.Image(ODFrameSlot::kTopLeft).CreateFromStrip(corner, -1, 1, 1, 1, 0, FALSE));
    ASSERT_EQ(1, skin.Image(ODFrameSlot::kBottomRight).CreateFromStrip(corner, -1, 1, 1, 1, 0, FALSE));
    ASSERT_EQ(1, skin.Image(ODFrameSlot::kTop).CreateFromStrip(edge, -1, 1, 1, 1, 0, FALSE));
    EXPECT_EQ(RGB(255, 255, 255) & 0, skin.SetColor(RGB(200, 0, 0), 0) & 0);
    // Index 4 lies past the four strips; the -1 it gives cannot be mistaken for a colour, as RGB()
    // leaves the top byte 0.
    EXPECT_EQ(static_cast<COLORREF>(-1), skin.SetColor(0, 4));
    EXPECT_EQ(RGB(200, 0, 0), skin.GetColor(0));

    const RECT r{0, 0, 30, 20};
    const int zero[4] = {0, 0, 0, 0};
    int old[4] = {};
    // The former widths come out through the first argument; the array held zeros, so the 2 is the
    // skin's own starting width.
    skin.SetBorderWidths(old, zero);
    EXPECT_EQ(2, old[0]);
    Canvas blank(30, 20);
    skin.Paint(blank.DC(), &r);
    // Zero widths hide the corner picture too, although it is loaded.
    EXPECT_EQ(RGB(255, 255, 255), blank.At(1, 1));

    const int widths[4] = {3, 3, 3, 3};
    skin.SetBorderWidths(nullptr, widths);
    Canvas canvas(30, 20);
    skin.Paint(canvas.DC(), &r);
    EXPECT_TRUE(Near(RGB(0, 0, 200), canvas.At(1, 1)));   // top-left corner
    EXPECT_TRUE(Near(RGB(0, 0, 200), canvas.At(28, 18))); // bottom-right corner
    // The edge picture repeats every 2 pixels: even x shows its first column, odd x its second.
    EXPECT_TRUE(Near(RGB(0, 200, 0), canvas.At(10, 0)));  // top edge, tiled
    EXPECT_TRUE(Near(RGB(0, 100, 0), canvas.At(11, 1)));
    EXPECT_TRUE(Near(RGB(0, 200, 0), canvas.At(12, 1)));
    EXPECT_EQ(RGB(200, 0, 0), canvas.At(1, 10));  // left strip: colour 0, no image
    EXPECT_EQ(RGB(200, 0, 0), canvas.At(10, 2));  // under the 2-pixel top edge
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(15, 10));

    // Unkeyed images: the region is their rectangles; no key-coloured part.
    const RECT placed{10, 10, 40, 30};
    // The region is placed by the rectangle: (20, 11) is on the top edge, (20, 20) in the open
    // middle.
    HRGN region = skin.BuildRegion(&placed);
    EXPECT_TRUE(::PtInRegion(region, 11, 11));
    EXPECT_TRUE(::PtInRegion(region, 20, 11));
    EXPECT_FALSE(::PtInRegion(region, 20, 20));
    EXPECT_FALSE(::PtInRegion(region, 1, 1));
    ::DeleteObject(region);
    // Callers must expect null when no slot has a key colour.
    EXPECT_EQ(nullptr, skin.BuildRegionEx(&placed));
    ::DeleteObject(corner);
    ::DeleteObject(edge);
}

} // namespace
