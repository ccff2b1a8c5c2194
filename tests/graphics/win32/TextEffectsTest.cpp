// Text effects: wrapping, measuring and the outline.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/win32/TextEffects.h"
#include "tests/graphics/win32/GdiTestPictures.h"
#include "tests/support/win32/Canvas.h"

namespace {

using kel::test::Canvas;

TEST(TextEffects, WrapMeasureAndOutline)
{
    Canvas c(200, 100);
    // The font must be selected before the metrics are read, because the expected heights are
    // multiples of this font's tmHeight. It is a stock object, so nothing has to delete it.
    SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(c.dc(), &tm);
    RECT r{0, 0, 0, 0};
    // TRUE asks for measuring: the rectangle starts empty and comes back two lines high, with the
    // given width of 100 as its right edge.
    ASSERT_EQ(DrawWrappedText(c.dc(), "a\nb", 100, &r, TRUE), 1);
    EXPECT_EQ(r.bottom, 2 * tm.tmHeight);
    EXPECT_EQ(r.right, 100);
    RECT narrow{0, 0, 0, 0};
    ASSERT_EQ(DrawWrappedText(c.dc(), "abcdef", 1, &narrow, TRUE), 1); // nothing fits: one char per line
    EXPECT_EQ(narrow.bottom, 6 * tm.tmHeight);
    EXPECT_EQ(DrawWrappedText(c.dc(), nullptr, 10, &r, FALSE), 1);
    const RECT box{10, 10, 190, 60};
    // Read before the outline calls, to show that they put the DC's text colour back.
    const COLORREF before = GetTextColor(c.dc());
    EXPECT_EQ(DrawOutlinedTextInRect(c.dc(), "中文 Mahjong", &box, kel::test::kRed, nullptr), 1);
    EXPECT_EQ(DrawOutlinedTextInRect(c.dc(), "", &box, kel::test::kRed, nullptr), 1); // empty text: no division
    EXPECT_EQ(GetTextColor(c.dc()), before);
    EXPECT_EQ(DrawEtchedText(c.dc(), &box, "x", TRUE), 1);
}

} // namespace
