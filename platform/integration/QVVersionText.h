// Version numbers of the executable and its resource DLL, as texts and as
// the rules that decide whether the two belong to one release.
#pragma once

#include <cstddef>
#include <cstdint>

// "%d.%02d.%d.%d" of a fixed file version (high and low 32-bit words).
void QVFormatVersion(char* out, std::size_t size, std::uint32_t high, std::uint32_t low);
// "%d.%02d" and, unless the build number (low word of low) is 255, " Beta%d".
void QVFormatShortVersion(char* out, std::size_t size, std::uint32_t high, std::uint32_t low);

// The DLL's internal name must begin with the whole executable internal name
// and end with the 8 characters "Resource".
bool QVResNameMatches(const char* exeInternalName, const char* dllInternalName);

// "a.b.c.d" as ((a * 65536 + b) * 65536 + c) * 65536 + d. Missing parts count 0;
// false for a null or empty text.
bool QVParseVersionText(const char* text, std::uint64_t* out);
inline std::uint64_t QVJoinVersion(std::uint32_t high, std::uint32_t low)
{
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// Cuts a copy into a fixed field: at most size - 1 bytes, always terminated;
// a null source gives the empty text.
void QVCopyField(char* out, std::size_t size, const char* text);
