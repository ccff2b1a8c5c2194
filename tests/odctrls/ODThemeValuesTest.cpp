// Theme values: colours, integers, points, the resource file beside the ini
// and split strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "odctrls/ODThemeValues.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Missing parts count as 0, and parts fill the value from the low byte up: #1#2#3 is 1 + 2*256 +
// 3*65536 = 0x030201. Only empty or null text gives the default; "abc" is read as the number 0,
// and -1 wraps to 0xFFFFFFFF.
TEST(ODThemeValues, ColorsAndIntegers)
{
    struct Case
    {
        const char* value;
        std::uint32_t expected;
    } cases[] = {
        {"#255", 0x0000FFu},       {"#255#0#0", 0x0000FFu}, {"#1#2#3", 0x030201u},
        {"16777215", 0xFFFFFFu},   {"", 0x123456u},         {"abc", 0u},
        {"-1", 0xFFFFFFFFu},       {"12", 12u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ODParseColorValue(c.value, 0x123456u)) << c.value;
    EXPECT_EQ(7u, ODParseColorValue(nullptr, 7u));
}

TEST(ODThemeValues, Points)
{
    std::int32_t x = 99, y = 99;
    EXPECT_EQ(1, ODParsePoint("(5,7)", x, y));
    EXPECT_EQ(5, x);
    EXPECT_EQ(7, y);
    // Without brackets the call still returns 1 but sets both values to 0, so the result does not
    // prove that numbers were read.
    EXPECT_EQ(1, ODParsePoint("5,7", x, y));
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    // Set to 42 to show that empty text leaves the outputs alone.
    x = y = 42;
    EXPECT_EQ(0, ODParsePoint("", x, y));
    EXPECT_EQ(42, x);
    EXPECT_EQ(1, ODParsePoint("(14,65535)", x, y));
    EXPECT_EQ(65535, y);
}

TEST(ODThemeValues, ResFileBesideTheIni)
{
    EXPECT_EQ("C:\\Share\\odctrls\\ODCtrlRes.dll", ODResolveResFile("C:\\Share\\odctrls\\Kelmora_skn.ini", "ODCtrlRes.dll"));
    EXPECT_EQ("D:\\res\\x.dll", ODResolveResFile("C:\\Share\\odctrls\\Kelmora_skn.ini", "D:\\res\\x.dll"));
    EXPECT_EQ("ODCtrlRes.dll", ODResolveResFile("Kelmora_skn.ini", "ODCtrlRes.dll"));
    EXPECT_EQ("QVImage12", ODResourceKey("QVImage", 12));
    EXPECT_EQ("Cursor5", ODResourceKey("Cursor", 5));
    EXPECT_EQ("Dialog100", ODResourceKey("Dialog", 100));
}

TEST(ODThemeValues, SplitString)
{
    char a[16] = "?", b[16] = "?", c[16] = "?", d[16] = "?", e[16] = "?", f[16] = "?", g[16] = "?";
    // Returns the number of parts and leaves spare buffers as they were, hence the "?" in d.
    EXPECT_EQ(3, SplitString(',', "0,12,-1", 7, a, b, c, d, e, f, g));
    EXPECT_STREQ("0", a);
    EXPECT_STREQ("12", b);
    EXPECT_STREQ("-1", c);
    EXPECT_STREQ("?", d);
    char x[4] = "?", y[4] = "?";
    // The third part is counted but not stored, as only two buffers were passed.
    EXPECT_EQ(3, SplitString(',', "a,b,c", 2, x, y));
    EXPECT_STREQ("a", x);
    EXPECT_STREQ("b", y);
    EXPECT_EQ(0, SplitString(',', "a,b", 0));
    char one[4] = "?";
    // Empty text is one empty part, not none.
    EXPECT_EQ(1, SplitString(',', "", 1, one));
    EXPECT_STREQ("", one);
}

} // namespace
