#pragma once
// Line breaking and font fitting of the text effects, with the measuring
// left to the caller (GDI in the program, a fixed-width stub in tests).
// Texts are narrow strings of code page 936: a line never splits a
// double-byte character.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

// How many bytes of `text` (length `len`) fit into `maxWidth` pixels; false
// when the text cannot be measured.
using FitMeasurer = std::function<bool(const char* text, int len, int maxWidth, int* fitBytes)>;

struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0; // bytes drawn, without a consumed line feed
};

// Breaks the text into lines of at most `lineWidth` pixels. A line ends
// early after a line feed, which is consumed and not drawn. Each line takes
// at least one character, so the loop ends even when nothing fits.
bool WrapText(const std::string& text, int lineWidth, const FitMeasurer& fit, std::vector<TextLine>* lines);

// A line as drawn: carriage returns and line feeds become spaces.
std::string LineForDrawing(const std::string& text, const TextLine& line);

// The font height that fits a text of cx × cy (measured at `height`) into
// W × H: scaled by the tighter ratio and made one pixel smaller. The sign of
// `height` is kept (negative heights are character heights in a LOGFONT);
// an empty measurement or area leaves the height unchanged.
std::int32_t FitFontHeight(std::int32_t height, std::int32_t areaW, std::int32_t areaH, std::int32_t cx, std::int32_t cy);

// MulDiv as Windows defines it: a × b / c rounded, −1 when c is 0.
std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c);

} // namespace kel
