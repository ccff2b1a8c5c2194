/*
 * Expands directives in one left-to-right pass, copying arguments as finished text.
 */
#include "platform/net/QVTextFormat.h"

#include <cstring>

std::string QVFormatText(const std::string& format, std::initializer_list<std::string> args)
{
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // Flags, width and the 'l' modifier are skipped, so "%-5ld" acts like "%d".
        while (j < format.size() && std::strchr("-+ #0123456789.l", format[j]) != nullptr)
            ++j;
        if (j < format.size() && std::strchr("sduxXc", format[j]) != nullptr) {
            if (next != args.end())
                out += *next++;
            i = j;
            continue;
        }
        // Not a known directive: the '%' stays and the following characters are copied as ordinary
        // text.
        out.push_back(c);
    }
    return out;
}
