// The decimal digits of the ASCII range. The C library's isdigit depends on
// the locale and is undefined for the negative chars of GBK text.
#pragma once

namespace kel {

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace kel
