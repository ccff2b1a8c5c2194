/*
 * Turns number lists from ini values into rectangles and points: ReadIniRect and ReadIniPoint
 * fetch the text, run ParseIntList over it and clamp each field before storing it.
 */
#include "graphics/ThemeIni.h"

#include <algorithm>
#include <cstring>

#include "platform/util/QVText.h"

namespace kel {

// Values beyond the returned count stay untouched, which the two readers below rely on for their
// defaults.
int ParseIntList(const std::string& text, std::int32_t* values, int count)
{
    const char* p = text.c_str();
    int n = 0;
    // A rest of nothing but separators holds no further number.
    while (n < count && p != nullptr && p[std::strspn(p, ", ")] != '\0')
        p = QVNextIntToken(p, &values[n++]);
    return n;
}

std::int32_t ClampThemeCoord(std::int32_t value)
{
    return std::clamp(value, -kThemeCoordLimit, kThemeCoordLimit);
}

bool ReadIniRect(ThemeIniReader& ini, const char* section, const char* key, QVRect* rect)
{
    const std::string v = ini.GetString(section, key);
    if (v.empty()) return false;
    // Starting from the current values lets a short list keep the rest: "5,6" changes left and top
    // and leaves right and bottom, apart from the clamp.
    std::int32_t f[4] = {rect->left, rect->top, rect->right, rect->bottom};
    ParseIntList(v, f, 4);
    *rect = QVRect{ClampThemeCoord(f[0]), ClampThemeCoord(f[1]), ClampThemeCoord(f[2]), ClampThemeCoord(f[3])};
    return true;
}

bool ReadIniPoint(ThemeIniReader& ini, const char* section, const char* key, QVPoint* point)
{
    const std::string v = ini.GetString(section, key);
    if (v.empty()) return false;
    std::int32_t f[2] = {point->x, point->y};
    ParseIntList(v, f, 2);
    *point = QVPoint{ClampThemeCoord(f[0]), ClampThemeCoord(f[1])};
    return true;
}

} // namespace kel
