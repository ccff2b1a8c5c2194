/*
 * Checks the plain functions that turn a MessageBox type word, a skin's label list and a countdown
 * into what a message box shows. ODMsgDlgChoice::FromType yields button count, labels and result
 * codes together; the free functions pick the icon key, the focused button and the caption. No
 * window or skin is opened, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "odctrls/dialog/ODMsgDlgChoice.h"

TEST(MsgDlgChoice, EachTypeHasItsButtonSet)
{
    struct Case
    {
        std::uint32_t type;
        const char* key;
        int buttons;
        const char* firstLabel;
        // Unused places are zero-filled by the initializer and never compared: the loop below
        // stops at buttons.
        int results[3];
    };
    const Case cases[] = {
        {0, "MB_OK", 1, "确定", {1}},
        {1, "MB_OKCANCEL", 2, "确定", {1, 2}},
        {2, "MB_ABORTRETRYIGNORE", 3, "放弃", {3, 4, 5}},
        {3, "MB_YESNOCANCEL", 3, "是", {6, 7, 2}},
        {4, "MB_YESNO", 2, "是", {6, 7}},
        {5, "MB_RETRYCANCEL", 2, "重试", {4, 2}},
        {6, "MB_OK", 1, "确定", {1}},
        {15, "MB_OK", 1, "确定", {1}},
        {0x1234, "MB_YESNO", 2, "是", {6, 7}}, // only the low four bits count
    };
    for (const Case& c : cases) {
        const ODMsgDlgChoice choice = ODMsgDlgChoice::FromType(c.type, "");
        EXPECT_STREQ(c.key, ODMsgDlgLabelKey(c.type)) << c.type;
        ASSERT_EQ(c.buttons, choice.nButtons) << c.type;
        EXPECT_EQ(c.firstLabel, choice.szLabels[0]) << c.type;
        for (int i = 0; i < c.buttons; ++i) EXPECT_EQ(c.results[i], choice.nResults[i]) << c.type;
    }
}

TEST(MsgDlgChoice, SkinLabelsReplaceTheTypesLabels)
{
    ODMsgDlgChoice choice = ODMsgDlgChoice::FromType(4, "是 ,  否 ");
    ASSERT_EQ(2, choice.nButtons);
    EXPECT_EQ("是", choice.szLabels[0]);
    EXPECT_EQ("否", choice.szLabels[1]);
    // The skin changes only the wording; the results still come from type 4.
    EXPECT_EQ(6, choice.nResults[0]);
    EXPECT_EQ(7, choice.nResults[1]);

    // More fields than buttons: the extra buttons answer with their index.
    choice = ODMsgDlgChoice::FromType(0, "A,B,C,D");
    ASSERT_EQ(4, choice.nButtons);
    // Type 0 supplies just the first result, 1. Buttons 1, 2 and 3 get their index, so the first
    // two buttons both answer 1.
    EXPECT_EQ((std::array<int, 4>{{1, 1, 2, 3}}), choice.nResults);
    EXPECT_EQ("D", choice.szLabels[3]);

    // Five fields are too many: the type's count stays.
    choice = ODMsgDlgChoice::FromType(1, "a,b,c,d,e");
    EXPECT_EQ(2, choice.nButtons);
    EXPECT_EQ("a", choice.szLabels[0]);

    // A long label is cut, never at half a character.
    choice = ODMsgDlgChoice::FromType(0, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ("abcdefghijklmno", choice.szLabels[0]);
    choice = ODMsgDlgChoice::FromType(0, "a确定确定确定确定确定");
    EXPECT_EQ("a确定确定确定确", choice.szLabels[0]); // 1 + 7 * 2 bytes
}

TEST(MsgDlgChoice, IconAndDefaultButton)
{
    EXPECT_STREQ("MB_ICONWARNING", ODMsgDlgIconKey(0));
    EXPECT_STREQ("MB_ICONWARNING", ODMsgDlgIconKey(0x30));
    EXPECT_STREQ("MB_ICONSTOP", ODMsgDlgIconKey(0x10));
    // 0x24 is 0x20 plus button type 4: the button bits do not disturb the icon choice.
    EXPECT_STREQ("MB_ICONQUESTION", ODMsgDlgIconKey(0x24));
    EXPECT_STREQ("MB_ICONINFORMATION", ODMsgDlgIconKey(0x40));

    EXPECT_EQ(0, ODMsgDlgDefaultButton(1, 2));
    EXPECT_EQ(1, ODMsgDlgDefaultButton(0x101, 2));
    // Bits 8 to 11 hold the zero-based index: 0x203 gives 2, whatever the low bits say.
    EXPECT_EQ(2, ODMsgDlgDefaultButton(0x203, 3));
    EXPECT_EQ(3, ODMsgDlgDefaultButton(0x300, 4));
    // The focus never goes to a hidden, disabled button.
    EXPECT_EQ(0, ODMsgDlgDefaultButton(0x300, 1));
}

TEST(MsgDlgChoice, CountdownCaption)
{
    EXPECT_EQ("3 提示", ODMsgDlgCountdownCaption(3, "提示"));
    EXPECT_EQ("1 ", ODMsgDlgCountdownCaption(1, ""));
}
