/*
 * Works out, for each side of the table, which button group shows and which of its three buttons
 * are enabled. Results are indexed by view, not by seat, and a skipped view keeps its default
 * value.
 */
#include "client/SeatButtons.h"

namespace Seats {

namespace {

std::array<bool, 3> Enabled(bool spectator, bool hasInfo, std::int32_t ownValue48)
{
    // Until the seat's information has come, only the middle button is enabled, whatever the own
    // value is.
    if (!hasInfo)
        return {false, true, false};
    if (!spectator && ownValue48 >= kFirstButtonValue)
        return {true, false, true};
    return {false, false, true};
}

} // namespace

std::array<ViewButtons, 4> LayoutSeatButtons(const SeatButtonInput& in)
{
    std::array<ViewButtons, 4> views{};
    if (!in.buttonsShown)
        return views;
    // Capped at the four seats held; zero or less leaves all views at their defaults.
    const std::int32_t count = in.playerCount < 4 ? in.playerCount : 4;
    for (std::int32_t s = 0; s < count; ++s) {
        const SeatButtonSeat& seat = in.seats[std::size_t(s)];
        if (seat.view < 0 || seat.view > 3)
            continue;
        // The own side shows no buttons to a player, nor to a spectator
        // over a taken seat.
        if (seat.view == kOwnView && (!in.spectator || seat.occupied))
            continue;
        ViewButtons& v = views[std::size_t(seat.view)];
        v.group = seat.occupied ? SeatGroup::Player : SeatGroup::EmptySeat;
        v.enabled = Enabled(in.spectator, seat.hasInfo, in.ownValue48);
    }
    return views;
}

} // namespace Seats
