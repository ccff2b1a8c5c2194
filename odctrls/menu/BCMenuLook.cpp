/*
 * Works out the icon menu's version code, theme test, colours and row sizes from plain numbers and
 * strings, with no state kept between calls.
 */
#include "odctrls/menu/BCMenuLook.h"

#include <algorithm>
#include <cctype>

int BCWinVersion(bool win9xPlatform, std::uint32_t major, std::uint32_t minor)
{
    if (win9xPlatform) {
        if (major < 4) return 0;
        if (major == 4 && minor == 10) return 3;
        if (major == 4 && minor == 90) return 4;
        // Every other 9x version ends here, a major above 4 included.
        return 2;
    }
    if (major == 4) return 5;
    if (major == 5 && minor == 0) return 6;
    if (major == 5 && minor == 1) return 7;
    return 1;
}

bool BCIsClassicThemeFile(const std::string& themePath)
{
    static const std::string kClassic = "windows classic.theme";
    if (themePath.size() < kClassic.size()) return false;
    const std::string tail = themePath.substr(themePath.size() - kClassic.size());
    // Only the path's end is compared, so the folder does not matter; kClassic must stay lower
    // case because only the path is folded.
    return std::equal(tail.begin(), tail.end(), kClassic.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

std::uint32_t LightenColor(std::uint32_t color, double f)
{
    // The negated range also turns away NaN, which fails both comparisons.
    if (!(f > 0.0 && f <= 1.0)) return color;
    auto channel = [&](int shift) {
        const std::uint32_t x = (color >> shift) & 0xFF;
        // The fraction is cut off: 100 with f 0.5 gives 100 + 77.5, stored as 177.
        return static_cast<std::uint32_t>(x + (255 - x) * f) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

std::int32_t BCMenuMargin(bool xpLook, bool xpSpacing) { return xpLook && xpSpacing ? 7 : 4; }

BCMenuRowSize BCMeasureSeparator(std::int32_t cyMenu, std::int32_t iconHeight, std::int32_t margin)
{
    // With cyMenu 19, an icon of 16 and a margin of 4, this is max(9, 10) = 10.
    return {0, std::max(cyMenu / 2, (iconHeight + margin) / 2)};
}

BCMenuRowSize BCMeasureItem(bool xpLook, std::int32_t cyMenu, std::int32_t iconWidth, std::int32_t iconHeight,
                            std::int32_t margin, std::int32_t textWidth)
{
    const std::int32_t width = xpLook ? iconWidth + textWidth + margin + 8 : textWidth + 2 * iconWidth + 1;
    return {width, std::max(cyMenu, iconHeight + margin)};
}
