/*
 * Checks a latch that runs a loader once and keeps its outcome, success or failure, for all later
 * calls, also when the first calls come from several threads.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "graphics/LibraryLatch.h"

TEST(LibraryLatch, LoadsOnceOrLatchesTheFailure)
{
    kel::LibraryLatch ok;
    int calls = 0;
    EXPECT_TRUE(ok.Ensure([&] { ++calls; return true; }));
    EXPECT_TRUE(ok.Ensure([&] { ++calls; return false; }));
    EXPECT_EQ(calls, 1);

    kel::LibraryLatch bad;
    EXPECT_FALSE(bad.Ensure([&] { ++calls; return false; }));
    EXPECT_FALSE(bad.Ensure([&] { ++calls; return true; })); // the library appeared: still refused
    // calls is shared by both latches: one run for ok and one for bad, so neither second loader
    // ran.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bad.GetState(), kel::LibraryLatch::kFailed);

    // First calls from several threads at once load it exactly once.
    kel::LibraryLatch racy;
    std::atomic<int> loads{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { racy.Ensure([&] { ++loads; return true; }); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(loads.load(), 1);
}
