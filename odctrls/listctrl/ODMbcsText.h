// Text helpers for the double-byte code page of the program's strings.
#pragma once

#include <cstddef>

// Compares two texts character by character, a double-byte character being
// one character with the value lead * 256 + trail; -1, 0 or 1.
int ODMbcsCompare(const char* a, const char* b);
// The number of bytes of text (length n) that can be kept within max bytes
// without cutting a double-byte character in two.
std::size_t ODMbcsFit(const char* text, std::size_t n, std::size_t max);
