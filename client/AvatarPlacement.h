// Where the seats' avatar windows show: each seat whose player information
// has come shows its avatar in the view it is drawn at; the others hide
// theirs.
#pragma once

#include <array>
#include <cstdint>

#include "client/SeatButtons.h"

namespace Seats {

// Per seat the view its avatar shows at, -1 for hidden: seats past the
// table's player count, without their information or without a view stay
// hidden, and a view already given to an earlier seat is not given twice.
std::array<std::int32_t, 4> PlaceAvatarHosts(const SeatButtonInput& in);

} // namespace Seats
