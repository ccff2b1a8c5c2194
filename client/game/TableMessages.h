// The table's game messages as the play reads them, each a named layout
// with one checked reader: a reader returns false, and fills nothing the
// caller uses, for a body too short to hold the fields it needs; the play
// then logs the refusal or ignores the message and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/net/QVMsgFrame.h"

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
// Never refuses: a body without the count throws no dice.
DiceThrow ReadDiceThrow(const std::uint8_t* body, std::size_t length);

// 0x35102 seats and table, as the play reads it: the table flags at 128
// (0x20 send the ready, 0x100 the first hand's dice wait for the walls);
// 0 when the body ends before them.
struct SeatsAndTable {
    static constexpr std::uint32_t kSendReady = 0x20;
    static constexpr std::uint32_t kFirstThrowWaits = 0x100;
    std::uint32_t flags = 0;
};
SeatsAndTable ReadSeatsAndTable(const QVMsgFrame* msg);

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
