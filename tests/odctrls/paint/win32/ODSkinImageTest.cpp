// The skin image captures once until it is reset.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODSkinImage.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;
using kel::test::Near;

// A null source gives nothing to capture, so 0 is expected and the next draw can still take its
// picture.
TEST(ODPaintSkinImage, CapturesOnceUntilReset)
{
    Canvas source(20, 20, RGB(0, 128, 0));
    Canvas target(20, 20);
    CODSkinImage image;
    const RECT r{2, 2, 8, 8};
    const POINT at{0, 0};
    EXPECT_EQ(0, image.Draw(target.DC(), nullptr, &r, &at));
    EXPECT_EQ(1, image.Draw(target.DC(), source.DC(), &r, &at));
    EXPECT_TRUE(image.IsCaptured());
    EXPECT_TRUE(Near(RGB(0, 128, 0), target.At(3, 3)));
    // Repainting the source red shows which pixels a later draw uses: green at (3, 3) means the
    // stored capture.
    source.DC()->FillSolidRect(0, 0, 20, 20, RGB(200, 0, 0));
    image.Draw(target.DC(), source.DC(), &r, &at);
    EXPECT_TRUE(Near(RGB(0, 128, 0), target.At(3, 3)));
    // Dropping the capture makes the next draw read the source again, now red.
    image.Reset();
    image.Draw(target.DC(), source.DC(), &r, &at);
    EXPECT_TRUE(Near(RGB(200, 0, 0), target.At(3, 3)));
}

} // namespace
