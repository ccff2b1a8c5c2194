// Character boundaries of text in the Chinese ANSI code page (936, GBK): a
// byte 0x81..0xFE followed by another byte forms one double-byte character.
#pragma once
#include <cstddef>

namespace kelmfc {

inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length in bytes (1 or 2) of the character starting at s[i] (i < len).
inline size_t GbkCharLen(const char* s, size_t i, size_t len)
{
    return (IsGbkLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < len) ? 2 : 1;
}

// TRUE when byte position pos (0..len) starts a character (or is the end).
bool IsGbkBoundary(const char* s, size_t len, size_t pos);

}  // namespace kelmfc
