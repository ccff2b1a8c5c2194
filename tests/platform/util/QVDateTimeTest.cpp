// Date and time texts and packed forms.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "platform/util/QVDateTime.h"

namespace {

TEST(DateTime, TextsAndPackedForms)
{
    std::tm t{};
    // The two-digit year 24 means 2024, and tm_year counts from 1900, giving 124; tm_mon counts
    // from 0, so May is 4.
    ASSERT_EQ(QVParseDateTm("24-05-09 13:45:10", &t), 1);
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 4);
    EXPECT_EQ(t.tm_mday, 9);
    EXPECT_EQ(t.tm_sec, 10);

    const std::uint32_t packed = QVPackedFromText("2024-05-09 13:45");
    EXPECT_EQ(packed >> 24, 25u);
    // Unlike tm_mon, the packed month counts from 1.
    EXPECT_EQ((packed >> 18) & 0x3F, 5u);
    char text[20];
    QVPackedToText(packed, text);
    EXPECT_STREQ(text, "2024-05-09 13:45:00");
    // Eleven hours after 13:45 is 00:45, so the day has to carry.
    QVPackedToText(QVPackedAddSeconds(packed, 3600 * 11), text);
    EXPECT_STREQ(text, "2024-05-10 00:45:00");

    // Decimal digits read yymmddhhmm, with the single-digit month and day padded to two.
    EXPECT_EQ(QVDecimalFromText("2024/5/9 13:45"), 2405091345u);
    QVDecimalToText(2405091345u, text);
    EXPECT_STREQ(text, "2024-05-09 13:45:00");

    EXPECT_EQ(QVRoundToU32(0.4), 0u);
    EXPECT_EQ(QVRoundToU32(1.5), 2u);
    // 5e9 exceeds 32 bits and is clamped to the maximum.
    EXPECT_EQ(QVRoundToU32(5e9), 0xFFFFFFFFu);
    EXPECT_EQ(QVHourNumberToTime(0), 0);

    const std::time_t when = QVParseDateTime("2024-05-09 13:45:10");
    char stamp[20];
    QVNowString(stamp, when);
    EXPECT_STREQ(stamp, "2024-05-09 13:45:10");
    char formatted[32];
    // %% yields a percent sign, %i the minutes, and the unknown %q nothing.
    QVFormatTime(formatted, sizeof formatted, when, "%Y/%m/%d %H%%%i%q");
    EXPECT_STREQ(formatted, "2024/05/09 13%45");
}

} // namespace
