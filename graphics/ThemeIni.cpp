#include "graphics/ThemeIni.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/util/QVText.h"

namespace kel {

std::string MemoryIniReader::GetString(const char* section, const char* key)
{
    const auto s = values.find(section);
    if (s == values.end()) return std::string();
    const auto k = s->second.find(key);
    if (k == s->second.end()) return std::string();
    return k->second.substr(0, 63);
}

std::int32_t MemoryIniReader::GetInt(const char* section, const char* key, std::int32_t def)
{
    const auto s = values.find(section);
    if (s == values.end()) return def;
    const auto k = s->second.find(key);
    if (k == s->second.end()) return def;
    return static_cast<std::int32_t>(std::strtol(k->second.c_str(), nullptr, 10));
}

MemoryIniReader MemoryIniReader::FromText(const std::string& text)
{
    MemoryIniReader r;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        r.values[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return r;
}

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
