/*
 * Turns the text values of a skin ini into colours, points, file names, resource keys and split
 * fields. The functions share no state and do not call one another, and each treats a null input
 * string as an empty one.
 */
#include "odctrls/ODThemeValues.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

std::uint32_t ODParseColorValue(const char* value, std::uint32_t defaultValue)
{
    if (value == nullptr || *value == '\0')
        return defaultValue;
    if (*value == '#') {
        int r = 0, g = 0, b = 0;
        std::sscanf(value, "#%d#%d#%d", &r, &g, &b);
        // Red goes in the low byte: "#255#128#0" gives 255 + 128 * 256 = 33023. The masks wrap a
        // part above 255, so 256 becomes 0.
        return (std::uint32_t(r) & 0xFF) | (std::uint32_t(g) & 0xFF) << 8 | (std::uint32_t(b) & 0xFF) << 16;
    }
    return std::uint32_t(std::atoi(value));
}

int ODParsePoint(const char* value, std::int32_t& x, std::int32_t& y)
{
    if (value == nullptr || *value == '\0')
        return 0;
    int px = 0, py = 0;
    std::sscanf(value, "(%d,%d)", &px, &py);
    x = px;
    y = py;
    return 1;
}

std::string ODResolveResFile(const char* iniPath, const char* resFile)
{
    const std::string name = resFile ? resFile : "";
    const std::string path = iniPath ? iniPath : "";
    if (name.find('\\') != std::string::npos)
        return name;
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos)
        return name;
    return path.substr(0, slash + 1) + name;
}

std::string ODResourceKey(const char* kind, int id)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s%d", kind ? kind : "", id);
    return key;
}

int SplitString(char separator, const char* text, int maxFields, ...)
{
    if (maxFields <= 0)
        return 0;
    std::string scratch = text ? text : "";
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = scratch.find(separator, start);
        if (at == std::string::npos) {
            // The rest after the last separator is a field too: "a,,b" gives three, the middle one
            // empty, and empty text gives one.
            fields.push_back(scratch.substr(start));
            break;
        }
        fields.push_back(scratch.substr(start, at - start));
        start = at + 1;
    }
    std::va_list args;
    va_start(args, maxFields);
    for (int i = 0; i < maxFields && i < int(fields.size()); ++i) {
        char* out = va_arg(args, char*);
        // A null buffer skips its field but still uses up its argument, so later fields keep their
        // places.
        if (out != nullptr)
            std::memcpy(out, fields[std::size_t(i)].c_str(), fields[std::size_t(i)].size() + 1);
    }
    va_end(args);
    return int(fields.size());
}
