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
    char empty[] = "";
    EXPECT_EQ(0u, ODHexToInt(empty));
    EXPECT_EQ(0u, ODHexToInt(nullptr));
}

} // namespace
