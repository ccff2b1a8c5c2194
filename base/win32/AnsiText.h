#pragma once
// Text between the system's wide strings (COM's BSTRs and OLE strings) and
// the program's narrow strings in the ANSI code page.

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace kel {

// `codePage` names the narrow side: the ANSI code page unless told, GBK
// (936) for the server's and the skins' texts, CP_UTF8 for web addresses.
inline std::string AnsiFromWide(const wchar_t* text, UINT codePage = CP_ACP)
{
    if (text == nullptr)
        return {};
    const int n = ::WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<size_t>(n - 1), '\0');
    ::WideCharToMultiByte(codePage, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

// All of `text`, NULs inside it included (a BSTR by its SysStringLen, a
// resource string by its length).
inline std::string AnsiFromWide(std::wstring_view text, UINT codePage = CP_ACP)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int n = ::WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), n, nullptr, nullptr);
    return out;
}

// Up to the first NUL of `text`.
inline std::wstring WideFromAnsi(const char* text, UINT codePage = CP_ACP)
{
    if (text == nullptr)
        return {};
    const int n = ::MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (n <= 1)
        return {};
    std::wstring out(static_cast<size_t>(n - 1), L'\0');
    ::MultiByteToWideChar(codePage, 0, text, -1, out.data(), n);
    return out;
}

// All of `text`, NULs inside it included.
inline std::wstring WideFromAnsi(const std::string& text, UINT codePage = CP_ACP)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int n = ::MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), n);
    return out;
}

// A new BSTR the caller frees; null when out of memory.
inline BSTR BstrFromAnsi(const std::string& text)
{
    const std::wstring wide = WideFromAnsi(text);
    return ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

inline BSTR BstrFromAnsi(const char* text)
{
    return BstrFromAnsi(std::string(text != nullptr ? text : ""));
}

} // namespace kel
