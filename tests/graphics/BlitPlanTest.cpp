// Blit plans: nine cells and columns that cover exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/BlitPlan.h"

namespace {

using namespace kel;

// Every destination pixel covered exactly once, nothing outside, and every
// source read inside the source rectangle.
void ExpectExactCover(const std::vector<BlitStep>& plan, const QVRect& dst, const QVRect& src, const char* what)
{
    std::map<std::pair<int, int>, int> hits;
    for (const BlitStep& s : plan) {
        EXPECT_FALSE(s.Stretched()) << what;
        EXPECT_GE(s.srcX, src.left) << what;
        EXPECT_GE(s.srcY, src.top) << what;
        EXPECT_LE(s.srcX + s.srcW, src.right) << what;
        EXPECT_LE(s.srcY + s.srcH, src.bottom) << what;
        for (int y = s.dstY; y < s.dstY + s.dstH; ++y)
            for (int x = s.dstX; x < s.dstX + s.dstW; ++x) {
                EXPECT_TRUE(dst.Contains(x, y)) << what << " " << x << "," << y;
                ++hits[{x, y}];
            }
    }
    EXPECT_EQ(hits.size(), static_cast<std::size_t>(dst.Width() * dst.Height())) << what;
    for (const auto& h : hits) EXPECT_EQ(h.second, 1) << what;
}

TEST(BlitPlan, NineCellsAndColumnsCoverExactly)
{
    const QVRect src{0, 0, 30, 30};
    for (int mode : {3, 4, 5})
        for (int w : {1, 5, 10, 15, 20, 29, 30, 31, 47, 60, 61})
            for (int h : {1, 9, 10, 15, 20, 30, 45, 61}) {
                const QVRect dst{3, 4, 3 + w, 4 + h};
                const std::string what = std::to_string(mode) + " " + std::to_string(w) + "x" + std::to_string(h);
                ExpectExactCover(PlanBitmapToRect(mode, dst, src), dst, src, what.c_str());
            }
    // A source width not divisible by three.
    const QVRect odd{2, 2, 13, 13};
    ExpectExactCover(PlanBitmapToRect(5, QVRect{0, 0, 40, 40}, odd), QVRect{0, 0, 40, 40}, odd, "odd source");
}

TEST(BlitPlan, NineCellsPicksTheRightThirds)
{
    const QVRect src{0, 0, 30, 30};
    // Shorter than two cells: top third, then the bottom end of the bottom third.
    std::vector<BlitStep> plan = PlanBitmapToRect(5, QVRect{0, 0, 30, 15}, src);
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.front().srcY, 0);
    EXPECT_EQ(plan.back().srcY, 25);
    EXPECT_EQ(plan.back().dstH, 5);
    // Narrower than one cell: only the left cell, clipped.
    plan = PlanBitmapToRect(5, QVRect{0, 0, 6, 10}, src);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].srcX, 0);
    EXPECT_EQ(plan[0].dstW, 6);
    // Between one and two cells wide: the right piece shows the right end.
    plan = PlanBitmapToRect(4, QVRect{0, 0, 15, 30}, src);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[1].srcX, 25);
    EXPECT_EQ(plan[1].dstW, 5);
    // A source too small to cut, and the stretch of other modes.
    EXPECT_TRUE(PlanBitmapToRect(5, QVRect{0, 0, 10, 10}, QVRect{0, 0, 2, 2}).empty());
    plan = PlanBitmapToRect(0, QVRect{0, 0, 60, 10}, src);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_TRUE(plan[0].Stretched());
}

} // namespace
