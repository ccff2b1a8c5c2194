// Gradients paint their bands from the named edge.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODGradient.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;
using kel::test::Near;

TEST(ODPaintGradient, PaintsBandsFromTheNamedEdge)
{
    CODGradient gradient;
    gradient.SetStops(2, RGB(0, 0, 0), RGB(255, 255, 255));
    gradient.SetDirection(ODGradientModel::kBottomToTop);
    Canvas canvas(10, 100, RGB(1, 2, 3));
    // From 0 to -1 means the whole length. Black sits on the bottom row, and the top row ends at
    // 252, just short of white.
    gradient.Paint(canvas.DC(), RECT{0, 0, 10, 100}, 0, -1, 0);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(5, 99));
    EXPECT_TRUE(Near(RGB(252, 252, 252), canvas.At(5, 0), 1));
    EXPECT_TRUE(Near(RGB(127, 127, 127), canvas.At(5, 50), 3));

    // Only [from, to) is painted.
    Canvas part(100, 4, RGB(1, 2, 3));
    gradient.SetDirection(ODGradientModel::kLeftToRight);
    // The colour is measured over all 100 pixels, not the painted part: x = 20 gives 255 * 20 /
    // 100 = 51, and 40 is the first position left out.
    gradient.Paint(part.DC(), RECT{0, 0, 100, 4}, 20, 40, 0);
    EXPECT_EQ(RGB(1, 2, 3), part.At(19, 1));
    EXPECT_TRUE(Near(RGB(51, 51, 51), part.At(20, 1), 1));
    EXPECT_EQ(RGB(1, 2, 3), part.At(40, 1));
}

} // namespace
