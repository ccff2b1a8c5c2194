// Message bodies and files as the tests write them: little-endian words and
// texts put at their offsets, the body growing to hold them, and byte runs
// joined one after the other.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kel::test {

inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, 0);
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}

inline void PutText(std::vector<std::uint8_t>& b, std::size_t at, const std::string& text)
{
    if (b.size() < at + text.size())
        b.resize(at + text.size(), 0);
    std::memcpy(b.data() + at, text.data(), text.size());
}

// The bytes of a, then those of b.
inline std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace kel::test
