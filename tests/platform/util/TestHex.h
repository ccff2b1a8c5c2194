// Hex text helpers shared by the platform tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads two digits per byte and drops an odd last digit: "abc" gives the single byte 0xab. A pair
// such as "zz" makes std::stoul throw.
inline std::vector<std::uint8_t> FromHex(const std::string& hex)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// High half first, in lowercase: 0x0F becomes "0f".
inline std::string ToHex(const std::uint8_t* p, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back(digits[p[i] >> 4]);
        s.push_back(digits[p[i] & 15]);
    }
    return s;
}
