// The prompt dialog's text, button layout and trustee button.
#include <gtest/gtest.h>

#include <string>

#include "windows/PromptText.h"

namespace {

// Checks how a prompt dialog is prepared before it is shown. PreparePromptText rewrites the text,
// decides link mode and the long-text flag and sizes the text rectangle. LayoutPromptButtons then
// picks and places the buttons, while DecidePromptOk and PromptOutlived settle what a trustee
// notice does. The cases share only this help address, which the rewritten text must contain.
const std::string kHelp = "http://shop.example/help/cf.html";

TEST(PromptText, LinkModeRewritesTheWealthNotice)
{
    // Plain text only has its doubled line break collapsed. A lead-in ending in either colon, a
    // space or nothing further gets a plain colon, then the address on its own line. One already
    // followed by a web address stays untouched, yet still counts as link mode.
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
        bool link;
    } cases[] = {
        {"plain", "您好\r\n\r\n再见", "您好\r\n再见", false},
        {"lead-in with colon", "财富 不足,若要获得更多的财富值请访问:商城",
         "财富不足,若要获得更多的财富值请访问:\r\n" + kHelp + "\r\n商城", true},
        {"lead-in with wide colon", "若要获得更多的财富值请访问：",
         "若要获得更多的财富值请访问:\r\n" + kHelp + "\r\n", true},
        {"bare lead-in", "若要获得更多的财富值请访问 ", "若要获得更多的财富值请访问:\r\n" + kHelp + "\r\n", true},
        {"already linked", "若要获得更多的财富值请访问 http://x", "若要获得更多的财富值请访问 http://x", true},
    };
    for (const auto& c : cases) {
        const kel::PromptText p = kel::PreparePromptText(c.text, kHelp, false);
        EXPECT_EQ(p.text, c.expected) << c.name;
        EXPECT_EQ(p.linkMode, c.link) << c.name;
    }
    // The help address alone is enough for link mode, without the lead-in phrase.
    EXPECT_TRUE(kel::PreparePromptText("见 " + kHelp, kHelp, false).linkMode);
}

TEST(PromptText, TextRectangleFollowsModes)
{
    kel::PromptText p = kel::PreparePromptText("短", kHelp, false);
    EXPECT_EQ(p.width, 236);
    EXPECT_EQ(p.height, 60);
    p = kel::PreparePromptText("短", kHelp, true);
    EXPECT_EQ(p.width, 260);
    // 150 characters are not long; 151 are, counted by characters.
    EXPECT_FALSE(kel::PreparePromptText(std::string(150, 'a'), kHelp, false).longText);
    std::string wide;
    for (int i = 0; i < 151; ++i)
        wide += "字";
    EXPECT_TRUE(kel::PreparePromptText(wide, kHelp, false).longText);
    // The cut is by bytes: each character takes at least two, so 300 bytes hold at most 150
    // characters and must not count as long.
    EXPECT_FALSE(kel::PreparePromptText(wide.substr(0, 300), kHelp, false).longText);
}

TEST(PromptText, ButtonsByModeAndNotice)
{
    // Mode 1 wins over the notice: 64, 0, 1 would give the trustee button in mode 0, as the next
    // layout shows.
    kel::PromptButtonLayout l = kel::LayoutPromptButtons(1, 64, 0, 1);
    EXPECT_EQ(l.kind, kel::PromptButtons::OkCancel);
    EXPECT_EQ(l.ok.x, 68);
    EXPECT_EQ(l.cancel.x, 239);
    EXPECT_EQ(l.cancel.y, 106);
    l = kel::LayoutPromptButtons(0, 64, 0, 1);
    EXPECT_EQ(l.kind, kel::PromptButtons::Trustee);
    EXPECT_EQ(l.ok.x, 113);
    EXPECT_EQ(l.ok.y, 107);
    l = kel::LayoutPromptButtons(0, 64, 0, 0);
    EXPECT_EQ(l.kind, kel::PromptButtons::Ok);
    EXPECT_EQ(l.ok.x, 125);
    EXPECT_EQ(l.ok.y, 102);
}

TEST(PromptText, TrusteeNoticeOnlyEverAsksForTheSeatBack)
{
    // type, id, different index, own seat in trustee: lift asked, result,
    // the notice outlived by its trustee.
    const struct {
        std::int32_t type, id, diff;
        bool inTrustee;
        bool lift;
        std::int32_t result;
        bool outlived;
    } cases[] = {
        {64, 0, 1, true, true, kel::kPromptResultCancel, false},
        {64, 0, 1, false, false, kel::kPromptResultCancel, true},
        {0x30, 0, 1, true, false, kel::kPromptResultOk, false},
        {64, 0, 0, false, false, kel::kPromptResultOk, false},
    };
    for (const auto& c : cases) {
        const kel::PromptOkAnswer a = kel::DecidePromptOk(c.type, c.id, c.diff, c.inTrustee);
        EXPECT_EQ(a.sendLift, c.lift) << c.type << "/" << c.diff << " in trustee " << c.inTrustee;
        EXPECT_EQ(a.result, c.result) << c.type << "/" << c.diff;
        EXPECT_EQ(kel::PromptOutlived(c.type, c.id, c.diff, c.inTrustee), c.outlived) << c.type << "/" << c.diff;
    }
}

} // namespace

TEST(PromptText, ShopHelpAddressKeepsTheConfiguredHost)
{
    // Scheme, host and port are kept while path and query are replaced. A missing scheme is filled
    // in, and an address without a host gives an empty result.
    const struct {
        const char* configured;
        const char* help;
    } cases[] = {
        {"http://127.0.0.1/kelmora/shop.html", "http://127.0.0.1/help/cf.html"},
        {"http://shop.example:8080", "http://shop.example:8080/help/cf.html"},
        {"shop.example/a?b", "http://shop.example/help/cf.html"},
        {"http://", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kel::ShopHelpAddress(c.configured), c.help) << c.configured;
}
