/*
 * Implements a byte string whose text may mix single-byte and double-byte GBK characters.
 * Positions and lengths count bytes, while searching, trimming by set and cutting out parts
 * respect whole characters. A byte alone does not show whether it begins or ends a character, so
 * these operations walk from the start of the text through shared helpers. Wide text and string
 * resources are converted to the ANSI form on the way in. Null text pointers are mostly treated as
 * empty text.
 */
#include <afx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/GbkText.h"
#include "base/win32/AnsiText.h"

using kel::GbkCharBytes;
using kel::IsGbkBoundary;

namespace {

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
// Covers the space and the codes from tab to carriage return, whatever the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Calls f(position, length) for each character of s, in order; f returns
// false to stop.
template <class F>
void ForEachChar(const std::string& s, F f)
{
    // The length is read once, so f may overwrite bytes of s but must not change its size.
    const size_t len = s.size();
    for (size_t i = 0; i < len;) {
        const size_t n = GbkCharBytes(s.data(), i, len);
        if (!f(i, n)) return;
        i += n;
    }
}

// Whether the whole character at s[i..i+n) is one of the characters of set.
bool CharInSet(const std::string& s, size_t i, size_t n, const char* set)
{
    const size_t setLen = std::strlen(set);
    for (size_t j = 0; j < setLen;) {
        const size_t m = GbkCharBytes(set, j, setLen);
        // Equal widths are required, so a single-byte entry of set cannot match half of a
        // double-byte character.
        if (m == n && std::memcmp(set + j, s.data() + i, n) == 0) return true;
        j += m;
    }
    return false;
}

// First match of sub at or after start, on character boundaries; npos if none.
size_t FindSub(const std::string& s, const char* sub, size_t subLen, size_t start)
{
    size_t found = std::string::npos;
    // Empty sub is never found.
    if (subLen == 0 || subLen > s.size()) return found;
    // The walk begins at 0 even for a later start, because only that finds the true character
    // boundaries.
    ForEachChar(s, [&](size_t i, size_t) {
        if (i + subLen > s.size()) return false;
        // The end must be a boundary too, or a sub ending in a lone first byte would match half a
        // character.
        if (i >= start && std::memcmp(s.data() + i, sub, subLen) == 0 &&
            IsGbkBoundary(s.data(), s.size(), i + subLen)) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

// strcmp and memcmp promise only a sign, so their results are reduced to -1, 0 or 1.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

CString::CString(LPCSTR psz)
{
    if (psz == nullptr) return;
    // A pointer value that fits in 16 bits is a string resource id, not an address, and must not
    // be read. Null would pass this test as well, hence the earlier return.
    if (IS_INTRESOURCE(psz)) {
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psz)));
        return;
    }
    m_Str = psz;
}

// Takes exactly nLength bytes, including any NULs, so pch must have that many to read.
CString::CString(LPCSTR pch, int nLength)
{
    if (pch != nullptr && nLength > 0) m_Str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0) m_Str.assign(static_cast<size_t>(nRepeat), ch);
}

CString::CString(LPCWSTR pwsz) { *this = pwsz; }

CString& CString::operator=(LPCSTR psz)
{
    if (psz == nullptr)
        m_Str.clear();
    else
        m_Str = psz;
    return *this;
}

CString& CString::operator=(char ch)
{
    m_Str.assign(1, ch);
    return *this;
}

CString& CString::operator=(LPCWSTR pwsz)
{
    m_Str = kel::AnsiFromWide(pwsz);
    return *this;
}

char CString::GetAt(int nIndex) const
{
    // The test after ASSERT keeps a bad index off the string where ASSERT does not stop the
    // program; the position just past the end is bad too.
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex < 0 || nIndex >= GetLength()) return 0;
    return m_Str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex >= 0 && nIndex < GetLength()) m_Str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(LPCSTR psz)
{
    if (psz != nullptr) m_Str += psz;
    return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_Str + b.m_Str); }
