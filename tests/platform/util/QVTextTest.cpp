// Text scanning, replacement, DBCS cuts, IPv4 text, numbers and colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/util/QVDbcsText.h"
#include "platform/util/QVIPv4.h"
#include "platform/util/QVIniText.h"
#include "platform/util/QVText.h"

namespace {

TEST(Text, ParseIntForms)
{
    struct { const char* text; std::int32_t value; } cases[] = {
        {"0x1F", 31}, {"0x1f", 31}, {"0X1f", 31}, {"12", 12}, {"-7", -7}, {"0x", 0}, {"abc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVParseInt(c.text), c.value) << c.text;
    EXPECT_EQ(QVParseIntAuto("w=0x10"), 16);
    EXPECT_EQ(QVParseIntAuto("size 42px"), 42);
    EXPECT_EQ(QVParseIntAuto("none"), 0);
}

TEST(Text, NextIntTokenWalksALists)
{
    std::int32_t v = 0;
    const char* rest = QVNextIntToken("12, 34 56", &v);
    EXPECT_EQ(v, 12);
    rest = QVNextIntToken(rest, &v);
    EXPECT_EQ(v, 34);
    rest = QVNextIntToken(rest, &v);
    EXPECT_EQ(v, 56);
    EXPECT_EQ(QVNextIntToken(rest, &v), nullptr);
    EXPECT_EQ(QVNextIntToken(nullptr, &v), nullptr);

    char token[4];
    rest = QVNextToken("  alpha,beta", token, sizeof token);
    EXPECT_STREQ(token, "alp");
    EXPECT_STREQ(rest, "beta");
}

TEST(Text, ReplaceAllEndsEvenWhenTheReplacementHoldsThePart)
{
    char text[64] = "%Room%\\x\\%room%";
    EXPECT_EQ(QVReplaceAllI(text, "%room%", "C:\\%Room%\\a"), 1);
    EXPECT_STREQ(text, "C:\\%Room%\\a\\x\\C:\\%Room%\\a");

    char plain[32] = "aXa";
    EXPECT_EQ(QVReplaceAllI(plain, "x", "xx"), 1);
    EXPECT_STREQ(plain, "axxa");
    EXPECT_EQ(QVReplaceAllI(plain, "q", "z"), 0);
    EXPECT_EQ(QVReplaceAllI(plain, "x", nullptr), 0);
    EXPECT_EQ(QVReplaceAllI(plain, "", "z"), 0);

    char small[8] = "ab";
    EXPECT_EQ(QVReplaceAllI(small, sizeof small, "b", "123456789"), 0);
    EXPECT_STREQ(small, "ab");
}

TEST(Text, CaseInsensitiveSearchAndReplaceFirst)
{
    const char* text = "C:\\Windows\\%SYSTEM%\\x";
    EXPECT_EQ(QVStrStrI(text, "%system%"), text + 11);
    EXPECT_EQ(QVStrStrI(text, "nope"), nullptr);
    EXPECT_EQ(QVFindI(text, "windows"), text + 3);

    char t[32] = "one two one";
    EXPECT_EQ(QVReplaceFirst(t, "one", "1"), 1);
    EXPECT_STREQ(t, "1 two one");
    EXPECT_EQ(QVReplaceAll(t, "o", "oo"), 1);
    EXPECT_STREQ(t, "1 twoo oone");
    EXPECT_EQ(QVInsertAt(t, 1, "+"), 1);
    EXPECT_STREQ(t, "1+ twoo oone");
    EXPECT_EQ(QVInsertAt(t, 99, "+"), 0);
}

TEST(Text, HexAndComparators)
{
    const std::uint8_t bytes[] = {0x00, 0xAB, 0x7F};
    char hex[8];
    QVHexEncode(hex, bytes, 3);
    EXPECT_STREQ(hex, "00AB7F");
    std::uint8_t back[3] = {};
    EXPECT_EQ(QVHexDecode(back, "00ab7F", 6), 1);
    EXPECT_EQ(0, std::memcmp(back, bytes, 3));
    EXPECT_EQ(QVHexDecode(back, "0G", 2), 0);
    EXPECT_EQ(QVHexDecode(back, "012", 3), 0);

    // Values 2^31 or more apart still sort the right way.
    const std::uint32_t big = 0xF0000000u, small = 1u;
    EXPECT_GT(QVCompareU32(&big, &small), 0);
    EXPECT_LT(QVCompareU32(&small, &big), 0);
    EXPECT_EQ(QVCompareU32(&big, &big), 0);
}

TEST(Text, SplitText)
{
    char a[8], b[8], c[8];
    char* outs[] = {a, b, c};
    EXPECT_EQ(QVSplitText(',', "x,yy,zzz,w", 3, outs, sizeof a), 4);
    EXPECT_STREQ(a, "x");
    EXPECT_STREQ(b, "yy");
    EXPECT_STREQ(c, "zzz");
    EXPECT_EQ(QVSplitText(',', "x", 0, outs, sizeof a), 0);
    const std::string huge(5000, 'a');
    EXPECT_EQ(QVSplitText(',', huge.c_str(), 3, outs, sizeof a), 0);
}

TEST(DbcsText, CutTable)
{
    // "中" is the GBK pair D6 D0.
    struct { const char* in; int min; int max; int result; const char* out; } cases[] = {
        {"abc中", 1, 5, 1, "abc"},
        {"abc中", 1, 6, 1, "abc中"},
        {"abcdef", 1, 4, 1, "abc"},
        {"ab", 3, 10, 0, "ab"},
        {"a\tb", 1, 10, 1, "a b"},
        {"a'b", 1, 10, 0, "a'b"},
        {"ab\xD6", 1, 10, 1, "ab"},
    };
    for (const auto& c : cases) {
        char text[32];
        std::strcpy(text, c.in);
        EXPECT_EQ(QVCutText(text, c.min, c.max), c.result) << c.in;
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

TEST(DbcsText, NameChecks)
{
    EXPECT_EQ(QVIsValidName("玩家one"), 1);
    EXPECT_EQ(QVIsValidName("bad'name"), 0);
    EXPECT_EQ(QVIsValidName("lone\xD6"), 0);
    EXPECT_EQ(QVIsValidName("12345678901234567890"), 0);
    EXPECT_EQ(QVIsPlainName("plain"), 1);
    EXPECT_EQ(QVIsPlainName("玩家"), 0);
    EXPECT_EQ(QVIsNameOrDbcs("玩家"), 1);
    EXPECT_EQ(QVDbcsLength("a中b"), 4u);
    EXPECT_EQ(QVDbcsLength("a\xD6"), 2u);
}

TEST(IniText, Helpers)
{
    char line[] = "  [ Section ] trailing";
    char* name = QVBetweenStrict(QVSkipChar(line, ' '), '[', ']');
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(QVTrimRightChar(QVSkipChar(name, ' '), ' '), "Section");

    char open[] = "[never closed";
    EXPECT_EQ(QVBetweenStrict(open, '[', ']'), nullptr);
    char open2[] = "[never closed";
    EXPECT_STREQ(QVBetween(open2, '[', ']'), "never closed");
    char bare[] = "[";
    EXPECT_EQ(QVBetween(bare, '[', 0), nullptr);

    char value[] = "v1 ; comment";
    EXPECT_STREQ(QVTrimRightSet(QVCutAtChar(value, ';'), " \t"), "v1");
    char keyed[] = "k=v";
    EXPECT_STREQ(QVAfterChar(keyed, '='), "v");
    EXPECT_STREQ(QVSkipSet(keyed, "k="), "v");
}

TEST(IPv4, ParseAndFormat)
{
    struct { const char* text; std::uint32_t value; } cases[] = {
        {"ip=10.1.2.3", 0x0A010203u}, {"1.2", 0x01020000u}, {"300.1.1.1", 0x2C010101u}, {"", 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVParseIPv4(c.text), c.value) << c.text;
    char out[16];
    QVFormatIPv4(0x0A010203u, out);
    EXPECT_STREQ(out, "10.1.2.3");
    QVFormatNetAddr(0x0302010Au, out);
    EXPECT_STREQ(out, "10.1.2.3");
}

TEST(IPv4, HostPort)
{
    QVHostPort hp{};
    ASSERT_EQ(QVParseHostPort("  127.0.0.1:8080", &hp), 1);
    EXPECT_STREQ(hp.host, "127.0.0.1");
    EXPECT_EQ(hp.port, 8080);
    EXPECT_EQ(hp.address, 0x0100007Fu);
    ASSERT_EQ(QVParseHostPort("game.example 443", &hp), 1);
    EXPECT_STREQ(hp.host, "game.example");
    EXPECT_EQ(hp.address, 0xFFFFFFFFu);
    EXPECT_EQ(hp.port, 443);

    QVHostPort untouched{};
    std::strcpy(untouched.host, "keep");
    EXPECT_EQ(QVParseHostPort("nohost", &untouched), 0);
    EXPECT_EQ(QVParseHostPort("host:", &untouched), 0);
    EXPECT_STREQ(untouched.host, "keep");
}

} // namespace
