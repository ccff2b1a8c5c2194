/*
 * Searches, replaces, parses, splits and packs 8-bit text in buffers the callers own. The replace
 * functions share one helper that edits a copy and writes it back only on success, and the number
 * readers share the hex and decimal loops. The token readers return the position to go on from, so
 * a caller walks a list by passing each result to the next call. The cursor helpers at the end
 * work alike, returning the place behind what they wrote or read.
 */
#include "platform/util/QVText.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/AsciiDigit.h"
#include "base/LittleEndian.h"

namespace {

constexpr std::size_t kStrStrILimit = 1023;
constexpr std::size_t kSplitLimit = 4096;

// Only the ASCII letters change, whatever the locale; bytes above 127 pass through and match only
// themselves.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
std::string LowerCopy(const char* text, std::size_t limit)
{
    std::string s;
    for (std::size_t i = 0; i < limit && text[i] != '\0'; ++i)
        s.push_back(Lower(text[i]));
    return s;
}

// Position of part in text from 'from' on, or npos.
std::size_t Find(const std::string& text, const std::string& part, std::size_t from, bool ignoreCase)
{
    // An empty part counts as not found, and the size test spares the loop a text too short to
    // match.
    if (part.empty() || text.size() < part.size())
        return std::string::npos;
    for (std::size_t i = from; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        for (; k < part.size(); ++k) {
            const char a = ignoreCase ? Upper(text[i + k]) : text[i + k];
            const char b = ignoreCase ? Upper(part[k]) : part[k];
            if (a != b)
                break;
        }
        if (k == part.size())
            return i;
    }
    return std::string::npos;
}

// Works on a copy, so the caller's text changes only when something was replaced and the result
// fits.
int Replace(char* text, std::size_t size, const char* part, const char* replacement, bool ignoreCase,
            bool all)
{
    if (text == nullptr || part == nullptr || *part == '\0' || replacement == nullptr)
        return 0;
    std::string s(text);
    const std::string p(part);
    const std::string r(replacement);
    std::size_t at = 0;
    bool replaced = false;
    while ((at = Find(s, p, at, ignoreCase)) != std::string::npos) {
        s.replace(at, p.size(), r);
        // Replacing "a" by "aa" in "aba" matches at 0, goes on from 2, matches at 3 and ends with
        // "aabaa".
        at += r.size();
        replaced = true;
        if (!all)
            break;
    }
    // The terminator counts towards the size. Callers that know no size pass the largest size_t,
    // which switches the limit off.
    if (!replaced || s.size() + 1 > size)
        return 0;
    std::memcpy(text, s.c_str(), s.size() + 1);
    return 1;
}

// Stops at the first character that is no hex digit. More than eight digits push the upper ones
// out: "1FFFFFFFF" leaves FFFFFFFF, which comes back as -1.
std::int32_t HexValue(const char* p)
{
    std::uint32_t v = 0;
    for (int d; (d = QVHexDigit(*p)) >= 0; ++p)
        v = v * 16u + std::uint32_t(d);
    return std::int32_t(v);
}

// Wraps modulo 2^32 instead of saturating: "4294967297" gives 1.
std::int32_t DecimalValue(const char* p)
{
    std::uint32_t v = 0;
    for (; kel::IsAsciiDigit(*p); ++p)
        v = v * 10u + std::uint32_t(*p - '0');
    return std::int32_t(v);
}

bool IsListSeparator(char c) { return c == ' ' || c == ','; }
// The unsigned cast keeps bytes from 128 up from counting as small negative values. A NUL passes
// as a separator too, so loops must test for the end of the text first.
bool IsTokenSeparator(char c) { return std::uint8_t(c) <= 32 || c == ','; }

} // namespace

char* QVStrStrI(char* text, const char* part)
{
    return const_cast<char*>(QVStrStrI(static_cast<const char*>(text), part));
}

const char* QVStrStrI(const char* text, const char* part)
{
    if (text == nullptr || part == nullptr)
        return nullptr;
    const std::string t = LowerCopy(text, kStrStrILimit);
    const std::string p = LowerCopy(part, kStrStrILimit);
    // Lower-casing keeps every position, so an offset in the copy also fits the original text. An
    // empty part matches at the start, and a match that runs past the copied 1023 characters is
    // not found.
    const std::size_t at = p.empty() ? 0 : t.find(p);
    return at == std::string::npos ? nullptr : text + at;
}

