// The memory DC copies back once, and only when asked.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODMemDC.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;

TEST(ODPaintDC, MemDCCopiesBackOnceAndOnlyWhenAsked)
{
    Canvas target(40, 30);
    {
        CODMemDC mem;
        // The memory DC has its own origin at the rectangle's corner; ToLocal takes target
        // coordinates to it, 12 - 10 = 2 and 7 - 5 = 2.
        mem.Begin(target.DC(), RECT{10, 5, 30, 25});
        ASSERT_TRUE(mem.IsActive());
        RECT r{12, 7, 14, 9};
        mem.ToLocal(&r);
        EXPECT_EQ(2, r.left);
        mem.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255));
        mem.FillSolidRect(&r, RGB(255, 0, 0));
        EXPECT_EQ(RGB(255, 255, 255), target.At(12, 7)); // nothing reaches the target yet
    }
    // The destructor copied the 20 x 20 area back; (29, 24) is its last pixel and (30, 25) lies
    // just outside.
    EXPECT_EQ(RGB(255, 0, 0), target.At(12, 7));
    EXPECT_EQ(RGB(0, 0, 255), target.At(29, 24));
    EXPECT_EQ(RGB(255, 255, 255), target.At(30, 25));

    CODMemDC dropped;
    dropped.Begin(target.DC(), RECT{0, 0, 5, 5});
    dropped.FillSolidRect(0, 0, 5, 5, RGB(0, 255, 0));
    // FALSE discards the drawing, and the destructor must not copy it later.
    dropped.End(FALSE);
    EXPECT_FALSE(dropped.IsActive());
    EXPECT_EQ(RGB(255, 255, 255), target.At(1, 1));

    // Copying the target in first keeps what it showed.
    CODMemDC copy;
    // The area holds red and white pixels from before; both must come through the round trip.
    copy.Begin(target.DC(), RECT{8, 3, 16, 11});
    EXPECT_TRUE(copy.CopyFromTarget());
    copy.End(TRUE);
    EXPECT_EQ(RGB(255, 0, 0), target.At(12, 7));
    EXPECT_EQ(RGB(255, 255, 255), target.At(9, 4));
}

} // namespace
