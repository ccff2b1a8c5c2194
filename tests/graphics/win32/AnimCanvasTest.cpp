// The animation canvas and its tick thread under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

#include "graphics/win32/AnimCanvas.h"
#include "base/ScopedLock.h"
#include "tests/support/win32/MessagePump.h"

using kel::test::PumpFor;

namespace {

LRESULT CALLBACK PaintingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND MakeWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaintingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KelAnimCanvasTest";
    RegisterClassA(&wc);
    return CreateWindowA("KelAnimCanvasTest", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
}

class CountingCanvas : public CAnimCanvas {
public:
    std::atomic<int> backgrounds{0}, entries{0};
    std::atomic<bool> slowEntry{false};
    void DrawBackground(HDC dc, const RECT*, const RECT*) override
    {
        ++backgrounds;
        RECT r{0, 0, GetViewWidth(), GetViewHeight()};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void DrawEntry(HDC dc, const RECT*, AnimEntry* e) override
    {
        ++entries;
        SetPixel(dc, static_cast<int>(e->frame), 0, RGB(255, 0, 0));
        if (slowEntry) Sleep(400);
    }
};

AnimCreateBlock Block(HWND owner, std::uint32_t flags)
{
    return AnimCreateBlock{owner, flags, 300, 200, 0, 0, 200, 100};
}

} // namespace

TEST(AnimCanvas, SizesAndBounds)
{
    HWND w = MakeWindow();
    CountingCanvas c;
    const AnimCreateBlock b = Block(w, 0xF1234567u);
    ASSERT_EQ(c.Init(&b), 1);
    EXPECT_EQ(c.GetFlags(), 0xF0000000u);
    EXPECT_EQ(c.GetPendingLevel(), kel::kLevelBackground);
    EXPECT_EQ(c.MoveTo(300, 0), 1);
    EXPECT_EQ(c.MoveTo(301, 0), 0);
    EXPECT_EQ(c.GetX(), 300);
    EXPECT_EQ(c.SetViewSize(400, 50), 0); // beyond the full size
    EXPECT_EQ(c.SetViewSize(100, 50), 1);
    EXPECT_EQ(c.GetVisibleWidth(FALSE), 0);
    EXPECT_EQ(c.GetVisibleWidth(TRUE), 100);
    POINT in{5, 5}, out{};
    c.CanvasToView(&in, &out);
    EXPECT_EQ(out.x, -295);
    c.Close();
    DestroyWindow(w);
}

TEST(AnimCanvas, TickThreadDrawsAndPaints)
{
    HWND w = MakeWindow();
    CountingCanvas c;
    const AnimCreateBlock b = Block(w, kel::kCanvasBackgroundCache | kel::kCanvasTopAfterRedraw);
    ASSERT_EQ(c.Init(&b), 1);
    CAnimTimeline t;
    AnimEntry e;
    e.interval = 20;
    e.lastFrame = 1000;
    e.endMode = kAnimEndLoop;
    {
        kel::ScopedLock<CAnimTimeline> lock(t);
        t.Play(t.Add(&e));
    }
    ASSERT_EQ(c.AttachTimeline(&t, 0), 1);
    EXPECT_TRUE(c.IsTicking());
    EXPECT_EQ(c.AttachTimeline(&t, 31), 1); // same pair: nothing restarts
    PumpFor(400);
    EXPECT_EQ(c.backgrounds.load(), 1); // only the first frame redraws everything
    EXPECT_GT(c.entries.load(), 3);
    c.StopTick();
    const int drawn = c.entries.load();
    PumpFor(100);
    EXPECT_EQ(c.entries.load(), drawn); // stopped: nothing more is drawn

    HDC dc = GetDC(w);
    EXPECT_EQ(c.PaintTo(dc, 0, 0, 0, 0), 1);
    EXPECT_EQ(c.PaintTo(dc, 0, 0, 50, 25), 1); // stretched
    EXPECT_EQ(c.PaintTo(dc, 0, 0, -1, 5), 0);
    ReleaseDC(w, dc);
    c.Destroy();
    DestroyWindow(w);
}

TEST(AnimCanvas, StopAndDestroyWhileAFrameIsDrawn)
{
    HWND w = MakeWindow();
    CountingCanvas c;
    const AnimCreateBlock b = Block(w, 0);
    ASSERT_EQ(c.Init(&b), 1);
    CAnimTimeline t;
    AnimEntry e;
    e.interval = 10;
    e.lastFrame = 1000;
    e.endMode = kAnimEndLoop;
    t.Play(t.Add(&e));
    c.slowEntry = true;
    ASSERT_EQ(c.AttachTimeline(&t, 10), 1);
    PumpFor(100); // the thread is now inside a slow frame
    const DWORD start = GetTickCount();
    EXPECT_EQ(c.Destroy(), 1); // stops the thread before the DCs go
    EXPECT_LT(GetTickCount() - start, 2500u);
    EXPECT_FALSE(c.IsTicking());
    // The timeline lock is free again.
    EXPECT_TRUE(t.Mutex().try_lock());
    t.Mutex().unlock();
    DestroyWindow(w);
}

namespace {

// Draws its middle layer in the colour it is given, over a white background.
class ColourCanvas : public CAnimCanvas {
public:
    COLORREF middle = RGB(0, 0, 255);
    void DrawBackground(HDC dc, const RECT*, const RECT*) override
    {
        RECT r{0, 0, GetViewWidth(), GetViewHeight()};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void DrawMiddle(HDC dc, const RECT*, const RECT*) override
    {
        HBRUSH b = CreateSolidBrush(middle);
        RECT r{10, 10, GetViewWidth() - 10, GetViewHeight() - 10};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
};

// The colour the canvas shows at (x, y), read through a memory bitmap.
COLORREF Shown(ColourCanvas& c, HDC like, int x, int y)
{
    HDC mem = CreateCompatibleDC(like);
    HBITMAP bmp = CreateCompatibleBitmap(like, c.GetViewWidth(), c.GetViewHeight());
    HGDIOBJ old = SelectObject(mem, bmp);
    c.PaintTo(mem, 0, 0, 0, 0);
    const COLORREF px = GetPixel(mem, x, y);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    return px;
}

} // namespace

// A redraw within part of the view changes that part only, and frames
// drawn one after another in different parts all stay in the shown frame
// (the two buffers are drawn in turn: a partial frame must not bring back
// an older whole frame).
TEST(AnimCanvas, PartialFramesKeepTheRestOfTheShownFrame)
{
    HWND w = MakeWindow();
    ColourCanvas c;
    const AnimCreateBlock b = Block(w, kel::kCanvasBackgroundCache | kel::kCanvasMiddleCache);
    ASSERT_EQ(c.Init(&b), 1);
    HDC dc = GetDC(w);
    c.RenderAndPresent(kel::kLevelBackground, nullptr);
    EXPECT_EQ(RGB(0, 0, 255), Shown(c, dc, 50, 50));

    c.middle = RGB(255, 0, 0);
    const RECT left{0, 0, 100, 100};
    c.RenderAndPresent(kel::kLevelMiddle, &left);
    c.middle = RGB(0, 255, 0);
    const RECT right{100, 0, 200, 100};
    c.RenderAndPresent(kel::kLevelMiddle, &right);
    EXPECT_EQ(RGB(255, 0, 0), Shown(c, dc, 50, 50));
    EXPECT_EQ(RGB(0, 255, 0), Shown(c, dc, 150, 50));
    EXPECT_EQ(RGB(255, 255, 255), Shown(c, dc, 5, 5));

    // The middle cache holds both parts: a top-level frame (entries over
    // the cached middle) shows them.
    c.RenderAndPresent(kel::kLevelTop, nullptr);
    EXPECT_EQ(RGB(255, 0, 0), Shown(c, dc, 50, 50));
    EXPECT_EQ(RGB(0, 255, 0), Shown(c, dc, 150, 50));

    // A window DC clipped to a part gets that part only.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 200, 100);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, 200, 100};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    IntersectClipRect(mem, 100, 0, 200, 100);
    EXPECT_EQ(1, c.PaintTo(mem, 0, 0, 0, 0));
    SelectClipRgn(mem, nullptr);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(mem, 50, 50));
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(mem, 150, 50));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(w, dc);
    c.Destroy();
    DestroyWindow(w);
}
