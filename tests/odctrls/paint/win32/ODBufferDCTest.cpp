// The buffer DC draws in the target's coordinates.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODBufferDC.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;

TEST(ODPaintDC, BufferDCDrawsInTargetCoordinates)
{
    Canvas target(40, 30, RGB(0, 0, 0));
    target.DC()->FillSolidRect(20, 20, 2, 2, RGB(0, 255, 0));
    const RECT r{10, 10, 30, 30};
    {
        CODBufferDC buffer(target.DC(), &r, TRUE);
        ASSERT_TRUE(buffer.IsBuffering());
        buffer.FillSolidRect(10, 10, 5, 5, RGB(255, 0, 0));
        EXPECT_EQ(RGB(0, 0, 0), target.At(11, 11));
    }
    EXPECT_EQ(RGB(255, 0, 0), target.At(11, 11));
    EXPECT_EQ(RGB(0, 255, 0), target.At(20, 20)); // the copied background came back
    {
        CODBufferDC plain(target.DC(), &r, FALSE);
    }
    EXPECT_EQ(RGB(0, 0, 0), target.At(20, 20)); // without the copy the buffer starts black
}

} // namespace
