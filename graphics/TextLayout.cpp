#include "graphics/TextLayout.h"

#include <cstdlib>

namespace kel {

bool IsGbkLeadByte(std::uint8_t b) { return b >= 0x81 && b <= 0xFE; }

namespace {

// Length in bytes of the character at `pos`.
std::size_t CharBytes(const std::string& s, std::size_t pos)
{
    if (IsGbkLeadByte(static_cast<std::uint8_t>(s[pos])) && pos + 1 < s.size()) return 2;
    return 1;
}

// Largest whole-character prefix of s[pos..] not longer than `bytes`.
std::size_t WholeChars(const std::string& s, std::size_t pos, std::size_t bytes)
{
    std::size_t n = 0;
    while (pos + n < s.size()) {
        const std::size_t c = CharBytes(s, pos + n);
        if (n + c > bytes) break;
        n += c;
    }
    return n;
}

} // namespace

bool WrapText(const std::string& text, int lineWidth, const FitMeasurer& fit, std::vector<TextLine>* lines)
{
    lines->clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        int fitBytes = 0;
        const int rest = static_cast<int>(text.size() - pos);
        if (!fit(text.data() + pos, rest, lineWidth, &fitBytes)) return false;
        if (fitBytes < 0) fitBytes = 0;
        std::size_t take = WholeChars(text, pos, static_cast<std::size_t>(std::min(fitBytes, rest)));
        if (take == 0) take = CharBytes(text, pos); // nothing fits: one character anyway
        std::size_t drawn = take;
        for (std::size_t i = 0; i < take; i += CharBytes(text, pos + i)) {
            if (text[pos + i] == '\n') {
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
    std::int64_t q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    if ((p < 0) != (c < 0)) q = -q;
    return static_cast<std::int32_t>(q);
}

std::int32_t FitFontHeight(std::int32_t height, std::int32_t areaW, std::int32_t areaH, std::int32_t cx, std::int32_t cy)
{
    if (cx <= 0 || cy <= 0 || areaW <= 0 || areaH <= 0) return height;
    const std::int32_t mag = height < 0 ? -height : height;
    std::int32_t fitted = std::int64_t{areaW} * cy > std::int64_t{areaH} * cx ? MulDivRound(mag, areaH, cy)
                                                                                : MulDivRound(mag, areaW, cx);
    fitted = fitted > 1 ? fitted - 1 : 1;
    return height < 0 ? -fitted : fitted;
}

} // namespace kel
