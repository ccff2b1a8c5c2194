/*
 * Builds and reads the small little-endian message bodies and formats the log text. Bodies are
 * zero-filled before any field is written, so bytes without a field go out as 0. The functions
 * keep no state; the connection policy and the speed engine both build their log lines with
 * QVRelayFormat.
 */
#include "platform/relay/QVRelayWire.h"

#include <cstdarg>
#include <cstdio>

#include "base/LittleEndian.h"

namespace {

// An average of -1 means no result yet; cast directly it would become a huge unsigned number.
std::uint32_t SpeedWord(std::int32_t v)
{
    return v < 0 ? 0u : static_cast<std::uint32_t>(v);
}

} // namespace

QVBody8 QVStatBody(std::int32_t roomAvg, std::int32_t directAvg, std::uint32_t connType)
{
    QVBody8 body{};
    kel::WriteU16LE(body.data(), SpeedWord(roomAvg));
    kel::WriteU16LE(body.data() + 2, SpeedWord(directAvg));
    kel::WriteU16LE(body.data() + 4, connType);
    return body;
}

QVBody8 QVEchoBody(std::uint32_t previous, std::uint32_t tick)
{
    QVBody8 body{};
    kel::WriteU32LE(body.data(), previous);
    kel::WriteU32LE(body.data() + 4, tick);
    return body;
}

QVBody8 QVRelayPortBody(std::uint32_t serverPort)
{
    QVBody8 body{};
    kel::WriteU32LE(body.data(), serverPort);
    return body;
}

bool QVEchoedTick(const std::uint8_t* body, std::size_t size, std::uint32_t& tick)
{
    if (body == nullptr || size < 8)
        return false;
    tick = kel::ReadU32LE(body + 4);
    return true;
}

std::int32_t QVEchoDelay(std::uint32_t now, std::uint32_t echoed)
{
    // Unsigned subtraction survives a counter wrap: now 5 and echoed 0xFFFFFFFB give 10 ms, a
    // delay of 1. A difference above half the range means the echoed tick is the later one, so now
    // 100 and echoed 350 are swapped to 250 ms, a delay of 25.
    std::uint32_t ms = now - echoed;
    if (ms > 0x7FFFFFFFu)
        ms = echoed - now;
    const std::uint32_t delay = ms / 10;
    if (delay == 0)
        return 1;
    if (delay >= 10000)
        return 9999;
    return static_cast<std::int32_t>(delay);
}

std::string QVRelayFormat(const char* format, ...)
{
    char text[1025] = {};
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1024 bytes, and the terminator always fits.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string QVRelayLogLine(const std::tm& local, std::uint32_t processId, const std::string& text)
{
    char when[32] = {};
    std::strftime(when, sizeof when, "%y/%m/%d %H:%M:%S", &local);
    const std::string cut = text.size() > 1024 ? text.substr(0, 1024) : text;
    char head[64] = {};
    std::snprintf(head, sizeof head, "%s %5u ", when, static_cast<unsigned>(processId));
    return std::string(head) + cut + "\n";
}
