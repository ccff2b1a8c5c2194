// Message bodies of the relay policy and the speed test, and the line format
// of its log file.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

// Path test: echoed by the server with the same id.
constexpr std::uint32_t kQVMsgEcho = 0x110;
// Speed statistics for the server.
constexpr std::uint32_t kQVMsgSpeedStat = 0x1A9;
// The game-server port that a relay or port-80 service forwards to.
constexpr std::uint32_t kQVMsgRelayPort = 0x663;

using QVBody8 = std::array<std::uint8_t, 8>;

// u16 room average, u16 path-test average, u16 connection type, 2 bytes 0;
// negative speeds are sent as 0.
QVBody8 QVStatBody(std::int32_t roomAvg, std::int32_t directAvg, std::uint32_t connType);
// u32 previous result, u32 tick count.
QVBody8 QVEchoBody(std::uint32_t previous, std::uint32_t tick);
// u32 server port, u32 0.
QVBody8 QVRelayPortBody(std::uint32_t serverPort);

// The tick echoed at body offset 4; false for a shorter body.
bool QVEchoedTick(const std::uint8_t* body, std::size_t size, std::uint32_t& tick);
// The path delay in tens of milliseconds between two tick counts (either
// order, across a wrap of the counter): at least 1, and 9999 for 10000 or more.
std::int32_t QVEchoDelay(std::uint32_t now, std::uint32_t echoed);

// printf into a text of at most 1024 bytes.
std::string QVRelayFormat(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(gnu_printf, 1, 2)))
#endif
    ;

// One log line: "yy/mm/dd HH:MM:SS", the process id in five columns, the text.
std::string QVRelayLogLine(const std::tm& local, std::uint32_t processId, const std::string& text);
