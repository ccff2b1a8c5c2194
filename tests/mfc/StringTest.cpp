// CString with GBK text: whole characters only, in every search and cut.
#include <gtest/gtest.h>

#include "tests/mfc/TestApp.h"

namespace {

// Double-byte characters whose second byte looks like ASCII: 0x81 0x41
// ("A" as the trail byte) and 0x81 0x5C ("\" as the trail byte).
const char kTrailA[] = "\x81\x41";
const char kTrailBackslash[] = "\x81\x5C";

TEST(CStringGbk, LiteralsAreGbkBytes)
{
    const CString s("中");
    ASSERT_EQ(s.GetLength(), 2);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xD6);
    EXPECT_EQ(static_cast<unsigned char>(s[1]), 0xD0);
}

TEST(CStringGbk, FindMatchesOnlyWholeCharacters)
{
    // "中" is D6 D0 and "中中" holds the byte pair D0 D6 across the boundary.
    const CString twice("中中");
    EXPECT_EQ(twice.Find("\xD0\xD6"), -1);
    EXPECT_EQ(twice.Find("中", 1), 2);
    const CString path = CString("dir\\") + kTrailBackslash + "x";
    EXPECT_EQ(path.Find('\\'), 3);
    EXPECT_EQ(path.ReverseFind('\\'), 3);
    EXPECT_EQ(path.Find('A'), -1);
    EXPECT_EQ(CString(kTrailA).Find('A'), -1);
    EXPECT_EQ(CString("ab中cd").Find("cd"), 4);
    EXPECT_EQ(CString("abc").Find(""), -1);
}

TEST(CStringGbk, CutsNeverSplitACharacter)
{
    const CString s("中文abc");  // D6 D0 CE C4 61 62 63
    struct Case {
        CString got;
        const char* want;
    };
    const Case cases[] = {
        {s.Left(1), ""},       {s.Left(2), "中"},   {s.Left(3), "中"},    {s.Left(5), "中文a"},
        {s.Mid(1), "文abc"},   {s.Mid(2, 2), "文"}, {s.Mid(1, 2), ""},    {s.Mid(3, 3), "ab"},
        {s.Right(4), "abc"},   {s.Right(5), "文abc"}, {s.Mid(20), ""},    {s.Left(-3), ""},
        {s.Right(99), "中文abc"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

TEST(CStringGbk, CaseFoldingLeavesSecondBytesAlone)
{
    // Different characters that a byte-wise fold would call equal.
    EXPECT_NE(CString("\x81\x41").CompareNoCase("\x81\x61"), 0);
    EXPECT_EQ(CString("中Abc").CompareNoCase("中aBC"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
    EXPECT_EQ(CString("").CompareNoCase(nullptr), 0);
}

TEST(CStringGbk, ReplaceRemoveAndTrimWorkOnCharacters)
{
    CString s("中中中");
    EXPECT_EQ(s.Replace("\xD0\xD6", "x"), 0);
    EXPECT_EQ(s.Replace("中", "文"), 3);
    EXPECT_STREQ(s, "文文文");

    CString path = CString(kTrailBackslash) + "\\";
    EXPECT_EQ(path.Replace('\\', '/'), 1);
    EXPECT_STREQ(path, CString(kTrailBackslash) + "/");

    CString withA = CString("A") + kTrailA + "A";
    EXPECT_EQ(withA.Remove('A'), 2);
    EXPECT_STREQ(withA, kTrailA);

    CString trimmed = CString(kTrailA) + "AA";
    trimmed.TrimRight('A');
    EXPECT_STREQ(trimmed, kTrailA);
    CString spaced(" \t 牌 \r\n");
    spaced.TrimRight();
    EXPECT_STREQ(spaced, " \t 牌");
    spaced.TrimLeft();
    EXPECT_STREQ(spaced, "牌");
}

TEST(CString, FormatInsertDeleteAndBuffers)
{
    CString s;
    s.Format("%s%d:%05.1f", "第", 3, 2.5);
    EXPECT_STREQ(s, "第3:002.5");
    s.AppendFormat("[%c]", 'x');
    EXPECT_STREQ(s, "第3:002.5[x]");

    CString t("ac");
    t.Insert(1, 'b');
    t.Insert(99, "de");
    EXPECT_STREQ(t, "abcde");
    t.Delete(1, 2);
    EXPECT_STREQ(t, "ade");

    CString buffer;
    char* p = buffer.GetBuffer(16);
    lstrcpyA(p, "麻将");
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer.GetLength(), 4);
    EXPECT_STREQ(buffer, "麻将");
    buffer.GetBuffer(10);
    buffer.ReleaseBuffer(2);
    EXPECT_STREQ(buffer, "麻");

    // A long result is not cut short.
    CString longText;
    longText.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(longText.GetLength(), 5000);
}

TEST(CString, WideConversionAndComparisons)
{
    const CString fromWide(L"\x4E2D\x6587");  // 中文
    EXPECT_STREQ(fromWide, "中文");
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE("b" != CString("a"));
    EXPECT_STREQ(CString(static_cast<LPCSTR>(nullptr)), "");
    EXPECT_STREQ(CString('x', 3), "xxx");
}

}  // namespace