CString operator+(const CString& a, LPCSTR b)
{
    CString r(a);
    r += b;
    return r;
}
// The left operand goes through the LPCSTR constructor, so null counts as empty and a resource id
// is loaded.
CString operator+(LPCSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

// Compares byte values, not dictionary order; null counts as empty.
int CString::Compare(LPCSTR psz) const { return Sign(std::strcmp(m_Str.c_str(), psz != nullptr ? psz : "")); }

int CString::CompareNoCase(LPCSTR psz) const
{
    // Letters are folded only where a character is a single byte: the
    // second byte of a double-byte character may look like a letter.
    const std::string other = psz != nullptr ? psz : "";
    const size_t la = m_Str.size();
    const size_t lb = other.size();
    size_t i = 0;
    size_t j = 0;
    while (i < la && j < lb) {
        const size_t na = GbkCharBytes(m_Str.data(), i, la);
        const size_t nb = GbkCharBytes(other.data(), j, lb);
        if (na == 1 && nb == 1) {
            const unsigned char ca = static_cast<unsigned char>(AsciiLower(m_Str[i]));
            const unsigned char cb = static_cast<unsigned char>(AsciiLower(other[j]));
            if (ca != cb) return ca < cb ? -1 : 1;
        } else {
            // At least one side is double-byte, so nothing is folded. The bytes both sides have
            // decide first, then the narrower character sorts lower.
            const int c = std::memcmp(m_Str.data() + i, other.data() + j, std::min(na, nb));
            if (c != 0) return Sign(c);
            if (na != nb) return na < nb ? -1 : 1;
        }
        i += na;
        j += nb;
    }
    // One text is a prefix of the other, and the shorter sorts first: "ab" before "abc".
    if (i < la) return 1;
    if (j < lb) return -1;
    return 0;
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

// Out-of-range arguments are clamped, not rejected. nFirst is limited before len - nFirst is used,
// so that difference cannot be negative, and nFirst + nCount is never formed from unchecked values
// that could overflow.
CString CString::Mid(int nFirst, int nCount) const
{
    const int len = GetLength();
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    if (nFirst > len) nFirst = len;
    if (nCount > len - nFirst) nCount = len - nFirst;
    // Take four bytes: "a", a double-byte character, "b". Mid(2, 2) starts inside the character,
    // moves to 3 and returns "b"; Mid(0, 2) ends inside it, moves back to 1 and returns "a".
    size_t first = static_cast<size_t>(nFirst);
    size_t end = first + static_cast<size_t>(nCount);
    // A start inside a character skips its second half; an end inside one
    // leaves its first half out.
    if (!IsGbkBoundary(m_Str.data(), m_Str.size(), first)) ++first;
    if (end > first && !IsGbkBoundary(m_Str.data(), m_Str.size(), end)) --end;
    // Moving the ends can make them cross: Mid(2, 0) on that text gives first 3 and end 2.
    if (end <= first) return CString();
    return CString(m_Str.substr(first, end - first));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

// May return fewer bytes than asked for, as Mid drops a character cut at the start.
CString CString::Right(int nCount) const
{
    const int len = GetLength();
    if (nCount < 0) nCount = 0;
    if (nCount > len) nCount = len;
    return Mid(len - nCount, nCount);
}

// Only single-byte characters can match, so the second byte of a double-byte one stays intact.
int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    ForEachChar(m_Str, [&](size_t i, size_t n) {
        if (n == 1 && m_Str[i] == chOld) {
            m_Str[i] = chNew;
            ++count;
        }
        return true;
    });
    return count;
}

// Returns the number of replacements. The new text is built aside and m_Str stays unchanged until
// the swap, so both arguments may point into this string.
int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    if (pszOld == nullptr || *pszOld == 0) return 0;
    const size_t oldLen = std::strlen(pszOld);
    const std::string replacement = pszNew != nullptr ? pszNew : "";
    std::string out;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        const size_t hit = FindSub(m_Str, pszOld, oldLen, pos);
        if (hit == std::string::npos) break;
        out.append(m_Str, pos, hit - pos);
        out += replacement;
        // Continues after the match in the old text, so replacements are not searched again: "aa"
        // to "a" turns "aaa" into "aa" with a count of 1.
        pos = hit + oldLen;
        ++count;
    }
    if (count == 0) return 0;
    out.append(m_Str, pos, std::string::npos);
    m_Str.swap(out);
    return count;
}

int CString::Remove(char ch)
{
    std::string out;
    int count = 0;
    ForEachChar(m_Str, [&](size_t i, size_t n) {
        if (n == 1 && m_Str[i] == ch)
            ++count;
        else
            out.append(m_Str, i, n);
        return true;
    });
    m_Str.swap(out);
    return count;
}

// An index outside the text is moved to the nearer end. The result is the new length, as with the
// other Insert and Delete.
int CString::Insert(int nIndex, char ch)
{
    if (nIndex < 0) nIndex = 0;
    if (nIndex > GetLength()) nIndex = GetLength();
    m_Str.insert(static_cast<size_t>(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    if (nIndex < 0) nIndex = 0;
    if (nIndex > GetLength()) nIndex = GetLength();
    if (psz != nullptr) m_Str.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0) nIndex = 0;
    // erase throws for a position past the end, hence the index test; a count that is too large
    // just stops at the end.
    if (nCount > 0 && nIndex < GetLength()) m_Str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr) {
        m_Str.clear();
        return;
    }
    va_list copy;
    // vsnprintf uses up the list it is given, so measuring works on a copy and args stays fresh
    // for the real pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    // A negative n is a formatting error and zero is empty output; both leave the string empty.
    if (n <= 0) {
        m_Str.clear();
        return;
    }
    // One byte more for the NUL, cut off again below. Writing to a separate buffer lets an
    // argument point to this string's own text.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), pszFormat, args);
    out.resize(static_cast<size_t>(n));
    m_Str.swap(out);
}

