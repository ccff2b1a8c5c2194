// Version texts: long and short forms, the resource name rule and the
// minimum version.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVVersionText.h"

namespace {

// Checks version numbers held as two 32-bit halves, each with two 16-bit parts: formatting them as
// text, parsing text back and joining the halves into one comparable 64-bit value. The rule that
// ties a resource name to its game is tested beside them.
TEST(VersionText, LongAndShortForms)
{
    struct Case { std::uint32_t high, low; const char* longText; const char* shortText; };
    // 0x0001000C is 1 and 12. The second part is padded to two digits, and a last part of 255
    // drops the Beta suffix, while 0 keeps it.
    const Case cases[] = {
        {0x00020005, 0x000000FF, "2.05.0.255", "2.05"},
        {0x00020005, 0x00000003, "2.05.0.3", "2.05 Beta3"},
        {0x00020005, 0x00000000, "2.05.0.0", "2.05 Beta0"},
        {0x0001000C, 0x00070008, "1.12.7.8", "1.12 Beta8"},
    };
    for (const Case& c : cases) {
        char text[40];
        QVFormatVersion(text, sizeof text, c.high, c.low);
        EXPECT_STREQ(text, c.longText);
        QVFormatShortVersion(text, sizeof text, c.high, c.low);
        EXPECT_STREQ(text, c.shortText);
    }
}

TEST(VersionText, ResourceNameRule)
{
    // The name must be the game name followed by the whole word Resource; a null game name matches
    // nothing.
    EXPECT_TRUE(QVResNameMatches("Kelmora", "KelmoraResource"));
    EXPECT_FALSE(QVResNameMatches("Kelmora", "KelmoraRes"));
    EXPECT_FALSE(QVResNameMatches("Kelmora", "OtherResource"));
    EXPECT_FALSE(QVResNameMatches("Kelmora", "Resource"));
    EXPECT_FALSE(QVResNameMatches(nullptr, "KelmoraResource"));
}

TEST(VersionText, MinimumVersionText)
{
    std::uint64_t v = 0;
    ASSERT_TRUE(QVParseVersionText("2.5.0.7", &v));
    EXPECT_EQ(v, QVJoinVersion(0x00020005, 0x00000007));
    // Parts left out count as zero, so 3 equals 3.0.0.0.
    ASSERT_TRUE(QVParseVersionText("3", &v));
    EXPECT_EQ(v, QVJoinVersion(0x00030000, 0));
    EXPECT_FALSE(QVParseVersionText("", &v));
    // The low half decides when the high halves are equal.
    EXPECT_LT(QVJoinVersion(0x00020005, 7), QVJoinVersion(0x00020005, 8));
}

} // namespace
