// The body reader: every field checked against the body's end, and what a
// read past it gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"
#include "base/QVFieldCursor.h"

namespace {

using kel::QVBodyReader;
using kel::QVFieldCursor;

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

TEST(BodyReader, FieldCursorReadsInOrderAndStopsAtTheBodysEnd)
{
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 'a', 'b', 'c', 0x07, 0x08};
    QVFieldCursor in(QVBodyReader(bytes, sizeof bytes), 0);
    EXPECT_EQ(in.U32(), 0x04030201u);
    EXPECT_EQ(in.U16(), 0xFFFEu);
    char field[4] = {9, 9, 9, 9};
    in.Bytes(field);
    EXPECT_EQ(std::string(field, 4), std::string("abc\x07", 4));
    EXPECT_FALSE(in.IsShort());
    // A field the body cuts short keeps the bytes it holds, zero after them.
    in.Bytes(field);
    EXPECT_EQ(std::string(field, 4), std::string("\x08\0\0\0", 4));
    EXPECT_TRUE(in.IsShort());
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.Offset(), 4u + 2 + 4 + 4 + 4);
}

TEST(BodyReader, TextsStayInsideTheBody)
{
    const std::uint8_t bytes[] = {'a', 'b', 0, 'c', 'd', 'e'};
    const QVBodyReader body(bytes, sizeof bytes);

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

} // namespace
