// Text helpers for drawing: fitting a text into a width without splitting a
// double-byte character, and searching backwards.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Width of a text in pixels, as the device context measures it.
using QVTextWidthFn = std::function<int(const char* text, std::size_t length)>;

// The text when its width plus margin fits; else the longest prefix whose
// width plus margin plus the width of "..." fits and that does not end inside
// a double-byte character, followed by "..."; when no prefix fits, the first
// character and "...". Texts longer than 255 bytes are cut to 255 first.
std::string QVFitTextWith(const char* text, int width, int margin, const QVTextWidthFn& measure);

// Position of the last occurrence of pattern starting at or before start
// (-1: from the end); -1 when not found or either text is empty.
int QVFindLast(const char* text, const char* pattern, int start);

// One byte of the platform's percent blend: the percent is the share of the
// destination that stays, a = (percent * 256 + 50) / 100.
inline unsigned char QVBlendByte(unsigned char destination, unsigned char source, int percent)
{
    const unsigned a = static_cast<unsigned>(percent * 256 + 50) / 100;
    const unsigned d = destination, s = source;
    return static_cast<unsigned char>((s + (((d - s) * a >> 8) & 0xFF)) & 0xFF);
}
