// The animation canvas and its tick thread under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <atomic>
#include <functional>
#include <stdexcept>

#include "graphics/win32/AnimCanvas.h"
#include "base/ScopedLock.h"
#include "tests/support/win32/Canvas.h"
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

AnimEntry LoopingEntry(std::uint32_t interval, CAnimListener* listener = nullptr)
{
    AnimEntry e;
    e.interval = interval;
    e.lastFrame = 1000;
    e.endMode = kAnimEndLoop;
    e.listener = listener;
    e.eventMask = kAnimAdvanced;
    return e;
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
    const AnimEntry e = LoopingEntry(20);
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
    const AnimEntry e = LoopingEntry(10);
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

namespace {

// Throws from one chosen place of every frame.
enum class Spot { kListener, kUpdate, kEntry, kViewRect };

class ThrowingCanvas : public CAnimCanvas, public CAnimListener {
public:
    explicit ThrowingCanvas(Spot spot) : m_Spot(spot) {}
    ~ThrowingCanvas() override { Close(); }
    std::atomic<int> thrown{0};
    void Update() override { Throw(Spot::kUpdate); }
    void DrawEntry(HDC, const RECT*, AnimEntry*) override { Throw(Spot::kEntry); }
    void GetViewRect(RECT* r) override
    {
        CAnimCanvas::GetViewRect(r);
        Throw(Spot::kViewRect);
    }
    int OnAnimEvent(std::uint32_t, AnimEntry*) override
    {
        Throw(Spot::kListener);
        return 0;
    }
    void OnAnimDraw(HDC, AnimEntry*) override {}

private:
    void Throw(Spot s)
    {
        if (s != m_Spot) return;
        ++thrown;
        throw std::runtime_error("frame fault");
    }
    Spot m_Spot;
};

} // namespace

// A fault in the timeline's listeners, the update, the drawing or the
// window's update area ends neither the tick thread nor the program.
TEST(AnimCanvas, FaultsInAFrameNeverEndTheTickThread)
{
    HWND w = MakeWindow();
    for (Spot spot : {Spot::kListener, Spot::kUpdate, Spot::kEntry, Spot::kViewRect}) {
        ThrowingCanvas c(spot);
        const AnimCreateBlock b = Block(w, kel::kCanvasTopAfterRedraw);
        ASSERT_EQ(c.Init(&b), 1);
        CAnimTimeline t;
        const AnimEntry e = LoopingEntry(10, &c);
        t.Play(t.Add(&e));
        ASSERT_EQ(c.AttachTimeline(&t, 10), 1);
        PumpFor(300);
        EXPECT_GT(c.thrown.load(), 3) << static_cast<int>(spot);
        EXPECT_TRUE(c.IsTicking()) << static_cast<int>(spot);
        c.Close();
    }
    DestroyWindow(w);
}

namespace {

// Remembers the thread that drew its last frame.
class ThreadCanvas : public CAnimCanvas {
public:
    ~ThreadCanvas() override { Close(); }
    std::atomic<DWORD> drawnBy{0};
    void Update() override { drawnBy = GetCurrentThreadId(); }
};

DWORD NextDrawingThread(ThreadCanvas& c)
{
    c.drawnBy = 0;
    PumpFor(150);
    return c.drawnBy.load();
}

} // namespace

TEST(AnimCanvas, AttachingRestartsTheThreadOnlyForANewPair)
{
    HWND w = MakeWindow();
    ThreadCanvas c;
    const AnimCreateBlock b = Block(w, 0);
    ASSERT_EQ(c.Init(&b), 1);
    CAnimTimeline t;
    const AnimEntry e = LoopingEntry(10);
    t.Play(t.Add(&e));
    ASSERT_EQ(c.AttachTimeline(&t, 0), 1);
    const DWORD first = NextDrawingThread(c);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(c.AttachTimeline(&t, 31), 1); // 0 was taken as 31
    EXPECT_EQ(NextDrawingThread(c), first);
    EXPECT_EQ(c.AttachTimeline(nullptr, 31), 0);
    EXPECT_EQ(NextDrawingThread(c), first);
    EXPECT_EQ(c.AttachTimeline(&t, 15), 1);
    const DWORD second = NextDrawingThread(c);
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    c.Close();
    DestroyWindow(w);
}

TEST(AnimCanvas, ViewBuffersOnlyGrow)
{
    HWND w = MakeWindow();
    CountingCanvas c;
    const AnimCreateBlock b = Block(w, kel::kCanvasBackgroundCache | kel::kCanvasMiddleCache);
    ASSERT_EQ(c.Init(&b), 1);
    const HGDIOBJ initial = GetCurrentObject(c.GetBackDC(0), OBJ_BITMAP);
    ASSERT_EQ(c.SetViewSize(100, 50), 1);
    EXPECT_EQ(GetCurrentObject(c.GetBackDC(0), OBJ_BITMAP), initial);
    ASSERT_EQ(c.SetViewSize(250, 150), 1);
    for (int i : {0, 1}) {
        BITMAP bm{};
        ASSERT_TRUE(GetObjectA(GetCurrentObject(c.GetBackDC(i), OBJ_BITMAP), sizeof(bm), &bm));
        EXPECT_EQ(bm.bmWidth, 250);
        EXPECT_EQ(bm.bmHeight, 150);
    }
    c.Close();
    DestroyWindow(w);
}

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

} // namespace

