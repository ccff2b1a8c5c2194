/*
 * Reads little-endian message bodies into plain records and builds the client's request bodies.
 * The parsers test pointer and length before they read anything, and the list parsers also test
 * the record count before their loop. Seat checks in the single-record parsers come last, so the
 * output is already overwritten when they return false; callers must use it only after true.
 */
#include "client/ItemMessages.h"

#include <cstring>

#include "client/SeatMessages.h"
#include "base/LittleEndian.h"

namespace Items {

namespace {

// Accepts 0 to 3 and 0xFFFFFFFF; a value such as 4 is refused.
bool IsSeatOrAway(std::uint32_t seat)
{
    return seat < kSeats || seat == kNotSeated;
}

// The field is bounded by its 20-byte width, since a name may fill it and leave no terminator.
std::string FieldName(const std::uint8_t* at)
{
    return Seats::BoundedGbk(reinterpret_cast<const char*>(at), kNameBytes, kNameBytes);
}

// Consumes three 4-byte words and 32 extra bytes, 44 in all. It has no length check of its own, so
// the caller must have made sure of those bytes.
SeatGiftRecord ReadSeatGift(const std::uint8_t* at)
{
    SeatGiftRecord r;
    r.seat = kel::ReadU32LE(at);
    r.giftId = kel::ReadU32LE(at + 4);
    r.price = kel::ReadU32LE(at + 8);
    std::memcpy(r.extra.data(), at + 12, r.extra.size());
    return r;
}

} // namespace

bool ParseFaceNotice(const std::uint8_t* body, std::size_t length, FaceNotice& out)
{
    if (body == nullptr || length < 12)
        return false;
    out.emoteId = kel::ReadU32LE(body);
    out.seat = kel::ReadU32LE(body + 4);
    out.kind = kel::ReadU32LE(body + 8);
    return out.seat < kSeats;
}

bool ParseSeatGifts(const std::uint8_t* body, std::size_t length, std::vector<SeatGiftRecord>& out,
                    std::size_t* dropped)
{
    out.clear();
    if (dropped != nullptr)
        *dropped = 0;
    if (body == nullptr || length < 4)
        return false;
    const std::uint32_t count = kel::ReadU32LE(body);
    // Dividing the room keeps a huge count from overflowing the test. With length 92 there is room
    // for 88 / 44 = 2 records, so a count of 3 is refused; spare bytes after the last record are
    // accepted.
    if (count > (length - 4) / kSeatGiftBytes)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const SeatGiftRecord r = ReadSeatGift(body + 4 + i * kSeatGiftBytes);
        if (r.seat < kSeats)
            out.push_back(r);
        else if (dropped != nullptr)
            ++*dropped;
    }
    // Still true when records were dropped; only the dropped counter tells the caller.
    return true;
}

bool ParseFacePackages(const std::uint8_t* body, std::size_t length, std::uint32_t& seat,
                       std::vector<FacePackageRecord>& out)
{
    out.clear();
    if (body == nullptr || length < 8)
        return false;
    seat = kel::ReadU32LE(body);
    const std::uint32_t count = kel::ReadU32LE(body + 4);
    // Must precede reserve, which would otherwise allocate for whatever count the body names. With
    // length 80, 72 / 36 = 2 records fit.
    if (count > (length - 8) / kFacePackageBytes)
        return false;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* at = body + 8 + i * kFacePackageBytes;
        FacePackageRecord r;
        r.packageId = kel::ReadU32LE(at);
        std::memcpy(r.expiry, at + 4, sizeof r.expiry);
        // The 32 bytes can arrive with no terminator, and the expiry is later read as a C string.
        Seats::TerminateGbk(r.expiry, sizeof r.expiry);
        out.push_back(r);
    }
    return true;
}

bool ParseFacePackagesExpire(const std::uint8_t* body, std::size_t length, std::uint32_t& seat, std::string& now)
{
    // The shortest body is the 4-byte seat and one terminator byte.
    if (body == nullptr || length < 5)
        return false;
    seat = kel::ReadU32LE(body);
    const char* text = reinterpret_cast<const char*>(body + 4);
    const std::size_t room = length - 4;
    // strnlen gives back room when it finds no zero byte. The assignment to now reads up to a
    // terminator, so this test has to come first; seat is already written when it fails.
    if (strnlen(text, room) == room)
        return false;  // no terminator inside the body
    now = text;
    return true;
}

