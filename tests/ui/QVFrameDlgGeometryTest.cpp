// The frame dialog's client, close box hits and drawing plan.
#include <gtest/gtest.h>

#include "ui/QVFrameDlgGeometry.h"

namespace {

using namespace kel;

TEST(FrameDlg, ClientCloseBoxHitsAndPlan)
{
    FrameSizes s;
    // caption 30 high, edges 5 wide, bottom 6 high, close box 4 x 16 x 16.
    s.w = {20, 10, 20, 5, 5, 10, 10, 10, 16, 64};
    s.h = {30, 30, 30, 10, 10, 6, 6, 6, 16, 16};
    EXPECT_EQ((QVRect{5, 30, 195, 144}), FrameClientRect(s, 200, 150));
    EXPECT_EQ((QVRect{175, 7, 191, 23}), FrameCloseBox(s, 200));
    EXPECT_EQ(FrameHit::Client, FrameHitTest(s, 200, 150, 100, 100));
    EXPECT_EQ(FrameHit::Close, FrameHitTest(s, 200, 150, 180, 10));
    EXPECT_EQ(FrameHit::Caption, FrameHitTest(s, 200, 150, 100, 10));
    EXPECT_EQ(FrameHit::Nowhere, FrameHitTest(s, 200, 150, 100, 2));
    EXPECT_EQ(FrameHit::Nowhere, FrameHitTest(s, 200, 150, 2, 100));
    const auto plan = PlanFrame(s, 200, 150);
    EXPECT_EQ((QVRect{180, 0, 200, 30}), plan[1].dst);
    EXPECT_TRUE(plan[1].keyed);
    EXPECT_EQ((QVRect{20, 0, 180, 30}), plan[2].dst);
    EXPECT_EQ((QVRect{10, 144, 190, 150}), plan[5].dst);
}

} // namespace
