// The table's game messages as the play reads them, each a named layout
// with one checked reader: a reader returns false, and fills nothing the
// caller uses, for a body too short to hold the fields it needs; the play
// then logs the refusal or ignores the message and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/QVBodyReader.h"
#include "platform/net/QVMsgFrame.h"
#include "rules/RuleRecords.h"

namespace kel {

// 0x35111 dice throw: the throwing seat, a flags word (bit 27 the longer
// flight), the dice count in the low four bits of word 2, then the values.
// At most four dice, and only those whose values the body holds.
struct DiceThrow {
    static constexpr std::size_t kMaxDice = 4;
    static constexpr std::uint32_t kLongerFlight = 1u << 27;
    std::uint32_t seat = 0;
    std::uint32_t flags = 0;
    std::vector<std::int32_t> values;
};
// Never refuses: a body without the count, or with a count above four,
// throws no dice.
DiceThrow ReadDiceThrow(const std::uint8_t* body, std::size_t length);

// 0x35101 game object: eight words, the game object's start parameters in
// their order (reserved, player count, rule flags, reserved, deal take,
// deal rounds, jump count, wild mode). Refused when the body is shorter.
struct GameObjectStart {
    static constexpr std::size_t kBodyBytes = 32;
    MahJongInitParam param{};
};
bool ReadGameObjectStart(const QVMsgFrame* msg, GameObjectStart& out);

// 0x35102 seats and table, the table's game information: the table's name
// (at most 64 bytes from offset 64, to its terminator), word 32 the table's
// flags and rules, word 33 the rule word, words 34 and 35 the base score and
// the multiple, word 36 the trustee button (1 usable), word 37 the least
// points of a win, words 41-44 each seat's panel flags, words 45-48 the
// seats' ready marks, word 49 the watch button (0: the table takes no
// watchers; a body too short for it keeps the button). Fields the body does
// not hold read 0; never refused.
struct SeatsAndTable {
    static constexpr std::size_t kTableNameAt = 64;
    static constexpr std::size_t kTableNameBytes = 64;
    // The bits of the table's flags: bit 0 the client word, then the rules.
    static constexpr std::uint32_t kListenAnalysis = 0x02;     // the ready-hand hint runs
    static constexpr std::uint32_t kMinimumEnforced = 0x04;    // no win below the least points
    static constexpr std::uint32_t kSendReady = 0x20;
    static constexpr std::uint32_t kMultipleScore = 0x40;      // each seat plays for a multiple
    static constexpr std::uint32_t kFirstThrowWaits = 0x100;
    static constexpr std::uint32_t kShiftResultLayout = 0x200;
    std::string tableName;
    std::uint32_t flags = 0;
    std::uint32_t ruleWord = 0;
    std::int32_t base = 0;
    std::int32_t multiple = 0;
    std::int32_t minPoints = 0;
    std::uint32_t panelFlags[4] = {};
    bool trusteeButton = false;
    bool ready[4] = {};
    bool watchControl = true;
};
SeatsAndTable ReadSeatsAndTable(const QVMsgFrame* msg);

// 0x35105 seats: each seat's table slot at 0..12, the banker at 16, the
// own seat's claim mask at 20.
struct SeatSlots {
    static constexpr std::size_t kBodyBytes = 24;
    std::int32_t slots[4] = {};
    std::int32_t banker = 0;
    std::uint32_t claimMask = 0;
};
bool ReadSeatSlots(const QVMsgFrame* msg, SeatSlots& out);

// 0x35106 round wind: the wind at 0.
struct RoundWind {
    std::int32_t wind = 0;
};
bool ReadRoundWind(const QVMsgFrame* msg, RoundWind& out);

// 0x3511E player word: the seat at 0, its claim mask at 4 (0 when the body
// ends before it).
struct PlayerWord {
    std::int32_t seat = -1;
    std::uint32_t claimMask = 0;
};
bool ReadPlayerWord(const QVMsgFrame* msg, PlayerWord& out);

// A seat's tiles shown face up: the count the body declares and the codes
// it holds, at most maxCodes of them.
struct ShownCodes {
    std::int32_t declared = 0;
    std::vector<std::uint32_t> codes;
    // Whether the body holds the first n of the declared codes.
    bool Holds(std::int32_t n) const { return n <= static_cast<std::int32_t>(codes.size()); }
};

// 0x80035107 watched hand: the watching seat at 0, the watched seat at 4,
// its open-hand flag at 8, the count at 12 and the codes from 16.
struct WatchedHand {
    static constexpr std::size_t kHeadBytes = 16;
    std::int32_t watcher = -1;
    std::int32_t seat = -1;
    std::int32_t open = 0;
    ShownCodes hand;
};
bool ReadWatchedHand(const QVMsgFrame* msg, std::int32_t maxCodes, WatchedHand& out);

// 0x35110 walls: each table slot's stack count at 8 + 4 x slot (0 when the
// body ends before it); never refused.
struct WallBuild {
    std::int32_t stacks[4] = {};
};
WallBuild ReadWallBuild(const QVMsgFrame* msg);

// 0x35112 deal: the dice seat at 0, the dice total at 4, the own dealt
// count at 8 and the codes from 12 (at most maxCodes, and only those the
// body holds).
struct Deal {
    static constexpr std::size_t kHeadBytes = 12;
    std::int32_t diceSeat = -1;
    std::int32_t diceTotal = 0;
    std::vector<std::uint32_t> codes;
};
bool ReadDeal(const QVMsgFrame* msg, std::int32_t maxCodes, Deal& out);

// 0x35113 wild tile: the draw mode at 0 and skip at 4 of the indicator
// tile, its code at 8, whether an indicator is drawn at 12, the wild value
// at 16 (with no indicator, the value is at 8). Words the body does not
// hold read 0; never refused.
struct WildTile {
    std::int32_t mode = 0;
    std::int32_t skip = 0;
    std::uint32_t code = 0;
    std::uint32_t indicator = 0;
    std::uint32_t value = 0;
};
WildTile ReadWildTile(const QVMsgFrame* msg);

// 0x8003511C win show (the code word is the kind): the winner at 0, the
// source at 4, the winning code at 8, flags at 12, the win kind at 16,
// then for kind 0 the shown count at 20, the show's milliseconds at 24
// and the codes from 28.
struct WinShow {
    static constexpr std::size_t kHeadBytes = 12;
    std::uint32_t kind = 0;
    std::int32_t winner = -1;
    std::int32_t source = -1;
    std::uint32_t code = 0;
    std::uint32_t flags = 0;
    std::int32_t winKind = 0;
    std::uint32_t duration = 0;
    bool handShown = false;    // the body holds the count and duration
    ShownCodes hand;
};
bool ReadWinShow(const QVMsgFrame* msg, std::int32_t maxCodes, WinShow& out);

// 0x3511D table snapshot: 561 words, read through named places once its
// length is checked. Seat tables hold four entries, one per seat. The
// snapshot reads the message in place: it lives no longer than the message.
class TableSnapshot {
public:
    static constexpr std::size_t kBodyBytes = 561 * 4;
    static constexpr std::size_t kOwnHandAt = 164;       // the own hand's codes
    static constexpr std::size_t kMeldsAt = 260;         // 4 x 4 meld records of 52 bytes
    static constexpr std::size_t kMeldBytes = 52;
    static constexpr std::size_t kDiscardsAt = 1108;     // 4 x 48 codes
    static constexpr std::size_t kFlowersAt = 1892;      // 4 x 8 codes
    static constexpr std::size_t kMeldClaimsAt = 2100;   // 4 x 4 {claimed code, source seat}

