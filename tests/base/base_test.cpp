// Byte order, the body reader and GBK text walks: the places where a short
// body, an unaligned word or a trail byte that looks like ASCII goes wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/GbkText.h"
#include "platform/base/LittleEndian.h"
#include "platform/base/QVBodyReader.h"
#include "platform/base/QVRect.h"

namespace {

using kel::QVBodyReader;

TEST(LittleEndian, WordsKeepTheirBytesAtEveryOffset)
{
    const std::uint32_t words[] = {0u, 1u, 0x80u, 0xFFu, 0x100u, 0x7FFFFFFFu, 0x80000000u, 0x12345678u, 0xFFFFFFFFu};
    for (std::uint32_t w : words) {
        // An odd offset: the words are read byte by byte, never through an
        // aligned load.
        std::uint8_t buffer[7] = {};
        kel::WriteU32LE(buffer + 1, w);
        EXPECT_EQ(buffer[1], std::uint8_t(w)) << std::hex << w;
        EXPECT_EQ(buffer[4], std::uint8_t(w >> 24)) << std::hex << w;
        EXPECT_EQ(buffer[0], 0u);
        EXPECT_EQ(buffer[5], 0u);
        EXPECT_EQ(kel::ReadU32LE(buffer + 1), w);
        EXPECT_EQ(kel::ReadI32LE(buffer + 1), std::int32_t(w));

        kel::WriteU16LE(buffer + 5, std::uint16_t(w));
        EXPECT_EQ(kel::ReadU16LE(buffer + 5), std::uint16_t(w));
        EXPECT_EQ(buffer[6], std::uint8_t(w >> 8));
    }

    std::vector<std::uint8_t> out;
    kel::AppendU16LE(out, 0xBEEF);
    kel::AppendU32LE(out, 0xA1B2C3D4u);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xEF, 0xBE, 0xD4, 0xC3, 0xB2, 0xA1}));
}

TEST(BodyReader, ChecksEveryFieldAgainstTheBodysEnd)
{
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    const QVBodyReader body(bytes, sizeof bytes);

    std::uint32_t word = 0xDEAD;
    EXPECT_TRUE(body.U32At(2, word));
    EXPECT_EQ(word, 0x06050403u);
    word = 0xDEAD;
    EXPECT_FALSE(body.U32At(3, word));
    EXPECT_EQ(word, 0xDEADu) << "a refused read leaves the field alone";

    std::uint16_t half = 0xBEEF;
    EXPECT_TRUE(body.U16At(4, half));
    EXPECT_EQ(half, 0x0605u);
    EXPECT_FALSE(body.U16At(5, half));
    EXPECT_EQ(half, 0x0605u);

    // Offsets and counts from the server may be huge: no sum may wrap.
    EXPECT_TRUE(body.Has(6, 0));
    EXPECT_FALSE(body.Has(7, 0));
    EXPECT_FALSE(body.Has(2, SIZE_MAX));
    EXPECT_FALSE(body.Has(SIZE_MAX, 4));
    EXPECT_FALSE(body.U32At(SIZE_MAX - 1, word));
}

TEST(BodyReader, ReadsPastTheEndGiveTheFallbackAndMarkTheReaderShort)
{
    const std::uint8_t bytes[] = {0xFE, 0xFF, 0xFF, 0xFF, 0x07};
    QVBodyReader body(bytes, sizeof bytes);
    EXPECT_EQ(body.I32(0), -2);
    EXPECT_FALSE(body.IsShort());
    EXPECT_EQ(body.U32(1), 0x07FFFFFFu);
    EXPECT_FALSE(body.IsShort());
    EXPECT_EQ(body.U32(2), 0u);
    EXPECT_TRUE(body.IsShort());
    EXPECT_EQ(body.U32(SIZE_MAX - 2, 99), 99u);
    EXPECT_EQ(body.I32(4, -1), -1);
    // The mark stays once set, however many good reads follow.
    EXPECT_EQ(body.U32(0), 0xFFFFFFFEu);
    EXPECT_TRUE(body.IsShort());

    // No body reads as an empty one, whatever size comes with it.
    QVBodyReader none(nullptr, 16);
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_EQ(none.U32(0, 5), 5u);
    EXPECT_TRUE(none.IsShort());
    EXPECT_EQ(none.TextAt(0), "");
}

TEST(BodyReader, RecordsAndTextsStayInsideTheBody)
{
    struct Pair {
        std::uint8_t a, b;
    };
    const std::uint8_t bytes[] = {'a', 'b', 0, 'c', 'd', 'e'};
    const QVBodyReader body(bytes, sizeof bytes);

    Pair pair{9, 9};
    EXPECT_TRUE(body.RecordAt(4, pair));
    EXPECT_EQ(pair.a, 'd');
    EXPECT_FALSE(body.RecordAt(5, pair));
    EXPECT_EQ(pair.b, 'e');

    std::size_t next = 0;
    EXPECT_EQ(body.TextAt(0, SIZE_MAX, &next), "ab");
    EXPECT_EQ(next, 3u);
    // A text without its terminator ends where the body ends.
    EXPECT_EQ(body.TextAt(next, SIZE_MAX, &next), "cde");
    EXPECT_EQ(next, 6u);
    EXPECT_EQ(body.TextAt(3, 2), "cd");
    EXPECT_EQ(body.TextAt(6, SIZE_MAX, &next), "");
    EXPECT_EQ(next, 6u);
}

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

TEST(QVRect, IntersectionAndUnion)
{
    const kel::QVRect a = kel::MakeRect(0, 0, 10, 10);
    const kel::QVRect b{5, 5, 20, 8};
    EXPECT_EQ(kel::Intersect(a, b), (kel::QVRect{5, 5, 10, 8}));
    EXPECT_TRUE(kel::Intersect(a, kel::QVRect{10, 0, 12, 5}).IsEmpty());
    EXPECT_EQ(kel::Union(a, b), (kel::QVRect{0, 0, 20, 10}));
    EXPECT_EQ(kel::Union(kel::QVRect{}, b), b);
    EXPECT_TRUE(a.Contains(9, 9));
    EXPECT_FALSE(a.Contains(10, 9));
}

} // namespace
