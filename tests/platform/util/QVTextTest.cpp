// Text scanning, replacement, hex and splitting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/util/QVText.h"

namespace {

// Checks the text helpers on small inputs: reading numbers, walking tokens, replacing, hex, and
// splitting into fields. Helpers that edit work inside the caller's buffer, so the tests look at
// both the result code and the text left behind. Refused edits must leave the text as it was.
TEST(Text, ParseIntForms)
{
    struct { const char* text; std::int32_t value; } cases[] = {
        {"0x1F", 31}, {"0x1f", 31}, {"0X1f", 31}, {"12", 12}, {"-7", -7}, {"0x", 0}, {"abc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVParseInt(c.text), c.value) << c.text;
    // This form skips ahead to the first number in the text, in hex or decimal, and gives 0 if
    // there is none.
    EXPECT_EQ(QVParseIntAuto("w=0x10"), 16);
    EXPECT_EQ(QVParseIntAuto("size 42px"), 42);
    EXPECT_EQ(QVParseIntAuto("none"), 0);
}

TEST(Text, NextIntTokenWalksALists)
{
    std::int32_t v = 0;
    // The returned pointer is where the next call goes on. It is null once no number is left, and
    // null is accepted as input, so a loop can run on the pointer alone.
    const char* rest = QVNextIntToken("12, 34 56", &v);
    EXPECT_EQ(v, 12);
    rest = QVNextIntToken(rest, &v);
    EXPECT_EQ(v, 34);
    rest = QVNextIntToken(rest, &v);
    EXPECT_EQ(v, 56);
    EXPECT_EQ(QVNextIntToken(rest, &v), nullptr);
    EXPECT_EQ(QVNextIntToken(nullptr, &v), nullptr);

    char token[4];
    // Three characters and a terminator fit, but the rest of the long token is skipped too;
    // otherwise the next call would read "ha" as a token.
    rest = QVNextToken("  alpha,beta", token, sizeof token);
    EXPECT_STREQ(token, "alp");
    EXPECT_STREQ(rest, "beta");
    char whole[16];
    rest = QVNextToken("\tlonger-token, x", whole, 0); // no limit
    EXPECT_STREQ(whole, "longer-token");
    EXPECT_STREQ(rest, "x");
}

TEST(Text, ReplaceAllEndsEvenWhenTheReplacementHoldsThePart)
{
    char text[64] = "%Room%\\x\\%room%";
    // The search goes on after the inserted text, so the %Room% inside the replacement is not
    // replaced again, which would never end.
    EXPECT_EQ(QVReplaceAllI(text, "%room%", "C:\\%Room%\\a"), 1);
    EXPECT_STREQ(text, "C:\\%Room%\\a\\x\\C:\\%Room%\\a");

    char plain[32] = "aXa";
    EXPECT_EQ(QVReplaceAllI(plain, "x", "xx"), 1);
    EXPECT_STREQ(plain, "axxa");
    // 0 also means that nothing was found, so it does not by itself tell of an error.
    EXPECT_EQ(QVReplaceAllI(plain, "q", "z"), 0);
    EXPECT_EQ(QVReplaceAllI(plain, "x", nullptr), 0);
    EXPECT_EQ(QVReplaceAllI(plain, "", "z"), 0);

    char small[8] = "ab";
    // "a", nine digits and a zero need 11 bytes and there are 8, so nothing is written.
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
    // Both letters o are doubled, and the new ones are not matched again.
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
    // G is no hex digit. In the next call the digits are valid, but three of them do not make
    // whole bytes.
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
    // The result counts all four pieces although there are three outputs, so w is counted but not
    // stored. A caller must not use the result as the number of filled buffers.
    EXPECT_EQ(QVSplitText(',', "x,yy,zzz,w", 3, outs, sizeof a), 4);
    EXPECT_STREQ(a, "x");
    EXPECT_STREQ(b, "yy");
    EXPECT_STREQ(c, "zzz");
    EXPECT_EQ(QVSplitText(',', "x", 0, outs, sizeof a), 0);
    const std::string huge(5000, 'a');
    // A text of 5000 characters is refused as a whole, not cut.
    EXPECT_EQ(QVSplitText(',', huge.c_str(), 3, outs, sizeof a), 0);
}

} // namespace

namespace {

TEST(Text, CutFieldsTrimsEachFieldAndStopsAtTheCount)
{
    // Empty fields between commas count, and spaces alone give one empty field, while an empty
    // text gives none. At the limit the remaining fields are dropped: "a, b, c, d" with 2 ends at
    // "b", not "b, c, d".
    struct Case
    {
        const char* text;
        int count;
        std::vector<std::string> fields;
    } cases[] = {
        {"  a , b,c  ", 5, {"a", "b", "c"}},
        {"a,,b", 5, {"a", "", "b"}},
        {"one", 5, {"one"}},
        {"a, b, c, d", 2, {"a", "b"}},
        {"  ", 3, {""}},
        {"", 3, {}},
    };
    for (const Case& c : cases) {
        // The fields are cut in place and point into this copy, so it must be writable and outlive
        // them.
        std::string buffer = c.text;
        char* fields[8] = {};
        const int n = QVCutFields(buffer.data(), fields, c.count);
        ASSERT_EQ(n, int(c.fields.size())) << c.text;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(c.fields[i], fields[i]) << c.text << " field " << i;
    }
    EXPECT_EQ(QVCutFields(nullptr, nullptr, 3), 0);
}

} // namespace
