// Comparing whole double-byte characters.
#include <gtest/gtest.h>

#include "odctrls/listctrl/ODMbcsText.h"

namespace {

TEST(MbcsText, ComparesWholeCharacters)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // The 0xFF case separates this from a plain byte comparison: 0xFF is above the lead byte 0xFE,
    // but as a character it is below 0xFE40.
    const Case cases[] = {
        {"a", "b", -1},          {"abc", "ab", 1},         {"", "", 0},
        {"a", "中", -1},         {"啊", "中", -1},         {"中", "中", 0},
        {"\xFF", "\xFE\x40", -1},  // one byte 0xFF against the character 0xFE40
        {"\x81\x40", "\x81\x41", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(ODMbcsCompare(c.a, c.b), c.expected);
        // Swapping the arguments must flip the sign exactly.
        EXPECT_EQ(ODMbcsCompare(c.b, c.a), -c.expected);
    }
    // Null compares equal to an empty string.
    EXPECT_EQ(ODMbcsCompare(nullptr, ""), 0);
}

} // namespace
