// Hex digits by place, upper-cased.
#include <gtest/gtest.h>

#include <string>

#include "odctrls/paint/ODHexText.h"

namespace {

TEST(ODHexText, DigitsByPlaceAndUpperCasing)
{
    char ff[] = "ff";
    EXPECT_EQ(255u, ODHexToInt(ff));
    EXPECT_STREQ("FF", ff);
    char oneG[] = "1G";
    EXPECT_EQ(16u, ODHexToInt(oneG));
    char prefixed[] = "0x1a";
    EXPECT_EQ(26u, ODHexToInt(prefixed));
    // A double-byte character stays as it is and is one place worth
    // nothing, though its second byte reads as a lower-case letter.
    char wide[] = "\xD6\x61" "1";
    EXPECT_EQ(1u, ODHexToInt(wide));
    EXPECT_STREQ("\xD6\x61" "1", wide);
    char between[] = "1\xD6\x61" "0";
    EXPECT_EQ(0x100u, ODHexToInt(between));
    char empty[] = "";
    EXPECT_EQ(0u, ODHexToInt(empty));
    EXPECT_EQ(0u, ODHexToInt(nullptr));
}

} // namespace