void CString::Format(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

// If the resource cannot be loaded, the format is empty and so is the result.
void CString::Format(UINT nFormatID, ...)
{
    CString format;
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    FormatV(format, args);
#pragma GCC diagnostic pop
    va_end(args);
}

void CString::AppendFormat(LPCSTR pszFormat, ...)
{
    // Formatting into tail leaves this string unchanged until the append, so its own text may be
    // an argument.
    CString tail;
    va_list args;
    va_start(args, pszFormat);
    tail.FormatV(pszFormat, args);
    va_end(args);
    m_Str += tail.m_Str;
}

CString& CString::TrimLeft()
{
    // Going byte by byte is enough here: every byte skipped is a whole character, so the loop
    // stops at the start of one.
    size_t i = 0;
    while (i < m_Str.size() && IsSpace(m_Str[i])) ++i;
    m_Str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    // Ends in a NUL for use as a set; a chTarget of 0 makes the set empty and trims nothing.
    const char set[2] = {chTarget, 0};
    return TrimLeft(set);
}

CString& CString::TrimLeft(LPCSTR pszTargets)
{
    if (pszTargets == nullptr) return *this;
    // Stays at the full size if every character is in the set, which erases everything.
    size_t keep = m_Str.size();
    ForEachChar(m_Str, [&](size_t i, size_t n) {
        if (CharInSet(m_Str, i, n, pszTargets)) return true;
        keep = i;
        return false;
    });
    m_Str.erase(0, keep);
    return *this;
}

CString& CString::TrimRight()
{
    // White space is single-byte and never the second byte of a character.
    size_t end = m_Str.size();
    while (end > 0 && IsSpace(m_Str[end - 1])) --end;
    m_Str.resize(end);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    const char set[2] = {chTarget, 0};
    return TrimRight(set);
}

// Walks forward because double-byte characters cannot be told apart reliably from the end.
// Trimming "a" from "abaa" leaves end at 2, after the "b", and gives "ab".
CString& CString::TrimRight(LPCSTR pszTargets)
{
    if (pszTargets == nullptr) return *this;
    size_t end = 0;  // end of the last character not in the set
    ForEachChar(m_Str, [&](size_t i, size_t n) {
        if (!CharInSet(m_Str, i, n, pszTargets)) end = i + n;
        return true;
    });
    m_Str.resize(end);
    return *this;
}

// Returns a byte offset from the start of the string, not from nStart, or -1.
int CString::Find(char ch, int nStart) const
{
    if (nStart < 0) nStart = 0;
    int found = -1;
    ForEachChar(m_Str, [&](size_t i, size_t n) {
        if (n == 1 && static_cast<int>(i) >= nStart && m_Str[i] == ch) {
            found = static_cast<int>(i);
            return false;
        }
        return true;
    });
    return found;
}

int CString::Find(LPCSTR pszSub, int nStart) const
{
    if (pszSub == nullptr) return -1;
    if (nStart < 0) nStart = 0;
    const size_t hit = FindSub(m_Str, pszSub, std::strlen(pszSub), static_cast<size_t>(nStart));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

// Scans the whole text and keeps the last hit, since a backward scan could mistake a second byte
// for ch.
int CString::ReverseFind(char ch) const
{
    int found = -1;
    ForEachChar(m_Str, [&](size_t i, size_t n) {
        if (n == 1 && m_Str[i] == ch) found = static_cast<int>(i);
        return true;
    });
    return found;
}

// Grows the text with NULs if needed but never shrinks it. Until ReleaseBuffer is called the
// length includes that padding, and the pointer holds only until the string is next changed.
LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength()) m_Str.resize(static_cast<size_t>(nMinBufLength), '\0');
    return &m_Str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means up to the first NUL: after GetBuffer(10) and writing "abc", the
    // length becomes 3. A length beyond the buffer is cut to it.
    size_t n = nNewLength < 0 ? std::strlen(m_Str.c_str()) : static_cast<size_t>(nNewLength);
    if (n > m_Str.size()) n = m_Str.size();
    m_Str.resize(n);
}

BOOL CString::LoadString(UINT nID) { return LoadString(AfxGetResourceHandle(), nID); }

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    // Cleared first, so a failed load leaves the string empty.
    m_Str.clear();
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW copies nothing and stores a pointer to the resource
    // text itself. That text need not end with a NUL, so the returned count must go along with it.
    const int n = ::LoadStringW(hInstance, nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (n <= 0 || text == nullptr) return FALSE;
    m_Str = kel::AnsiFromWide(std::wstring_view(text, static_cast<size_t>(n)));
    return m_Str.empty() ? FALSE : TRUE;
}

// The caller must free the result with SysFreeString.
BSTR CString::AllocSysString() const
{
    return kel::BstrFromAnsi(m_Str);
}

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
// Null compares equal to an empty string, through Compare.
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
// The orderings rest on Compare, so they look at bytes up to the first NUL and are case-sensitive.
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
