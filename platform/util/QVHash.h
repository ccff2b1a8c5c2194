// Seeded group hashes, the unseeded group sums and the raw CRC-32.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes are gathered into groups of 4 (or 2); each full group is mixed into
// the accumulator with a seed that moves on by a fixed step.
std::uint32_t QVHash32(const void* data, std::int32_t length);
std::uint32_t QVHash32Str(const char* text);
std::uint32_t QVHash32StrI(const char* text); // a-z folded to A-Z
std::uint32_t QVHash16(const void* data, std::int32_t length);
std::uint32_t QVHash16Str(const char* text);
std::uint32_t QVHash16StrI(const char* text);

// The same grouping without seeds: every full group is simply added.
std::uint32_t QVSum32(const void* data, std::int32_t length);
std::uint32_t QVSum32Str(const char* text);
std::uint32_t QVSum32StrI(const char* text);
std::uint32_t QVSum16Str(const char* text);

// Reflected CRC-32 (polynomial 0xEDB88320) from the caller's running value,
// with no final inversion. A length below 1 returns the value passed.
std::uint32_t QVCrc32(const void* data, std::int32_t length, std::uint32_t crc);

// The marker text that labels enciphered data.
const char* QVGetCryptMarker();
