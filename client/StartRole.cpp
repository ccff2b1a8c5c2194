/*
 * Splits a start seat into role flags and a table seat: 6 gives a watcher at seat 2.
 */
#include "client/StartRole.h"

StartRole DecideStartRole(std::uint32_t seat, std::uint32_t lastField)
{
    StartRole role;
    if (seat > 7)
        return role;
    role.ok = true;
    role.bWatcher = seat > 3 ? 1 : 0;
    role.bNoPlayRole = lastField != 0 ? 1 : 0;
    role.bPlayer = (!role.bWatcher && !role.bNoPlayRole) ? 1 : 0;
    role.ownSeat = seat & 3u;
    return role;
}
