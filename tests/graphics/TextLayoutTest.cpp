// Text layout: wrapping by a measurer and fitting the font.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/TextLayout.h"

namespace {

using namespace kel;

TEST(TextLayout, WrapsByMeasurer)
{
    // Every byte is 10 pixels wide.
    const FitMeasurer fixed = [](const char*, int len, int maxWidth, int* fit) {
        *fit = std::min(len, maxWidth / 10);
        return true;
    };
    std::vector<TextLine> lines;
    ASSERT_TRUE(WrapText("a\nb", 100, fixed, &lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, 1u);
    EXPECT_EQ(lines[1].start, 2u);
    ASSERT_TRUE(WrapText("abcdefg", 30, fixed, &lines));
    EXPECT_EQ(lines.size(), 3u);
    // Nothing fits: one character per line, and the loop ends.
    ASSERT_TRUE(WrapText("abc", 5, fixed, &lines));
    EXPECT_EQ(lines.size(), 3u);
    // A double-byte character is never split.
    ASSERT_TRUE(WrapText("中文", 30, fixed, &lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, 2u);
    EXPECT_EQ(LineForDrawing("a\rb", TextLine{0, 3}), "a b");
    const FitMeasurer broken = [](const char*, int, int, int*) { return false; };
    EXPECT_FALSE(WrapText("x", 10, broken, &lines));
}

TEST(TextLayout, FontFit)
{
    // Wide, low area: the height ratio decides; tall, narrow: the width.
    EXPECT_EQ(FitFontHeight(20, 400, 10, 100, 20), 20 * 10 / 20 - 1);
    EXPECT_EQ(FitFontHeight(20, 50, 400, 100, 20), 20 * 50 / 100 - 1);
    EXPECT_EQ(FitFontHeight(-20, 50, 400, 100, 20), -9); // sign kept, made smaller
    EXPECT_EQ(FitFontHeight(20, 50, 400, 0, 0), 20);     // empty text
    EXPECT_EQ(FitFontHeight(20, 1, 1, 1000, 1000), 1);
    EXPECT_EQ(MulDivRound(7, 3, 2), 11);
    EXPECT_EQ(MulDivRound(7, 3, 0), -1);
}

} // namespace