const char* QVFindI(const char* text, const char* part)
{
    if (text == nullptr || part == nullptr)
        return nullptr;
    if (*part == '\0')
        return text;
    // Unlike QVStrStrI, this compares the full length of both texts.
    const std::size_t at = Find(text, part, 0, true);
    return at == std::string::npos ? nullptr : text + at;
}

int QVReplaceAllI(char* text, const char* part, const char* replacement)
{
    return Replace(text, std::size_t(-1), part, replacement, true, true);
}

int QVReplaceAllI(char* text, std::size_t size, const char* part, const char* replacement)
{
    return Replace(text, size, part, replacement, true, true);
}

int QVReplaceFirst(char* text, const char* part, const char* replacement)
{
    return Replace(text, std::size_t(-1), part, replacement, false, false);
}

int QVReplaceFirstI(char* text, const char* part, const char* replacement)
{
    return Replace(text, std::size_t(-1), part, replacement, true, false);
}

int QVReplaceAll(char* text, const char* part, const char* replacement)
{
    return Replace(text, std::size_t(-1), part, replacement, false, true);
}

int QVReplaceAllIFrom(char* text, const char* part, const char* replacement)
{
    return Replace(text, std::size_t(-1), part, replacement, true, true);
}

int QVInsertAt(char* text, std::size_t pos, const char* insert)
{
    if (text == nullptr)
        return 0;
    const std::size_t length = std::strlen(text);
    if (pos > length)
        return 0;
    if (insert == nullptr || *insert == '\0')
        return 1;
    const std::size_t n = std::strlen(insert);
    // The ranges overlap, hence memmove; the extra 1 carries the terminator along. Inserting "XY"
    // at 1 in "ab" moves 2 bytes and gives "aXYb".
    std::memmove(text + pos + n, text + pos, length - pos + 1);
    std::memcpy(text + pos, insert, n);
    return 1;
}

std::int32_t QVParseInt(const char* text)
{
    if (text == nullptr)
        return 0;
    // The prefix is recognised only at the very start: " 0x10" goes to atoi, which stops at the x
    // and gives 0.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return HexValue(text + 2);
    return std::atoi(text);
}

std::int32_t QVParseIntAuto(const char* text)
{
    if (text == nullptr)
        return 0;
    // A sign is skipped with the other characters, so "a-12" gives 12, while "id 0x1F" gives 31.
    while (*text != '\0' && !kel::IsAsciiDigit(*text))
        ++text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return HexValue(text + 2);
    return DecimalValue(text);
}

std::int32_t QVParseIntAuto2(const char* text) { return QVParseIntAuto(text); }

const char* QVNextIntTokenRaw(const char* text, std::int32_t* out)
{
    if (text == nullptr)
        return nullptr;
    while (IsListSeparator(*text))
        ++text;
    // When only separators are left, *out keeps its old value; a token that is no number stores 0.
    if (*text != '\0' && out != nullptr)
        *out = std::atoi(text);
    while (*text != '\0' && !IsListSeparator(*text))
        ++text;
    return text;
}

const char* QVNextIntToken(const char* text, std::int32_t* out)
{
    if (text == nullptr || *text == '\0')
        return nullptr;
    text = QVNextIntTokenRaw(text, out);
    // Skipping trailing separators here lets a loop end cleanly: for "1, 2" the calls return "2",
    // then an empty text, then null, with no extra round for a trailing comma.
    while (IsListSeparator(*text))
        ++text;
    return text;
}

const char* QVNextIntToken2(const char* text, std::int32_t* out) { return QVNextIntToken(text, out); }

const char* QVNextToken(const char* text, char* out, std::size_t size)
{
    if (text == nullptr)
        return nullptr;
    while (*text != '\0' && IsTokenSeparator(*text))
        ++text;
    // A size of 0 sets no limit: the caller's buffer holds any token.
    std::size_t n = 0;
    // A token longer than the buffer is cut but still passed over completely, so the next call
    // starts at the next token and not in the middle of this one.
    while (*text != '\0' && !IsTokenSeparator(*text)) {
        if (out != nullptr && (size == 0 || n + 1 < size))
            out[n++] = *text;
        ++text;
    }
    if (out != nullptr)
        out[n] = '\0';
    while (*text != '\0' && IsTokenSeparator(*text))
        ++text;
    return text;
}

const char* QVNextToken2(const char* text, char* out, std::size_t size) { return QVNextToken(text, out, size); }

int QVTabsToSpaces(char* text)
{
    int replaced = 0;
    for (; text != nullptr && *text != '\0'; ++text)
        if (*text == '\t') {
            *text = ' ';
            // A flag, not a count: it is 1 however many tabs were changed.
            replaced = 1;
        }
    return replaced;
}

