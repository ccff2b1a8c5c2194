/*
 * Converts between raw little-endian message bodies and the seat structures. The parsers test for
 * null and length before their first read and report a short body with false; the builders start
 * from zero-filled bodies. Text fields share one GBK-aware cut, so a name shortened to fit does
 * not end in half a character.
 */
#include "client/SeatMessages.h"

#include <cstring>

#include "base/GbkText.h"
#include "base/LittleEndian.h"
#include "rules/RecordReaders.h"

namespace Seats {

namespace {

// Bytes of text that fit in limit bytes as whole characters, stopping at a
// terminator.
std::size_t GbkSpan(const char* text, std::size_t length, std::size_t limit)
{
    return kel::GbkWholePrefix(text, strnlen(text, length), limit);
}

} // namespace

void TerminateGbk(char* text, std::size_t size)
{
    if (text == nullptr || size == 0)
        return;
    // The limit leaves a byte for the terminator. The memset clears the rest of the field too, so
    // no old bytes remain behind the text.
    const std::size_t n = GbkSpan(text, size, size - 1);
    std::memset(text + n, 0, size - n);
}

std::string BoundedGbk(const char* text, std::size_t length, std::size_t size)
{
    if (text == nullptr || size == 0)
        return std::string();
    return std::string(text, GbkSpan(text, length, size - 1));
}

bool ParsePlayerList(const std::uint8_t* body, std::size_t length, std::vector<PlayerEntry>& out)
{
    out.clear();
    if (body == nullptr || length < 4)
        return false;
    const std::uint32_t count = kel::ReadU32LE(body);
    // Only whole entries count: a 400-byte body has room for (400 - 4) / 152 = 2. A count of 5
    // would then yield two entries and a false result, and reserve never sees the sent count
    // unchecked.
    const std::size_t sent = (length - 4) / kPlayerEntryBytes;
    const std::size_t take = count < sent ? count : sent;
    out.reserve(take);
    for (std::size_t i = 0; i < take; ++i) {
        const std::uint8_t* p = body + 4 + i * kPlayerEntryBytes;
        PlayerEntry e;
        static_assert(sizeof e.info == kPlayerEntryBytes, "the entry is the record's size");
        kel::ReadPlayerInfoRecord(kel::QVBodyReader(p, kPlayerEntryBytes), 0, e.info);
        TerminateGbk(e.info.userName, sizeof e.info.userName);
        TerminateGbk(e.info.nickName, sizeof e.info.nickName);
        TerminateGbk(e.info.moodText, sizeof e.info.moodText);
        e.seat = kel::ReadU32LE(p + 144);
        e.value = kel::ReadU32LE(p + 148);
        out.push_back(e);
    }
    return count <= sent;
}

bool ParseSeatWord(const std::uint8_t* body, std::size_t length, std::uint32_t& seat)
{
    if (body == nullptr || length < 4)
        return false;
    seat = kel::ReadU32LE(body);
    return true;
}

bool IsSeatOfTable(std::uint32_t seat, std::int32_t playerCount)
{
    const std::int32_t count = playerCount < kSeats ? playerCount : kSeats;
    // A count of 0 or less is ruled out before the cast, which would turn -1 into a huge bound.
    return count > 0 && seat < std::uint32_t(count);
}

bool ParseTableState(const std::uint8_t* body, std::size_t length, TableState& out)
{
    if (body == nullptr || length < kTableStateBody)
        return false;
    out.spectator = kel::ReadU32LE(body);
    for (std::size_t s = 0; s < std::size_t(kSeats); ++s) {
        out.ready[s] = kel::ReadU32LE(body + 4 + 4 * s);
        out.seated[s] = kel::ReadU32LE(body + 20 + 4 * s);
    }
    return true;
}

bool ParseSeatChangeReply(std::uint32_t code, const std::uint8_t* body, std::size_t length, SeatChangeReply& out)
{
    out = SeatChangeReply{};
    // A refusal is a well-formed reply, so true does not mean accepted; callers must read
    // out.accepted, which the reset above left false.
    if (code == 0)
        return true;
    if (body == nullptr || length < kSeatChangedMinBody)
        return false;
    out.accepted = true;
    out.newSeat = body[0];
    out.spectator = kel::ReadU32LE(body + 4);
    out.text = BoundedGbk(reinterpret_cast<const char*>(body + 8), length - 8, kStartTextBytes);
    return true;
}

std::vector<std::uint8_t> BuildSeatChange(std::uint32_t seat, std::uint32_t mode)
{
    std::vector<std::uint8_t> body(kSeatChangeBody, 0);
    body[4] = std::uint8_t(seat);
    kel::WriteU32LE(body.data() + 8, mode);
    return body;
}

std::vector<std::uint8_t> BuildKick(const char* userName)
{
    std::vector<std::uint8_t> body(kNameBytes, 0);
    // A null name skips strlen and gives an all-zero field. At most 19 bytes are copied, so byte
    // 19 stays zero.
    const std::string name = BoundedGbk(userName, userName ? std::strlen(userName) : 0, kNameBytes);
    std::memcpy(body.data(), name.data(), name.size());
    kel::AppendU32LE(body, 8);
    return body;
}

} // namespace Seats
