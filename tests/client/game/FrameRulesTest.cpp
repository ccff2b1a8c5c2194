// The frame's rules: chat tags, button tips, panel strings and the listen
// hint panel.
#include <gtest/gtest.h>

#include <numeric>

#include "client/game/FrameRules.h"

namespace {

// 0x209900 is written as its low byte 00, then 99, then 20.
TEST(FrameRules, ChatTagTakesTheColorLowByteFirst)
{
    EXPECT_EQ(ChatColorTag(0xFF0000, 10), "\r\n<s=10,c=#00#00#FF,b>");
    EXPECT_EQ(ChatColorTag(0x209900, 12), "\r\n<s=12,c=#00#99#20,b>");
}

TEST(FrameRules, ButtonTips)
{
    // A result of 0 means the button has no tip. The plain ids here are 13235 plus the button
    // number, as 4 gives 13239 and 17 gives 13252. Buttons 8, 9 and 14 switch to 13253, 13254 and
    // 13255, chosen by the second argument, the third and the flag in turn.
    EXPECT_EQ(ButtonTipStringId(10, 1, 1, false), 0u);
    EXPECT_EQ(ButtonTipStringId(2, 1, 1, false), 0u);
    EXPECT_EQ(ButtonTipStringId(22, 1, 1, false), 0u);
    EXPECT_EQ(ButtonTipStringId(8, 1, 0, false), 13243u);
    EXPECT_EQ(ButtonTipStringId(8, 0, 0, false), 13253u);
    EXPECT_EQ(ButtonTipStringId(9, 0, 1, false), 13244u);
    EXPECT_EQ(ButtonTipStringId(9, 0, 0, false), 13254u);
    EXPECT_EQ(ButtonTipStringId(14, 0, 0, true), 13255u);
    EXPECT_EQ(ButtonTipStringId(14, 0, 0, false), 13249u);
    EXPECT_EQ(ButtonTipStringId(4, 0, 0, false), 13239u);
    EXPECT_EQ(ButtonTipStringId(17, 0, 0, false), 13252u);
}

TEST(FrameRules, PanelStringsAndTheCaptionBand)
{
    EXPECT_EQ(WildModeStringId(2), 13141u);
    EXPECT_EQ(WildModeStringId(1), 13144u);
    EXPECT_EQ(WildModeStringId(0), 13143u);
    EXPECT_EQ(MinPointsRuleStringId(0x04), 13143u);
    EXPECT_EQ(MinPointsRuleStringId(0x02), 13142u);
    EXPECT_EQ(StatusLineStringId(true), 13118u);
    EXPECT_EQ(CaptionHitTest(5, 10, 30), 3);
    EXPECT_EQ(CaptionHitTest(20, 10, 30), 2);
    // With both bounds at 30, the same 5 that gave 3 above gives 1.
    EXPECT_EQ(CaptionHitTest(5, 30, 30), 1);
}

TEST(FrameRules, ListenHintPanelIsClampedAndHoldsAtMostItsCells)
{
    HintPanel p = ListenHintPanel(3, 7, 30, 10, 12, 60, 500, 900, 700);
    // Three cells of 30 plus 22 make 112, so centring on 500 puts the left edge at 444. The top is
    // 700 less 60.
    EXPECT_EQ(p.width, 3 * 30 + 22);
    EXPECT_EQ(p.left, 500 - p.width / 2);
    EXPECT_EQ(p.top, 640);
    // Near the control: it ends there.
    p = ListenHintPanel(3, 7, 30, 10, 12, 60, 880, 900, 700);
    // Centred on 880 the panel would run from 824 to 936, so it moves left to 788.
    EXPECT_EQ(p.left + p.width, 900);
    // Near the left edge: never below 0.
    p = ListenHintPanel(3, 7, 30, 10, 12, 60, 5, 900, 700);
    // Centring on 5 would start it at -51.
    EXPECT_EQ(p.left, 0);
    // Thirteen waits with seven spare tiles: seven are drawn.
    p = ListenHintPanel(13, 7, 30, 10, 12, 60, 500, 900, 700);
    EXPECT_EQ(p.cells, 7);
}

} // namespace
