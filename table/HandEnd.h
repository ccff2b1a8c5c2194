// The end of a hand as the frame keeps it: the stored hand result with its
// fan results, the seats' ready marks for the next hand, and the choices
// the end-of-hand messages make (sounds, animation modes, delays, the
// acknowledgement). Plain data and decisions; the frame does the showing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/QVMsgFrame.h"
#include "rules/RuleRecords.h"
#include "table/GameMessageList.h"

namespace HandEnd {

constexpr std::size_t kResultBytes = 2820;       // block bytes the frame keeps, header included
constexpr std::size_t kFanResultBytes = 1124;
constexpr std::size_t kResultMinBody = 112;      // result word .. the seats' levels
constexpr std::size_t kOffScores = 32;
constexpr std::size_t kOffLevels = 80;
constexpr std::size_t kOffFanIndex = 28;
constexpr std::size_t kOffFanResults = 536;
constexpr std::size_t kSeatReadyBody = 56;       // seat .. the four next-hand values
constexpr std::size_t kWinOrFailBody = 20;       // seat, source, tile, flags, kind
constexpr std::int32_t kSeats = 4;

static_assert(sizeof(FanResult) == kFanResultBytes, "fan result size");

// The hand result (0x35108) as the frame keeps it: the first 2820 bytes of
// the message, header included, zero beyond what the server sent.
class HandResult {
public:
    // False (and nothing kept) when the body cannot hold the fixed fields.
    bool Assign(const std::uint8_t* block, std::size_t blockLength, std::size_t headerSize);
    void Clear();
    bool IsValid() const { return m_bValid; }

    std::uint32_t ResultWord() const { return U32(0); }
    std::uint32_t FanIndex() const { return U32(kOffFanIndex); }
    std::int32_t Score(std::int32_t seat) const;
    std::uint32_t Level(std::int32_t seat) const;
    // The fan result at 536 + 1124 x index; false when that record was not
    // wholly sent within the kept bytes.
    bool GetFanResult(std::uint32_t index, FanResult& out) const;

    const std::uint8_t* Data() const { return m_Bytes.data(); }
    std::size_t Size() const { return m_Bytes.size(); }
    std::size_t HeaderSize() const { return m_nHeader; }

private:
    std::uint32_t U32(std::size_t bodyOffset) const;

