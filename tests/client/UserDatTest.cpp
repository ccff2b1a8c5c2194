/*
 * Checks that a user's data survives being enciphered to bytes and read back, and that damaged
 * bytes are refused without touching the caller's object. Most tests start from one sample record
 * set and a cipher keyed by a small helper, then pass the same cipher to the encoder and the
 * decoder. A separate check decides whether decoded data belongs to a given day and user. The last
 * test pins the key itself, which a round trip cannot do because both directions would change
 * together.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "client/UserDat.h"
#include "platform/util/RC6Cipher.h"

namespace {

Items::FacePackageRecord Package(std::uint32_t id, const char* expiry)
{
    Items::FacePackageRecord r;
    r.packageId = id;
    // strncpy stops one byte short of the field, so a text that fills it relies on the record's
    // last byte already being zero.
    std::strncpy(r.expiry, expiry, sizeof r.expiry - 1);
    return r;
}

kel::UserDat Sample()
{
    kel::UserDat data;
    // Dates are plain decimal numbers in year, month, day order, so a day is compared as one
    // integer.
    data.date = 20261214;
    data.userName = "PlayerOne";
    data.packages = {Package(7, "2026-12-31 23:59:59"), Package(12, "2027-01-05 08:00:00")};
    return data;
}

CRC6Cipher Keyed(const char* key)
{
    CRC6Cipher cipher;
    // The length is fixed at 40 whatever the text, so a caller must pass at least 40 readable
    // bytes.
    cipher.SetKey(key, 40);
    return cipher;
}

}  // namespace

// Written and read back with the same key, every field comes back; the
// bytes on disk do not show the user's name or a package's date.
TEST(UserDat, ReadsBackWhatItWrote)
{
    CRC6Cipher cipher = Keyed("Kelmora user data key 0123456789abcdefgh");
    const std::vector<std::uint8_t> bytes = kel::EncodeUserDat(cipher, Sample());
    // The size is exact: a fixed head plus one fixed-size record for each of the two packages.
    ASSERT_EQ(kel::kUserDatHeadBytes + 2 * Items::kFacePackageBytes, bytes.size());
    const std::string raw(bytes.begin(), bytes.end());
    EXPECT_EQ(std::string::npos, raw.find("PlayerOne"));
    EXPECT_EQ(std::string::npos, raw.find("2026-12-31"));

    kel::UserDat back;
    std::string why;
    ASSERT_TRUE(kel::DecodeUserDat(cipher, bytes, back, why)) << why;
    EXPECT_EQ(20261214u, back.date);
    EXPECT_EQ("PlayerOne", back.userName);
    ASSERT_EQ(2u, back.packages.size());
    EXPECT_EQ(12u, back.packages[1].packageId);
    EXPECT_STREQ("2027-01-05 08:00:00", back.packages[1].expiry);

    // Another key reads something else, never this user's file.
    CRC6Cipher other = Keyed("another key entirely, forty characters..");
    kel::UserDat wrong;
    // Decoding under the wrong key may fail or happen to succeed, and both are accepted. If it
    // succeeds, the result must not pass as current for this user and day.
    if (kel::DecodeUserDat(other, bytes, wrong, why)) {
        EXPECT_FALSE(kel::UserDatIsCurrent(wrong, 20261214, "PlayerOne"));
    }
}

// Damaged files are refused with a reason and leave the caller's data as
// it was.
TEST(UserDat, RefusesDamagedFiles)
{
    CRC6Cipher cipher = Keyed("Kelmora user data key 0123456789abcdefgh");
    const std::vector<std::uint8_t> whole = kel::EncodeUserDat(cipher, Sample());
    kel::UserDat huge = Sample();
    huge.packages.clear();
    // Without packages the encoded file is just its head, so a large count promises records that
    // are not there.
    std::vector<std::uint8_t> lying = kel::EncodeUserDat(cipher, huge);
    // The count field says 5000 records.
    std::uint8_t count[4] = {0x88, 0x13, 0, 0};
    // 0x88, 0x13 is 0x1388, or 5000, low byte first. It is enciphered before being put in place,
    // since a plain count would decode to some other number.
    cipher.Encrypt(count, 4);
    // The count follows the four date bytes and the fixed-size name field.
    std::memcpy(lying.data() + 4 + kel::kUserDatNameBytes, count, 4);

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in its head", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 10)},
        {"cut in a record", std::vector<std::uint8_t>(whole.begin(), whole.end() - 5)},
        {"one byte too many", [&] { auto b = whole; b.push_back(0); return b; }()},
        {"a count beyond any user's", lying},
    };
    for (const auto& c : cases) {
        // The name differs from the one in the encoded bytes, so a decoder that filled the object
        // before finding the damage would be noticed.
        kel::UserDat kept = Sample();
        kept.userName = "untouched";
        std::string why;
        EXPECT_FALSE(kel::DecodeUserDat(cipher, c.bytes, kept, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ("untouched", kept.userName) << c.what;
        EXPECT_EQ(2u, kept.packages.size()) << c.what;
    }
}

// The day must be equal and the name must match in full, though not in letter case: "playerone"
// passes, while the shorter "PlayerOn" does not.
TEST(UserDat, IsCurrentOnlyForTodayAndTheSameUser)
{
    const kel::UserDat data = Sample();
    const struct {
        std::uint32_t today;
        const char* user;
        bool current;
    } cases[] = {
        {20261214, "PlayerOne", true},
        {20261214, "playerone", true},
        {20261215, "PlayerOne", false},
        {20261214, "PlayerOn", false},
        {20261214, "PlayerTwo", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.current, kel::UserDatIsCurrent(data, c.today, c.user)) << c.today << " " << c.user;
}

// The file is keyed with the frame's own key text, not the cipher's
// built-in one: the platform's files read back only under that key.
TEST(UserDat, KeyedWithTheFramesKeyText)
{
    CRC6Cipher cipher;
    kel::KeyUserDatCipher(cipher);
    std::uint8_t block[16] = {};
    cipher.Encrypt(block, 16);
    static const std::uint8_t kFrameKeyZeros[16] = {0xd1, 0x46, 0xda, 0xb6, 0x81, 0xb1, 0xf7, 0x02,
                                                     0xa9, 0xe0, 0x7b, 0x35, 0x6c, 0x4f, 0xa0, 0x9e};
    // A known ciphertext ties the cipher to one key. If the key text changed, the round-trip tests
    // would still pass but files already written could no longer be read.
    EXPECT_EQ(0, std::memcmp(block, kFrameKeyZeros, 16));

    const std::vector<std::uint8_t> bytes = kel::EncodeUserDat(cipher, Sample());
    // The name field, deciphered by itself under each key.
    auto nameUnder = [&](CRC6Cipher& key) {
        std::uint8_t name[kel::kUserDatNameBytes];
        // Decrypt works in place, so each key gets its own copy and the encoded bytes stay intact
        // for the next one.
        std::memcpy(name, bytes.data() + 4, sizeof name);
        key.Decrypt(name, sizeof name);
        // The length is bounded because a name deciphered under the wrong key may contain no zero
        // byte.
        return std::string(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), sizeof name));
    };
    CRC6Cipher frame = Keyed(kel::kUserDatKeyText);
    EXPECT_EQ("PlayerOne", nameUnder(frame));
    CRC6Cipher builtIn = Keyed(CQVRc6::DefaultKeyText());
    EXPECT_NE("PlayerOne", nameUnder(builtIn));
}
