// CString: the framework's narrow (MBCS) string. Text is in the ANSI code
// page, which is 936 (GBK) for this program: searching, trimming, case
// mapping and cutting all work on whole characters, so a double-byte
// character is never split or matched half-way.
#pragma once
#include "AfxCore.h"

#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // A null pointer gives an empty string; MAKEINTRESOURCE(id) loads string id.
    CString(LPCSTR psz);
    CString(LPCSTR pch, int nLength);
    CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}
    CString(char ch, int nRepeat = 1);
    // Converts from UTF-16 to the ANSI code page.
    CString(LPCWSTR pwsz);
    CString(const std::string& s) : m_Str(s) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR psz);
    CString& operator=(char ch);
    CString& operator=(LPCWSTR pwsz);

    // Length in bytes, as the framework counts it.
    int GetLength() const { return static_cast<int>(m_Str.size()); }
    BOOL IsEmpty() const { return m_Str.empty(); }
    void Empty() { m_Str.clear(); }
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCSTR() const { return m_Str.c_str(); }
    LPCSTR GetString() const { return m_Str.c_str(); }
    const std::string& str() const { return m_Str; }

    CString& operator+=(const CString& s) { m_Str += s.m_Str; return *this; }
    CString& operator+=(LPCSTR psz);
    CString& operator+=(char ch) { m_Str += ch; return *this; }
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Byte-wise comparison (strcmp); CompareNoCase folds ASCII letters only.
    int Compare(LPCSTR psz) const;
    int CompareNoCase(LPCSTR psz) const;

    // Byte positions and counts as in the framework; a cut that would fall
    // inside a double-byte character leaves that character out.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    int Replace(char chOld, char chNew);
    int Replace(LPCSTR pszOld, LPCSTR pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);

    void Format(LPCSTR pszFormat, ...) __attribute__((format(gnu_printf, 2, 3)));
    void Format(UINT nFormatID, ...);
    void FormatV(LPCSTR pszFormat, va_list args) __attribute__((format(gnu_printf, 2, 0)));
    void AppendFormat(LPCSTR pszFormat, ...) __attribute__((format(gnu_printf, 2, 3)));

    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCSTR pszTargets);
    CString& Trim() { TrimRight(); return TrimLeft(); }

    // -1 when not found; matches start and end on character boundaries.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;

    // Direct access to the character buffer: the buffer holds at least
    // nMinBufLength bytes plus the terminator until ReleaseBuffer.
    LPSTR GetBuffer(int nMinBufLength);
    LPSTR GetBuffer() { return GetBuffer(0); }
    // nNewLength -1 takes the length up to the first NUL.
    void ReleaseBuffer(int nNewLength = -1);

    // Loads string nID from the current resource module; FALSE when absent.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    BSTR AllocSysString() const;

private:
    std::string m_Str;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

namespace std {
template <>
struct hash<CString> {
    size_t operator()(const CString& s) const noexcept { return hash<std::string>()(s.str()); }
};
}  // namespace std
