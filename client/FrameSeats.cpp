/*
 * Takes in seat occupancy and hand-result levels, storing the new values and reporting what the
 * caller must react to.
 */
#include "client/FrameSeats.h"

#include <algorithm>

namespace Seats {

bool FrameSeatState::ApplySeated(const TableState& state, std::int32_t playerCount)
{
    seated = state.seated;
    const std::int32_t count = std::min(playerCount, kSeats);
    for (std::int32_t s = 0; s < count; ++s) {
        // With three players an empty seat 3 is not reported, though its flag was copied.
        if (seated[std::size_t(s)] == 0)
            return true;
    }
    return false;
}

void FrameSeatState::ClearSeat(std::int32_t seat)
{
    if (seat >= 0 && seat < kSeats)
        seated[std::size_t(seat)] = 0;
}

std::uint32_t TakeLevels(PlayerRecords& records, const HandEnd::HandResult& result, std::int32_t playerCount)
{
    if (!result.IsValid())
        return 0;
    // The mask must come before SetLevel overwrites the old levels, or no rise would show.
    const std::uint32_t mask = HandEnd::LevelUpMask(result, records.Levels().data(), playerCount);
    const std::int32_t count = std::min(playerCount, kSeats);
    for (std::int32_t s = 0; s < count; ++s)
        records.SetLevel(s, result.Level(s));
    return mask;
}

} // namespace Seats
