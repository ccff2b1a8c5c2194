#pragma once
// Text between the system's wide strings (COM's BSTRs and OLE strings) and
// the program's narrow strings in the ANSI code page.

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace kel {

inline std::string AnsiFromWide(const wchar_t* text)
{
    if (text == nullptr)
        return {};
    const int n = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<size_t>(n - 1), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

inline std::wstring WideFromAnsi(const char* text)
{
    if (text == nullptr)
        return {};
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 1)
        return {};
    std::wstring out(static_cast<size_t>(n - 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    return out;
}

// A new BSTR the caller frees; null when out of memory.
inline BSTR BstrFromAnsi(const char* text)
{
    const std::wstring wide = WideFromAnsi(text);
    return ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

} // namespace kel
