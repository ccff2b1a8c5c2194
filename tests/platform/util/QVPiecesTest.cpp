// Pieces: joining, copying, appending and reading fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/util/QVPieces.h"

namespace {

// Joins sized pieces into new memory, into a caller's buffer and onto a growing one, then reads
// packed fields back one after another. Each reader returns the start of the next field, which is
// how a caller walks a packet.
TEST(Pieces, JoinCopyAndAppend)
{
    // A size of -1 means a text with its terminator, so the total is 4 + 2 = 6. The null piece
    // ends the list.
    const QVPiece pieces[] = {{-1, "abc"}, {2, "xy"}, {0, nullptr}};
    std::uint32_t total = 0;
    void* joined = QVJoinPieces(&total, pieces);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(total, 6u);
    EXPECT_EQ(0, std::memcmp(joined, "abc\0xy", 6));
    std::free(joined);

    char dest[8];
    EXPECT_EQ(QVCopyPieces(dest, pieces), 6);
    EXPECT_EQ(0, std::memcmp(dest, "abc\0xy", 6));

    std::uint8_t* buf = nullptr;
    std::int32_t used = 0, cap = 0;
    ASSERT_EQ(QVBufAppend(&buf, &used, &cap, "abc", -1, 16), 1);
    EXPECT_EQ(used, 4);
    // Growth adds 16 spare bytes to the 4 needed. The next appends reach 9 and fit, so the
    // capacity stays 20.
    EXPECT_EQ(cap, 20);
    ASSERT_EQ(QVBufAppend(&buf, &used, &cap, nullptr, 0, 16), 1);
    ASSERT_EQ(QVBufAppend3(&buf, &used, &cap, "d", 1, "e", 1, "fg", -1, 16), 1);
    EXPECT_EQ(used, 9);
    EXPECT_EQ(cap, 20);
    EXPECT_EQ(0, std::memcmp(buf, "abc\0defg\0", 9));
    // Null data is accepted with length 0 but refused with any other length tried here.
    EXPECT_EQ(QVBufAppend(&buf, &used, &cap, nullptr, 5, 16), 0);
    std::free(buf);
}

TEST(Pieces, FieldReaders)
{
    const char packed[] = "abcdef\0"
                          "42\0"
                          "\x01\x02\x03\x04";
    char out[8] = "zzzzzzz";
    // The copy is cut to fit, but the pointer still passes the whole field, 6 characters and a
    // zero.
    const char* next = QVReadTextField(packed, out, 5);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(next, packed + 7);
    std::int32_t n = 0;
    next = QVReadIntField(next, &n);
    EXPECT_EQ(n, 42);
    std::uint32_t u = 0;
    EXPECT_EQ(QVReadU32Field(next, &u), packed + 14);
    // The lowest byte comes first.
    EXPECT_EQ(u, 0x04030201u);

    char one[1] = {'z'};
    EXPECT_EQ(QVReadTextField(packed, one, 1), packed + 7);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(QVReadTextField(packed, one, 0), nullptr);
}

} // namespace
