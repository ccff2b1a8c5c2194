// The kept hand result as the result window reads it: the 2820 bytes of
// the hand-result message, head included, of which only what the server
// actually sent is trusted. Every seat, index, count and record is checked
// against what was received; anything out of range reads as absent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/RuleRecords.h"

namespace ResultView {

constexpr std::uint32_t kNoSeat = 0xFFFFFFFFu;
constexpr std::int32_t kSeats = 4;
constexpr std::size_t kRecordBytes = 2820;
constexpr std::size_t kFanRecordBytes = 1124;
// The longest countdown or start delay taken from the server, in seconds.
constexpr std::int32_t kMaxSeconds = 3600;

struct ResultRecord {
    bool drawn = false;                          // nobody won
    std::uint32_t winner[2] = {kNoSeat, kNoSeat};
    std::uint32_t supplier[2] = {kNoSeat, kNoSeat};
    std::uint32_t winTile[2] = {};
    std::int32_t shown = 0;                      // the winner shown first
    std::int32_t scores[kSeats] = {};
    std::int32_t countdown = 0;                  // seconds, 0..kMaxSeconds
    std::int32_t startDelay = 0;                 // seconds, 0..kMaxSeconds
    bool hasFan[2] = {};
    FanResult fan[2] = {};
    std::uint32_t roundEnd[2] = {};

    bool HasWinner(std::int32_t k) const { return k >= 0 && k < 2 && winner[k] != kNoSeat; }
    bool SelfDrawn(std::int32_t k) const { return HasWinner(k) && supplier[k] == winner[k]; }
};

// Reads `size` kept bytes of which the first `header` are the message head
// (id, then the body length the server sent). False when the head or the
// fixed fields up to the score changes were not received.
bool ReadResultRecord(const std::uint8_t* data, std::size_t size, std::size_t header, ResultRecord& out);

// Clamps every count of a fan result from the wire to what its arrays hold
// and clears tile codes that name no tile, so that drawing and the fan
// list never index past the record.
void SanitizeFanResult(FanResult& fan);

// The line that names the shown winner k and the seat whose tile won: its
// resource text (the winner's name first, then the other seat's) and the
// two seats; a self-drawn win names the winner only, a drawn hand nobody.
constexpr std::uint32_t kWinnerSelfDrawnText = 13276;
constexpr std::uint32_t kWinnerOnDiscardText = 13277;
constexpr std::uint32_t kWinnerRobbedKongText = 13278;
struct WinnerLine {
    std::uint32_t textId = 0;    // 0: no line
    std::int32_t winner = -1;
    std::int32_t supplier = -1;  // -1 for a self-drawn win
};
WinnerLine WinnerLineOf(const ResultRecord& r, std::int32_t k);

// The end-of-hand sound of the own seat for the shown winner k.
std::int32_t ResultSoundId(const ResultRecord& r, std::int32_t k, std::int32_t ownSeat);

// Whether the start button starts disabled for `delay` seconds (a
// spectator's button stays disabled and is handled by the caller).
bool StartButtonWaits(const ResultRecord& r, std::int32_t ownSeat);

} // namespace ResultView
