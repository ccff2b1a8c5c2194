// Pictures read ahead on threads of their own: each is handed out once, by
// its key, and whatever nobody took is freed.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <string>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ThemeReadAhead.h"

namespace {

using ImageReadAhead = ThemeReadAhead<kel::BitmapHandle>;

// A bitmap whose width tells which job made it; jobs 2 and 5 fail.
kel::BitmapHandle MakeFor(std::size_t job)
{
    if (job == 2 || job == 5) return kel::BitmapHandle();
    return kel::BitmapHandle(CreateBitmap(static_cast<int>(job) + 1, 1, 1, 32, nullptr));
}

int WidthOf(HBITMAP bmp)
{
    BITMAP bm{};
    return GetObjectA(bmp, sizeof bm, &bm) ? bm.bmWidth : -1;
}

std::vector<std::string> Keys(std::size_t n)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < n; ++i) keys.push_back("k" + std::to_string(i));
    return keys;
}

} // namespace

TEST(ThemeReadAhead, HandsEachImageOutOnceByItsKey)
{
    const long before = kel::LiveGdiObjects();
    for (unsigned threads : {1u, 3u}) {
        ImageReadAhead prefetch;
        ASSERT_TRUE(prefetch.Start(Keys(40), MakeFor, threads));
        // Taken out of order: each key gives its own job's image.
        for (std::size_t i : {39u, 0u, 17u, 3u}) {
            const kel::BitmapHandle bmp = prefetch.Take("k" + std::to_string(i));
            EXPECT_EQ(WidthOf(bmp.Get()), static_cast<int>(i) + 1) << threads;
        }
        EXPECT_EQ(prefetch.Take("k0").Get(), nullptr) << "taken twice";
        EXPECT_EQ(prefetch.Take("k2").Get(), nullptr) << "a failed load";
        EXPECT_EQ(prefetch.Take("elsewhere").Get(), nullptr) << "never asked for";
    }
    // The 34 images nobody took went with their prefetches.
    EXPECT_EQ(kel::LiveGdiObjects(), before);
}

TEST(ThemeReadAhead, StopsTakingJobsWhenDestroyed)
{
    std::atomic<int> ran{0};
    {
        ImageReadAhead prefetch;
        prefetch.Start(Keys(200), [&ran](std::size_t job) {
            ++ran;
            Sleep(2);
            return MakeFor(job);
        }, 2);
        for (int i = 0; i < 5000 && ran.load() == 0; ++i) Sleep(1);
    }
    ASSERT_GT(ran.load(), 0);
    EXPECT_LT(ran.load(), 200);
}

TEST(ThemeReadAhead, TheTakerReadsWhatNoThreadHasStarted)
{
    // The one reading thread is held in job 0 until the taker has its
    // results: a taker that waited for the thread to reach them would hang
    // here until the hold gave way, and find job 0 done.
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(release, nullptr);
    std::atomic<bool> held{false};
    std::atomic<bool> heldDone{false};
    std::vector<std::thread::id> ranOn(8);
    {
        ImageReadAhead prefetch;
        ASSERT_TRUE(prefetch.Start(Keys(8), [&](std::size_t job) {
            ranOn[job] = std::this_thread::get_id();
            if (job == 0) {
                held = true;
                WaitForSingleObject(release, 10000);
                heldDone = true;
            }
            return MakeFor(job);
        }, 1));
        for (int i = 0; i < 10000 && !held; ++i) Sleep(1);
        ASSERT_TRUE(held.load());
        // Not started: read here at once, in any order.
        for (std::size_t i : {6u, 1u, 3u}) {
            const kel::BitmapHandle bmp = prefetch.Take("k" + std::to_string(i));
            EXPECT_EQ(WidthOf(bmp.Get()), static_cast<int>(i) + 1);
            EXPECT_EQ(ranOn[i], std::this_thread::get_id()) << i;
        }
        EXPECT_FALSE(heldDone.load()) << "the taker waited for the reading thread";
        // Job 0 is the thread's: once let go, it and the rest come out once.
        SetEvent(release);
        EXPECT_EQ(WidthOf(prefetch.Take("k0").Get()), 1);
        EXPECT_EQ(WidthOf(prefetch.Take("k4").Get()), 5);
        EXPECT_EQ(WidthOf(prefetch.Take("k7").Get()), 8);
        EXPECT_EQ(prefetch.Take("k1").Get(), nullptr) << "taken twice";
    }
    CloseHandle(release);
}
