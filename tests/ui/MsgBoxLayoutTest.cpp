// Message box layout: message lines, buttons, the icon and the input field.
#include <gtest/gtest.h>

#include "ui/MsgBoxLayout.h"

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

} // namespace
