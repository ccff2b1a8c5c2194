// The frame's rules: chat tags, button tips, panel strings and the listen
// hint panel.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "table/FrameRules.h"

namespace {

TEST(FrameRules, ChatTagTakesTheColorLowByteFirst)
{
    EXPECT_EQ(ChatColorTag(0xFF0000, 10), "\r\n<s=10,c=#00#00#FF,b>");
    EXPECT_EQ(ChatColorTag(0x209900, 12), "\r\n<s=12,c=#00#99#20,b>");
}

TEST(FrameRules, ButtonTips)
{
    struct Case {
        std::int32_t index, watchWord, soundSetting;
        bool ownTrustee;
        std::uint32_t id;
    };
    const Case cases[] = {
        // No tip below 3, above 21 and for 10.
        {2, 1, 1, false, 0}, {10, 1, 1, false, 0}, {22, 1, 1, false, 0}, {-1, 0, 0, false, 0},
        // The plain run from 13235.
        {3, 0, 0, false, 13238}, {4, 0, 0, false, 13239}, {6, 0, 0, false, 13241}, {12, 0, 0, false, 13247},
        {13, 0, 0, false, 13248}, {15, 0, 0, false, 13250}, {17, 0, 0, false, 13252},
        // Their own strings.
        {7, 0, 0, false, 13269}, {11, 0, 0, false, 13268}, {18, 0, 0, false, 13274}, {19, 0, 0, false, 13273},
        {20, 0, 0, false, 13272}, {21, 0, 0, false, 13275},
        // Watching, sound and the own trustee state choose between two.
        {8, 1, 0, false, 13243}, {8, 0, 0, false, 13253}, {8, -1, 0, false, 13253},
        {9, 0, 1, false, 13244}, {9, 0, 0, false, 13254},
        {14, 0, 0, true, 13255}, {14, 0, 0, false, 13249},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonTipStringId(c.index, c.watchWord, c.soundSetting, c.ownTrustee), c.id) << "button " << c.index;
}

TEST(FrameRules, SettingCommandsTipWhatTheNextClickDoes)
{
    struct Case {
        std::uint32_t command;
        bool on;
        std::uint32_t id;
    };
    const Case cases[] = {{177, true, 13128}, {177, false, 13120}, {178, true, 13129}, {178, false, 13121},
                          {176, true, 0}, {179, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SettingTipStringId(c.command, c.on), c.id) << c.command << " " << c.on;
}

TEST(FrameRules, PanelStringsAndTheCaptionBand)
{
    EXPECT_EQ(WildModeStringId(2), 13141u);
    EXPECT_EQ(WildModeStringId(1), 13144u);
    EXPECT_EQ(WildModeStringId(0), 13145u);
    EXPECT_EQ(MinPointsRuleStringId(0x04), 13143u);
    EXPECT_EQ(MinPointsRuleStringId(0x02), 13142u);
    EXPECT_EQ(StatusLineStringId(true), 13118u);
    EXPECT_EQ(CaptionHitTest(5, 10, 30), 3);
    EXPECT_EQ(CaptionHitTest(20, 10, 30), 2);
    EXPECT_EQ(CaptionHitTest(5, 30, 30), 1);
}

TEST(FrameRules, TablePanelLinesFollowTheRules)
{
    // Texts of the resource table by id, with the fields they carry.
    auto strings = [](std::uint32_t id) -> std::string {
        switch (id) {
        case 13140: return "base %d x%d";
        case 13141: return "one kind";
        case 13144: return "whole suit";
        case 13145: return "no wild";
        case 13143: return "enforced";
        case 13142: return "not enforced";
        case 13103: return "%d fan";
        default: return "";
        }
    };
    struct Case {
        std::int32_t wildMode;
        std::uint32_t ruleWord;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {2, 0x00, {"base 5 x2", "one kind", "8 fan", "not enforced"}},
        {1, 0x04, {"base 5 x2", "whole suit", "8 fan", "enforced"}},
        {0, 0x06, {"base 5 x2", "no wild", "8 fan", "enforced"}},
    };
    for (const Case& c : cases) {
        TableInfoInput in;
        in.tableName = "room 7";
        in.base = 5;
        in.multiple = 2;
        in.wildMode = c.wildMode;
        in.minPoints = 8;
        in.ruleWord = c.ruleWord;
        const TableInfoPanel p = BuildTableInfoPanel(in, strings);
        EXPECT_EQ("room 7", p.title);
        EXPECT_EQ(c.lines, p.lines) << "wild mode " << c.wildMode;
    }
}

TEST(FrameRules, CountdownShowsEveryDigitAndAtLeastTwo)
{
    const struct Case {
        std::int32_t seconds;
        std::vector<std::int32_t> digits;
    } kCases[] = {{-3, {0, 0}}, {0, {0, 0}}, {7, {0, 7}}, {15, {1, 5}}, {99, {9, 9}}, {100, {1, 0, 0}},
                  {120, {1, 2, 0}}, {2048, {2, 0, 4, 8}}};
    for (const Case& c : kCases)
        EXPECT_EQ(c.digits, CountdownDigits(c.seconds)) << c.seconds;
}

TEST(FrameRules, ResourceStringsAreFilledWithoutPrintf)
{
    EXPECT_EQ("玩家 ann  Ann", FormatStatusLine("玩家 %s  %s", "ann", "Ann"));
    // More fields than arguments, fields printf would act on, a percent sign.
    EXPECT_EQ("a 1 b  c %x 50%", FillResString("a %d b %s c %x 50%%", {"1"}));
    EXPECT_EQ("%n%p", FillResString("%s%n%p", {}));
    EXPECT_EQ("100", FillResString("%d", {"100", "extra"}));
}

TEST(FrameRules, ListenHintPanelIsClampedAndHoldsAtMostItsCells)
{
    HintPanel p = ListenHintPanel(3, 7, 30, 10, 12, 60, 500, 900, 700);
    EXPECT_EQ(p.width, 3 * 30 + 22);
    EXPECT_EQ(p.left, 500 - p.width / 2);
    EXPECT_EQ(p.top, 640);
    // Near the control: it ends there.
    p = ListenHintPanel(3, 7, 30, 10, 12, 60, 880, 900, 700);
    EXPECT_EQ(p.left + p.width, 900);
    // Near the left edge: never below 0.
    p = ListenHintPanel(3, 7, 30, 10, 12, 60, 5, 900, 700);
    EXPECT_EQ(p.left, 0);
    // Thirteen waits with seven spare tiles: seven are drawn.
    p = ListenHintPanel(13, 7, 30, 10, 12, 60, 500, 900, 700);
    EXPECT_EQ(p.cells, 7);
    // Thirteen waits on a 1024-pixel table: every one has its cell, and a
    // hand waiting on every kind fills the table's width at most.
    const std::int32_t cells = ListenHintCells(1024, 40, 8, 8);
    EXPECT_EQ(25, cells);
    p = ListenHintPanel(13, cells, 40, 8, 8, 60, 500, 1024, 700);
    EXPECT_EQ(13, p.cells);
    p = ListenHintPanel(34, cells, 40, 8, 8, 60, 500, 1024, 700);
    EXPECT_EQ(cells, p.cells);
    EXPECT_GE(p.left, 0);
    EXPECT_LE(p.left + p.width, 1024);
    EXPECT_EQ(0, ListenHintCells(1024, 0, 8, 8));
}

} // namespace
