#include "odctrls/paint/ODHexText.h"

#include <cstring>

std::uint32_t ODHexToInt(char* text)
{
    if (text == nullptr)
        return 0;
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
    std::uint32_t value = 0;
    std::uint32_t place = 1;
    for (std::size_t i = length; i > 0; --i) {
        const char c = text[i - 1];
        if (c >= '0' && c <= '9')
            value += static_cast<std::uint32_t>(c - '0') * place;
        else if (c >= 'A' && c <= 'F')
            value += static_cast<std::uint32_t>(c - 'A' + 10) * place;
        place *= 16;
    }
    return value;
}
