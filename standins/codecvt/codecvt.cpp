// Converts text between code pages through UTF-16, the way the platform's
// converter does for the game: GBK (936) and Big5 (950) above all.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/win32/AnsiText.h"

namespace {

// Converts length bytes (or up to the terminator when length < 0) and
// returns the bytes written, terminator excluded; 0 on failure.
int Convert(const char* source, int length, char* destination, int capacity, UINT from, UINT to,
            char defaultChar = 0)
{
    if (source == nullptr || destination == nullptr || capacity <= 0)
        return 0;
    if (length < 0)
        length = static_cast<int>(std::strlen(source));
    if (length == 0) {
        destination[0] = '\0';
        return 0;
    }
    const std::wstring wide = kel::WideFromAnsi(std::string(source, static_cast<size_t>(length)), from);
    if (wide.empty())
        return 0;
    const char fallback[2] = {defaultChar, 0};
    const int written = WideCharToMultiByte(to, 0, wide.data(), static_cast<int>(wide.size()), destination,
                                            capacity - 1, defaultChar ? fallback : nullptr, nullptr);
    destination[written > 0 ? written : 0] = '\0';
    return written > 0 ? written : 0;
}

} // namespace

extern "C" {

// (source, destination, length, from code page, to code page)
__declspec(dllexport) int __stdcall TranCodePage(const char* source, char* destination, int length, int from, int to)
{
    return Convert(source, length, destination, length * 2 + 2, static_cast<UINT>(from), static_cast<UINT>(to));
}

// Converts a buffer in place: (data, length, from code page, to code page).
__declspec(dllexport) int __stdcall TranDatCodePage(void* data, int length, int from, int to)
{
    if (data == nullptr || length <= 0)
        return 0;
    std::vector<char> copy(static_cast<const char*>(data), static_cast<const char*>(data) + length);
    return Convert(copy.data(), length, static_cast<char*>(data), length + 1, static_cast<UINT>(from),
                   static_cast<UINT>(to));
}

// (source, destination, from code page, to code page, default character).
// The caller gives the destination room for four bytes per source byte; a
// character the target page lacks becomes the low byte of the default.
__declspec(dllexport) int __stdcall TranStrCodePage(const char* source, char* destination, int from, int to,
                                                    int defaultChar)
{
    if (source == nullptr || destination == nullptr)
        return 0;
    const int length = static_cast<int>(std::strlen(source));
    return Convert(source, length, destination, length * 4 + 1, static_cast<UINT>(from), static_cast<UINT>(to),
                   static_cast<char>(defaultChar & 0xFF));
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
}
