// The tip window's caption and size.
#include <gtest/gtest.h>

#include "ui/TipPageRules.h"

namespace {

TEST(TipPageRules, CaptionTakesANonEmptyTitle)
{
    EXPECT_EQ("温馨提示 - 活动", kel::TipCaption("温馨提示", "活动"));
    // What follows the separator is an earlier title, so it is replaced and not added to.
    EXPECT_EQ("温馨提示 - 活动", kel::TipCaption("温馨提示 - 旧", "活动"));
    EXPECT_EQ("温馨提示 - 旧", kel::TipCaption("温馨提示 - 旧", ""));
}

TEST(TipPageRules, ExtentsStayOnTheScreen)
{
    EXPECT_EQ(400, kel::ClampTipExtent(400, 300, 1280));
    EXPECT_EQ(300, kel::ClampTipExtent(0, 300, 1280));
    EXPECT_EQ(300, kel::ClampTipExtent(-5, 300, 1280));
    // Zero and negative extents take the default of 300, but a small positive one is raised to
    // 120.
    EXPECT_EQ(120, kel::ClampTipExtent(3, 300, 1280));
    EXPECT_EQ(1280, kel::ClampTipExtent(0x7FFFFFFF, 300, 1280));
}

} // namespace
