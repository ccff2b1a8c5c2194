// Formatting server texts with their arguments.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/QVTextFormat.h"

namespace {

// Fills %s and %d alike with text arguments in order, drops width and flags, blanks missing
// arguments, ignores surplus ones and keeps %n as text.
TEST(TextFormat, ArgumentsFillDirectivesSafely)
{
    EXPECT_EQ("[bob] left 3", QVFormatText("[%s] left %d", {"bob", "3"}));
    EXPECT_EQ("100% x", QVFormatText("100%% %s", {"x", "unused"}));
    EXPECT_EQ("a  b", QVFormatText("a %s%s b", {}));
    EXPECT_EQ("%n stays", QVFormatText("%n stays", {"x"}));
    EXPECT_EQ("v=7", QVFormatText("v=%-5d", {"7"}));
}

} // namespace
