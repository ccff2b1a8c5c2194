/*
 * Turns the kept bytes of a hand-result message into a ResultRecord and answers the result
 * window's questions about it. ReadResultRecord fills the record, replacing out-of-range seats and
 * tile codes with the "none" values and passing each fan result it reads through
 * SanitizeFanResult. WinnerLineOf, ResultSoundId and StartButtonWaits then work from that record
 * alone and keep no state. The first two test `drawn` before looking at a winner, so a drawn hand
 * gives no line and the drawn sound whatever the seats hold.
 */
#include "windows/ResultRecord.h"
#include "table/GameSounds.h"

#include <algorithm>

#include "rules/TileCode.h"
#include "base/QVBodyReader.h"
#include "rules/RecordReaders.h"
#include "platform/net/QVMsgFrame.h"

namespace ResultView {

namespace {

// Offsets from the first body byte.
constexpr std::size_t kOffDrawn = 0;
constexpr std::size_t kOffWinner = 4;
constexpr std::size_t kOffSupplier = 12;
constexpr std::size_t kOffWinTile = 20;
constexpr std::size_t kOffShown = 28;
constexpr std::size_t kOffScores = 32;
constexpr std::size_t kOffCountdown = 528;
constexpr std::size_t kOffDelay = 532;
constexpr std::size_t kOffFans = 536;
constexpr std::size_t kOffRoundEnd = 2804;
// The scores are four words from 32, so 48 body bytes are the least a result needs; the countdown,
// the fan results and the round-end words lie past that.
constexpr std::size_t kFixedBody = kOffScores + 16;

// The compare is unsigned, so a negative seat on the wire, like a 4, becomes kNoSeat.
std::uint32_t Seat(std::uint32_t v)
{
    return v < std::uint32_t(kSeats) ? v : kNoSeat;
}

std::int32_t Seconds(std::uint32_t v)
{
    // A word with the top bit set turns negative here and ends as 0; 7200 ends as 3600.
    const std::int32_t s = std::int32_t(v);
    return std::clamp(s, 0, kMaxSeconds);
}

bool IsTileCode(std::int32_t code)
{
    const std::uint32_t c = std::uint32_t(code);
    return (c & ~TileCode::kCodeMask) == 0 && TileCode::CopyOf(c) != 0 && KindIndex(c) != TileCode::kInvalidKind;
}

void SanitizeTile(TileRecord& t)
{
    // 0 means no tile and stays as it is; any other code that fails the check joins it.
    if (t.code != 0 && !IsTileCode(t.code))
        t.code = 0;
    t.suit = std::clamp(t.suit, 0, 6);
    t.rank = std::clamp(t.rank, 0, 8);
}

} // namespace

void SanitizeFanResult(FanResult& fan)
{
    fan.groupCount = std::clamp(fan.groupCount, 0, kHandTiles);
    fan.exposedMeldCount = std::clamp(fan.exposedMeldCount, 0, kHandMelds);
    fan.flowerCount = std::clamp(fan.flowerCount, 0, kHandFlowers);
    // These have only a lower bound: negative values become 0, large ones stay.
    for (auto& c : fan.counts)
        c = std::max(c, 0);
    for (auto& m : fan.melds)
        for (auto& t : m.tiles)
            SanitizeTile(t);
    for (auto& t : fan.tiles)
        SanitizeTile(t);
    for (auto& t : fan.flowers)
        SanitizeTile(t);
    if (fan.winCode != 0 && !IsTileCode(fan.winCode))
        fan.winCode = 0;
}

bool ReadResultRecord(const std::uint8_t* data, std::size_t size, std::size_t header, ResultRecord& out)
{
    // Reset first, so a caller that gets false holds an empty record and not the previous hand.
    out = ResultRecord{};
    // The head must hold at least 8 bytes and lie within the data before ReadQVFrameLead looks at
    // it.
    if (data == nullptr || header < 8 || header > size || size > kRecordBytes + header)
        return false;
    // What the server sent, as far as it was kept.
    const std::size_t sent = std::min<std::size_t>(ReadQVFrameLead(data).bodyLength, size - header);
    // Bounded by both the announced and the kept length: 2820 kept bytes with a head of 8 and an
    // announced body of 48 give a 48-byte reader, enough for the fixed fields.
    kel::QVBodyReader body(data + header, sent);
    if (!body.Has(0, kFixedBody))
        return false;

    out.drawn = body.U32(kOffDrawn) != 0;
    for (std::size_t k = 0; k < 2; ++k) {
        out.winner[k] = Seat(body.U32(kOffWinner + 4 * k));
        out.supplier[k] = Seat(body.U32(kOffSupplier + 4 * k));
        out.winTile[k] = body.U32(kOffWinTile + 4 * k);
        if (!IsTileCode(std::int32_t(out.winTile[k])))
            out.winTile[k] = 0;
    }
    for (std::size_t s = 0; s < std::size_t(kSeats); ++s)
        out.scores[s] = std::int32_t(body.U32(kOffScores + 4 * s));
    out.countdown = Seconds(body.U32(kOffCountdown));
    out.startDelay = Seconds(body.U32(kOffDelay));
    for (std::size_t k = 0; k < 2; ++k) {
        // The two fan records start at 536 and 1660. A record that can't be read leaves hasFan[k]
        // false, which WinnerLineOf checks before it uses the flags.
        const std::size_t at = kOffFans + kFanRecordBytes * k;
        if (kel::ReadFanResult(body, at, out.fan[k])) {
            SanitizeFanResult(out.fan[k]);
            out.hasFan[k] = true;
        }
        out.roundEnd[k] = body.U32(kOffRoundEnd + 4 * k);
    }

    // The winner shown first: the one named, unless only the other exists.
    const std::uint32_t shown = body.U32(kOffShown);
    // Any value but 1 selects winner 0. If only winner 1 exists, the next test switches to 1.
    out.shown = shown == 1 ? 1 : 0;
    if (!out.HasWinner(out.shown) && out.HasWinner(1 - out.shown))
        out.shown = 1 - out.shown;
    if (!out.drawn && !out.HasWinner(0) && !out.HasWinner(1))
        out.drawn = true;  // a won hand without a winner shows as drawn
    return true;
}

WinnerLine WinnerLineOf(const ResultRecord& r, std::int32_t k)
{
    // The robbed kong's flag of the winner's fan result.
    constexpr std::int32_t kRobbedKong = 0x02;
    WinnerLine line;
    if (r.drawn || !r.HasWinner(k))
        return line;
    line.winner = std::int32_t(r.winner[k]);
    // An unknown supplier is worded like a self-drawn win, as there is no second seat to name.
    // Winner 2 with supplier 0 goes on to the discard or robbed-kong text.
    if (r.SelfDrawn(k) || r.supplier[k] == kNoSeat) {
        line.textId = kWinnerSelfDrawnText;
        return line;
    }
    line.supplier = std::int32_t(r.supplier[k]);
    const bool robbed = r.hasFan[k] && (r.fan[k].winFlags & kRobbedKong) != 0;
    line.textId = robbed ? kWinnerRobbedKongText : kWinnerOnDiscardText;
    return line;
}

std::int32_t ResultSoundId(const ResultRecord& r, std::int32_t k, std::int32_t ownSeat)
{
    if (r.drawn || !r.HasWinner(k))
        return kel::GameSound::kResultDrawn;
    const std::uint32_t own = std::uint32_t(ownSeat);
    // The own win is tested first, so a self-drawn own win, where supplier and winner are the same
    // seat, is not taken for a lost discard below.
    if (r.winner[k] == own)
        return r.SelfDrawn(k) ? kel::GameSound::kResultOwnSelfDrawn : kel::GameSound::kResultOwnWinOnDiscard;
    if (r.supplier[k] == own)
        return kel::GameSound::kResultOwnDiscardWon;
    return r.SelfDrawn(k) ? kel::GameSound::kResultOtherSelfDrawn : kel::GameSound::kResultOtherOnDiscard;
}

bool StartButtonWaits(const ResultRecord& r, std::int32_t ownSeat)
{
    // A seat outside 0..3 counts as a change of 0. With that change a delay of 5 does not hold the
    // button, while a delay of 8 does.
    const std::int32_t own = ownSeat >= 0 && ownSeat < kSeats ? r.scores[ownSeat] : 0;
    return r.startDelay != 0 && (own != 0 || r.startDelay != 5);
}

} // namespace ResultView
