/*
 * Reads a skin string through a zeroed scratch buffer, because the caller's buffer is also the
 * default; the last byte is forced to zero.
 */
#include "odctrls/controls/win32/ODSkinText.h"

#include <cstring>
#include <vector>

#include "odctrls/win32/ODInit.h"

void ODReadSkinText(const char* section, const char* key, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    std::vector<char> text(static_cast<std::size_t>(size), '\0');
    ODGetString(section, key, buffer, text.data(), size);
    text.back() = '\0';
    std::memcpy(buffer, text.data(), text.size());
}
