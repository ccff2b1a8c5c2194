// MD5 against the RFC 1321 vectors.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/util/QVMD5.h"
#include "tests/platform/util/TestHex.h"

namespace {

// Hashes known texts in one call and compares the digests as hex, then hashes the longest text
// again in pieces to show that the split makes no difference.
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
    // 63 bytes leave the block one short. The next 17 complete it with their first byte and carry
    // 16 over, 80 in all.
    md5.Update(text, 63);
    md5.Update(text + 63, 17);
    std::uint8_t digest[16];
    md5.Final(digest);
    EXPECT_EQ(ToHex(digest, 16), cases[5].digest);
}

} // namespace
