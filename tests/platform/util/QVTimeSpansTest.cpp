// Random numbers, time spans, dates, levels and path text.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/util/QVRandom.h"
#include "platform/util/QVTimeSpans.h"
#include "platform/util/QVDateTime.h"
#include "platform/util/QVLevels.h"
#include "platform/util/QVPathText.h"

namespace {

TEST(Random, SequenceFromSeed)
{
    CQVRandom r;
    r.SetSeed(1);
    EXPECT_EQ(r.NextRaw(), 346u);
    EXPECT_EQ(r.NextRaw(), 130u);
    EXPECT_EQ(r.NextRaw(), 10982u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(r.Next(1), 0u);
        EXPECT_LT(r.Next(6), 6u);
    }
}

QVSystemTime At(int y, int mo, int d, int h, int mi, int s = 0)
{
    QVSystemTime t{};
    t.wYear = std::uint16_t(y);
    t.wMonth = std::uint16_t(mo);
    t.wDay = std::uint16_t(d);
    t.wHour = std::uint16_t(h);
    t.wMinute = std::uint16_t(mi);
    t.wSecond = std::uint16_t(s);
    return t;
}

void FakeNow2006(QVSystemTime* now) { *now = At(2006, 1, 20, 10, 0); }

TEST(TimeSpans, DailyWindowAndContinuousSpan)
{
    CQVTimeSpans spans;
    spans.SetSeparators('-', '&');
    ASSERT_EQ(spans.Add("2006/1/1-2006/1/31&8:00-12:00", 7, 0), 1);
    const CQVTimeSpans::Entry& daily = *spans.At(0);
    EXPECT_EQ(daily.mode, CQVTimeSpans::kDailyWindow);
    EXPECT_EQ(CQVTimeSpans::Locate(daily, At(2006, 1, 15, 9, 0)), CQVTimeSpans::kInside);
    EXPECT_EQ(CQVTimeSpans::Locate(daily, At(2006, 1, 15, 13, 0)), CQVTimeSpans::kBefore);
    EXPECT_EQ(CQVTimeSpans::Locate(daily, At(2006, 1, 31, 13, 0)), CQVTimeSpans::kAfter);
    EXPECT_EQ(CQVTimeSpans::Locate(daily, At(2005, 12, 31, 9, 0)), CQVTimeSpans::kBefore);

    ASSERT_EQ(spans.Add("2006/1/1 8:00-2006/1/2", 9, 0), 1);
    const CQVTimeSpans::Entry& span = *spans.At(1);
    EXPECT_EQ(span.mode, CQVTimeSpans::kContinuous);
    EXPECT_EQ(span.end.wHour, 23);
    EXPECT_EQ(span.end.wSecond, 59);
    EXPECT_EQ(CQVTimeSpans::Locate(span, At(2006, 1, 2, 23, 0)), CQVTimeSpans::kInside);
    EXPECT_EQ(CQVTimeSpans::Locate(span, At(2006, 1, 1, 7, 59)), CQVTimeSpans::kBefore);

    std::uint32_t user = 0;
    const QVSystemTime t = At(2006, 1, 2, 20, 0);
    ASSERT_EQ(spans.Find(&t, &user), 1);
    EXPECT_EQ(user, 9u);
}

TEST(TimeSpans, RefusedSpans)
{
    CQVTimeSpans spans;
    spans.SetClock(FakeNow2006);
    spans.SetSeparators('-', '&');
    const char* refused[] = {
        "2006/13/1-2006/12/1",    // month 13
        "2006/1/1 25:00-2006/1/2", // hour 25
        "no digits here",
        "2006/1/1",                // no range
    };
    for (const char* text : refused)
        EXPECT_EQ(spans.Add(text, 0, 0), 0) << text;
    EXPECT_EQ(spans.Add("2006/1/1-2006/1/10", 0, 1), 0);         // over before "now"
    EXPECT_EQ(spans.Add("2006/3/1-2006/2/1", 0, 1), 0);          // start after end
    EXPECT_EQ(spans.Add("2006/1/1-2006/2/1&12:00-8:00", 0, 0), 1);
    EXPECT_EQ(spans.Add("2006/1/20 12:00-2006/1/20 8:00", 0, 1), 0);
    EXPECT_EQ(spans.Add("2006/1/1-2006/1/10", 0, 0), 1);         // accepted without the check
    EXPECT_EQ(spans.Count(), 2);
}

TEST(TimeSpans, AllOverAndGrowth)
{
    CQVTimeSpans spans(1, 1);
    spans.SetClock(FakeNow2006);
    EXPECT_EQ(spans.IsAllOver(), 1);
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(spans.Add("2005/1/1-2005/12/31", std::uint32_t(i), 0), 1);
    EXPECT_EQ(spans.IsAllOver(), 1);
    ASSERT_EQ(spans.Add("6/1/1-6/12/31", 6, 0), 1); // two-digit years
    EXPECT_EQ(spans.At(5)->start.wYear, 2006);
    EXPECT_EQ(spans.IsAllOver(), 0);
    std::uint32_t user = 0;
    EXPECT_EQ(spans.Find(nullptr, &user), 1);
    EXPECT_EQ(user, 6u);
    spans.Clear();
    EXPECT_EQ(spans.Count(), 0);
}

TEST(DateTime, TextsAndPackedForms)
{
    std::tm t{};
    ASSERT_EQ(QVParseDateTm("24-05-09 13:45:10", &t), 1);
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 4);
    EXPECT_EQ(t.tm_mday, 9);
    EXPECT_EQ(t.tm_sec, 10);

