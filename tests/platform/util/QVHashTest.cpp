// Seeded hashes, CRC-32, MD5 and the byte buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/util/QVByteBuffer.h"
#include "platform/util/QVMD5.h"
#include "platform/util/QVHash.h"
#include "tests/platform/util/TestHex.h"

namespace {

TEST(Hash, SeededGroupVectors)
{
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::uint8_t a = 0x41;
    EXPECT_EQ(QVHash32(bytes, 0), 0u);
    EXPECT_EQ(QVHash32(&a, 1), 0x41u);
    EXPECT_EQ(QVHash32(bytes, 4), 0x1336597Cu);
    EXPECT_EQ(QVHash32(bytes, 5), 0x13365981u);
    EXPECT_EQ(QVHash32(bytes, 8), 0x8FB5C7EDu);
    EXPECT_EQ(QVHash16(bytes, 4), 0x8DABu);
    EXPECT_EQ(QVHash32Str(""), 0u);
}

TEST(Hash, CaseFoldingOnlyForAsciiLetters)
{
    EXPECT_EQ(QVHash32StrI("abc"), QVHash32Str("ABC"));
    EXPECT_EQ(QVHash16StrI("abc"), QVHash16Str("ABC"));
    EXPECT_EQ(QVHash32StrI("\xe0\xe1"), QVHash32Str("\xe0\xe1"));
    EXPECT_EQ(QVSum32StrI("ab"), QVSum32Str("AB"));
    EXPECT_EQ(QVSum32Str("\x01\x02\x03\x04\x05"), 0x01020304u + 5u);
}

TEST(Crc32, CheckValueAndShortLengths)
{
    const char* digits = "123456789";
    EXPECT_EQ(~QVCrc32(digits, 9, 0xFFFFFFFFu), 0xCBF43926u);
    EXPECT_EQ(QVCrc32(digits, 0, 0x1234u), 0x1234u);
    EXPECT_EQ(QVCrc32(digits, -1, 0x1234u), 0x1234u);
}

TEST(Md5, Rfc1321Vectors)
{
    struct { const char* text; const char* digest; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        std::uint8_t digest[16];
        QVMd5(digest, c.text, std::strlen(c.text));
        EXPECT_EQ(ToHex(digest, 16), c.digest) << c.text;
    }
    // Fed in pieces that straddle the 64-byte block.
    CQVMD5 md5;
    const char* text = cases[5].text;
    md5.Update(text, 63);
    md5.Update(text + 63, 17);
    std::uint8_t digest[16];
    md5.Final(digest);
    EXPECT_EQ(ToHex(digest, 16), cases[5].digest);
}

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

} // namespace
