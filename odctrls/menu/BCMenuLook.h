// The owner-drawn icon menu's decisions that need no window: the Windows
// version code its looks are chosen by, the classic-theme test, colour
// lightening, and the measured size of a row.
#pragma once

#include <cstdint>
#include <string>

// The version code of GetVersion's platform bit and GetVersionEx's major
// and minor numbers: 0 Win32s, 2 Windows 95, 3 98, 4 Me, 5 NT 4, 6 2000,
// 7 XP, 1 any other NT.
int BCWinVersion(bool win9xPlatform, std::uint32_t major, std::uint32_t minor);

// Whether the current theme's file name is the classic one (the Luna look
// is then off).
bool BCIsClassicThemeFile(const std::string& themePath);

// Each channel of an 0x00BBGGRR colour moved toward white by f (0 < f <= 1);
// other factors leave it alone.
std::uint32_t LightenColor(std::uint32_t color, double f);

struct BCMenuRowSize
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// The margin around icons: 7 with the XP look and its icon spacing, else 4.
std::int32_t BCMenuMargin(bool xpLook, bool xpSpacing);
// A separator row: no width, half a menu row or half the icon and margin.
BCMenuRowSize BCMeasureSeparator(std::int32_t cyMenu, std::int32_t iconHeight, std::int32_t margin);
// An item row around a text of textWidth pixels.
BCMenuRowSize BCMeasureItem(bool xpLook, std::int32_t cyMenu, std::int32_t iconWidth, std::int32_t iconHeight,
                            std::int32_t margin, std::int32_t textWidth);
