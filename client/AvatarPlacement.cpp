/*
 * Gives out the views in seat order through one taken flag each: with seats 0 and 2 both at view
 * 1, seat 2 stays at -1.
 */
#include "client/AvatarPlacement.h"

namespace Seats {

std::array<std::int32_t, 4> PlaceAvatarHosts(const SeatButtonInput& in)
{
    std::array<std::int32_t, 4> views{-1, -1, -1, -1};
    std::array<bool, 4> taken{};
    for (std::size_t s = 0; s < in.seats.size(); ++s) {
        const SeatButtonSeat& seat = in.seats[s];
        // The range test also keeps seat.view a valid index into taken.
        if (std::int32_t(s) >= in.playerCount || !seat.hasInfo || seat.view < 0 || seat.view > 3)
            continue;
        if (taken[std::size_t(seat.view)])
            continue;
        taken[std::size_t(seat.view)] = true;
        views[s] = seat.view;
    }
    return views;
}

} // namespace Seats