    std::array<std::uint8_t, kResultBytes> m_Bytes{};
    std::size_t m_nHeader = 0;
    std::size_t m_nSent = 0;  // body bytes actually received and kept
    bool m_bValid = false;
};

// Bit seat + 1 for each seat whose new level is above its recorded one.
std::uint32_t LevelUpMask(const HandResult& result, const std::uint32_t* recordedLevels, std::int32_t count);

// After the result is applied: a won hand whose own score is not negative
// is shown later, after the result animation; anything else at once.
bool DelayResult(const HandResult& result, std::int32_t ownSeat);
// Timer 6's delay: the result animation's length when the pairing note is
// 0 or 1, else 10 ms.
std::uint32_t RoundAckDelay(std::int32_t pairingNote, std::uint32_t animationMs);

// The acknowledgement's 8-byte body: own seat, the result window's answer.
std::vector<std::uint8_t> BuildResultAck(std::uint32_t ownSeat, std::uint32_t shownValue);

// The end-of-hand messages the frame reads, each with one checked reader:
// false, with nothing the frame uses filled, for a body too short for it.

// 0x80035103 seat ready: the seat at 0, its state bits at 4, its open-hand
// flag at 8, the banker at 16, the four round words at 20, the banker's
// pending score at 36, the four next-hand values at 40.
struct SeatReady {
    static constexpr std::size_t kBodyBytes = kSeatReadyBody;
    std::int32_t seat = 0;
    std::uint32_t state = 0;
    std::int32_t openHand = 0;
    std::int32_t banker = 0;
    std::array<std::uint32_t, 4> roundWords{};
    std::int32_t pendingScore = 0;
    std::array<std::uint32_t, kSeats> nextHandValues{};
};
bool ReadSeatReady(const QVMsgFrame* msg, SeatReady& out);

// 0x3510A multiple-score offer: the offer at 4, its seconds at 8.
struct MultipleScoreOffer {
    static constexpr std::size_t kBodyBytes = 12;
    std::uint32_t offer = 0;
    std::uint32_t seconds = 0;
};
bool ReadMultipleScoreOffer(const QVMsgFrame* msg, MultipleScoreOffer& out);

// 0x8003510A multiple-score outcome: each seat's shift at 0..12, the base
// at 16.
struct MultipleScoreOutcome {
    static constexpr std::size_t kBodyBytes = 20;
    std::array<std::uint32_t, kSeats> shifts{};
    std::uint32_t base = 0;
};
bool ReadMultipleScoreOutcome(const QVMsgFrame* msg, MultipleScoreOutcome& out);

// 0x3510B award: the seat (or -1) at 0, the flag at 8, the mode at 12.
struct AwardMessage {
    static constexpr std::size_t kBodyBytes = 16;
    std::int32_t seat = 0;
    std::uint32_t flag = 0;
    std::uint32_t mode = 0;
};
bool ReadAwardMessage(const QVMsgFrame* msg, AwardMessage& out);

// 0x8003511C win or fail (the code word tells which): the seat at 0, the
// seat whose tile won at 4, the tile at 8, the flags at 12, the kind at 16.
struct WinOrFail {
    static constexpr std::size_t kBodyBytes = kWinOrFailBody;
    std::int32_t seat = 0;
    std::int32_t source = 0;
    std::uint32_t tile = 0;
    std::uint32_t flags = 0;
    std::uint32_t kind = 0;
};
bool ReadWinOrFail(const QVMsgFrame* msg, WinOrFail& out);

// The frame's ready marks for the next hand.
class SeatReadyMarks {
public:
    // Marks the seat; true when every seat of the count is now marked, and
    // then the marks are cleared. A seat outside the count marks nothing.
    bool Mark(std::int32_t seat, std::int32_t count);
    bool IsMarked(std::int32_t seat) const;
    bool AllMarked(std::int32_t count) const;
    // The marks as the seats and table data report them.
    void Set(std::int32_t seat, bool marked)
    {
        if (seat >= 0 && seat < kSeats)
            m_Marks[std::size_t(seat)] = marked ? 1 : 0;
    }
    void Clear() { m_Marks.fill(0); }

private:
    std::array<std::int32_t, kSeats> m_Marks{};
};

// The multiple-score outcome: base shifted left by the seat's shift.
std::uint32_t MultipleValue(std::uint32_t base, std::uint32_t shift);

// The award message (0x3510B).
enum class AwardAction { ShowAll, TipAndTimer, PlayerState };
struct AwardChoice {
    AwardAction action = AwardAction::PlayerState;
    bool pauseReading = false;
};
AwardChoice ChooseAward(std::int32_t seat, std::uint32_t flag, std::uint32_t mode);

// The win animation (0x8003511C with a non-zero code) and its sound.
struct WinShowInput {
    std::int32_t seat = 0;
    std::int32_t source = 0;
    std::uint32_t flags = 0;        // offset 12: 0x20, 0x01
    std::int32_t ownSeat = 0;
    bool spectator = false;
    bool robbedKong = false;        // the winning tile is the last kong's
    bool longerShow = false;        // the game object's option bit 0x200
};
struct WinShowChoice {
    std::int32_t soundId = 0;
    std::int32_t variant = 0;
    std::uint32_t mode = 1;
    std::uint32_t value = 32;
    std::uint32_t target = 0;       // seat x 256 + source
};
WinShowChoice ChooseWinShow(const WinShowInput& in);

// The game-UI command (0x35121).
struct GameUiCommand {
    std::uint32_t subCode = 0;
    bool hasArgument = false;       // the body is longer than 4 bytes
    std::uint32_t value = 0;        // offset 4 as a number
    std::string text;               // offset 4 as text, up to its zero or the body's end
};
bool ParseGameUiCommand(const std::uint8_t* body, std::size_t length, GameUiCommand& out);
// Copies text into a fixed buffer of `size` bytes (at most size - 1 kept).
void CopyBounded(const std::string& text, char* buffer, std::size_t size);

// What the frame keeps between the end of one hand and the start of the next.
struct FrameHandEndState {
    HandResult result;
    std::vector<FanHit> fanHits;        // of the result's fan record
    SeatReadyMarks readyMarks;
    std::array<std::uint32_t, kSeats> nextHandValues{};
    std::int32_t pairingNote = -1;
    std::uint32_t winEntry = 0;         // the win animation on the table's timeline
    std::uint32_t levelUpEntry = 0;     // the level-up animation
    bool waitingForPlayers = false;
    std::uint32_t uiSubCode = 0;
    std::array<std::string, 3> webAddress;
    char notice[260] = {};
    char noviceTip[260] = {};
    bool noviceTips = true;
    std::uint32_t watchWord = 0;
    bool watchWordSet = false;
    std::uint32_t currentHandValue = 0;         // the hands of this table played so far
    bool watchScore = false;
};

} // namespace HandEnd
