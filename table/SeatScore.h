// The score bubble over each seat at a hand's end: the hand result (0x35108)
// carries one 20-byte score record per seat from body offset 112, and the
// bubble names the seat's player with the score the hand brought.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/QVBodyReader.h"

namespace kel {

// A seat's score record in the hand result: the score change, the new
// total, then three more per-seat values in the order the player record
// takes them.
struct SeatScoreRecord {
    std::int32_t nChange;
    std::int32_t nTotal;
    std::int32_t nValues[3];
};
static_assert(sizeof(SeatScoreRecord) == 20, "the score record is 20 bytes");

constexpr std::size_t kSeatScoreRecordsOffset = 112;

// False when the seat is outside 0..3 or its record is not wholly in the body.
bool ReadSeatScore(const QVBodyReader& body, std::int32_t seat, SeatScoreRecord& out);

// "name +24", "name -8", "name 0"; a seat without a name shows its score only.
std::string SeatScoreText(const std::string& userName, const SeatScoreRecord& record);

} // namespace kel
