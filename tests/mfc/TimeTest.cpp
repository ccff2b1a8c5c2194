// CTime, CTimeSpan, COleDateTime and COleDateTimeSpan.
#include <gtest/gtest.h>

#include <afxdisp.h>

namespace {

TEST(CTime, FieldsArithmeticAndFormat)
{
    const CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetDayOfWeek(), 5);  // a Thursday
    EXPECT_STREQ(t.Format("%Y%m%d_%H%M%S"), "20240229_130509");
    const CTime later = t + CTimeSpan(1, 2, 3, 4);
    EXPECT_STREQ(later.Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 15:08:13");
    const CTimeSpan span = later - t;
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_STREQ(span.Format("%D %H:%M:%S"), "1 02:03:04");
    EXPECT_GT(CTime::GetCurrentTime().GetYear(), 2000);
}

TEST(COleDateTime, SetParseCompareAndSpans)
{
    const COleDateTime a(2024, 2, 29, 23, 59, 30);
    EXPECT_EQ(a.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(a.GetDay(), 29);
    COleDateTime bad(2023, 2, 29, 0, 0, 0);  // no such day
    EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);

    const COleDateTime b = a + COleDateTimeSpan(0, 0, 0, 45);
    EXPECT_EQ(b.GetMonth(), 3);
    EXPECT_EQ(b.GetSecond(), 15);
    EXPECT_NEAR((b - a).GetTotalSeconds(), 45.0, 0.01);
    EXPECT_TRUE(a < b);
    EXPECT_STREQ(b.Format("%Y/%m/%d %H:%M:%S"), "2024/03/01 00:00:15");

    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime("2025-06-30 08:15:00", 0, MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)));
    EXPECT_EQ(parsed.GetYear(), 2025);
    EXPECT_EQ(parsed.GetHour(), 8);
    EXPECT_FALSE(parsed.ParseDateTime("不是日期"));
    EXPECT_EQ(parsed.GetStatus(), COleDateTime::invalid);
    EXPECT_FALSE(parsed.ParseDateTime(""));

    // Dates before the epoch day count backwards; spans still come out right.
    const COleDateTime old(1899, 12, 28, 18, 0, 0);
    const COleDateTime epoch(1899, 12, 30, 6, 0, 0);
    EXPECT_NEAR((epoch - old).GetTotalHours(), 36.0, 0.001);
    EXPECT_EQ((old + COleDateTimeSpan(0, 12, 0, 0)).GetDay(), 29);
}

}  // namespace
