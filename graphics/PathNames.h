#pragma once
// Path text helpers for narrow code-page-936 paths: a backslash or colon is
// a separator only where it starts a character, never as the second byte of
// a double-byte character.

#include <cstdint>
#include <string>

namespace kel {

// Index of the last separator ('\\' or ':') of the path, or npos.
std::size_t FindLastSeparator(const char* path);

// Cuts the path at its last separator (the separator removed); a path
// without one becomes empty.
void StripFileName(char* path);
// Keeps only the part after the last separator; a path without one stays.
void ExtractFileName(char* path);

// XORs each byte with `value`; a length below 1 means up to the NUL.
void XorBuffer(char* buffer, std::int32_t length, std::uint8_t value);

// Positions of every '\\' that separates directories, in order.
std::size_t NextSeparator(const std::string& path, std::size_t from);

} // namespace kel
