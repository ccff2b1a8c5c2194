// Narrow text in the Chinese ANSI code page 936 (GBK). A lead byte
// 0x81..0xFE and the byte after it form one double-byte character whose
// trail byte (0x40..0xFE but 0x7F) may look like an ASCII letter, a
// backslash or a separator: text is walked by characters, never by bytes,
// and cut only between characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

constexpr bool IsGbkLeadByte(std::uint8_t b)
{
    return b >= 0x81 && b <= 0xFE;
}

constexpr bool IsGbkTrailByte(std::uint8_t b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

// Bytes (1 or 2) of the character at text[at] of a text of `length` bytes
// (at < length): 2 for a lead byte with a byte after it.
inline std::size_t GbkCharBytes(const char* text, std::size_t at, std::size_t length)
{
    return IsGbkLeadByte(static_cast<std::uint8_t>(text[at])) && at + 1 < length ? 2 : 1;
}

// The same for zero-terminated text: 2 for a lead byte that the terminator
// does not follow.
inline std::size_t GbkCharBytes(const char* text)
{
    return IsGbkLeadByte(static_cast<std::uint8_t>(text[0])) && text[1] != '\0' ? 2 : 1;
}

// Like GbkCharBytes, but a lead byte forms a pair only with a valid trail
// byte after it; otherwise it is a character of its own.
inline std::size_t GbkPairBytes(const char* text, std::size_t at, std::size_t length)
{
    return IsGbkLeadByte(static_cast<std::uint8_t>(text[at])) && at + 1 < length &&
                   IsGbkTrailByte(static_cast<std::uint8_t>(text[at + 1]))
               ? 2
               : 1;
}

// The length of the longest prefix of text[0..length) of at most `limit`
// bytes that does not split a double-byte character. A lead byte that ends
// the text counts as a character of one byte.
std::size_t GbkPrefix(const char* text, std::size_t length, std::size_t limit);
// The same, but a lead byte that ends the text is no character: the prefix
// never ends in half a character.
std::size_t GbkWholePrefix(const char* text, std::size_t length, std::size_t limit);

// True when byte position pos (0..length) starts a character or is the end.
bool IsGbkBoundary(const char* text, std::size_t length, std::size_t pos);
// The quick backward test of a cut of text[0..length): true when the run of
// bytes with the high bit set that ends there is even. It needs no walk from
// the start, and holds for text whose double-byte characters both have the
// high bit set.
bool GbkHighRunIsEven(const char* text, std::size_t length);

// Copies the zero-terminated text (null reads as empty) into a field of
// `size` bytes: the longest GbkPrefix of at most size - 1 bytes, the rest
// of the field zero.
void CopyGbkField(char* field, std::size_t size, const char* text);

// The last single-byte character of the zero-terminated text that is one of
// `set`, or null: a trail byte never matches.
const char* GbkFindLastOf(const char* text, const char* set);

// Equality of zero-terminated texts with ASCII letters folded; both bytes of
// a double-byte character compare exactly. Null equals only null.
bool GbkEqualNoCase(const char* a, const char* b);

// The byte position of the first occurrence of `phrase` in `text` that
// starts on a character at or after byte `from`, or npos: a match that
// would begin on a trail byte is no match. An empty phrase is never found.
std::size_t GbkFind(std::string_view text, std::string_view phrase, std::size_t from = 0);
// Replaces every occurrence of `phrase` (as GbkFind finds them, left to
// right, never inside a replacement) by `with`; returns how many.
std::size_t GbkReplaceAll(std::string& text, std::string_view phrase, std::string_view with);

} // namespace kel
