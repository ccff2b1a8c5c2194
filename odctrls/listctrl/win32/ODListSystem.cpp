/*
 * Reads the wheel setting from the current user's registry and puts text on the clipboard. Each
 * function acquires and releases its own handles, and no state is kept between calls.
 */
#include "odctrls/listctrl/win32/ODListSystem.h"

#include <cstdlib>
#include <cstring>

std::int32_t ODGetWheelScrollLines()
{
    constexpr std::int32_t kDefaultLines = 3;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return kDefaultLines;
    }
    char value[129] = {};
    // One byte is held back so that a terminator fits even after a full read; registry strings may
    // be stored without one.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    const LONG rc = ::RegQueryValueExA(key, "WheelScrollLines", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return kDefaultLines;
    }
    value[size < sizeof value ? size : sizeof value - 1] = '\0';
    char* end = nullptr;
    const unsigned long lines = std::strtoul(value, &end, 10);
    if (end == value) {
        return kDefaultLines;
    }
    // The cast keeps the low 32 bits, so a stored 4294967295 is returned as -1.
    return static_cast<std::int32_t>(lines);
}

bool ODCopyTextToClipboard(HWND owner, const std::string& text)
{
    if (!::OpenClipboard(owner)) {
        return false;
    }
    // The block is filled before the clipboard is emptied, so a failed
    // allocation leaves what the clipboard held.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    void* bytes = block != nullptr ? ::GlobalLock(block) : nullptr;
    bool placed = false;
    if (bytes != nullptr) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        ::GlobalUnlock(block);
        placed = ::EmptyClipboard() && ::SetClipboardData(CF_TEXT, block) != nullptr;
    }
    // After a successful SetClipboardData the system owns the block, so it is freed here only when
    // it was not handed over.
    if (!placed && block != nullptr) {
        ::GlobalFree(block);
    }
    ::CloseClipboard();
    return placed;
}
