/*
 * Reads the messages around a hand's end and decides what follows from them: sounds, delays, masks
 * and acknowledgements. HandResult keeps its own copy of the result block, so its getters work
 * after the message is gone; Assign has to succeed before they return anything but zeros or a
 * refusal. The Read functions check the body's length first and leave their output untouched when
 * it is too short. SeatReadyMarks is the other state kept here, while the choosing functions
 * depend on their arguments alone.
 */
#include "table/HandEnd.h"
#include "table/GameSounds.h"

#include <algorithm>
#include <cstring>

#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"
#include "rules/RecordReaders.h"

namespace HandEnd {

bool HandResult::Assign(const std::uint8_t* block, std::size_t blockLength, std::size_t headerSize)
{
    // The length is compared with the header before the subtraction, which is unsigned and would
    // wrap to a huge body size. A refused block leaves the earlier result in place.
    if (block == nullptr || headerSize >= kResultBytes || blockLength < headerSize ||
        blockLength - headerSize < kResultMinBody)
        return false;
    // Zeroed before the copy, so a shorter block does not show the tail of the previous result.
    m_Bytes.fill(0);
    const std::size_t n = std::min(blockLength, kResultBytes);
    std::memcpy(m_Bytes.data(), block, n);
    m_nHeader = headerSize;
    m_nSent = n - headerSize;
    m_bValid = true;
    return true;
}

void HandResult::Clear()
{
    m_Bytes.fill(0);
    m_nHeader = 0;
    m_nSent = 0;
    m_bValid = false;
}

std::uint32_t HandResult::U32(std::size_t bodyOffset) const
{
    // The reader spans the whole buffer after the header, not just the bytes sent, so a field the
    // server left off reads as zero.
    return kel::QVBodyReader(m_Bytes.data() + m_nHeader, m_Bytes.size() - m_nHeader).U32(bodyOffset);
}

std::int32_t HandResult::Score(std::int32_t seat) const
{
    if (seat < 0 || seat >= kSeats)
        return 0;
    return std::int32_t(U32(kOffScores + 4 * std::size_t(seat)));
}

std::uint32_t HandResult::Level(std::int32_t seat) const
{
    if (seat < 0 || seat >= kSeats)
        return 0;
    return U32(kOffLevels + 4 * std::size_t(seat));
}

bool HandResult::GetFanResult(std::uint32_t index, FanResult& out) const
{
    // The index comes from the server: only records wholly inside what was
    // sent and kept are read.
    const std::size_t kept = std::min(m_nSent, kResultBytes - m_nHeader);
    // The division counts whole records: room for two and a half admits indexes 0 and 1. Testing
    // the offset first keeps the subtraction from wrapping.
    if (!m_bValid || kept < kOffFanResults || index >= (kept - kOffFanResults) / kFanResultBytes)
        return false;
    const kel::QVBodyReader body(m_Bytes.data() + m_nHeader, kept);
    return kel::ReadFanResult(body, kOffFanResults + kFanResultBytes * index, out);
}

std::uint32_t LevelUpMask(const HandResult& result, const std::uint32_t* recordedLevels, std::int32_t count)
{
    std::uint32_t mask = 0;
    if (!result.IsValid() || recordedLevels == nullptr)
        return 0;
    for (std::int32_t s = 0; s < std::min(count, kSeats); ++s) {
        // Seat s sets bit s + 1 and bit 0 stays clear: rises at seats 0 and 2 give 0x0A. An equal
        // level is no rise.
        if (result.Level(s) > recordedLevels[s])
            mask |= 1u << (s + 1);
    }
    return mask;
}

bool DelayResult(const HandResult& result, std::int32_t ownSeat)
{
    // A score of 0 counts as not losing, and Score also gives 0 for a seat out of range.
    return result.ResultWord() == 0 && result.Score(ownSeat) >= 0;
}

std::uint32_t RoundAckDelay(std::int32_t pairingNote, std::uint32_t animationMs)
{
    return (pairingNote == 0 || pairingNote == 1) ? animationMs : 10;
}

std::vector<std::uint8_t> BuildResultAck(std::uint32_t ownSeat, std::uint32_t shownValue)
{
    std::vector<std::uint8_t> body;
    body.reserve(8);
    kel::AppendU32LE(body, ownSeat);
    kel::AppendU32LE(body, shownValue);
    return body;
}

bool SeatReadyMarks::Mark(std::int32_t seat, std::int32_t count)
{
    count = std::min(count, kSeats);
    if (seat < 0 || seat >= count)
        return false;
    m_Marks[std::size_t(seat)] = 1;
    // True comes only from the mark that completes the set. With a count of 2, marking seats 0, 0,
    // 1 returns false, false, true.
    if (!AllMarked(count))
        return false;
    // Emptied at once so the next round starts afresh; after a true return IsMarked is false for
    // every seat.
    Clear();
    return true;
}

bool SeatReadyMarks::IsMarked(std::int32_t seat) const
{
    return seat >= 0 && seat < kSeats && m_Marks[std::size_t(seat)] != 0;
}

bool SeatReadyMarks::AllMarked(std::int32_t count) const
{
    count = std::min(count, kSeats);
    // Without this the loop would not run and no seats at all would count as all marked.
    if (count <= 0)
        return false;
    for (std::int32_t s = 0; s < count; ++s) {
        if (m_Marks[std::size_t(s)] == 0)
            return false;
    }
    return true;
}

std::uint32_t MultipleValue(std::uint32_t base, std::uint32_t shift)
{
    // Shifting a 32-bit value by 32 or more is undefined, so the shift wraps: 3 multiplies by 8,
    // and 33 acts as 1.
    return base << (shift % 32);
}

AwardChoice ChooseAward(std::int32_t seat, std::uint32_t flag, std::uint32_t mode)
{
    AwardChoice c;
    // Seat -1 is decided before the flag is looked at. For another seat a zero flag leaves the
    // choice at its defaults.
    if (seat == -1) {
        c.action = AwardAction::ShowAll;
    } else if (flag != 0) {
        c.action = AwardAction::TipAndTimer;
        c.pauseReading = mode == 0 || mode == 1;
    }
    return c;
}

WinShowChoice ChooseWinShow(const WinShowInput& in)
{
    WinShowChoice c;
    // Winner and source packed in one word: seat 2 winning from seat 1 gives 2 * 256 + 1 = 513.
    c.target = std::uint32_t(in.seat) * 256 + std::uint32_t(in.source);
    if (in.longerShow) {
        c.mode = 2;
        c.value = 40;
    }
    // A source equal to the winner means self-drawn, and only then do the flags matter. Bit 0x20
    // is tested first and wins when 0x01 is set as well.
    if (in.source == in.seat) {
        if (in.flags & 0x20) {
            c.soundId = kel::GameSound::kWinSelfDrawnMarked;
            c.variant = 0x90000;
        } else if (in.flags & 0x01) {
            c.soundId = kel::GameSound::kWinOnDiscard;
            c.variant = 0x40000;
        } else {
            c.soundId = kel::GameSound::kWinSelfDrawn;
            c.variant = 0x50000;
        }
    } else {
        // A spectator hears the plain discard sound even when the source is ownSeat.
        c.soundId = (in.source == in.ownSeat && !in.spectator) ? kel::GameSound::kWinOnOwnDiscard : kel::GameSound::kWinOnDiscard;
        c.variant = in.robbedKong ? 0x60000 : 0x40000;
    }
    return c;
}

bool ParseGameUiCommand(const std::uint8_t* body, std::size_t length, GameUiCommand& out)
{
    out = GameUiCommand{};
    if (body == nullptr || length < 4)
        return false;
    out.subCode = kel::ReadU32LE(body);
    if (length > 4) {
        out.hasArgument = true;
        // The bytes after the sub-code are read both as a number and as text: 41 42 00 00 gives
        // 0x4241 and "AB". With 5 to 7 bytes in all there is text but the value keeps its default.
        if (length >= 8)
            out.value = kel::ReadU32LE(body + 4);
        const char* text = reinterpret_cast<const char*>(body + 4);
        const std::size_t max = length - 4;
        // The body need not hold a terminator, so the search stops at its end and the text then
        // takes all that is left.
        const void* zero = std::memchr(text, 0, max);
        out.text.assign(text, zero ? static_cast<const char*>(zero) - text : max);
    }
    return true;
}

void CopyBounded(const std::string& text, char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    // One byte is held back for the terminator: "abcdef" in a buffer of 4 becomes "abc".
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool ReadSeatReady(const QVMsgFrame* msg, SeatReady& out)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, SeatReady::kBodyBytes))
        return false;
    out.seat = body.I32(0);
    out.state = body.U32(4);
    out.openHand = body.I32(8);
    // The word at 12 is skipped. The round words start at 20 and have to end by 36, where the
    // pending score sits.
    out.banker = body.I32(16);
    for (std::size_t i = 0; i < out.roundWords.size(); ++i)
        out.roundWords[i] = body.U32(20 + 4 * i);
    out.pendingScore = body.I32(36);
    for (std::size_t i = 0; i < out.nextHandValues.size(); ++i)
        out.nextHandValues[i] = body.U32(40 + 4 * i);
    return true;
}

