#include <gtest/gtest.h>

#include "ui/MsgBoxKinds.h"
#include "ui/MsgBoxLayout.h"

using namespace kel;

TEST(MsgBoxKinds, ButtonsResultsAndDefaults)
{
    struct Case {
        std::uint32_t type;
        int count;
        int results[3];
        int defaultResult;
        int iconId;
    };
    const Case cases[] = {
        {0x00, 1, {1}, 1, 32515},                 // MB_OK, exclamation when no icon is named
        {0x01 | 0x10, 2, {1, 2}, 1, 32513},       // OK/Cancel, hand
        {0x02 | 0x200, 3, {3, 4, 5}, 5, 32515},   // abort/retry/ignore, third default
        {0x03 | 0x200, 3, {6, 7, 2}, 2, 32515},   // yes/no/cancel, Enter gives cancel
        {0x04 | 0x20 | 0x100, 2, {6, 7}, 7, 32514},
        {0x05 | 0x40, 2, {4, 2}, 4, 32516},
        {0x04 | 0x200, 2, {6, 7}, 6, 32515},      // a third default of two buttons: the first
        {0x01 | 0x300, 2, {1, 2}, 1, 32515},      // an undefined default: the first, focus only
    };
    for (const Case& c : cases) {
        const MsgBoxKind k = ReadMsgBoxKind(c.type);
        ASSERT_EQ(c.count, k.count) << std::hex << c.type;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(c.results[i], k.buttons[i].result) << std::hex << c.type << ' ' << i;
        EXPECT_EQ(c.defaultResult, k.defaultResult) << std::hex << c.type;
        EXPECT_EQ(c.iconId, k.iconId) << std::hex << c.type;
    }
    EXPECT_EQ(-1, ReadMsgBoxKind(0x301).defaultIndex);
    EXPECT_STREQ("IDCANCEL", ReadMsgBoxKind(3).buttons[2].skinKey);
    EXPECT_EQ(29706u, ReadMsgBoxKind(3).buttons[2].captionId);
    EXPECT_STREQ("IDI_EXCLAMATION", ReadMsgBoxKind(0x50).iconKey);
    EXPECT_TRUE(ReadMsgBoxKind(0x80000000u).secondInput);
}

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

#include "ui/HyperTextRuns.h"

TEST(HyperTextRuns, TaggedAndBareLinksAndBreaks)
{
    const auto runs = SplitHyperText("see <A href=\"http://a.example/x\">here</a>\\nwww.b.example, ok");
    std::string plain;
    std::vector<HyperRun> links;
    int breaks = 0;
    for (const HyperRun& r : runs) {
        if (r.kind == HyperRun::Text)
            plain += r.text;
        else if (r.kind == HyperRun::Link)
            links.push_back(r);
        else
            ++breaks;
    }
    EXPECT_EQ("see , ok", plain); // "</a>" is never drawn
    EXPECT_EQ(1, breaks);
    ASSERT_EQ(2u, links.size());
    EXPECT_EQ("here", links[0].text);
    EXPECT_EQ("http://a.example/x", links[0].target);
    EXPECT_EQ("www.b.example", links[1].text);
    EXPECT_EQ(links[1].text, links[1].target);
}

TEST(HyperTextRuns, DoubleByteCharactersAreOneRun)
{
    const auto runs = SplitHyperText("\xD6\xD0www.x.cn\xB9\xFA");
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ("\xD6\xD0", runs[0].text);
    EXPECT_EQ("www.x.cn", runs[1].target); // the address ends at a double-byte character
    EXPECT_EQ("\xB9\xFA", runs[2].text);
}

#include "ui/NoticeRing.h"

TEST(NoticeRing, TenWaitAtMostInOrderAndLongTextsCut)
{
    NoticeRing ring;
    EXPECT_FALSE(ring.Add(""));
    for (int i = 0; i < NoticeRing::kSlots; ++i)
        ASSERT_TRUE(ring.Add("t" + std::to_string(i)));
    EXPECT_FALSE(ring.Add("eleventh"));
    std::string text;
    ASSERT_TRUE(ring.Take(&text));
    EXPECT_EQ("t0", text);
    EXPECT_TRUE(ring.Add(std::string(300, 'x')));
    for (int i = 1; i < NoticeRing::kSlots; ++i) {
        ASSERT_TRUE(ring.Take(&text));
        EXPECT_EQ("t" + std::to_string(i), text);
    }
    ASSERT_TRUE(ring.Take(&text));
    EXPECT_EQ(NoticeRing::kMaxText, text.size());
    EXPECT_FALSE(ring.Take(&text));
    EXPECT_TRUE(ring.Empty());
}
