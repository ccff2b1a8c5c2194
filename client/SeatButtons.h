// The seat buttons of the table: per view, a group of three for an empty
// seat and a group of three for a taken one. Which group each view shows
// and which of its three buttons are enabled follow from the seats, the
// own role and the own player's record.
#pragma once

#include <array>
#include <cstdint>

namespace Seats {

enum class SeatGroup : std::uint8_t { Hidden, EmptySeat, Player };

struct ViewButtons {
    SeatGroup group = SeatGroup::Hidden;
    std::array<bool, 3> enabled{};  // buttons a, b, c of the shown group
};

struct SeatButtonSeat {
    std::int32_t view = -1;  // where the seat is shown, 0..3
    bool occupied = false;   // its user name is not empty
    bool hasInfo = false;    // its player information has come
};

struct SeatButtonInput {
    bool buttonsShown = false;     // 0 hides every seat button
    bool spectator = false;
    std::int32_t ownValue48 = 0;   // the own player's record value at offset 48
    std::int32_t playerCount = 4;
    std::array<SeatButtonSeat, 4> seats{};
};

// The own player's record value from which a player may use the taken
// seat's first button.
constexpr std::int32_t kFirstButtonValue = 10;
// The view of the own side, below the table.
constexpr std::int32_t kOwnView = 3;

std::array<ViewButtons, 4> LayoutSeatButtons(const SeatButtonInput& in);

} // namespace Seats