void QVHexEncode(char* out, const void* bytes, std::size_t n)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = kDigits[p[i] >> 4];
        out[2 * i + 1] = kDigits[p[i] & 0x0F];
    }
    out[2 * n] = '\0';
}

int QVHexDecode(void* out, const char* text, std::size_t n)
{
    if (out == nullptr || text == nullptr || n % 2 != 0)
        return 0;
    // Every digit is checked before the first byte is written, so a refused text leaves out
    // untouched. A NUL within the n characters is refused as well.
    for (std::size_t i = 0; i < n; ++i)
        if (QVHexDigit(text[i]) < 0)
            return 0;
    auto* q = static_cast<std::uint8_t*>(out);
    for (std::size_t i = 0; i < n; i += 2)
        q[i / 2] = std::uint8_t(QVHexDigit(text[i]) * 16 + QVHexDigit(text[i + 1]));
    return 1;
}

int QVHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int QVCharInSet(char c, const char* set)
{
    // strchr also finds the terminator of set, so without the test a NUL would count as a member
    // of every set.
    return set != nullptr && c != '\0' && std::strchr(set, c) != nullptr ? 1 : 0;
}

int QVIsHighBit(std::uint8_t b) { return (b & 0x80u) ? 1 : 0; }

int QVCompareU32(const void* a, const void* b)
{
    const std::uint32_t x = *static_cast<const std::uint32_t*>(a);
    const std::uint32_t y = *static_cast<const std::uint32_t*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int QVSplitText(char c, const char* text, int count, char* const* outs, std::size_t outSize)
{
    if (text == nullptr || outs == nullptr || count <= 0)
        return 0;
    const std::size_t length = std::strlen(text);
    if (length > kSplitLimit)
        return 0;
    int pieces = 0;
    const char* start = text;
    for (const char* p = text;; ++p) {
        if (*p == c || *p == '\0') {
            // Pieces beyond count, or with a null buffer, are counted but not stored: "a,b,c" with
            // count 2 fills two buffers and returns 3. A return above count therefore tells the
            // caller that pieces were left out.
            if (pieces < count && outs[pieces] != nullptr && outSize > 0) {
                std::size_t n = std::size_t(p - start);
                if (n >= outSize)
                    n = outSize - 1;
                std::memcpy(outs[pieces], start, n);
                outs[pieces][n] = '\0';
            }
            // Neighbouring separators give empty pieces, so "a,,b" counts as 3.
            ++pieces;
            start = p + 1;
            if (*p == '\0')
                break;
        }
    }
    return pieces;
}

int QVCutFields(char* text, char** fields, int count)
{
    if (text == nullptr || *text == '\0' || fields == nullptr || count <= 0)
        return 0;
    int n = 0;
    char* p = text;
    while (n < count) {
        while (*p == ' ')
            ++p;
        fields[n++] = p;
        char* end = std::strchr(p, ',');
        // Noted before the trimming, which moves end back over spaces and away from the comma.
        char* next = end != nullptr ? end + 1 : nullptr;
        if (end == nullptr)
            end = p + std::strlen(p);
        // The test against p stops the trimming at the start of an empty field. "a," gives two
        // fields, "a" and an empty one.
        while (end > p && end[-1] == ' ')
            --end;
        *end = '\0';
        if (next == nullptr)
            break;
        p = next;
    }
    return n;
}

std::uint8_t* QVPutU32(std::uint8_t* cursor, std::uint32_t value)
{
    kel::WriteU32LE(cursor, value);
    return cursor + 4;
}

const std::uint8_t* QVGetU32(const std::uint8_t* cursor, std::uint32_t* value)
{
    *value = kel::ReadU32LE(cursor);
    return cursor + 4;
}

std::uint8_t* QVPutBytes(std::uint8_t* cursor, const void* data, std::size_t n)
{
    // With n = 0 data may be null, which memcpy itself does not allow.
    if (n > 0)
        std::memcpy(cursor, data, n);
    return cursor + n;
}

const std::uint8_t* QVGetText(const std::uint8_t* cursor, char* out, std::size_t size)
{
    std::size_t n = 0;
    // The text must have its terminator, as size limits only the output.
    while (cursor[n] != 0)
        ++n;
    if (out != nullptr && size > 0) {
        const std::size_t copy = n < size ? n : size - 1;
        std::memcpy(out, cursor, copy);
        out[copy] = '\0';
    }
    // The cursor moves by the full length even when the copy was cut: "hello" with size 4 stores
    // "hel" and moves on by 6, so the next field is read from its proper place.
    return cursor + n + 1;
}
