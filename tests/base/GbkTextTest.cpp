// GBK text walks and cuts: a trail byte that looks like ASCII never ends a
// character.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "base/GbkText.h"

namespace {

// "\x81\x5C" is one double-byte character whose trail byte is a backslash.
constexpr char kBackslashTrail[] = "\x81\x5C";

TEST(GbkText, WalksStepOverTrailBytesThatLookLikeAscii)
{
    const std::string path = std::string("C:\\") + kBackslashTrail + "x";
    EXPECT_EQ(kel::GbkCharBytes(path.c_str(), 3, path.size()), 2u);
    EXPECT_EQ(kel::GbkCharBytes(path.c_str() + 3), 2u);
    EXPECT_EQ(kel::GbkFindLastOf(path.c_str(), "\\"), path.c_str() + 2);
    EXPECT_EQ(kel::GbkFindLastOf(path.c_str(), ":"), path.c_str() + 1);
    EXPECT_EQ(kel::GbkFindLastOf("abc", "\\:"), nullptr);
    EXPECT_FALSE(kel::IsGbkBoundary(path.c_str(), path.size(), 4));
    EXPECT_TRUE(kel::IsGbkBoundary(path.c_str(), path.size(), 5));
    EXPECT_TRUE(kel::IsGbkBoundary(path.c_str(), path.size(), path.size()));
    EXPECT_FALSE(kel::IsGbkBoundary(path.c_str(), path.size(), path.size() + 1));

    // A lead byte with nothing after it is a character of one byte.
    EXPECT_EQ(kel::GbkCharBytes("\x81", 0, 1), 1u);
    EXPECT_EQ(kel::GbkCharBytes("\x81"), 1u);
    // The strict walk pairs a lead byte only with a valid trail byte.
    EXPECT_EQ(kel::GbkPairBytes(kBackslashTrail, 0, 2), 2u);
    EXPECT_EQ(kel::GbkPairBytes("\x81\x7F", 0, 2), 1u);
    EXPECT_EQ(kel::GbkPairBytes("\x81\x30", 0, 2), 1u);

    // Player names: trail bytes compare exactly; only single-byte letters
    // fold.
    EXPECT_TRUE(kel::GbkEqualNoCase("Player", "pLAYER"));
    EXPECT_FALSE(kel::GbkEqualNoCase("Player", "Players"));
    EXPECT_TRUE(kel::GbkEqualNoCase("Ab\x81\x41", "aB\x81\x41"));
    EXPECT_FALSE(kel::GbkEqualNoCase("\x81\x41", "\x81\x61"));
    EXPECT_FALSE(kel::GbkEqualNoCase("\x81", "\x81" "a"));
    EXPECT_TRUE(kel::GbkEqualNoCase(nullptr, nullptr));
    EXPECT_FALSE(kel::GbkEqualNoCase("", nullptr));
}

TEST(GbkText, CutsFallBetweenCharacters)
{
    struct Case {
        const char* text;
        std::size_t length, limit, prefix, whole;
    } cases[] = {
        {"ab\xB0\xA1" "c", 5, 3, 2, 2},      // the cut would split the pair
        {"ab\xB0\xA1" "c", 5, 4, 4, 4},      // the pair fits whole
        {"ab\xB0\xA1" "c", 5, 9, 5, 5},      // all of it
        {"ab\x81", 3, 9, 3, 2},              // a lone lead byte at the end
        {"\xB0\xA1\xB0\xA1", 4, 1, 0, 0},    // not even one character fits
        {"a\x81\x5C\\", 4, 3, 3, 3},         // the backslash trail stays with its lead
        {"", 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kel::GbkPrefix(c.text, c.length, c.limit), c.prefix) << c.text << " limit " << c.limit;
        EXPECT_EQ(kel::GbkWholePrefix(c.text, c.length, c.limit), c.whole) << c.text << " limit " << c.limit;
    }

    // A field keeps its last byte for the terminator and zeroes the rest.
    char field[5];
    std::memset(field, 'x', sizeof field);
    kel::CopyGbkField(field, sizeof field, "abc\xB0\xA1");
    EXPECT_EQ(std::string(field, sizeof field), std::string("abc\0\0", 5));
    kel::CopyGbkField(field, sizeof field, "a\xB0\xA1" "bc");
    EXPECT_EQ(std::string(field, sizeof field), std::string("a\xB0\xA1" "b\0", 5));
    kel::CopyGbkField(field, sizeof field, nullptr);
    EXPECT_EQ(std::string(field, sizeof field), std::string(5, '\0'));
}

TEST(GbkText, FindAndReplaceMatchOnlyWholeCharacters)
{
    // "\xB0\xA1\xB0" holds "\xA1\xB0" only across a character: no match.
    const std::string text = "\xB0\xA1\xB0\xA1" "x" "\xA1\xB0";
    EXPECT_EQ(kel::GbkFind(text, "\xA1\xB0"), 5u);
    EXPECT_EQ(kel::GbkFind(text, "\xB0\xA1"), 0u);
    EXPECT_EQ(kel::GbkFind(text, "\xB0\xA1", 1), 2u);
    EXPECT_EQ(kel::GbkFind(text, "\xB0\xA1", 3), std::string::npos);
    EXPECT_EQ(kel::GbkFind(text, ""), std::string::npos);
    EXPECT_EQ(kel::GbkFind("ab", "abc"), std::string::npos);
    EXPECT_EQ(kel::GbkFind(std::string("a\x81\x5C\\"), "\\"), 3u);

    std::string s = "a--b--";
    EXPECT_EQ(kel::GbkReplaceAll(s, "--", "-"), 2u);
    EXPECT_EQ(s, "a-b-");
    std::string grow = "aa";
    EXPECT_EQ(kel::GbkReplaceAll(grow, "a", "aa"), 2u);  // never inside its own result
    EXPECT_EQ(grow, "aaaa");
}

} // namespace
