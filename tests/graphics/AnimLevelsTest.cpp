/*
 * Checks with tables how a canvas decides what to repaint: MergeRedrawLevel folds two requests
 * into one level, and PlanRender turns a level and the cache flags into an ordered list of steps.
 */
#include <gtest/gtest.h>

#include "graphics/AnimLevels.h"

using namespace kel;
using S = RenderStep;

TEST(AnimLevels, MergeTable)
{
    // The level that reaches deeper wins, and 0 asks for nothing, so it gives way to the other
    // request.
    EXPECT_EQ(MergeRedrawLevel(kLevelTop, kLevelMiddle), kLevelMiddle);
    EXPECT_EQ(MergeRedrawLevel(kLevelMiddle, kLevelBackground), kLevelBackground);
    EXPECT_EQ(MergeRedrawLevel(kLevelBackground, 0), kLevelBackground);
    EXPECT_EQ(MergeRedrawLevel(0, kLevelTop), kLevelTop);
    EXPECT_EQ(MergeRedrawLevel(0, 0), 0u);
}

TEST(AnimLevels, RenderPlans)
{
    const std::uint32_t all = kCanvasBackgroundCache | kCanvasMiddleCache | kCanvasTopAfterRedraw;
    struct Case { std::uint32_t level, flags; std::vector<S> steps; };
    // Layers below the level come from a cache if the flags provide one, and each redrawn layer is
    // saved before the next covers it.
    const Case cases[] = {
        {kLevelBackground, kCanvasMiddleCache | kCanvasTopAfterRedraw,
         {S::kDrawBackground, S::kDrawMiddle, S::kSaveMiddle, S::kDrawEntries}},
        {kLevelBackground, all, {S::kDrawBackground, S::kSaveBackground, S::kDrawMiddle, S::kSaveMiddle, S::kDrawEntries}},
        {kLevelMiddle, all, {S::kRestoreBackground, S::kDrawMiddle, S::kSaveMiddle, S::kDrawEntries}},
        {kLevelTop, all, {S::kRestoreMiddle, S::kDrawEntries}},
        {kLevelTop, kCanvasBackgroundCache, {S::kRestoreBackground, S::kDrawEntries}},
        {kLevelTop, 0, {S::kDrawEntries}}, // no cache: entries over the previous content
        {kLevelBackground, 0, {S::kDrawBackground}},
        {0, all, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanRender(c.level, c.flags), c.steps) << std::hex << c.level << " " << c.flags;
}
