// CTime, CTimeSpan, COleDateTime and COleDateTimeSpan.
#include <gtest/gtest.h>

#include <afxdisp.h>

namespace {

TEST(CTime, FieldsArithmeticAndFormat)
{
    const CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_STREQ(t.Format("%Y%m%d_%H%M%S %w"), "20240229_130509 4");  // a Thursday
    // One day after 29 February of a leap year is 1 March, and 13:05:09 plus 2:03:04 is 15:08:13.
    const CTime later = t + CTimeSpan(1, 2, 3, 4);
    EXPECT_STREQ(later.Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 15:08:13");
    const CTimeSpan span = later - t;
    // 86400 + 7200 + 180 + 4 = 93784 seconds.
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_STREQ(span.Format("%D %H:%M:%S"), "1 02:03:04");
}

TEST(COleDateTime, SetCompareAndSpans)
{
    const COleDateTime a(2024, 2, 29, 23, 59, 30);
    EXPECT_EQ(a.GetStatus(), COleDateTime::valid);
    COleDateTime bad(2023, 2, 29, 0, 0, 0);  // no such day
    EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);

    // 23:59:30 plus 45 seconds crosses midnight and the end of the month.
    const COleDateTime b = a + COleDateTimeSpan(0, 0, 0, 45);
    EXPECT_NEAR((b - a).GetTotalSeconds(), 45.0, 0.01);
    EXPECT_TRUE(a < b);
    EXPECT_STREQ(b.Format("%Y/%m/%d %H:%M:%S"), "2024/03/01 00:00:15");

    // Dates before the epoch day count backwards; spans still come out right.
    const COleDateTime old(1899, 12, 28, 18, 0, 0);
    // The old date is stored as -2.75, day -2 with a time part of 0.75, and this one as 0.25.
    // Plain subtraction would give 3 days, or 72 hours, instead of 36.
    const COleDateTime epoch(1899, 12, 30, 6, 0, 0);
    EXPECT_NEAR((epoch - old).GetTotalHours(), 36.0, 0.001);
    EXPECT_STREQ((old + COleDateTimeSpan(0, 12, 0, 0)).Format("%Y-%m-%d %H"), "1899-12-29 06");
}

}  // namespace
