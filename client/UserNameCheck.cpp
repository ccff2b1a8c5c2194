/*
 * Classifies a name by the width of its characters and the GBK blocks they come from. The first
 * byte decides whether the whole name is read as single bytes or as pairs. Each step then tests
 * one character against the block predicates, and the first failure ends the walk with 0. Flags
 * gathered on the way choose the result once the end is reached.
 */
#include "client/UserNameCheck.h"

#include <cstdint>
#include <cstring>

#include "base/GbkText.h"

namespace {

// Compared after each step of 2: six characters reach 12 and pass, a seventh reaches 14 and fails.
constexpr std::size_t kDoubleByteLimit = 13;  // the count stays below this
constexpr std::size_t kSingleByteLimit = 20;

bool InRange(std::uint8_t b, std::uint8_t lo, std::uint8_t hi)
{
    return b >= lo && b <= hi;
}

// The symbol blocks 0xA1..0xA3 less the unassigned cells.
bool IsSymbolChar(std::uint8_t lead, std::uint8_t trail)
{
    if (!InRange(lead, 0xA1, 0xA3) || !InRange(trail, 0xA1, 0xFE))
        return false;
    // 0xA1A1 is the full-width space, which would not show in a name.
    if (lead == 0xA1 && trail == 0xA1)
        return false;
    if (lead == 0xA2 && (InRange(trail, 0xAB, 0xB0) || InRange(trail, 0xE3, 0xE4) || InRange(trail, 0xEF, 0xF0) ||
                         InRange(trail, 0xFD, 0xFE)))
        return false;
    return true;
}

// The hanzi levels 1 and 2 (0xB0..0xF7), the last row ending at 0xF9.
bool IsHanziChar(std::uint8_t lead, std::uint8_t trail)
{
    if (!InRange(lead, 0xB0, 0xF7) || !InRange(trail, 0xA1, 0xFE))
        return false;
    return !(lead == 0xD7 && trail >= 0xFA);
}

// The extended blocks outside the two-level set.
bool IsExtendedChar(std::uint8_t lead, std::uint8_t trail)
{
    if (trail == 0x7F)
        return false;
    // The second range stops at trail 0xA0, just below where the symbol and hanzi blocks begin, so
    // no pair fits two of the three predicates.
    return (InRange(lead, 0x81, 0xA0) && InRange(trail, 0x40, 0xFE)) ||
           (InRange(lead, 0xAA, 0xFE) && InRange(trail, 0x40, 0xA0));
}

bool IsNameSymbol(char c)
{
    // strchr also finds the terminating zero, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr("_~*@!%#^.-", c) != nullptr;
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

int IsValidUserName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    const std::size_t length = std::strlen(name);
    const bool doubleByte = kel::IsGbkLeadByte(static_cast<std::uint8_t>(name[0]));
    bool extended = false;
    bool extendedLetterTrail = false;
    std::size_t at = 0;
    while (at < length) {
        const std::uint8_t lead = static_cast<std::uint8_t>(name[at]);
        if (kel::IsGbkLeadByte(lead) != doubleByte)
            return 0;
        if (doubleByte) {
            // A lead byte at the very end has no trail byte to pair with.
            if (at + 1 >= length)
                return 0;
            const std::uint8_t trail = static_cast<std::uint8_t>(name[at + 1]);
            if (IsExtendedChar(lead, trail)) {
                extended = true;
                // The pair 0x81 0x41 ends in result 4, while 0x81 0x80 ends in 3.
                if (InRange(trail, 0x41, 0x7A))
                    extendedLetterTrail = true;
            } else if (!IsSymbolChar(lead, trail) && !IsHanziChar(lead, trail)) {
                return 0;
            }
            at += 2;
            if (at >= kDoubleByteLimit)
                return 0;
        } else {
            if (!IsAsciiAlnum(name[at]) && !IsNameSymbol(name[at]))
                return 0;
            at += 1;
            if (at >= kSingleByteLimit)
                return 0;
        }
    }
    if (length < 2)
        return 0;
    // Tested before `extended`, which is also set whenever this flag is.
    if (extendedLetterTrail)
        return 4;
    if (extended)
        return 3;
    return doubleByte ? 2 : 1;
}
