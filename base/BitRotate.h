// Rotations of a 32-bit word, as the hash and the cipher use them. The count
// is taken modulo 32, so a count of 0 or 32 leaves the word as it is.
#pragma once

#include <cstdint>

namespace kel {

constexpr std::uint32_t RotateLeft32(std::uint32_t v, std::uint32_t n)
{
    n &= 31u;
    return n == 0 ? v : (v << n) | (v >> (32u - n));
}

constexpr std::uint32_t RotateRight32(std::uint32_t v, std::uint32_t n)
{
    n &= 31u;
    return n == 0 ? v : (v >> n) | (v << (32u - n));
}

} // namespace kel
