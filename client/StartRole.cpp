#include "client/StartRole.h"

#include <cstdlib>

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

std::uint32_t ParseDottedVersion(const char* text)
{
    if (text == nullptr)
        return 0;
    std::uint32_t value = 0;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        char* end = nullptr;
        const unsigned long n = std::strtoul(p, &end, 10);
        value |= std::uint32_t(n & 0xFF) << (24 - 8 * part);
        if (end == p || *end != '.')
            break;
        p = end + 1;
    }
    return value;
}
