// RC6 block core against the published vectors, and the program's own key
// length, default key and tail rules.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/util/QVCrypt.h"
#include "platform/util/RC6Cipher.h"
#include "tests/platform/util/TestHex.h"

namespace {

// Checks the RC6 classes at two levels: single blocks against published vectors, and whole buffers
// under the program's own rules for default keys, key lengths and tails. Keys and blocks are
// written as hex and compared as hex. Where just the key matters, a block of zeros is enciphered,
// so two objects with equal results are taken to hold the same key.
struct Rc6Vector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

// RC6-32/20/b vectors published with the cipher.
const Rc6Vector kPublished[] = {
    {"00000000000000000000000000000000", "00000000000000000000000000000000", "8fc3a53656b1f778c129df4e9848a41e"},
    {"0123456789abcdef0112233445566778", "02132435465768798a9bacbdcedfe0f1", "524e192f4715c6231f51f6367ea43f18"},
    {"000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "6cd61bcb190b30384e8a3f168690ae82"},
    {"0123456789abcdef0112233445566778899aabbccddeeff0", "02132435465768798a9bacbdcedfe0f1",
     "688329d019e505041e52e92af95291d4"},
    {"0000000000000000000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "8f5fbd0510d15fa893fa3fda6e857ec2"},
    {"0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe", "02132435465768798a9bacbdcedfe0f1",
     "c8241816f0d7e48920ad16a1674e5d48"},
};

TEST(Rc6, PublishedVectorsBothWays)
{
    for (const Rc6Vector& v : kPublished) {
        SCOPED_TRACE(v.key);
        const auto key = FromHex(v.key);
        auto block = FromHex(v.plain);
        CRC6Cipher rc6;
        // The length is in bits: 32 hex digits are 16 bytes, so 128. The table also covers 192 and
        // 256.
        rc6.SetKey(key.data(), std::uint32_t(key.size() * 8));
        std::uint8_t out[16];
        rc6.EncryptBlock(block.data(), out);
        EXPECT_EQ(ToHex(out, 16), v.cipher);
        // Input and output are the same buffer, so the block core must read its input before it
        // overwrites it.
        rc6.DecryptBlock(out, out);
        EXPECT_EQ(ToHex(out, 16), v.plain);
    }
}

// Takes the base class, so one helper serves both ciphers. It may key an object that has no key
// yet, as the default key test shows.
std::string EncryptZeros(CQVRc6& c)
{
    std::uint8_t block[16] = {};
    c.Encrypt(block, 16);
    return ToHex(block, 16);
}

TEST(Rc6, DefaultKeysOfTheTwoClasses)
{
    CRC6Cipher unkeyed;
    // Nothing set a key here: the object takes its default on first use. Setting the default text
    // with length 40 or 32 gives the same cipher.
    EXPECT_EQ(EncryptZeros(unkeyed), "950efa1880b216c1eed1c3c7fc08a619");
    CRC6Cipher explicit40, explicit32;
    explicit40.SetKey(CQVRc6::DefaultKeyText(), 40);
    explicit32.SetKey(CQVRc6::DefaultKeyText(), 32);
    EXPECT_EQ(EncryptZeros(explicit40), "950efa1880b216c1eed1c3c7fc08a619");
    EXPECT_EQ(EncryptZeros(explicit32), "950efa1880b216c1eed1c3c7fc08a619");

    CQVCrypt crypt;
    // CQVCrypt has a default of its own, so an unkeyed object of one class cannot read what the
    // other wrote.
    EXPECT_EQ(EncryptZeros(crypt), "f2cddbb03b4aa3708cdf4af07c3bc096");
    // Once self-keyed, the object keeps that key.
    EXPECT_TRUE(crypt.IsKeyed());
    EXPECT_EQ(EncryptZeros(crypt), "f2cddbb03b4aa3708cdf4af07c3bc096");
}

TEST(Rc6, ProgramKeys)
{
    CRC6Cipher frame;
    frame.SetKey("ghwtkqnM#PLRD&K97531864*ZXCVbnm!qwer27.5", 40);
    EXPECT_EQ(EncryptZeros(frame), "d146dab681b1f702a9e07b356c4fa09e");
    CQVCrypt ini;
    // The same key and length as the default in the ini tests, 8 characters of 8 bits. A different
    // result here would make ini files already stored unreadable.
    ini.SetKey("TWKRPEMA", 64);
    EXPECT_EQ(EncryptZeros(ini), "6228867b80940b106ba2a03d9f2bbc7d");
}

TEST(Rc6, BlocksStandAloneAndTailIsXored)
{
    // 35 bytes are two whole blocks of 16 and a tail of 3, so one buffer covers both rules.
    std::uint8_t plain[35];
    for (int i = 0; i < 35; ++i)
        plain[i] = std::uint8_t(i * 7 + 1);
    std::uint8_t data[35];
    std::memcpy(data, plain, 35);
    CRC6Cipher c;
    EXPECT_EQ(c.Encrypt(data, 35), 35);
    // The tail is XORed with a fixed byte and does not depend on the key. The length stays 35, as
    // nothing is padded.
    for (int i = 32; i < 35; ++i)
        EXPECT_EQ(data[i], plain[i] ^ 0xEB);

    // Swapping the plaintext blocks swaps the ciphertext blocks.
    std::uint8_t swapped[35];
    std::memcpy(swapped, plain + 16, 16);
    std::memcpy(swapped + 16, plain, 16);
    std::memcpy(swapped + 32, plain + 32, 3);
    // Equal results in swapped places show that no block depends on its neighbour or its position.
    c.Encrypt(swapped, 35);
    EXPECT_EQ(0, std::memcmp(swapped, data + 16, 16));
    EXPECT_EQ(0, std::memcmp(swapped + 16, data, 16));

    EXPECT_EQ(c.Decrypt(data, 35), 35);
    EXPECT_EQ(0, std::memcmp(data, plain, 35));
}

TEST(Rc6, LengthsBelowOneLeaveTheBufferAlone)
{
    std::uint8_t data[4] = {1, 2, 3, 4};
    CQVCrypt c;
    EXPECT_EQ(c.Encrypt(data, 0), 0);
    // The length comes back as given, even a negative one, so the result does not tell whether
    // anything was enciphered.
    EXPECT_EQ(c.Encrypt(data, -5), -5);
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(c.Encrypt(data, 4), 4); // below a block: XOR only
    EXPECT_EQ(data[0], 1 ^ 0xEB);
}

TEST(Rc6, ShortAndOverlongKeysAreSafe)
{
    // Keys of 1-3 characters and keys longer than 32 characters round-trip
    // without touching memory outside the key text.
    const char* keys[] = {"a", "ab", "abc", "0123456789012345678901234567890123456789extra"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        CQVCrypt c;
        // The lengths run from 8 bits for one character to 360 for the 45-character key, which is
        // more than the 256 bits of the longest published vector.
        c.SetKey(key, std::uint32_t(std::strlen(key) * 8));
        std::uint8_t data[32], copy[32];
        for (int i = 0; i < 32; ++i)
            data[i] = copy[i] = std::uint8_t(i);
        c.Encrypt(data, 32);
        // Without this check a cipher that did nothing would pass the round trip.
        EXPECT_NE(0, std::memcmp(data, copy, 32));
        c.Decrypt(data, 32);
        EXPECT_EQ(0, std::memcmp(data, copy, 32));
    }
    // Different short keys give different ciphers.
    CQVCrypt a, b;
    a.SetKey("a", 8);
    b.SetKey("b", 8);
    // Guards against short keys being dropped for a common default, which the round trips above
    // would not notice.
    EXPECT_NE(EncryptZeros(a), EncryptZeros(b));
}

} // namespace
