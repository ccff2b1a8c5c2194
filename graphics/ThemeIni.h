#pragma once
// Reading values of the theme's ini files through a small interface, so the
// layout, timing and font readers run on the theme file read once in the
// program and on in-memory texts in tests.

#include <cstdint>
#include <functional>
#include <string>

#include "base/QVRect.h"

namespace kel {

struct QVPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class ThemeIniReader {
public:
    virtual ~ThemeIniReader() = default;
    // The value text (at most 63 characters), empty when the key is
    // missing or empty.
    virtual std::string GetString(const char* section, const char* key) = 0;
    // The integer value, or `def` when the key is missing.
    virtual std::int32_t GetInt(const char* section, const char* key, std::int32_t def) = 0;
};

using ThemeLog = std::function<void(const std::string&)>;

// Fills up to `count` integers of a list separated by commas or spaces (the
// characters behind a number's digits up to the next separator are ignored);
// returns how many were read.
int ParseIntList(const std::string& text, std::int32_t* values, int count);

// Largest distance from the origin of a coordinate read from a theme: a
// screen's worth, so that the offsets added to theme values stay in range.
constexpr std::int32_t kThemeCoordLimit = 32767;
std::int32_t ClampThemeCoord(std::int32_t value);

// 0 without touching the output when the key is missing or empty; else the
// leading fields that the value gives, each held to kThemeCoordLimit.
bool ReadIniRect(ThemeIniReader& ini, const char* section, const char* key, QVRect* rect);
bool ReadIniPoint(ThemeIniReader& ini, const char* section, const char* key, QVPoint* point);

} // namespace kel
