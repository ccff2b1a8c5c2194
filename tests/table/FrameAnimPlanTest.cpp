#include "table/FrameAnimPlan.h"

#include <gtest/gtest.h>

#include <string>

#include "table/AnimGroups.h"

namespace {

using kel::FrameAnimPicture;
using kel::PlanFrameAnim;

// A table whose own seat is seat 2: seat s shows at view (s + 1) % 4.
struct FrameAnimPlanTest : ::testing::Test {
    kel::ThemeLayout layout;
    kel::FrameAnimScene scene;

    void SetUp() override
    {
        for (int v = 0; v < 4; ++v) {
            layout.ptWinCartoon[v] = {100 + v, 200 + v};
            layout.ptPaoCartoon[v] = {300 + v, 400 + v};
            layout.ptRankUpgrade[v] = {500 + v, 600 + v};
            layout.rcShowCartoon[v] = {10 * v, 20 * v, 10 * v + 300, 20 * v + 200};
        }
        layout.ptFinalWinGif = {312, 220};
        scene.layout = &layout;
        for (int s = 0; s < 4; ++s)
            scene.seatView[s] = (s + 1) % 4;
        scene.tipWidth[1] = 96;
    }
};

void ExpectPicture(const FrameAnimPicture& p, const char* image, int frame, int x, int y)
{
    EXPECT_EQ(std::string(p.image), image);
    EXPECT_EQ(p.frame, frame);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
}

TEST_F(FrameAnimPlanTest, WinShowIsOverTheWinnerAndTheDiscarderAtTheirViews)
{
    // Seat 1 wins on seat 3's discard.
    auto pics = PlanFrameAnim(scene, kel::AnimGroup::kWinShow, 1 * 256 + 3, 4);
    ASSERT_EQ(pics.size(), 2u);
    ExpectPicture(pics[0], "lightball.gif", 4, 102, 202);
    ExpectPicture(pics[1], "lightball.gif", 4, 300, 400);
    // A self-drawn win shows over the winner alone.
    pics = PlanFrameAnim(scene, kel::AnimGroup::kWinShow, 2 * 256 + 2, 0);
    ASSERT_EQ(pics.size(), 1u);
    ExpectPicture(pics[0], "lightball.gif", 0, 103, 203);
}

TEST_F(FrameAnimPlanTest, SeatTipIsCentredInTheSeatsTipRectangle)
{
    const auto pics = PlanFrameAnim(scene, kel::AnimGroup::kSeatTip, kel::SeatTipUser(0, 1), 7);
    ASSERT_EQ(pics.size(), 1u);
    // View 1: 10..310 wide, the 96-pixel image in its middle.
    ExpectPicture(pics[0], "award1.gif", 7, 10 + (300 - 96) / 2, 20);
}

TEST_F(FrameAnimPlanTest, LevelUpMarksEverySeatOfTheMask)
{
    // Bits 1 and 4: seats 0 and 3.
    const auto pics = PlanFrameAnim(scene, kel::AnimGroup::kLevelUp, (1u << 1) | (1u << 4), 2);
    ASSERT_EQ(pics.size(), 2u);
    ExpectPicture(pics[0], "RankUpgrade.gif", 2, 501, 601);
    ExpectPicture(pics[1], "RankUpgrade.gif", 2, 500, 600);
}

TEST_F(FrameAnimPlanTest, ResultShowsTheFinalPictureOfThePairingNote)
{
    const auto pics = PlanFrameAnim(scene, kel::AnimGroup::kHandResult, 1, 3);
    ASSERT_EQ(pics.size(), 1u);
    ExpectPicture(pics[0], "FinalWin1.gif", 3, 312, 220);
}

TEST_F(FrameAnimPlanTest, NothingIsPlacedForValuesTheTableCannotShow)
{
    struct Case {
        std::uint32_t group;
        std::uint32_t user;
    };
    const Case cases[] = {
        {kel::AnimGroup::kHandStart, 0},                      // the start sign draws no picture
        {kel::AnimGroup::kWinShow, 7 * 256 + 7},              // no such seat
        {kel::AnimGroup::kSeatTip, kel::SeatTipUser(1, 9)},   // no such tip
        {kel::AnimGroup::kSeatTip, kel::SeatTipUser(12, 1)},  // no such seat
        {kel::AnimGroup::kLevelUp, 1u},                       // bit 0 names no seat
        {kel::AnimGroup::kHandResult, 2},                     // no such pairing note
        {kel::AnimGroup::kCountdown, 3},                      // not the frame's
    };
    for (const Case& c : cases)
        EXPECT_TRUE(PlanFrameAnim(scene, c.group, c.user, 0).empty()) << c.group << " " << c.user;
    scene.layout = nullptr;
    EXPECT_TRUE(PlanFrameAnim(scene, kel::AnimGroup::kHandResult, 0, 0).empty());
}

}  // namespace
