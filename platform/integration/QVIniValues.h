// How colours and points are written in the theme's ini files.
#pragma once

#include <cstdint>

// A colour value: empty gives the default; a single digit is the COLORREF
// itself; any other value without a comma is 0xRRGGBB (hex "0x..." or decimal)
// turned into a COLORREF (red in the low byte); "r,g,b" gives
// r | g << 8 | b << 16 with missing parts 0.
std::uint32_t QVParseColorText(const char* text, std::uint32_t defaultColor);

// "x,y": the first number whenever the text is not empty, the second only when
// a comma follows. Returns how many of the two were set.
int QVParsePointText(const char* text, std::int32_t* x, std::int32_t* y);
