/*
 * Turns an ini colour into a COLORREF by its form: a comma means decimal parts, and otherwise a 0x
 * prefix decides whether red and blue change places.
 */
#include "QVColorText.h"

#include <cstdlib>
#include <cstring>

#include "QVText.h"

std::uint32_t QVParseColorText(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0;
    if (std::strchr(text, ',') != nullptr) {
        std::uint32_t parts[3] = {};
        const char* p = text;
        for (int i = 0; i < 3 && p != nullptr; ++i) {
            // The mask wraps rather than clamps: 256 becomes 0.
            parts[i] = std::uint32_t(std::atoi(p)) & 0xFFu;
            p = std::strchr(p, ',');
            if (p != nullptr)
                ++p;
        }
        return parts[0] | parts[1] << 8 | parts[2] << 16;
    }
    const std::uint32_t v = std::uint32_t(QVParseInt(text));
    // 0x112233 comes out as 0x332211.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return (v & 0xFFu) << 16 | ((v >> 16) & 0xFFu) | (v & 0xFF00u);
    // A decimal value is the COLORREF number itself, whatever its length.
    return v;
}
