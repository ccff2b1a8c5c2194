// Message box layout: message lines, buttons, the icon and the input field.
#include <gtest/gtest.h>

#include "ui/MsgBoxLayout.h"

#include <algorithm>
#include <string>

namespace {

using namespace kel;

TEST(MessageLines, BreaksAtCrLfAndBackslashN)
{
    using V = std::vector<std::string>;
    EXPECT_EQ((V{"a", "b"}), SplitMessageLines("a\\nb"));
    EXPECT_EQ((V{"a", "b"}), SplitMessageLines("a\r\nb"));
    EXPECT_EQ((V{"a", "b"}), SplitMessageLines("a\n\rb"));
    EXPECT_EQ((V{"a", "", "b"}), SplitMessageLines("a\n\nb"));
    EXPECT_EQ((V{""}), SplitMessageLines(""));
    EXPECT_EQ((V{"a\\"}), SplitMessageLines("a\\"));
    // A double-byte character whose second byte is a backslash stays whole.
    EXPECT_EQ((V{"\x81\\n"}), SplitMessageLines("\x81\\n"));
}

TEST(MsgBoxLayout, ShortTextStillHoldsThreeButtons)
{
    MsgBoxMetrics m;
    m.textWidth = 20;
    m.textHeight = 16;
    m.buttonWidth = 70;
    m.buttonHeight = 24;
    m.buttonCount = 3;
    const MsgBoxPlaces p = LayOutMsgBox(m);
    EXPECT_EQ((70 + 10) * 3 + 54, p.contentWidth);
    EXPECT_EQ(32, p.buttons[0].left);
    EXPECT_EQ(32 + 80, p.buttons[1].left);
    EXPECT_EQ(16 + 26, p.buttons[0].top);
    EXPECT_EQ(16 + 26 + 24 + 8, p.contentHeight);
    // The countdown sits in the space right of the last button.
    EXPECT_GE(p.countdown.left, p.buttons[2].right);
    EXPECT_LE(p.countdown.right, p.contentWidth);
}

TEST(MsgBoxLayout, IconTallerThanTextAndInputField)
{
    MsgBoxMetrics m;
    m.textWidth = 300;
    m.textHeight = 14;
    m.iconWidth = 32;
    m.iconHeight = 32;
    m.buttonWidth = 60;
    m.buttonHeight = 20;
    m.buttonCount = 1;
    m.origin = QVRect{4, 20, 400, 300};
    MsgBoxPlaces p = LayOutMsgBox(m);
    EXPECT_EQ((QVRect{12, 28, 44, 60}), p.icon);
    EXPECT_EQ(52, p.text.left);
    EXPECT_EQ(28 + (32 - 16) / 2, p.text.top); // centred against the icon
    EXPECT_EQ(60 + 8, p.buttons[0].top);       // below the icon
    EXPECT_EQ(52 + 300 + 8 - 4, p.contentWidth);

    m.input = true;
    p = LayOutMsgBox(m);
    EXPECT_EQ(p.text.bottom + 4, p.input.top);
    EXPECT_EQ(300, p.input.Width());
    EXPECT_EQ(60 + 8 + 20 + 8, p.buttons[0].top);
}

// A server's question of `lines` short lines, or of one long line, in a
// font whose every byte is 6 wide and whose lines are 12 high.
MsgBoxMetrics ServerQuestion(const std::string& text, bool input)
{
    MsgBoxMetrics m;
    for (const std::string& line : SplitMessageLines(text)) {
        m.textWidth = std::max(m.textWidth, 6 * static_cast<int>(line.size()));
        m.textHeight += 14;
    }
    m.lineHeight = 12;
    m.iconWidth = 32;
    m.iconHeight = 32;
    m.buttonWidth = 60;
    m.buttonHeight = 20;
    m.buttonCount = 2;
    m.input = input;
    m.scrollWidth = 16;
    m.flowText = [text](int width) {
        const HyperFlow flow = FlowHyperText(SplitHyperText(text), width, 12, [](const std::string& run) {
            return HyperSize{6 * static_cast<int>(run.size()), 12};
        });
        return HyperSize{flow.width, flow.height};
    };
    return m;
}

std::string ShortLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\\n";
    return text + "answer?";
}

// On a small work area a long question keeps its field and buttons inside
// the bound: its text is cut to whole lines that scroll.
TEST(MsgBoxLayout, ALongQuestionStaysWithinTheWorkArea)
{
    for (const bool input : {false, true}) {
        MsgBoxMetrics m = ServerQuestion(ShortLines(80), input);
        m.maxWidth = 400;
        m.maxHeight = 300;
        const MsgBoxPlaces p = LayOutMsgBox(m);
        EXPECT_TRUE(p.textScrolls);
        EXPECT_LE(p.contentHeight, 300);
        EXPECT_LE(p.contentWidth, 400);
        EXPECT_LE(p.buttons[1].bottom, 300);
        EXPECT_EQ(0, (p.text.Height() - 2) % 14); // whole lines
        EXPECT_GE(p.text.Height() - 2, 14 * 10);  // and all the room there is
        EXPECT_EQ(m.textWidth + 16, p.text.Width()); // the scroll bar beside the text
        if (input) {
            EXPECT_EQ(p.text.bottom + 4, p.input.top);
            EXPECT_LE(p.input.bottom, p.buttons[0].top);
        }
    }
}

TEST(MsgBoxLayout, ALongLineWrapsAtTheWidestThatFits)
{
    MsgBoxMetrics m = ServerQuestion(std::string(200, 'x'), false);
    m.maxWidth = 400;
    m.maxHeight = 600;
    MsgBoxPlaces p = LayOutMsgBox(m);
    EXPECT_FALSE(p.textScrolls);
    EXPECT_LE(p.contentWidth, 400);
    // 400 less the icon, the margins and the text's right margin: 344, or
    // 57 bytes a line; 200 bytes take four lines.
    EXPECT_EQ(57 * 6, p.text.Width());
    EXPECT_EQ(4 * 14 + 2, p.text.Height());

    // A text that fits is laid out as without a bound.
    MsgBoxMetrics small = ServerQuestion("fits", false);
    const MsgBoxPlaces unbounded = LayOutMsgBox(small);
    small.maxWidth = 400;
    small.maxHeight = 300;
    p = LayOutMsgBox(small);
    EXPECT_FALSE(p.textScrolls);
    EXPECT_EQ(unbounded.text, p.text);
    EXPECT_EQ(unbounded.contentHeight, p.contentHeight);
}

} // namespace
