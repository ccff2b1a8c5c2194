#include "ui/TipPageRules.h"

#include <algorithm>
#include <cctype>

namespace kel {

namespace {

bool StartsNoCase(const std::string& text, const char* prefix, std::size_t& length)
{
    length = std::char_traits<char>::length(prefix);
    if (text.size() < length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

std::string TipCaption(const std::string& current, const std::string& title)
{
    if (title.empty())
        return current;
    return std::string(kTipCaption) + " - " + title;
}

bool IsWebAddress(const std::string& address)
{
    std::size_t length = 0;
    if (!StartsNoCase(address, "http://", length) && !StartsNoCase(address, "https://", length))
        return false;
    if (address.size() == length)
        return false;
    const char first = address[length];
    if (first == '/' || first == '\\' || first == '?' || first == '#' || first == '@')
        return false;
    // No control characters or blanks anywhere.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

int ClampTipExtent(long requested, int fallback, int screen)
{
    constexpr int kSmallest = 120;
    if (requested <= 0)
        requested = fallback;
    const long largest = std::max(kSmallest, screen);
    return static_cast<int>(std::clamp<long>(requested, kSmallest, largest));
}

} // namespace kel
