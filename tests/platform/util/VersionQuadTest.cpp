/*
 * Checks how version texts are parsed into four parts and then compared, with parsed values turned
 * back into text to show each part.
 */
#include <gtest/gtest.h>

#include "platform/util/VersionQuad.h"

namespace {

using kel::VersionQuad;

TEST(VersionQuad, ParsesDotsCommasAndShortTexts)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"2.5.1.29", "2.5.1.29"}, {"2,5,1,30", "2.5.1.30"}, {"2.7", "2.7.0.0"},   {"", "0.0.0.0"},
        {"1.2,3.4", "1.2.4.0"},   {"9.9.9.9.9", "9.9.9.9"}, {"70000.1", "4464.1.0.0"},
    };
    // Once a text has dots, a comma no longer separates: "1.2,3.4" splits into 1, "2,3" and 4, and
    // the middle part stops at 2. Parts keep 16 bits, so 70000 becomes 70000 - 65536 = 4464.
    for (const Case& c : cases)
        EXPECT_EQ(VersionQuad::Parse(c.text).Text(), c.expected) << c.text;
    EXPECT_EQ(VersionQuad::Parse(nullptr).Text(), "0.0.0.0");
}

TEST(VersionQuad, ComparesPartByPartWithEqualCountingAsAtLeast)
{
    const VersionQuad v = VersionQuad::Parse("2.5.1.29");
    EXPECT_TRUE(v.AtLeast("2.5.1.29"));
    EXPECT_FALSE(v.AtLeast("2.5.1.30"));
    EXPECT_TRUE(v.AtLeast("2.4.9.99"));
    EXPECT_FALSE(v.AtLeast("2.7.0.13"));
    EXPECT_TRUE(VersionQuad::Parse("3.0.0.0").AtLeast("2.9.9.9"));
    EXPECT_TRUE(VersionQuad::Parse("2,5,1,30").Equals("2.5.1.30"));
    EXPECT_FALSE(v.Equals("2.5.1.30"));
}

} // namespace
