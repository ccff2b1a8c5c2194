// The tip window's caption and the addresses a server may open in it.
#include <gtest/gtest.h>

#include "ui/TipPageRules.h"

namespace {

TEST(TipPageRules, CaptionTakesANonEmptyTitle)
{
    EXPECT_EQ("温馨提示 - 活动", kel::TipCaption("温馨提示", "活动"));
    EXPECT_EQ("温馨提示 - 活动", kel::TipCaption("温馨提示 - 旧", "活动"));
    EXPECT_EQ("温馨提示 - 旧", kel::TipCaption("温馨提示 - 旧", ""));
}

TEST(TipPageRules, OnlyWebAddressesOpen)
{
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"http://tips.example/a.html", true},
        {"HTTPS://tips.example/a?b=1&c=2", true},
        {"file:///C:/Windows/win.ini", false},
        {"C:\\Windows\\notepad.exe", false},
        {"www.example.com", false},
        {"javascript:alert(1)", false},
        {"mailto:x@example.com", false},
        {"about:blank", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http://a b", false},
        {"http://ok.example/\r\nx", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.web, kel::IsWebAddress(c.address)) << c.address;
}

TEST(TipPageRules, ExtentsStayOnTheScreen)
{
    EXPECT_EQ(400, kel::ClampTipExtent(400, 300, 1280));
    EXPECT_EQ(300, kel::ClampTipExtent(0, 300, 1280));
    EXPECT_EQ(300, kel::ClampTipExtent(-5, 300, 1280));
    EXPECT_EQ(120, kel::ClampTipExtent(3, 300, 1280));
    EXPECT_EQ(1280, kel::ClampTipExtent(0x7FFFFFFF, 300, 1280));
}

} // namespace
