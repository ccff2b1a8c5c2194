// What the main frame keeps about the table's seats: the players' records,
// which seats are taken, the seat buttons, the seat under the context menu,
// the own seat's kept value, the seat-change interval and the rising
// notices.
#pragma once

#include <array>
#include <cstdint>

#include "table/HandEnd.h"
#include "client/MovingNotices.h"
#include "client/PlayerRecords.h"
#include "client/SeatButtons.h"
#include "client/SeatCommands.h"
#include "client/SeatMessages.h"

namespace Seats {

struct FrameSeatState {
    PlayerRecords players;
    std::array<std::uint32_t, kSeats> seated{};
    bool buttonsShown = false;
    std::int32_t contextSeat = -1;       // a view, -1 until the seat menu opens
    std::uint32_t ownSeatValue = 0;      // entry offset 148 of the own seat's player entry
    SeatChangeGate gate;
    MovingNotices notices;
    bool noticeTimer = false;            // frame timer 8 runs
    std::array<ViewButtons, 4> buttons{};

    // Takes the table state's seated flags; true when one of the first
    // playerCount seats is empty.
    bool ApplySeated(const TableState& state, std::int32_t playerCount);
    void ClearSeat(std::int32_t seat);
};

// The seats whose level in the hand result rose above their records: bit
// seat + 1 each. The records then hold the result's levels, so a level
// rises only once.
std::uint32_t TakeLevels(PlayerRecords& records, const HandEnd::HandResult& result, std::int32_t playerCount);

} // namespace Seats