// Each way of drawing a sprite, from source x 1 (column 0 must never show)
// onto a green 4 × 1 destination.
TEST(AnimCanvas, KeyedAndMaskedBlits)
{
    HWND w = MakeWindow();
    CountingCanvas c;
    const AnimCreateBlock b = Block(w, 0);
    ASSERT_EQ(c.Init(&b), 1);
    // Keyed sprite: magenta is transparent.
    const kel::BitmapHandle keyed(kel::test::MakeBitmap(5, 1, {kWhite, kKey, kRed, kKey, kBlue}));
    // Image over its mask: black image and white mask where transparent.
    const kel::BitmapHandle masked(kel::test::MakeBitmap(
        5, 2, {kWhite, kBlack, kRed, kBlack, kBlue, kBlack, kWhite, kBlack, kWhite, kBlack}));
    kel::test::Canvas dest(4, 1);

    struct Case {
        const char* name;
        std::function<int()> draw;
        std::array<COLORREF, 4> expected;
    };
    const Case cases[] = {
        {"DrawTransparent", [&] { return c.DrawTransparent(dest.dc(), 0, 0, 4, 1, keyed.Get(), 1, 0, kKey); },
         {kGreen, kRed, kGreen, kBlue}},
        {"DrawTransparentBitmap",
         [&] { return DrawTransparentBitmap(dest.dc(), 0, 0, 4, 1, keyed.Get(), 1, 0, kKey); },
         {kGreen, kRed, kGreen, kBlue}},
        {"BlitMasked", [&] { return c.BlitMasked(dest.dc(), 0, 0, 4, 1, masked.Get(), 1, 0, 1, 1); },
         {kGreen, kRed, kGreen, kBlue}},
        {"BlitBitmap", [&] { return c.BlitBitmap(dest.dc(), 0, 0, 4, 1, keyed.Get(), 1, 0, SRCCOPY); },
         {kKey, kRed, kKey, kBlue}},
    };
    for (const Case& k : cases) {
        dest.Fill(kGreen);
        EXPECT_EQ(k.draw(), 1) << k.name;
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.At(x, 0), k.expected[x]) << k.name << " x " << x;
    }
    // The source bitmap comes out of the mask method unchanged.
    kel::test::Canvas copy(5, 1);
    EXPECT_EQ(c.BlitBitmap(copy.dc(), 0, 0, 5, 1, keyed.Get(), 0, 0, SRCCOPY), 1);
    EXPECT_EQ(copy.At(1, 0), kKey);
    EXPECT_EQ(copy.At(2, 0), kRed);

    EXPECT_EQ(c.BlitBitmap(dest.dc(), 0, 0, 0, 1, keyed.Get(), 0, 0, SRCCOPY), 0);
    c.Close();
    DestroyWindow(w);
}

namespace {

// A visible window on a thread of its own whose paint handler, when a
// paint is sent from another thread, keeps that thread waiting 1.5 s.
class SlowPainterThread {
public:
    SlowPainterThread()
    {
        m_hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(m_hReady, 3000);
    }
    ~SlowPainterThread()
    {
        PostMessageA(m_hWnd, WM_USER, 0, 0);
        WaitForSingleObject(m_hThread, 5000);
        CloseHandle(m_hThread);
        CloseHandle(m_hReady);
        CloseHandle(m_hPainting);
    }
    HWND Window() const { return m_hWnd; }
    // True once a paint sent by another thread has started.
    bool WaitPainting(DWORD ms) const { return WaitForSingleObject(m_hPainting, ms) == WAIT_OBJECT_0; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            if (InSendMessage()) {
                SetEvent(s_pSelf->m_hPainting);
                Sleep(1500);
            }
            return 0;
        }
        if (msg == WM_USER) {
            DestroyWindow(hwnd);
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    static DWORD WINAPI Run(void* param)
    {
        auto* self = static_cast<SlowPainterThread*>(param);
        s_pSelf = self;
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KelAnimCanvasSlowPainter";
        RegisterClassA(&wc);
        self->m_hWnd = CreateWindowA(wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                     wc.hInstance, nullptr);
        SetEvent(self->m_hReady);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        return 0;
    }
    static inline SlowPainterThread* s_pSelf = nullptr;
    HANDLE m_hReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE m_hPainting = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE m_hThread = nullptr;
    HWND m_hWnd = nullptr;
};

} // namespace

// The tick thread waits in the owner's paint, outside every lock: the stop
// ends it by force after 200 ms.
TEST(AnimCanvas, StopEndsAThreadStuckOutsideAFrame)
{
    SlowPainterThread painter;
    ASSERT_NE(painter.Window(), nullptr);
    ThreadCanvas c;
    const AnimCreateBlock b = Block(painter.Window(), 0);
    ASSERT_EQ(c.Init(&b), 1);
    CAnimTimeline t;
    const AnimEntry e = LoopingEntry(10);
    t.Play(t.Add(&e));
    ASSERT_EQ(c.AttachTimeline(&t, 10), 1);
    ASSERT_TRUE(painter.WaitPainting(3000));
    HANDLE tick = OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, c.drawnBy.load());
    ASSERT_NE(tick, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_EQ(c.StopTick(), 1);
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_FALSE(c.IsTicking());
    EXPECT_EQ(WaitForSingleObject(tick, 0), WAIT_OBJECT_0); // ended while the paint still waits
    DWORD code = 1;
    EXPECT_TRUE(GetExitCodeThread(tick, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(tick);
    EXPECT_TRUE(t.Mutex().try_lock());
    t.Mutex().unlock();
}
