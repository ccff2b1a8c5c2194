// Colours and points read from ini values.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVIniValues.h"

namespace {

TEST(IniValues, Colours)
{
    EXPECT_EQ(QVParseColorText("0xff0000", 1), 0xFFu);
    EXPECT_EQ(QVParseColorText("255,0,0", 1), 0xFFu);
    EXPECT_EQ(QVParseColorText("7", 1), 7u);
    EXPECT_EQ(QVParseColorText("", 0x123456), 0x123456u);
    EXPECT_EQ(QVParseColorText("0x00FF00", 1), 0xFF00u);
    EXPECT_EQ(QVParseColorText("1,2", 1), 0x0201u);
    // Only a single digit is the COLORREF itself; longer decimals are
    // 0xRRGGBB like the hex form.
    EXPECT_EQ(QVParseColorText("17", 1), 0x110000u);
    EXPECT_EQ(QVParseColorText("16711680", 1), 0xFFu);
    EXPECT_EQ(QVParseColorText("0x7F123456", 1), 0x563412u);
}

TEST(IniValues, Points)
{
    std::int32_t x = -1, y = -1;
    EXPECT_EQ(QVParsePointText("", &x, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(QVParsePointText("12", &x, &y), 1);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(QVParsePointText("3,4", &x, &y), 2);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

} // namespace
