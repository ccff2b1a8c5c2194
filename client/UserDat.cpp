/*
 * Writes and reads an enciphered block holding a date, a user name and face package records.
 * EncodeUserDat and DecodeUserDat walk the same layout: date, fixed-size name, record count, then
 * the records. Each field is enciphered by itself, so both sides must cut the bytes at the same
 * places. KeyUserDatCipher has to key the cipher before either runs, and UserDatIsCurrent then
 * tells whether decoded data belongs to the given day and user.
 */
#include "client/UserDat.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/util/RC6Cipher.h"

namespace kel {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Shifting puts the lowest byte first whatever the machine's own order: 0x01020304 goes out as
    // 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Appends one field and enciphers it by itself.
void PutField(CQVRc6& cipher, std::vector<std::uint8_t>& out, const std::uint8_t* field, std::size_t size)
{
    const std::size_t at = out.size();
    out.insert(out.end(), field, field + size);
    cipher.Encrypt(out.data() + at, static_cast<std::int32_t>(size));
}

void PutU32Field(CQVRc6& cipher, std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::vector<std::uint8_t> word;
    PutU32(word, value);
    PutField(cipher, out, word.data(), word.size());
}

}  // namespace

void KeyUserDatCipher(CQVRc6& cipher)
{
    cipher.SetKey(kUserDatKeyText, CRC6Cipher::kDefaultBits);
}

std::vector<std::uint8_t> EncodeUserDat(CQVRc6& cipher, const UserDat& data)
{
    std::vector<std::uint8_t> out;
    out.reserve(kUserDatHeadBytes + data.packages.size() * Items::kFacePackageBytes);
    PutU32Field(cipher, out, data.date);
    std::uint8_t name[kUserDatNameBytes] = {};
    // The copy stops one byte short of the zeroed field, so a longer name is cut and a terminator
    // always remains.
    std::memcpy(name, data.userName.data(), std::min(data.userName.size(), kUserDatNameBytes - 1));
    PutField(cipher, out, name, sizeof name);
    PutU32Field(cipher, out, static_cast<std::uint32_t>(data.packages.size()));
    for (const Items::FacePackageRecord& r : data.packages) {
        std::uint8_t record[Items::kFacePackageBytes] = {};
        std::vector<std::uint8_t> id;
        PutU32(id, r.packageId);
        std::memcpy(record, id.data(), 4);
        std::memcpy(record + 4, r.expiry, sizeof r.expiry);
        record[sizeof record - 1] = 0;
        PutField(cipher, out, record, sizeof record);
    }
    return out;
}

bool DecodeUserDat(CQVRc6& cipher, const std::vector<std::uint8_t>& bytes, UserDat& out, std::string& why)
{
    if (bytes.size() < kUserDatHeadBytes) {
        why = "shorter than its head (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // Decryption works in place, so it runs on a copy and the caller's bytes stay as they were.
    std::vector<std::uint8_t> plain(bytes);
    std::uint8_t* p = plain.data();
    cipher.Decrypt(p, 4);
    cipher.Decrypt(p + 4, static_cast<std::int32_t>(kUserDatNameBytes));
    cipher.Decrypt(p + 4 + kUserDatNameBytes, 4);
    const std::uint32_t count = GetU32(p + 4 + kUserDatNameBytes);
    const std::size_t room = (plain.size() - kUserDatHeadBytes) / Items::kFacePackageBytes;
    // The count comes from the data itself, so it is held to the fixed maximum and to the room
    // present before it sizes or indexes anything.
    if (count > kUserDatMaxRecords || count > room) {
        why = "names " + std::to_string(count) + " records and holds " + std::to_string(room);
        return false;
    }
    if (plain.size() != kUserDatHeadBytes + count * Items::kFacePackageBytes) {
        why = "has " + std::to_string(plain.size() - kUserDatHeadBytes - count * Items::kFacePackageBytes) +
              " bytes after its records";
        return false;
    }
    UserDat data;
    data.date = GetU32(p);
    const char* name = reinterpret_cast<const char*>(p + 4);
    data.userName.assign(name, ::strnlen(name, kUserDatNameBytes - 1));
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t* record = p + kUserDatHeadBytes + i * Items::kFacePackageBytes;
        cipher.Decrypt(record, static_cast<std::int32_t>(Items::kFacePackageBytes));
        Items::FacePackageRecord r;
        r.packageId = GetU32(record);
        std::memcpy(r.expiry, record + 4, sizeof r.expiry);
        r.expiry[sizeof r.expiry - 1] = 0;
        data.packages.push_back(r);
    }
    // Assigned only after every check has passed, so a failed decode leaves out as it was.
    out = std::move(data);
    return true;
}

bool UserDatIsCurrent(const UserDat& data, std::uint32_t today, const std::string& userName)
{
    if (data.date != today || data.userName.size() != userName.size())
        return false;
    for (std::size_t i = 0; i < userName.size(); ++i) {
        // The casts matter for name bytes above 127: tolower is undefined for the negative values
        // a signed char would give.
        if (std::tolower(static_cast<unsigned char>(data.userName[i])) !=
            std::tolower(static_cast<unsigned char>(userName[i])))
            return false;
    }
    return true;
}

}  // namespace kel
