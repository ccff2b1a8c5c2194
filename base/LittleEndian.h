// Little-endian words as messages and files carry them, read and written
// byte by byte so that neither alignment nor the host's byte order matters.
// These read and write where they are told: the caller has checked the room,
// or reads through QVBodyReader, which checks it.
#pragma once

#include <cstdint>
#include <vector>

namespace kel {

inline std::uint16_t ReadU16LE(const void* at)
{
    const auto* p = static_cast<const std::uint8_t*>(at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t ReadU32LE(const void* at)
{
    const auto* p = static_cast<const std::uint8_t*>(at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline std::int32_t ReadI32LE(const void* at)
{
    return static_cast<std::int32_t>(ReadU32LE(at));
}

inline void WriteU16LE(void* at, std::uint16_t v)
{
    auto* p = static_cast<std::uint8_t*>(at);
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void WriteU32LE(void* at, std::uint32_t v)
{
    auto* p = static_cast<std::uint8_t*>(at);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void AppendU16LE(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void AppendU32LE(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace kel
