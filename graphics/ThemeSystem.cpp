/*
 * Turns raw machine figures into a system name and two flags, and does the integer pixel
 * arithmetic for blends, region corners and the logo position. The functions work on their
 * arguments alone and share no state, so they can be called in any order.
 */
#include "graphics/ThemeSystem.h"

#include <set>

namespace kel {

OsNaming NameOperatingSystem(std::uint32_t platform, std::uint32_t major, std::uint32_t minor)
{
    OsNaming n;
    if (platform == kPlatformWin9x && major == 4) {
        // Minor version 90 gets its name below but leaves win9x false.
        n.win9x = minor == 0 || minor == 10;
        if (minor == 0) n.name = "Win95";
        else if (minor == 10) n.name = "Win98";
        else if (minor == 90) n.name = "WinME";
    } else if (platform == kPlatformNT) {
        if (major <= 4) n.name = "WinNT";
        else if (major == 5 && minor == 0) n.name = "Win2000";
        else if (major == 5 && minor == 1) n.name = "WinXP";
    }
    // A version no branch matches, such as NT 6.0, returns an empty name.
    return n;
}

bool IsQualityMachine(std::uint32_t ramKb, std::uint32_t cpuMhz) { return ramKb >= 256000 && cpuMhz >= 700; }

std::uint8_t BlendByMaskByte(std::uint8_t target, std::uint8_t colour, std::uint8_t alpha)
{
    // The shift divides by 256, so colour 255 at alpha 255 gives 65025 >> 8 = 254.
    return static_cast<std::uint8_t>((target * (255 - alpha) + colour * alpha) >> 8);
}

std::uint8_t DarkenByMaskByte(std::uint8_t target, std::uint8_t mask)
{
    if (mask >= 250 || target == 0) return target;
    return static_cast<std::uint8_t>((target * mask) >> 8);
}

std::vector<std::pair<std::int32_t, std::int32_t>> CornerBandPixels(std::int32_t width, std::int32_t height,
                                                                    std::int32_t band)
{
    // Width 10 with band 2 gives columns 0, 1, 2, 8 and 9; the sets drop repeats when the strips
    // overlap.
    std::set<std::int32_t> cols, rows;
    for (std::int32_t x = 0; x <= band && x < width; ++x) cols.insert(x);
    for (std::int32_t x = width - band; x < width; ++x)
        if (x >= 0) cols.insert(x);
    for (std::int32_t y = 0; y <= band && y < height; ++y) rows.insert(y);
    for (std::int32_t y = height - band; y < height; ++y)
        if (y >= 0) rows.insert(y);
    std::vector<std::pair<std::int32_t, std::int32_t>> px;
    for (std::int32_t x : cols)
        for (std::int32_t y : rows) px.emplace_back(x, y);
    return px;
}

void LogoOrigin(const QVRect& sandglass, std::int32_t logoW, std::int32_t logoH, std::int32_t* x, std::int32_t* y)
{
    *x = (sandglass.right - sandglass.left) / 2 + sandglass.left - logoW / 4;
    *y = (sandglass.bottom - sandglass.top) / 2 + sandglass.top - logoH / 2;
}

} // namespace kel