    const std::uint32_t packed = QVPackedFromText("2024-05-09 13:45");
    EXPECT_EQ(packed >> 24, 25u);
    EXPECT_EQ((packed >> 18) & 0x3F, 5u);
    char text[20];
    QVPackedToText(packed, text);
    EXPECT_STREQ(text, "2024-05-09 13:45:00");
    QVPackedToText(QVPackedAddSeconds(packed, 3600 * 11), text);
    EXPECT_STREQ(text, "2024-05-10 00:45:00");

    EXPECT_EQ(QVDecimalFromText("2024/5/9 13:45"), 2405091345u);
    QVDecimalToText(2405091345u, text);
    EXPECT_STREQ(text, "2024-05-09 13:45:00");

    EXPECT_EQ(QVRoundToU32(0.4), 0u);
    EXPECT_EQ(QVRoundToU32(1.5), 2u);
    EXPECT_EQ(QVRoundToU32(5e9), 0xFFFFFFFFu);
    EXPECT_EQ(QVHourNumberToTime(0), 0);

    const std::time_t when = QVParseDateTime("2024-05-09 13:45:10");
    char stamp[20];
    QVNowString(stamp, when);
    EXPECT_STREQ(stamp, "2024-05-09 13:45:10");
    char formatted[32];
    QVFormatTime(formatted, sizeof formatted, when, "%Y/%m/%d %H%%%i%q");
    EXPECT_STREQ(formatted, "2024/05/09 13%45");
}