bool ParseGiftBroadcast(const std::uint8_t* body, std::size_t length, GiftBroadcast& out)
{
    // The layout fills 84 bytes: two seats, the name at 8, the gift id at 28, the 44-byte record
    // from 32 to 76, then two words.
    if (body == nullptr || length < kGiftBroadcastBody)
        return false;
    out.giver = kel::ReadU32LE(body);
    out.receiver = kel::ReadU32LE(body + 4);
    out.receiverName = FieldName(body + 8);
    out.giftId = kel::ReadU32LE(body + 28);
    out.record = ReadSeatGift(body + 32);
    out.flyOnly = kel::ReadU32LE(body + 76);
    out.count = kel::ReadU32LE(body + 80);
    return out.giver < kSeats && IsSeatOrAway(out.receiver);
}

bool ParsePropBroadcast(const std::uint8_t* body, std::size_t length, PropBroadcast& out)
{
    if (body == nullptr || length < kPropBroadcastBody)
        return false;
    out.user = kel::ReadU32LE(body);
    out.target = kel::ReadU32LE(body + 4);
    out.targetName = FieldName(body + 8);
    out.propId = kel::ReadU32LE(body + 28);
    out.count = kel::ReadU32LE(body + 32);
    return out.user < kSeats && IsSeatOrAway(out.target);
}

bool ParseFacePackageBroadcast(const std::uint8_t* body, std::size_t length, FacePackageBroadcast& out)
{
    if (body == nullptr || length < kFacePackageBroadcastBody)
        return false;
    out.giver = kel::ReadU32LE(body);
    out.receiver = kel::ReadU32LE(body + 4);
    out.receiverName = FieldName(body + 8);
    out.packageId = kel::ReadU32LE(body + 28);
    // The text takes 30 bytes, 32 to 61; bytes 62 and 63 are skipped, and the count starts at 64.
    std::memcpy(out.expiry.data(), body + 32, out.expiry.size());
    out.count = kel::ReadU32LE(body + 64);
    return out.giver < kSeats && IsSeatOrAway(out.receiver);
}

FacePackageRecord PackageRecordOf(const FacePackageBroadcast& b)
{
    FacePackageRecord r;
    r.packageId = b.packageId;
    std::memcpy(r.expiry, b.expiry.data(), b.expiry.size());
    Seats::TerminateGbk(r.expiry, sizeof r.expiry);
    return r;
}

std::vector<std::uint8_t> BuildReqFace(std::uint32_t emoteId, std::uint32_t ownSeat, std::uint32_t kind)
{
    std::vector<std::uint8_t> body;
    kel::AppendU32LE(body, emoteId);
    kel::AppendU32LE(body, ownSeat);
    kel::AppendU32LE(body, kind);
    return body;
}

std::vector<std::uint8_t> BuildSeatWord(std::uint32_t ownSeat)
{
    std::vector<std::uint8_t> body;
    kel::AppendU32LE(body, ownSeat);
    return body;
}

std::vector<std::uint8_t> BuildItemUse(std::uint32_t ownSeat, std::uint32_t targetSeat, const char* targetName,
                                       std::uint32_t itemId, std::uint32_t count)
{
    // Zero-filled first, so the rest of a short name's field goes out as zeros.
    std::vector<std::uint8_t> body(kItemUseBody, 0);
    kel::WriteU32LE(body.data(), ownSeat);
    kel::WriteU32LE(body.data() + 4, targetSeat);
    // A null name counts as length 0. The kNameBytes limit matters to the copy below: a longer
    // name would run past 8 + 20 = 28 into the item id.
    const std::string name =
        Seats::BoundedGbk(targetName, targetName != nullptr ? std::strlen(targetName) : 0, kNameBytes);
    std::memcpy(body.data() + 8, name.data(), name.size());
    kel::WriteU32LE(body.data() + 28, itemId);
    kel::WriteU32LE(body.data() + 32, count);
    return body;
}

} // namespace Items
