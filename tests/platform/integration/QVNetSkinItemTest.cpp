// The net skin line: its fields and the paths its flags choose.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVNetSkinItem.h"

namespace {

TEST(NetSkinLine, Fields)
{
    QVNetSkinItem item;
    ASSERT_EQ(QVParseNetSkinLine("1,Spring,pkg01,2000/1/1-2099/12/31,Pack,1.0.0.1,", &item), 1);
    EXPECT_EQ(item.m_nNumber, 1);
    EXPECT_STREQ(item.m_szSkinName, "Spring");
    EXPECT_STREQ(item.m_szFolder, "pkg01");
    EXPECT_STREQ(item.m_szVersion, "1.0.0.1");
    EXPECT_EQ(item.m_dwFlags, 0u);

    ASSERT_EQ(QVParseNetSkinLine("1,a,b,c,d,e,15", &item), 1);
    EXPECT_EQ(item.m_dwFlags, 0xBu);
    EXPECT_EQ(QVParseNetSkinLine("1,a,b,c,d", &item), 0);
}

TEST(NetSkinLine, FlagsChooseThePaths)
{
    const auto nine = QVNetSkinPaths(9);
    EXPECT_TRUE(nine.a && nine.b && nine.c);
    EXPECT_FALSE(nine.d);
    const auto two = QVNetSkinPaths(2);
    EXPECT_TRUE(two.b && two.d);
    EXPECT_FALSE(two.a || two.c);
}

} // namespace
