/*
 * Moves plain text between one window and the clipboard. Reading tries an OLE data object first
 * and the plain clipboard calls otherwise, and both ways end in ReadBlock, which copies the bytes
 * into the caller's string.
 */
#include "odctrls/controls/win32/ODWindowClipboard.h"

#include <afxdisp.h>

#include <cstring>

#include "odctrls/listctrl/win32/ODListSystem.h"

namespace kel {

void ODWindowClipboard::PutText(const std::string& text)
{
    ODCopyTextToClipboard(m_Owner, text);
}

bool ODWindowClipboard::GetText(std::string& text)
{
    COleDataObject data;
    if (data.AttachClipboard()) {
        if (!data.IsDataAvailable(CF_TEXT))
            return false;
        HGLOBAL block = data.GetGlobalData(CF_TEXT);
        const bool read = ReadBlock(block, text);
        // GetGlobalData gives the block to the caller, who must free it; the one from
        // GetClipboardData below stays the clipboard's.
        if (block != nullptr)
            ::GlobalFree(block);
        return read;
    }
    if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(m_Owner))
        return false;
    const bool read = ReadBlock(::GetClipboardData(CF_TEXT), text);
    ::CloseClipboard();
    return read;
}

bool ODWindowClipboard::ReadBlock(HGLOBAL block, std::string& text)
{
    if (block == nullptr)
        return false;
    const auto* bytes = static_cast<const char*>(::GlobalLock(block));
    if (bytes == nullptr)
        return false;
    text.assign(bytes, ::strnlen(bytes, ::GlobalSize(block)));
    ::GlobalUnlock(block);
    return true;
}

} // namespace kel
