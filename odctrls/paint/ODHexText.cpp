/*
 * Reads a number from hexadecimal text in two passes: the first upper-cases the caller's buffer
 * and records where characters start, the second walks those starts backwards, since trail bytes
 * cannot be told apart from the end.
 */
#include "odctrls/paint/ODHexText.h"

#include <cstring>
#include <vector>

#include "base/GbkText.h"

std::uint32_t ODHexToInt(char* text)
{
    if (text == nullptr)
        return 0;
    // Upper-case the single-byte characters and note where each character
    // starts; a double-byte character's trail byte may look like a letter.
    const std::size_t length = std::strlen(text);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < length; i += kel::GbkCharBytes(text, i, length)) {
        starts.push_back(i);
        if (kel::GbkCharBytes(text, i, length) == 1 && text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
    std::uint32_t value = 0;
    std::uint32_t place = 1;
    // For "1A" this adds 10 * 1, then 1 * 16, giving 26.
    for (std::size_t k = starts.size(); k > 0; --k) {
        const std::size_t at = starts[k - 1];
        const char c = kel::GbkCharBytes(text, at, length) == 1 ? text[at] : '\0';
        if (c >= '0' && c <= '9')
            value += static_cast<std::uint32_t>(c - '0') * place;
        else if (c >= 'A' && c <= 'F')
            value += static_cast<std::uint32_t>(c - 'A' + 10) * place;
        // After eight places this wraps to 0, so earlier characters add nothing.
        place *= 16;
    }
    return value;
}
