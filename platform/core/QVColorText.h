// Colour values of ini files as text.
#pragma once

#include <cstdint>

// A COLORREF (red in the low byte) from "r,g,b", from "0xRRGGBB", or from a
// plain decimal COLORREF number. 0 for null or empty text.
std::uint32_t QVParseColorText(const char* text);
