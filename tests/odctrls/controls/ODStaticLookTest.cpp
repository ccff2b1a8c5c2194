/*
 * Checks the colour and size rules of a static control as plain value computations. One pair of
 * cases settles which gradient colours apply when some are missing; the last covers how frame and
 * margins enlarge content or shrink a rectangle.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODStaticLook.h"

TEST(StaticLook, BackgroundColorArguments)
{
    ODBkColors c = ODApplyBkColors(0x111111, 0x222222, 0x333333);
    EXPECT_EQ(0x222222u, c.start);
    EXPECT_EQ(0x333333u, c.end);
    EXPECT_TRUE(c.startSet);
    c = ODApplyBkColors(0x111111, kODNoColor, 0x333333); // the start stays
    EXPECT_EQ(0x111111u, c.start);
    EXPECT_FALSE(c.startSet);
    c = ODApplyBkColors(0x111111, 0x222222, kODNoColor); // the end takes the start argument
    EXPECT_EQ(0x222222u, c.end);
    // With no start argument to copy, the end stays unset rather than taking the current start.
    c = ODApplyBkColors(0x111111, kODNoColor, kODNoColor);
    EXPECT_EQ(0x111111u, c.start);
    EXPECT_EQ(kODNoColor, c.end);
}

TEST(StaticLook, AMissingGradientColorTakesTheOther)
{
    std::uint32_t a = 0, b = 0;
    ASSERT_TRUE(ODPaintedGradient(0x111111, kODNoColor, &a, &b));
    EXPECT_EQ(0x111111u, a);
    EXPECT_EQ(0x111111u, b);
    ASSERT_TRUE(ODPaintedGradient(kODNoColor, 0x222222, &a, &b));
    EXPECT_EQ(0x222222u, a);
    EXPECT_FALSE(ODPaintedGradient(kODNoColor, kODNoColor, &a, &b));
}

TEST(StaticLook, ContentSizeWithFrameAndMargins)
{
    const ODBorderWidths frame{1, 2, 3, 4};
    const ODBorderWidths margins{5, 6, 7, 8};
    EXPECT_EQ((ODSize{100 + 1 + 3 + 5 + 7, 20 + 2 + 4 + 6 + 8}),
              ODFitContent(ODSize{100, 20}, frame, margins, ODSize{1, 1}));
    // A zero width counts as no content even though the height is 20: the fallback size is
    // returned as it is, without frame or margins.
    EXPECT_EQ((ODSize{50, 60}), ODFitContent(ODSize{0, 20}, frame, margins, ODSize{50, 60}));
    EXPECT_EQ((kel::QVRect{1, 2, 97, 46}), ODShrink(kel::QVRect{0, 0, 100, 50}, frame));
}
