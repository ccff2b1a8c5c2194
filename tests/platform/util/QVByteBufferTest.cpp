// The byte buffer: growth, detach, prepend and consume.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/util/QVByteBuffer.h"

namespace {

TEST(ByteBuffer, GrowthDetachAndReset)
{
    CQVByteBuffer b;
    const char ten[] = "0123456789";
    ASSERT_TRUE(b.Append(ten, 10));
    EXPECT_EQ(b.Capacity(), 266);
    EXPECT_EQ(b.Length(), 10);
    std::uint8_t* block = b.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(0, std::memcmp(block, ten, 10));
    std::free(block);
    EXPECT_EQ(b.Data(), nullptr);
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 0);

    b.Append(ten, 10);
    b.Reset(false); // keep limit 0: the block is kept
    EXPECT_NE(b.Data(), nullptr);
    EXPECT_EQ(b.Length(), 0);
    b.SetGrowth(256, 100);
    b.Append(ten, 10);
    b.Reset(false); // capacity reached the keep limit: freed
    EXPECT_EQ(b.Data(), nullptr);
}

TEST(ByteBuffer, PrependConsumeAndRead)
{
    CQVByteBuffer b;
    b.Append("world", 5);
    b.Prepend("hello ", 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.Data()), std::size_t(b.Length())), "hello world");
    char out[16] = {};
    EXPECT_FALSE(b.Read(out, 12));
    ASSERT_TRUE(b.Read(out, 6));
    EXPECT_STREQ(out, "hello ");
    b.Consume(2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.Data()), std::size_t(b.Length())), "rld");
    b.AppendData(nullptr, 8);
    EXPECT_EQ(b.Length(), 4);
    EXPECT_EQ(b.Data()[3], 0);
    b.Consume(10);
    EXPECT_EQ(b.Length(), 0);
}

// Taking nothing from an empty buffer is "nothing left" too: with the keep
// limit reached the block is freed, as after any other emptying.
TEST(ByteBuffer, TakingNothingFromAnEmptyBufferResetsIt)
{
    const char ten[] = "0123456789";
    for (const bool viaRead : {false, true}) {
        CQVByteBuffer b;
        b.Append(ten, 10);
        b.Consume(10);
        EXPECT_NE(b.Data(), nullptr) << viaRead; // keep limit 0: kept
        b.SetGrowth(256, 100);
        char none[1];
        if (viaRead)
            EXPECT_TRUE(b.Read(none, 0));
        else
            b.Consume(0);
        EXPECT_EQ(b.Data(), nullptr) << viaRead;
    }
    CQVByteBuffer held;
    held.Append(ten, 10);
    held.SetGrowth(256, 100);
    held.Consume(0);
    EXPECT_EQ(held.Length(), 10);
    EXPECT_EQ(0, std::memcmp(held.Data(), ten, 10));
}

} // namespace