bool ReadMultipleScoreOffer(const QVMsgFrame* msg, MultipleScoreOffer& out)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, MultipleScoreOffer::kBodyBytes))
        return false;
    // The word at 0 is not read.
    out.offer = body.U32(4);
    out.seconds = body.U32(8);
    return true;
}

bool ReadMultipleScoreOutcome(const QVMsgFrame* msg, MultipleScoreOutcome& out)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, MultipleScoreOutcome::kBodyBytes))
        return false;
    for (std::size_t i = 0; i < out.shifts.size(); ++i)
        out.shifts[i] = body.U32(4 * i);
    // The base follows the shifts, which leaves room for four of them in bytes 0 to 15.
    out.base = body.U32(16);
    return true;
}

bool ReadAwardMessage(const QVMsgFrame* msg, AwardMessage& out)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, AwardMessage::kBodyBytes))
        return false;
    out.seat = body.I32(0);
    // The word at 4 is passed over.
    out.flag = body.U32(8);
    out.mode = body.U32(12);
    return true;
}

bool ReadWinOrFail(const QVMsgFrame* msg, WinOrFail& out)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, WinOrFail::kBodyBytes))
        return false;
    out.seat = body.I32(0);
    out.source = body.I32(4);
    out.tile = body.U32(8);
    out.flags = body.U32(12);
    out.kind = body.U32(16);
    return true;
}

} // namespace HandEnd
