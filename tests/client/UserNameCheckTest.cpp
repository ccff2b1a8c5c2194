/*
 * Runs a table of raw byte strings through the name check and compares the class it returns. Class
 * 0 is a refusal, 1 a name of single bytes, 2 one of double-byte characters from the basic rows,
 * and 3 or 4 one that holds an extended character. The names are written as byte escapes, so the
 * results do not depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/UserNameCheck.h"

namespace {

struct NameCase {
    const char* what;
    std::string name;
    int expected;
};

} // namespace

TEST(UserNameCheckTest, ClassifiesNamesByTheirCharacters)
{
    // Single-byte names may have 2 to 19 bytes, double-byte names one to six characters, and the
    // two widths may not mix. One extended character sets the class of the whole name: 81 41 C0 EE
    // gives 4 because the trail 41 is a letter, while 81 80 C0 EE gives 3. The literal "\xC0\xEE"
    // "a" is split because a hex escape would otherwise take the a as another digit.
    const NameCase cases[] = {
        {"empty", "", 0},
        {"one byte", "a", 0},
        {"two letters", "ab", 1},
        {"every allowed symbol", "a_~*@!%#^.-9", 1},
        {"a space", "ab c", 0},
        {"a slash", "ab/c", 0},
        {"19 single bytes", std::string(19, 'x'), 1},
        {"20 single bytes", std::string(20, 'x'), 0},
        {"hanzi", "\xC0\xEE\xCB\xC4", 2},
        {"symbol block", "\xA1\xA2\xA3\xB0", 2},
        {"ideographic space", "\xA1\xA1\xC0\xEE", 0},
        {"unassigned A2AB", "\xA2\xAB\xC0\xEE", 0},
        {"unassigned A2E3", "\xA2\xE3\xC0\xEE", 0},
        {"unassigned A2F0", "\xA2\xF0\xC0\xEE", 0},
        {"unassigned A2FE", "\xA2\xFE\xC0\xEE", 0},
        {"last row ends at F9", "\xD7\xF9\xC0\xEE", 2},
        {"past the last row", "\xD7\xFA\xC0\xEE", 0},
        {"A4 block (kana)", "\xA4\xA2\xC0\xEE", 0},
        {"extended low lead, high trail", "\x81\x80\xC0\xEE", 3},
        {"extended low lead, letter trail", "\x81\x41\xC0\xEE", 4},
        {"extended high lead, letter trail", "\xAA\x7A", 4},
        {"extended trail 0x7F", "\x81\x7F\xC0\xEE", 0},
        {"extended high lead, trail 0xA1", "\xAA\xA1", 0},
        {"extended trail 0x40 is no letter", "\xAA\x40", 3},
        {"lone lead byte at the end", "\xC0\xEE\xC0", 0},
        {"one double-byte character", "\xC0\xEE", 2},
        {"six double-byte characters", "\xC0\xEE\xC0\xEE\xC0\xEE\xC0\xEE\xC0\xEE\xC0\xEE", 2},
        {"seven double-byte characters", "\xC0\xEE\xC0\xEE\xC0\xEE\xC0\xEE\xC0\xEE\xC0\xEE\xC0\xEE", 0},
        {"mixed widths", "a\xC0\xEE", 0},
        {"mixed widths, double first", "\xC0\xEE" "a", 0},
        {"byte 0x80", "a\x80", 0},
        {"byte 0xFF", "\xFF\xA1", 0},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.expected, IsValidUserName(c.name.c_str())) << c.what;
    // A null pointer gets the same answer as an empty name.
    EXPECT_EQ(0, IsValidUserName(nullptr));
}
