// The one owner of a system handle: each handle is released once, whatever
// mix of resets, moves and releases it goes through, and the GDI kinds are
// in the live count exactly while they are held.
#include <gtest/gtest.h>

#include <vector>

#include "base/win32/UniqueHandle.h"

namespace {

// A handle kind that records what it closes.
template <bool Gdi>
struct FakeTraits {
    using Handle = int;
    static constexpr bool kCountsAsGdi = Gdi;
    static Handle Empty() { return 0; }
    static bool IsValid(Handle h) { return h != 0; }
    static void Close(Handle h) { Closed().push_back(h); }
    static std::vector<int>& Closed()
    {
        static std::vector<int> closed;
        return closed;
    }
};

using Fake = kel::UniqueHandle<FakeTraits<false>>;
using FakeGdi = kel::UniqueHandle<FakeTraits<true>>;

TEST(UniqueHandle, ClosesEachHandleOnceThroughResetsMovesAndReleases)
{
    std::vector<int>& closed = FakeTraits<false>::Closed();
    closed.clear();
    {
        Fake a(1);
        a.Reset(2);                      // 1 goes
        a.Reset(2);                      // the same handle again: nothing goes
        Fake b(std::move(a));            // b holds 2, a nothing
        EXPECT_FALSE(a);
        Fake c(3);
        c = std::move(b);                // 3 goes, c holds 2
        Fake d(4);
        EXPECT_EQ(d.Release(), 4);       // given up: never closed here
        EXPECT_FALSE(d);
        Fake e(5);
        *e.Receive() = 6;                // 5 goes, 6 is written in
        EXPECT_EQ(e.Get(), 6);
    }                                    // 6 and 2 go
    EXPECT_EQ(closed, (std::vector<int>{1, 3, 5, 6, 2}));
}

TEST(UniqueHandle, GdiKindsAreCountedExactlyWhileHeld)
{
    const long base = kel::LiveGdiObjects();
    {
        FakeGdi a(1);
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);
        FakeGdi b(std::move(a));
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);
        b.Reset(2);
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);
        FakeGdi c(3);
        c = std::move(b);
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);
        c.Release();
        EXPECT_EQ(kel::LiveGdiObjects(), base);
        FakeGdi d(4);
        Fake notGdi(5);
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);
    }
    EXPECT_EQ(kel::LiveGdiObjects(), base);
}

} // namespace
