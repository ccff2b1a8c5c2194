// The ini text helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/util/QVIniText.h"

namespace {

// Runs the scanning helpers over small lines, chained the way an ini parser would use them.
TEST(IniText, Helpers)
{
    char line[] = "  [ Section ] trailing";
    char* name = QVBetweenStrict(QVSkipChar(line, ' '), '[', ']');
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(QVTrimRightChar(QVSkipChar(name, ' '), ' '), "Section");

    char open[] = "[never closed";
    EXPECT_EQ(QVBetweenStrict(open, '[', ']'), nullptr);
    char open2[] = "[never closed";
    // Without a closing bracket the strict form gives null, while this one takes the rest of the
    // line.
    EXPECT_STREQ(QVBetween(open2, '[', ']'), "never closed");
    char bare[] = "[";
    EXPECT_EQ(QVBetween(bare, '[', 0), nullptr);

    char value[] = "v1 ; comment";
    // The comment is cut first, since trimming could not reach the space before it.
    EXPECT_STREQ(QVTrimRightSet(QVCutAtChar(value, ';'), " \t"), "v1");
    char keyed[] = "k=v";
    EXPECT_STREQ(QVAfterChar(keyed, '='), "v");
    EXPECT_STREQ(QVSkipSet(keyed, "k="), "v");
}

} // namespace
