// The start seat's meaning, and the platform version the sound object needs.
#pragma once

#include <cstdint>

struct StartRole
{
    bool ok = false;        // false: a seat above 7 ends start-up
    int bWatcher = 0;       // 4..7: watching seat - 4
    int bNoPlayRole = 0;    // the start block's last field is non-zero
    int bPlayer = 0;        // neither of the two
    std::uint32_t ownSeat = 0;
};

StartRole DecideStartRole(std::uint32_t seat, std::uint32_t lastField);

// The platform's "version" value read as a dotted IPv4 number (QVParseIPv4).
constexpr std::uint32_t kSoundObjectMinVersion = 0x0206000D; // 2.6.0.13
