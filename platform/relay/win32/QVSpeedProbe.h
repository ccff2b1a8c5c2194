// One test of a path to the game server, on a socket of its own: connect
// (directly, or through the relay with SOCKS 5), send the echo request 0x110
// twice and measure the second round trip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct QVProbeTarget {
    std::string serverHost;
    std::uint32_t serverPort = 0;
    bool viaRelay = false;
    std::string relay;
    std::uint32_t relayPort = 80;
    std::string user;
    std::string password;
    int mappedPort = 0;  // the port-80 table's port for serverPort, 0 for none
};

// The delay in tens of milliseconds (1 to 9999), or -1 when the test failed.
std::int32_t QVRunSpeedProbe(const QVProbeTarget& target, std::uint32_t previous,
                             const std::function<void(const std::string&)>& log);
