// Image lists: growing, removing, drawing states, transparent items and
// lists from the common controls.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODImageList.h"
#include "graphics/win32/ImageUtil.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;
using kel::test::MakeDeviceBitmap;
using kel::test::Near;
using kel::test::kKey;

TEST(ODImageListDraw, GrowsRemovesAndDrawsStates)
{
    CODImageList list;
    EXPECT_EQ(0, list.Create(0, 4, 1, 10));
    // Room for one image and a growth step of 0; the capacity of 11 below shows that 0 is taken as
    // 10.
    ASSERT_EQ(1, list.Create(4, 4, 1, 0));
    list.SetHighlightColor(RGB(0, 0, 255));
    CQVMemBitmap red, green;
    ASSERT_TRUE(red.Create(4, 4) && green.Create(4, 4));
    // The picture is RGB565, whose channels keep 5 or 6 bits, so the checks mask with 0xF8 to
    // compare only the upper five.
    red.FillRect(0, 0, 4, 4, kel::ColorToRGB565(RGB(248, 0, 0)));
    green.FillRect(0, 0, 4, 4, kel::ColorToRGB565(RGB(0, 252, 0)));
    EXPECT_EQ(0, list.AddImage(&red, FALSE, 0));
    EXPECT_EQ(1, list.AddImage(&green, FALSE, 0));
    EXPECT_EQ(11, list.GetCapacity());
    // The same picture again gets an index of its own.
    EXPECT_EQ(2, list.AddImage(&red, FALSE, 0));

    Canvas canvas(40, 10);
    EXPECT_EQ(1, list.DrawItem(canvas.DC(), 0, 0, 0, 0));
    EXPECT_EQ(1, list.DrawItem(canvas.DC(), 1, 5, 0, 0));
    EXPECT_EQ(RGB(248, 0, 0) & 0xF8F8F8, canvas.At(1, 1) & 0xF8F8F8);
    EXPECT_EQ(RGB(0, 252, 0) & 0xF8F8F8, canvas.At(6, 1) & 0xF8F8F8);
    EXPECT_EQ(1, list.DrawItem(canvas.DC(), 0, 10, 0, CODImageList::kSelected));
    const COLORREF selected = canvas.At(11, 1);
    // A COLORREF keeps blue in bits 16 to 23 and red in the low byte: the highlight is blue, the
    // image red.
    EXPECT_GT(selected >> 16 & 0xFF, 200u); // mostly the highlight colour
    EXPECT_GT(selected & 0xFF, 0u);         // with the image blended in
    // Index 3 equals the count, one past the last image.
    EXPECT_EQ(0, list.DrawItem(canvas.DC(), 3, 0, 0, 0));

    // Later images move down: green goes from 1 to 0 and the second red from 2 to 1, which is why
    // index 2 is refused afterwards.
    EXPECT_EQ(1, list.Remove(0));
    EXPECT_EQ(2, list.GetCount());
    list.DrawItem(canvas.DC(), 0, 20, 0, 0);
    EXPECT_EQ(RGB(0, 252, 0) & 0xF8F8F8, canvas.At(21, 1) & 0xF8F8F8);
    EXPECT_EQ(0, list.Remove(2));

    // The bitmap is the caller's to delete.
    HBITMAP bitmap = list.GetBitmap(1);
    ASSERT_NE(nullptr, bitmap);
    Canvas out(4, 4);
    DrawBitmapAt(out.DC()->GetSafeHdc(), bitmap, 0, 0);
    EXPECT_EQ(RGB(248, 0, 0) & 0xF8F8F8, out.At(2, 2) & 0xF8F8F8);
    ::DeleteObject(bitmap);
}

TEST(ODImageListDraw, TransparentItemsKeepTheBackground)
{
    CODImageList list;
    ASSERT_EQ(1, list.Create(4, 4, 2, 10));
    // kIconBack marks background pixels in a bitmap; kTransparent skips them when drawing, so the
    // black canvas shows at (2, 2).
    HBITMAP icon = MakeDeviceBitmap(4, 4, [](int x, int y) {
        return x == 0 && y == 0 ? CODImageList::kIconBack : RGB(200, 0, 0);
    });
    // The add calls return the new index, so 0 is the first image and not a failure.
    ASSERT_EQ(0, list.AddBitmap(icon, FALSE, 0));
    Canvas canvas(10, 10, RGB(0, 0, 0));
    list.DrawItem(canvas.DC(), 0, 2, 2, CODImageList::kTransparent);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(2, 2));
    EXPECT_TRUE(Near(RGB(200, 0, 0), canvas.At(3, 3)));
    ::DeleteObject(icon);
}

TEST(ODImageListDraw, FromCommonControlsList)
{
    CImageList source;
    ASSERT_TRUE(source.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 0));
    // Image 0: green with a masked-out top-left pixel; image 1: blue, solid.
    HBITMAP first = MakeDeviceBitmap(4, 4, [](int x, int y) { return x == 0 && y == 0 ? kKey : RGB(0, 200, 0); });
    HBITMAP second = MakeDeviceBitmap(4, 4, [](int, int) { return RGB(0, 0, 200); });
    // Pixels equal to kKey become masked; the second bitmap has none and stays solid.
    ImageList_AddMasked(source.GetSafeHandle(), first, kKey);
    ImageList_AddMasked(source.GetSafeHandle(), second, kKey);

    // Masked pixels come back as kIconBack, the colour that kTransparent leaves out, so the mask
    // survives the trip through a plain bitmap.
    HBITMAP icon = IconToBitmap(&source, 0);
    ASSERT_NE(nullptr, icon);
    Canvas shown(4, 4);
    DrawBitmapAt(shown.DC()->GetSafeHdc(), icon, 0, 0);
    EXPECT_EQ(CODImageList::kIconBack, shown.At(0, 0));
    EXPECT_TRUE(Near(RGB(0, 200, 0), shown.At(2, 2)));
    ::DeleteObject(icon);
    // An index past the end gives null.
    EXPECT_EQ(nullptr, IconToBitmap(&source, 2));

    CODImageList list;
    ASSERT_EQ(1, list.CreateFromImageList(&source));
    EXPECT_EQ(2, list.GetCount());
    Canvas canvas(12, 6, RGB(0, 0, 0));
    list.DrawItem(canvas.DC(), 0, 0, 0, CODImageList::kTransparent);
    list.DrawItem(canvas.DC(), 1, 6, 0, 0);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(0, 0)); // the masked pixel stays out
    EXPECT_TRUE(Near(RGB(0, 200, 0), canvas.At(2, 2)));
    EXPECT_TRUE(Near(RGB(0, 0, 200), canvas.At(6, 0)));

    CImageList empty;
    ASSERT_TRUE(empty.Create(4, 4, ILC_COLOR24, 0, 1));
    // An empty source still succeeds and replaces the two images held before.
    EXPECT_EQ(1, list.CreateFromImageList(&empty));
    EXPECT_EQ(0, list.GetCount());
    ::DeleteObject(first);
    ::DeleteObject(second);
}

} // namespace
