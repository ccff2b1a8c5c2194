// Hexadecimal text of the skin (colours and ids written as "FF", "0x1A").
#pragma once

#include <cstdint>

// Upper-cases text in place and sums its hexadecimal digits by their
// position from the end; other characters count as places but add nothing,
// so a leading "0X" changes nothing. A double-byte character is one such
// other character and is left as it is. Null or empty text gives 0. Wraps
// on overflow.
std::uint32_t ODHexToInt(char* text);
