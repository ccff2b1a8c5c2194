/*
 * Walks pattern and text together, one character at a time, and remembers just the latest star.
 * Characters match only at equal byte length: single bytes ignore ASCII case, double-byte ones
 * compare exactly. When the text ends, only stars may remain in the pattern.
 */
#include "odctrls/listctrl/ODWildcard.h"

#include "base/GbkText.h"

namespace {

using Byte = unsigned char;

std::size_t CharLen(const Byte* p) { return kel::GbkCharBytes(reinterpret_cast<const char*>(p)); }

Byte Lower(Byte c) { return (c >= 'A' && c <= 'Z') ? static_cast<Byte>(c - 'A' + 'a') : c; }

bool SameChar(const Byte* a, const Byte* b, std::size_t len)
{
    if (len == 1) {
        return Lower(*a) == Lower(*b);
    }
    return a[0] == b[0] && a[1] == b[1];
}

}  // namespace

bool ODWildcardMatch(const char* pattern, const char* text)
{
    if (pattern == nullptr || text == nullptr) {
        return false;
    }
    const auto* p = reinterpret_cast<const Byte*>(pattern);
    const auto* t = reinterpret_cast<const Byte*>(text);
    const Byte* starP = nullptr;  // pattern just after the last "*"
    const Byte* starT = nullptr;  // text position that "*" reaches so far
    while (*t != 0) {
        const std::size_t tl = CharLen(t);
        if (*p == '*') {
            starP = ++p;
            starT = t;
            continue;
        }
        if (*p != 0) {
            const std::size_t pl = CharLen(p);
            if (*p == '?' || (pl == tl && SameChar(p, t, tl))) {
                p += pl;
                t += tl;
                continue;
            }
        }
        if (starP == nullptr) {
            return false;
        }
        // On a mismatch the latest star takes one more whole character and matching restarts
        // behind it. With "*ab" on "aab", the second "a" fails against "b", so the star takes the
        // first "a" and "ab" then matches.
        p = starP;
        starT += CharLen(starT);
        t = starT;
    }
    while (*p == '*') {
        ++p;
    }
    return *p == 0;
}