    std::int32_t Phase() const { return I32(0); }
    std::uint32_t RoundWord(std::size_t i) const { return U32(1 + i); }
    std::uint32_t RuleWord(std::size_t i) const { return U32(5 + i); }
    std::int32_t LastDiscardSeat() const { return I32(7, -1); }
    std::uint32_t LastDiscardCode() const { return U32(8); }
    std::int32_t LastKongSeat() const { return I32(9, -1); }
    std::uint32_t LastKongCode() const { return U32(10); }
    std::int32_t DiceSeat() const { return I32(13, -1); }
    std::int32_t DiceTotal() const { return I32(14); }
    std::int32_t WallStacks(std::size_t slot) const { return I32(15 + slot); }
    std::uint32_t IndicatorCode() const { return U32(19); }
    std::uint32_t WildValue() const { return U32(20); }
    std::uint32_t SeatState(std::size_t s) const { return U32(21 + s); }
    std::int32_t ListenState(std::size_t s) const { return I32(25 + s); }
    std::uint32_t ClaimMask(std::size_t s) const { return U32(29 + s); }
    std::int32_t OpenHand() const { return I32(33); }
    std::int32_t OwnSelfDrawOnly() const { return I32(35); }
    std::int32_t OwnKongAllowed() const { return I32(36); }
    std::int32_t HandCount(std::size_t s) const { return I32(37 + s); }
    std::int32_t MeldCount(std::size_t s) const { return I32(61 + s); }
    std::int32_t DiscardCount(std::size_t s) const { return I32(273 + s); }
    std::int32_t FlowerCount(std::size_t s) const { return I32(469 + s); }
    // The four score words of a seat (505, 509, 513, 517 + seat).
    std::int32_t ScoreWord(std::size_t k, std::size_t s) const { return I32(505 + 4 * k + s); }
    std::int32_t ShadedUpTo(std::size_t s) const { return I32(521 + s); }
    std::int32_t PendingScore() const { return I32(557); }
    std::int32_t DrawSeat() const { return I32(558, -1); }
    std::uint32_t DrawnCode() const { return U32(560); }

