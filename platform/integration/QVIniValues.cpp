/*
 * Reads colours and points from theme ini text; a comma-separated part that does not start with a
 * number counts as 0, not as an error.
 */
#include "platform/integration/QVIniValues.h"

#include <cstdlib>
#include <cstring>

#include "platform/util/QVText.h"

std::uint32_t QVParseColorText(const char* text, std::uint32_t defaultColor)
{
    if (text == nullptr || *text == '\0')
        return defaultColor;
    // "5" gives 5 here; the byte swap below would make it 0x050000.
    if (text[1] == '\0')
        return static_cast<std::uint32_t>(std::atoi(text));
    const char* comma = std::strchr(text, ',');
    if (comma == nullptr) {
        // 0xRRGGBB, written in hex or in decimal.
        const std::uint32_t v = static_cast<std::uint32_t>(QVParseInt(text));
        // Decimal 255 is 0x0000FF, blue, and becomes 0xFF0000.
        return ((v & 0xFF) << 16) | ((v >> 16) & 0xFF) | (v & 0xFF00);
    }
    const std::uint32_t r = static_cast<std::uint32_t>(std::atoi(text)) & 0xFF;
    const char* second = comma + 1;
    const std::uint32_t g = static_cast<std::uint32_t>(std::atoi(second)) & 0xFF;
    const char* comma2 = std::strchr(second, ',');
    const std::uint32_t b = comma2 ? static_cast<std::uint32_t>(std::atoi(comma2 + 1)) & 0xFF : 0;
    return r | (g << 8) | (b << 16);
}

int QVParsePointText(const char* text, std::int32_t* x, std::int32_t* y)
{
    // Outputs not found in the text are left untouched, so values the caller set beforehand
    // survive.
    if (text == nullptr || *text == '\0')
        return 0;
    *x = std::atoi(text);
    const char* comma = std::strchr(text, ',');
    if (comma == nullptr)
        return 1;
    *y = std::atoi(comma + 1);
    return 2;
}
