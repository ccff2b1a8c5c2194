/*
 * Copies the clipboard's text into a string, which stays empty when the clipboard cannot be
 * opened.
 */
#include "tests/support/win32/Clipboard.h"

#include <windows.h>

namespace kel::test {

std::string ClipboardText()
{
    std::string text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE block = ::GetClipboardData(CF_TEXT)) {
        // The block remains the clipboard's, so it is unlocked but not freed.
        if (const auto* bytes = static_cast<const char*>(::GlobalLock(block))) {
            text = bytes;
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return text;
}

} // namespace kel::test
