/*
 * Decides by prefix alone whether a link target counts as a web address.
 */
#include "odctrls/controls/ODWebLink.h"

#include <cstring>

namespace {

// Only the text is lower-cased, so the prefix must be lower case already.
bool StartsNoCase(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix) {
        char c = *text;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *prefix)
            return false;
    }
    return true;
}

} // namespace

bool ODIsWebLink(const char* target)
{
    if (target == nullptr)
        return false;
    return StartsNoCase(target, "http://") || StartsNoCase(target, "https://") || StartsNoCase(target, "www.");
}
