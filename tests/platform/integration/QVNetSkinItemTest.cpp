// The net skin line: its fields and the paths its flags choose.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVNetSkinItem.h"

namespace {

// Parses comma-separated skin lines into an item, asks its validity spans about chosen times, and
// checks which of four paths a flags value selects. The same item is parsed into repeatedly, so a
// later line must replace what an earlier one left.
TEST(NetSkinLine, Fields)
{
    QVNetSkinItem item;
    ASSERT_EQ(QVParseNetSkinLine("1,Spring,pkg01,2000/1/1-2099/12/31,Pack,1.0.0.1,", &item), 1);
    EXPECT_EQ(item.m_nNumber, 1);
    EXPECT_STREQ(item.m_szSkinName, "Spring");
    EXPECT_STREQ(item.m_szFolder, "pkg01");
    EXPECT_STREQ(item.m_szVersion, "1.0.0.1");
    EXPECT_EQ(item.m_dwFlags, 0u);

    // 15 is 0xF and comes back as 0xB, so the bit of value 4 is dropped.
    ASSERT_EQ(QVParseNetSkinLine("1,a,b,c,d,e,15", &item), 1);
    EXPECT_EQ(item.m_dwFlags, 0xBu);
    // Five fields are refused, while the first line above passes with an empty seventh field,
    // which gives flags 0.
    EXPECT_EQ(QVParseNetSkinLine("1,a,b,c,d", &item), 0);
}

TEST(NetSkinLine, ValidityReadsDailyWindowsAndDropsSpansThatCannotApply)
{
    QVNetSkinItem item;
    ASSERT_EQ(QVParseNetSkinLine("1,a,b,2000/1/1-2099/12/31&8:00-12:00,p,1.0.0.1,1", &item), 1);
    ASSERT_EQ(item.m_Validity.Count(), 1);
    EXPECT_EQ(item.m_Validity.At(0)->mode, std::uint32_t(CQVTimeSpans::kDailyWindow));
    // 1 June 2024 at 09:00, inside the 8:00-12:00 window; 13:00 below is outside it.
    QVSystemTime at{2024, 6, 0, 1, 9, 0, 0, 0};
    EXPECT_EQ(item.m_Validity.Find(&at, nullptr), 1);
    at.wHour = 13;
    EXPECT_EQ(item.m_Validity.Find(&at, nullptr), 0);

    // A second line read into the same item keeps the skin's separators.
    ASSERT_EQ(QVParseNetSkinLine("1,a,b,2000/1/1-2099/12/31&20:00-22:00,p,1.0.0.1,1", &item), 1);
    at.wHour = 21;
    EXPECT_EQ(item.m_Validity.Find(&at, nullptr), 1);

    // The first span ends before it begins and the second is long past. Both lines still parse,
    // but no span is kept and the item counts as over.
    for (const char* span : {"2099/1/2-2099/1/1", "2000/1/1-2000/1/2"}) {
        const std::string line = std::string("1,a,b,") + span + ",p,1.0.0.1,1";
        ASSERT_EQ(QVParseNetSkinLine(line.c_str(), &item), 1) << span;
        EXPECT_EQ(item.m_Validity.Count(), 0) << span;
        EXPECT_EQ(item.m_Validity.IsAllOver(), 1) << span;
    }
}

TEST(NetSkinLine, FlagsChooseThePaths)
{
    // 9 is 8 + 1 and selects a, b and c; 2 selects b and d.
    const auto nine = QVNetSkinPaths(9);
    EXPECT_TRUE(nine.a && nine.b && nine.c);
    EXPECT_FALSE(nine.d);
    const auto two = QVNetSkinPaths(2);
    EXPECT_TRUE(two.b && two.d);
    EXPECT_FALSE(two.a || two.c);
}

} // namespace
