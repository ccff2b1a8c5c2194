// The GDI owners: the memory DC selects each bitmap of its own out before
// deleting it and counts what it holds; a region a window refuses is
// deleted.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/WindowRegion.h"

namespace {

TEST(GdiHandles, BitmapDcSelectsEachBitmapOutBeforeDeletingIt)
{
    const long base = kel::LiveGdiObjects();
    const kel::WindowDC screen;
    {
        kel::BitmapDC dc;
        EXPECT_FALSE(dc.Hold(kel::BitmapHandle(CreateCompatibleBitmap(screen.Get(), 4, 4))));  // no DC yet
        EXPECT_EQ(kel::LiveGdiObjects(), base);
        ASSERT_TRUE(dc.Open(screen.Get()));
        const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_BITMAP);

        HBITMAP first = CreateCompatibleBitmap(screen.Get(), 4, 4);
        ASSERT_TRUE(dc.Hold(kel::BitmapHandle(first)));
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), first);
        HBITMAP second = CreateCompatibleBitmap(screen.Get(), 8, 8);
        ASSERT_TRUE(dc.Hold(kel::BitmapHandle(second)));
        EXPECT_EQ(GetObjectType(first), 0u);  // out and deleted
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), second);
        EXPECT_EQ(kel::LiveGdiObjects(), base + 2);  // the DC and one bitmap

        dc.DropBitmap();
        EXPECT_EQ(GetObjectType(second), 0u);
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), original);
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);

        kel::BitmapDC moved(std::move(dc));
        EXPECT_FALSE(dc);
        EXPECT_TRUE(moved);
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);
    }
    EXPECT_EQ(kel::LiveGdiObjects(), base);
}

TEST(GdiHandles, ARegionTheWindowRefusesIsDeleted)
{
    const long base = kel::LiveGdiObjects();
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    EXPECT_FALSE(kel::GiveWindowRegion(nullptr, kel::RegionHandle(region), true));
    EXPECT_EQ(GetObjectType(region), 0u);
    EXPECT_EQ(kel::LiveGdiObjects(), base);

    HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    region = CreateRectRgn(0, 0, 5, 5);
    EXPECT_TRUE(kel::GiveWindowRegion(wnd, kel::RegionHandle(region), false));
    EXPECT_EQ(kel::LiveGdiObjects(), base);  // the window's now, out of the count
    DestroyWindow(wnd);
}

TEST(GdiHandles, ARaisedRegionCopyAlsoCoversTheTop)
{
    HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    // No region yet: nothing to raise.
    EXPECT_FALSE(kel::RaiseWindowRegionCopy(wnd, 30));
    ASSERT_TRUE(kel::GiveWindowRegion(wnd, kel::RegionHandle(CreateRectRgn(0, 60, 100, 100)), false));
    const long base = kel::LiveGdiObjects();
    ASSERT_TRUE(kel::RaiseWindowRegionCopy(wnd, 40));
    EXPECT_EQ(kel::LiveGdiObjects(), base);
    kel::RegionHandle now(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(wnd, now.Get()), ERROR);
    EXPECT_TRUE(PtInRegion(now.Get(), 50, 25));   // the copy
    EXPECT_TRUE(PtInRegion(now.Get(), 50, 80));   // the region itself
    EXPECT_FALSE(PtInRegion(now.Get(), 50, 10));  // above both
    DestroyWindow(wnd);
}

} // namespace