TEST(Levels, Thresholds)
{
    struct { std::int32_t points; std::int32_t level; } cases[] = {
        {0, 0}, {1, 1}, {299, 1}, {300, 2}, {609, 2}, {610, 3}, {3849, 11}, {3850, 12}, {100000, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVLevelFromPoints(c.points), c.level) << c.points;
    EXPECT_EQ(QVPointsForLevel(2), 300);
    EXPECT_EQ(QVPointsForLevel(13), 0);
    EXPECT_EQ(QVGradeFromScore(0), 0);
    EXPECT_EQ(QVGradeFromScore(499), 1);
    EXPECT_EQ(QVGradeFromScore(500), 2);
    EXPECT_EQ(QVGradeFromScore(131072000), 20);
    EXPECT_EQ(QVScoreForGrade(20), 131072000);
    EXPECT_EQ(QVBonusFromAge(0, 86400 * 1000), 10);
}

TEST(PathText, Helpers)
{
    char name[kQVMaxPath] = "log.txt";
    ASSERT_EQ(QVInsertDateStamp(name, 2024, 5, 9, false), 1);
    EXPECT_STREQ(name, "log2405.txt");
    char bare[kQVMaxPath] = "log";
    QVInsertDateStamp(bare, 2024, 5, 9, true);
    EXPECT_STREQ(bare, "log240509");

    char renamed[kQVMaxPath];
    ASSERT_EQ(QVRenamedPath("a.b.c", ".bak", 0, renamed), 1);
    EXPECT_STREQ(renamed, "a.bak");
    QVRenamedPath("a.b.c", ".bak", 1, renamed);
    EXPECT_STREQ(renamed, "a.b.c.bak");

    char dir[kQVMaxPath];
    ASSERT_EQ(QVGetAppDirFrom("C:\\Games\\Kelmora.exe", dir), 1);
    EXPECT_STREQ(dir, "C:\\Games");
    char path[kQVMaxPath] = "C:\\a\\b.txt";
    ASSERT_EQ(QVStripFileName(path), 1);
    EXPECT_STREQ(path, "C:\\a");
    EXPECT_STREQ(QVFileNamePart("C:\\a\\b.txt"), "b.txt");
    ASSERT_EQ(QVAddBackslash(path), 1);
    EXPECT_STREQ(path, "C:\\a\\");
    QVRemoveBackslash(path);
    EXPECT_STREQ(path, "C:\\a");

    char relative[kQVMaxPath] = "data\\x.ini";
    ASSERT_EQ(QVMakeAbsolutePathFrom(relative, "C:\\Games"), 1);
    EXPECT_STREQ(relative, "C:\\Games\\data\\x.ini");
    char rooted[kQVMaxPath] = "D:\\x";
    QVMakeAbsolutePathFrom(rooted, "C:\\Games");
    EXPECT_STREQ(rooted, "D:\\x");
    char longName[kQVMaxPath];
    std::memset(longName, 'n', 255);
    longName[255] = '\0';
    EXPECT_EQ(QVInsertDateStamp(longName, 2024, 5, 9, true), 0);
    EXPECT_EQ(std::strlen(longName), 255u);

    // A GBK character whose trail byte is 0x5C is no separator.
    char gbk[kQVMaxPath] = "C:\\\x95\x5C\\\x95\x5C";
    EXPECT_STREQ(QVFileNamePart(gbk), "\x95\x5C");
    ASSERT_EQ(QVAddBackslash(gbk), 1);
    EXPECT_STREQ(gbk, "C:\\\x95\x5C\\\x95\x5C\\");
    QVRemoveBackslash(gbk);
    QVRemoveBackslash(gbk);
    EXPECT_STREQ(gbk, "C:\\\x95\x5C\\\x95\x5C");
    ASSERT_EQ(QVStripLastComponent(gbk), 1);
    EXPECT_STREQ(gbk, "C:\\\x95\x5C");
    ASSERT_EQ(QVGetAppDirFrom("D:\\\x95\x5C\\Kelmora.exe", dir), 1);
    EXPECT_STREQ(dir, "D:\\\x95\x5C");
    char gbkFile[kQVMaxPath] = "C:\\a\\\x95\x5C";
    ASSERT_EQ(QVStripFileName(gbkFile), 1);
    EXPECT_STREQ(gbkFile, "C:\\a");

    const std::uint32_t big = 0xF0000000u, small = 1u;
    EXPECT_LT(QVCompareDesc(&big, &small), 0); // descending: the big one first
    EXPECT_GT(QVCompareDesc(&small, &big), 0);
}

} // namespace
