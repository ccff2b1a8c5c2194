// DBCS cuts and name checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/util/QVDbcsText.h"

namespace {

TEST(DbcsText, CutTable)
{
    // "中" is the GBK pair D6 D0.
    struct { const char* in; int min; int max; int result; const char* out; } cases[] = {
        {"abc中", 1, 5, 1, "abc"},
        {"abc中", 1, 6, 1, "abc中"},
        {"abcdef", 1, 4, 1, "abc"},
        {"ab", 3, 10, 0, "ab"},
        {"a\tb", 1, 10, 1, "a b"},
        {"a'b", 1, 10, 0, "a'b"},
        {"ab\xD6", 1, 10, 1, "ab"},
    };
    // The maximum includes the terminator: "abc中" is 5 bytes, so 6 keeps it whole, while 5 would
    // split the pair and drops all of it.
    for (const auto& c : cases) {
        char text[32];
        // The cut edits its argument in place, so each case needs a writable copy.
        std::strcpy(text, c.in);
        EXPECT_EQ(QVCutText(text, c.min, c.max), c.result) << c.in;
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

TEST(DbcsText, NameChecks)
{
    EXPECT_EQ(QVIsValidName("玩家one"), 1);
    EXPECT_EQ(QVIsValidName("bad'name"), 0);
    EXPECT_EQ(QVIsValidName("lone\xD6"), 0);
    // Twenty plain characters fail on length alone.
    EXPECT_EQ(QVIsValidName("12345678901234567890"), 0);
    EXPECT_EQ(QVIsPlainName("plain"), 1);
    EXPECT_EQ(QVIsPlainName("玩家"), 0);
    EXPECT_EQ(QVIsNameOrDbcs("玩家"), 1);
    // Lengths are in bytes: 1 + 2 + 1.
    EXPECT_EQ(QVDbcsLength("a中b"), 4u);
    EXPECT_EQ(QVDbcsLength("a\xD6"), 2u);
}

} // namespace
