/*
 * Breaks text into byte ranges and scales font heights, measuring only through the callback. The
 * TextLine entries from WrapText index the original string, so LineForDrawing must get that same
 * text. FitFontHeight relies on MulDivRound for its scaling.
 */
#include "graphics/TextLayout.h"

#include <cstdlib>

#include "base/GbkText.h"

namespace kel {

bool WrapText(const std::string& text, int lineWidth, const FitMeasurer& fit, std::vector<TextLine>* lines)
{
    lines->clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        int fitBytes = 0;
        const int rest = static_cast<int>(text.size() - pos);
        if (!fit(text.data() + pos, rest, lineWidth, &fitBytes)) return false;
        if (fitBytes < 0) fitBytes = 0;
        const std::size_t fits = static_cast<std::size_t>(std::min(fitBytes, rest));
        std::size_t take = GbkPrefix(text.data() + pos, text.size() - pos, fits);
        if (take == 0) take = GbkCharBytes(text.data(), pos, text.size()); // nothing fits: one character anyway
        std::size_t drawn = take;
        for (std::size_t i = 0; i < take; i += GbkCharBytes(text.data(), pos + i, text.size())) {
            if (text[pos + i] == '\n') {
                // The feed is left out of what is drawn but counted as taken: "ab\ncd" gives {0,
                // 2} and the next line starts at 3.
                drawn = i;
                take = i + 1;
                break;
            }
        }
        lines->push_back(TextLine{pos, drawn});
        pos += take;
    }
    return true;
}

std::string LineForDrawing(const std::string& text, const TextLine& line)
{
    std::string s = text.substr(line.start, line.length);
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0) return -1;
    const std::int64_t p = std::int64_t{a} * b;
    // Rounding works on magnitudes and the sign is put back afterwards, so halves go away from
    // zero: 7 × 1 / 2 gives 4 and −7 × 1 / 2 gives −4.
    std::int64_t q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    if ((p < 0) != (c < 0)) q = -q;
    return static_cast<std::int32_t>(q);
}

std::int32_t FitFontHeight(std::int32_t height, std::int32_t areaW, std::int32_t areaH, std::int32_t cx, std::int32_t cy)
{
    if (cx <= 0 || cy <= 0 || areaW <= 0 || areaH <= 0) return height;
    const std::int32_t mag = height < 0 ? -height : height;
    // Cross-multiplying compares areaW / cx with areaH / cy without fractions. Height 20, area 100
    // × 30, text 200 × 40: 4000 is below 6000, so the width decides and 10 becomes 9.
    std::int32_t fitted = std::int64_t{areaW} * cy > std::int64_t{areaH} * cx ? MulDivRound(mag, areaH, cy)
                                                                                : MulDivRound(mag, areaW, cx);
    fitted = fitted > 1 ? fitted - 1 : 1;
    return height < 0 ? -fitted : fitted;
}

} // namespace kel
