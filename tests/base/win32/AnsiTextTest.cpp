// Narrow and wide text across the code pages the program meets: the ANSI
// code page (936 under the test's locale), GBK named outright, and UTF-8.
#include <gtest/gtest.h>

#include "base/win32/AnsiText.h"

namespace {

TEST(AnsiText, NarrowAndWideRoundTripInEachCodePage)
{
    // "电脑" in GBK and in UTF-8.
    const std::string gbk("\xB5\xE7\xC4\xD4");
    const std::string utf8("\xE7\x94\xB5\xE8\x84\x91");
    EXPECT_EQ(kel::WideFromAnsi(gbk.c_str(), 936), L"\x7535\x8111");
    EXPECT_EQ(kel::WideFromAnsi(utf8.c_str(), CP_UTF8), L"\x7535\x8111");
    EXPECT_EQ(kel::AnsiFromWide(L"\x7535\x8111", 936), gbk);
    EXPECT_EQ(kel::AnsiFromWide(kel::WideFromAnsi(gbk, 936).c_str(), CP_UTF8), utf8);
    EXPECT_EQ(kel::WideFromAnsi(static_cast<const char*>(nullptr)), L"");
    EXPECT_EQ(kel::WideFromAnsi(std::string()), L"");
    EXPECT_EQ(kel::AnsiFromWide(nullptr), "");
}

TEST(AnsiText, AStringConvertsWholeAPointerToItsFirstNul)
{
    const std::string text("ab\0cd", 5);
    EXPECT_EQ(kel::WideFromAnsi(text), std::wstring(L"ab\0cd", 5));
    EXPECT_EQ(kel::WideFromAnsi(text.c_str()), L"ab");
    BSTR b = kel::BstrFromAnsi(text);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(::SysStringLen(b), 5u);
    // Back by the BSTR's length: the NUL inside and what follows it stay.
    EXPECT_EQ(kel::AnsiFromWide(std::wstring_view(b, ::SysStringLen(b))), text);
    EXPECT_EQ(kel::AnsiFromWide(b), "ab");
    ::SysFreeString(b);
    EXPECT_EQ(kel::AnsiFromWide(std::wstring_view(L"\x7535\x8111", 1), 936), "\xB5\xE7");
}

} // namespace