    std::uint32_t OwnHandCode(std::size_t i) const { return m_Body.U32(kOwnHandAt + 4 * i); }
    std::int32_t MeldType(std::size_t s, std::size_t m) const { return m_Body.I32(MeldAt(s, m) + 48); }
    std::uint32_t MeldCode(std::size_t s, std::size_t m, std::size_t j) const
    {
        return m_Body.U32(MeldAt(s, m) + 12 * j);
    }
    std::uint32_t DiscardCode(std::size_t s, std::size_t k) const { return m_Body.U32(kDiscardsAt + 192 * s + 4 * k); }
    std::uint32_t FlowerCode(std::size_t s, std::size_t k) const { return m_Body.U32(kFlowersAt + 32 * s + 4 * k); }
    std::uint32_t MeldClaimCode(std::size_t s, std::size_t m) const
    {
        return m_Body.U32(kMeldClaimsAt + 32 * s + 8 * m);
    }
    std::int32_t MeldClaimSource(std::size_t s, std::size_t m) const
    {
        return m_Body.I32(kMeldClaimsAt + 32 * s + 8 * m + 4, -1);
    }

    friend bool ReadTableSnapshot(const QVMsgFrame* msg, TableSnapshot& out);

private:
    static std::size_t MeldAt(std::size_t s, std::size_t m) { return kMeldsAt + 208 * s + kMeldBytes * m; }
    std::int32_t I32(std::size_t word, std::int32_t fallback = 0) const { return m_Body.I32(4 * word, fallback); }
    std::uint32_t U32(std::size_t word) const { return m_Body.U32(4 * word); }
    // Mutable: a read past the end marks the reader short, which the
    // checked length rules out.
    mutable QVBodyReader m_Body;
};
// Refused when the body is shorter than the snapshot.
bool ReadTableSnapshot(const QVMsgFrame* msg, TableSnapshot& out);

// 0x35114 hand update, as the play reads its head: the seat at 0, the
// state word at 4, the option flags at 8, the turn's seconds at 12 (0 when
// the body ends before them).
struct HandUpdateHead {
    std::int32_t seat = 0;
    std::uint32_t state = 0;
    std::uint32_t flags = 0;
    std::int32_t seconds = 0;
};
bool ReadHandUpdateHead(const QVMsgFrame* msg, HandUpdateHead& out);

// 0x35118 listen declaration: the seat at 0, the discard that goes with
// it at 8 (0 none), the seat's listen choices (self-drawn only at 12, kong
// allowed at 16, the listen state at 20) and the discard's flag at 24.
struct ListenDeclaration {
    static constexpr std::size_t kBodyBytes = 28;
    std::int32_t seat = 0;
    std::uint32_t discardCode = 0;
    std::int32_t selfDrawOnly = 0;
    std::int32_t kongAllowed = 0;
    std::int32_t state = 0;
    std::uint32_t discardFlag = 0;
};
bool ReadListenDeclaration(const QVMsgFrame* msg, ListenDeclaration& out);

// 0x35120 seat effect: the seat at 0, its sound variant at 24 and sound
// pack at 28, the effect id at 32.
struct SeatEffect {
    static constexpr std::size_t kBodyBytes = 36;
    std::int32_t seat = 0;
    std::int32_t variant = 0;
    std::int32_t pack = 0;
    std::uint32_t effectId = 0;
};
bool ReadSeatEffect(const QVMsgFrame* msg, SeatEffect& out);

// 0x35123 seat tip: the seat at 0, the tip's kind at 4.
struct SeatTip {
    std::int32_t seat = 0;
    std::int32_t kind = 0;
};
bool ReadSeatTip(const QVMsgFrame* msg, SeatTip& out);

// 0x35160 re-coded tiles of the own hand: a count n at 0, then n old codes
// and n new ones. Refused for no codes, more than maxCodes, or codes the
// body does not hold.
struct RecodedTiles {
    std::uint32_t count = 0;    // as the body declares it, refused or not
    std::vector<std::uint32_t> oldCodes;
    std::vector<std::uint32_t> newCodes;
};
bool ReadRecodedTiles(const QVMsgFrame* msg, std::uint32_t maxCodes, RecodedTiles& out);

// 0x35162 a seat's view refresh: the seat at 0, a word at 4 (0 to check
// the listen state) and the won mark at 8. Only the seat is required; the
// words the body does not hold read 0.
struct ListenCheck {
    std::int32_t seat = 0;
    std::uint32_t mode = 0;
    std::uint32_t won = 0;
};
bool ReadListenCheck(const QVMsgFrame* msg, ListenCheck& out);

// 0x80035114 claim buttons: the state word at 4, the mask of the options
// the server allows at 8 (1 chi, 2 peng, 4 kong, 16 pass). The state word
// is required; a mask the body does not hold reads 0.
struct ClaimButtons {
    std::uint32_t state = 0;
    std::uint32_t allowed = 0;
};
bool ReadClaimButtons(const QVMsgFrame* msg, ClaimButtons& out);

} // namespace kel
