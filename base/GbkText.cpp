/*
 * Cuts, searches, compares and replaces GBK text by walking it from its first byte, since a byte
 * alone does not tell lead from trail. GbkCharBytes sets the step in each walk, so they agree on
 * where characters start. GbkReplaceAll repeats GbkFind, and CopyGbkField cuts through GbkPrefix.
 */
#include "base/GbkText.h"

#include <cstring>

namespace kel {

namespace {

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The walk of GbkPrefix; a lead byte that ends the text is a character of
// its own when keepLoneLead is set, else the prefix ends before it.
std::size_t Prefix(const char* text, std::size_t length, std::size_t limit, bool keepLoneLead)
{
    std::size_t i = 0;
    while (i < length) {
        const std::size_t step = GbkCharBytes(text, i, length);
        // For the bytes B0 A1 41 the first step is 2: limit 1 gives a prefix of 0 bytes, limit 2
        // gives 2.
        if (i + step > limit)
            break;
        if (!keepLoneLead && step == 1 && IsGbkLeadByte(static_cast<std::uint8_t>(text[i])))
            break;
        i += step;
    }
    return i;
}

} // namespace

std::size_t GbkPrefix(const char* text, std::size_t length, std::size_t limit)
{
    return Prefix(text, length, limit, true);
}

std::size_t GbkWholePrefix(const char* text, std::size_t length, std::size_t limit)
{
    return Prefix(text, length, limit, false);
}

bool IsGbkBoundary(const char* text, std::size_t length, std::size_t pos)
{
    if (pos >= length)
        return pos == length;
    // When pos falls on a trail byte, the walk steps over it to pos + 1 and the final comparison
    // fails.
    std::size_t i = 0;
    while (i < pos)
        i += GbkCharBytes(text, i, length);
    return i == pos;
}

bool GbkHighRunIsEven(const char* text, std::size_t length)
{
    std::size_t run = 0;
    while (run < length && (static_cast<std::uint8_t>(text[length - 1 - run]) & 0x80) != 0)
        ++run;
    return run % 2 == 0;
}

void CopyGbkField(char* field, std::size_t size, const char* text)
{
    if (field == nullptr || size == 0)
        return;
    // Two double-byte characters into a field of 4 may use 3 bytes: 2 are copied, and the memset
    // zeroes the other 2.
    const std::size_t n = text ? GbkPrefix(text, std::strlen(text), size - 1) : 0;
    if (n > 0)
        std::memcpy(field, text, n);
    std::memset(field + n, 0, size - n);
}

const char* GbkFindLastOf(const char* text, const char* set)
{
    const char* last = nullptr;
    for (const char* p = text; *p != '\0';) {
        const std::size_t step = GbkCharBytes(p);
        if (step == 1 && std::strchr(set, *p) != nullptr)
            last = p;
        p += step;
    }
    return last;
}

bool GbkEqualNoCase(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    while (*a != '\0' && *b != '\0') {
        if (GbkCharBytes(a) == 2) {
            // a[1] is not zero here, so equal bytes prove that b has two as well and b += 2 cannot
            // pass its terminator.
            if (a[0] != b[0] || a[1] != b[1])
                return false;
            a += 2;
            b += 2;
            continue;
        }
        if (FoldAscii(*a) != FoldAscii(*b))
            return false;
        ++a;
        ++b;
    }
    return *a == *b;
}

std::size_t GbkFind(std::string_view text, std::string_view phrase, std::size_t from)
{
    if (phrase.empty() || phrase.size() > text.size())
        return std::string_view::npos;
    // The walk starts at 0 even for a larger from, which may itself lie on a trail byte.
    for (std::size_t at = 0; at + phrase.size() <= text.size();) {
        if (at >= from && text.compare(at, phrase.size(), phrase) == 0)
            return at;
        at += GbkCharBytes(text.data(), at, text.size());
    }
    return std::string_view::npos;
}

std::size_t GbkReplaceAll(std::string& text, std::string_view phrase, std::string_view with)
{
    std::size_t count = 0;
    // Resuming after the inserted text lets a replacement contain the phrase, as a by aa. Neither
    // view may point into text, whose buffer changes.
    for (std::size_t at = GbkFind(text, phrase); at != std::string_view::npos;
         at = GbkFind(text, phrase, at + with.size())) {
        text.replace(at, phrase.size(), with);
        ++count;
    }
    return count;
}

} // namespace kel
