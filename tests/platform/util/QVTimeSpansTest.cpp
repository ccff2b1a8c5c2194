// Time spans: daily windows, continuous spans, refusals and growth.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/util/QVTimeSpans.h"

namespace {

// Fields that are not arguments stay zero through the value-initialisation, so equal arguments
// give equal times.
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

// Pins "now" to 10:00 on 20 January 2006, so checks against the present give the same answer on
// whatever day the test runs.
void FakeNow2006(QVSystemTime* now) { *now = At(2006, 1, 20, 10, 0); }

TEST(TimeSpans, DailyWindowAndContinuousSpan)
{
    CQVTimeSpans spans;
    spans.SetSeparators('-', '&');
    ASSERT_EQ(spans.Add("2006/1/1-2006/1/31&8:00-12:00", 7, 0), 1);
    const CQVTimeSpans::Entry& daily = *spans.At(0);
    EXPECT_EQ(daily.mode, CQVTimeSpans::kDailyWindow);
    EXPECT_EQ(CQVTimeSpans::Locate(daily, At(2006, 1, 15, 9, 0)), CQVTimeSpans::kInside);
    // At 13:00 on the 15th the day's window has closed, but another opens on the 16th, so the
    // answer is kBefore. The same hour on the 31st, the last day, gives kAfter.
    EXPECT_EQ(CQVTimeSpans::Locate(daily, At(2006, 1, 15, 13, 0)), CQVTimeSpans::kBefore);
    EXPECT_EQ(CQVTimeSpans::Locate(daily, At(2006, 1, 31, 13, 0)), CQVTimeSpans::kAfter);
    EXPECT_EQ(CQVTimeSpans::Locate(daily, At(2005, 12, 31, 9, 0)), CQVTimeSpans::kBefore);

    ASSERT_EQ(spans.Add("2006/1/1 8:00-2006/1/2", 9, 0), 1);
    const CQVTimeSpans::Entry& span = *spans.At(1);
    EXPECT_EQ(span.mode, CQVTimeSpans::kContinuous);
    // The text gives the end no time, so it is filled up to 23:59:59, which is why 23:00 on 2
    // January still counts as inside.
    EXPECT_EQ(span.end.wHour, 23);
    EXPECT_EQ(span.end.wSecond, 59);
    EXPECT_EQ(CQVTimeSpans::Locate(span, At(2006, 1, 2, 23, 0)), CQVTimeSpans::kInside);
    EXPECT_EQ(CQVTimeSpans::Locate(span, At(2006, 1, 1, 7, 59)), CQVTimeSpans::kBefore);

    std::uint32_t user = 0;
    const QVSystemTime t = At(2006, 1, 2, 20, 0);
    // 20:00 on 2 January lies within the dates of the first entry but outside its 8:00-12:00
    // window, so the search goes on to index 1 and hands back that entry's user value, 9.
    ASSERT_EQ(spans.Find(&t, &user), 1);
    EXPECT_EQ(user, 9u);
}

TEST(TimeSpans, DailyWindowTimesDefaultToTheWholeDay)
{
    CQVTimeSpans spans;
    spans.SetSeparators('-', '&');
    // A missing part is filled downwards for the start and upwards for the end: "-12" starts at
    // 0:00 and ends at 12:59:59, not at 12:00:00.
    struct { const char* text; int startHour, startMinute, endHour, endMinute, endSecond; } cases[] = {
        {"2006/1/1-2006/1/31&8:00-", 8, 0, 23, 59, 59},
        {"2006/1/1-2006/1/31&-12", 0, 0, 12, 59, 59},
        {"2006/1/1-2006/1/31&8:30-12:15", 8, 30, 12, 15, 59},
    };
    for (const auto& c : cases) {
        spans.Clear();
        spans.SetSeparators('-', '&');
        ASSERT_EQ(spans.Add(c.text, 0, 0), 1) << c.text;
        const CQVTimeSpans::Entry& e = *spans.At(0);
        EXPECT_EQ(e.start.wHour, c.startHour) << c.text;
        EXPECT_EQ(e.start.wMinute, c.startMinute) << c.text;
        EXPECT_EQ(e.end.wHour, c.endHour) << c.text;
        EXPECT_EQ(e.end.wMinute, c.endMinute) << c.text;
        EXPECT_EQ(e.end.wSecond, c.endSecond) << c.text;
    }
}

TEST(TimeSpans, RefusedSpans)
{
    CQVTimeSpans spans;
    // The adds below that pass 1 as the last argument compare the span with this clock, so it has
    // to be set before them.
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
    // With the check off, a window whose hours run backwards is still stored; the next line shows
    // a reversed span refused with the check on.
    EXPECT_EQ(spans.Add("2006/1/1-2006/2/1&12:00-8:00", 0, 0), 1);
    EXPECT_EQ(spans.Add("2006/1/20 12:00-2006/1/20 8:00", 0, 1), 0);
    EXPECT_EQ(spans.Add("2006/1/1-2006/1/10", 0, 0), 1);         // accepted without the check
    // Only the two adds that returned 1 are counted; a refused text leaves no entry behind.
    EXPECT_EQ(spans.Count(), 2);
}

TEST(TimeSpans, AllOverAndGrowth)
{
    CQVTimeSpans spans(1, 1);
    spans.SetClock(FakeNow2006);
    // An empty list counts as all over.
    EXPECT_EQ(spans.IsAllOver(), 1);
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(spans.Add("2005/1/1-2005/12/31", std::uint32_t(i), 0), 1);
    EXPECT_EQ(spans.IsAllOver(), 1);
    // The year 6 is read as 2006. This span ends after the fixed "now", so it alone turns
    // IsAllOver to 0.
    ASSERT_EQ(spans.Add("6/1/1-6/12/31", 6, 0), 1); // two-digit years
    EXPECT_EQ(spans.At(5)->start.wYear, 2006);
    EXPECT_EQ(spans.IsAllOver(), 0);
    std::uint32_t user = 0;
    // A null time makes the search use the clock. The five spans of 2005 do not cover January
    // 2006, so the sixth one, at index 5, answers with user 6.
    EXPECT_EQ(spans.Find(nullptr, &user), 1);
    EXPECT_EQ(user, 6u);
    spans.Clear();
    EXPECT_EQ(spans.Count(), 0);
}

} // namespace
