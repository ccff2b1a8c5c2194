/*
 * Drives a scroll bar control with real windows, a real pointer and messages, and checks what it
 * reports to its parent, what state it keeps and what it paints. Each test builds a Parent and
 * creates the bar as its child; the bar's WM_HSCROLL and WM_VSCROLL messages reach the parent's
 * window procedure, which appends them to g_notes for the test to inspect. The parent never
 * answers by moving the bar, so the position changes only through the test or the bar itself. The
 * list is shared by all tests and emptied as each Parent is built.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODScrollBarCtrl.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/Canvas.h"

#include <cstdlib>
#include <vector>

using kel::test::PumpFor;
using kel::test::WindowPixel;

namespace {

// MFC expects one application object per program; as a global it is constructed before the tests
// run.
class CTestApp : public CWinApp
{
};
CTestApp g_app;

struct ScrollNote
{
    UINT message;
    int code;
    int pos;
};

// Global because a plain window procedure has no object to store into; the notes stay in order of
// arrival.
std::vector<ScrollNote> g_notes;

LRESULT CALLBACK RecordingProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The scroll code travels in the low word and the position in the high word. The cast to short
    // keeps a negative position negative, and holds only positions up to 32767, well above the
    // ranges used here.
    if (message == WM_HSCROLL || message == WM_VSCROLL)
        g_notes.push_back({message, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
    return ::DefWindowProcA(wnd, message, wParam, lParam);
}

// A top-level parent that records the scroll messages it receives.
struct Parent
{
    HWND wnd = nullptr;
    Parent()
    {
        WNDCLASSA wc{};
        // A window class outlives the window, so only the first Parent registers it. For later
        // ones GetClassInfoA succeeds and a duplicate registration is avoided.
        if (!::GetClassInfoA(::GetModuleHandleA(nullptr), "H9ScrollParent", &wc)) {
            wc.lpfnWndProc = RecordingProc;
            wc.hInstance = ::GetModuleHandleA(nullptr);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = "H9ScrollParent";
            ::RegisterClassA(&wc);
        }
        // Topmost keeps ordinary windows from covering the bar, which would disturb both the
        // pointer and the pixel checks.
        wnd = ::CreateWindowExA(WS_EX_TOPMOST, "H9ScrollParent", "parent", WS_POPUP | WS_VISIBLE, 40, 40, 300, 300,
                                nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        g_notes.clear();
    }
    // The tests declare the bar after the Parent, so the bar is destroyed first, while its parent
    // window still exists.
    ~Parent() { ::DestroyWindow(wnd); }
    // FromHandle may return a temporary wrapper that MFC deletes at idle time, so it is fetched
    // for each use and not kept.
    CWnd* Wnd() const { return CWnd::FromHandle(wnd); }
};

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Takes client coordinates of the bar. Sending a mouse message does not move the pointer, so code
// that asks the system where it is would otherwise see an old place.
void PutCursor(CWnd& bar, int x, int y)
{
    POINT pt{x, y};
    ::ClientToScreen(bar.GetSafeHwnd(), &pt);
    ::SetCursorPos(pt.x, pt.y);
}

// Compares channel by channel: 255 and 247 match, 255 and 246 do not.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

} // namespace

TEST(ODScrollBarCtrl, WindowTagsAndRangeHidesBar)
{
    Parent parent;
    CODScrollBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 23, 210), parent.Wnd(), 0x77));
    EXPECT_FALSE(bar.IsHorizontal());
    // The tags are window properties, so they can be read from the bare handle without the C++
    // object.
    EXPECT_EQ(ODTagValue(0x1000), ::GetPropA(bar.GetSafeHwnd(), "ODCtrl"));
    EXPECT_EQ(ODTagValue(0x100E), ::GetPropA(bar.GetSafeHwnd(), "ScrollBarEx"));
    char cls[64] = {};
    ::GetClassNameA(bar.GetSafeHwnd(), cls, sizeof(cls));
    EXPECT_STREQ("ODScrollBarCtrl", cls);

    // Equal bounds leave nothing to scroll: the bar is hidden and disabled, and its page reads 0.
    bar.SetScrollRange(5, 5, TRUE);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(bar.IsWindowEnabled());
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(bar.GetScrollInfo(&info, SIF_PAGE));
    EXPECT_EQ(0u, info.nPage);

    // The page is set first without a redraw; the wider range that follows brings the bar back.
    bar.SetPageSize(10, FALSE);
    bar.SetScrollRange(0, 100, TRUE);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_TRUE(bar.IsWindowEnabled());
    // Cleared so that values from the earlier query cannot satisfy the checks below.
    info = SCROLLINFO{};
    info.cbSize = sizeof(info);
    bar.GetScrollInfo(&info, SIF_ALL);
    EXPECT_EQ(0, info.nMin);
    EXPECT_EQ(100, info.nMax);
    EXPECT_EQ(10u, info.nPage);
    // The last position at which a page of 10 still ends at 100: 100 - 10 + 1 = 91.
    EXPECT_EQ(91, bar.GetScrollLimit());
    // The ESB_ flags run from 0 to 3, so 4 is refused.
    EXPECT_FALSE(bar.EnableArrows(4));
}

TEST(ODScrollBarCtrl, HeldArrowRepeatsAfterDelayAndPausesOffTheArrow)
{
    Parent parent;
    CODScrollBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 23, 210), parent.Wnd(), 1));
    // The bar is 200 high, so arrows of 13 put the down arrow at 187..200, and y 195 falls on it.
    bar.SetArrowSize(13);
    bar.SetScrollRange(0, 100, TRUE);
    PutCursor(bar, 6, 195); // down arrow
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(6, 195));
    ASSERT_EQ(1u, g_notes.size());
    EXPECT_EQ(static_cast<UINT>(WM_VSCROLL), g_notes[0].message);
    EXPECT_EQ(SB_LINEDOWN, g_notes[0].code);
    PumpFor(300);
    EXPECT_EQ(1u, g_notes.size()); // nothing before the delay
    PumpFor(500);
    // The press itself plus at least two repeats. Timers are not exact, so only a lower bound is
    // checked.
    const size_t held = g_notes.size();
    EXPECT_GE(held, 3u);
    for (const ScrollNote& n : g_notes)
        EXPECT_EQ(SB_LINEDOWN, n.code);

    // Off the arrow the stream pauses; back on it, it resumes.
    PutCursor(bar, 6, 100);
    // Lets a repeat already under way arrive before the count is taken.
    PumpFor(50);
    const size_t paused = g_notes.size();
    PumpFor(200);
    EXPECT_EQ(paused, g_notes.size());
    PutCursor(bar, 6, 195);
    PumpFor(200);
    EXPECT_GT(g_notes.size(), paused);

    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, At(6, 195));
    const size_t released = g_notes.size();
    PumpFor(200);
    EXPECT_EQ(released, g_notes.size()); // no end-scroll, no more repeats
    EXPECT_EQ(0, bar.GetScrollPos());    // the parent moves the bar, not the click
}

TEST(ODScrollBarCtrl, TrackClickPagesAndDisabledArrowIgnored)
{
    Parent parent;
    CODScrollBarCtrl bar;
    // SBS_HORZ is zero, so leaving out SBS_VERT makes the bar horizontal.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 236, 23), parent.Wnd(), 1));
    bar.SetArrowSize(13);
    bar.SetScrollRange(0, 100, TRUE);
    // Puts the thumb near the middle of the track, which spans 13..213, so x 20 lies before it and
    // x 210 after it.
    bar.SetScrollPos(45, TRUE);
    PutCursor(bar, 20, 6);
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 6));
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, At(20, 6));
    PutCursor(bar, 210, 6);
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(210, 6));
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, At(210, 6));
    ASSERT_EQ(2u, g_notes.size());
    EXPECT_EQ(static_cast<UINT>(WM_HSCROLL), g_notes[0].message);
    EXPECT_EQ(SB_PAGEUP, g_notes[0].code);
    EXPECT_EQ(45, g_notes[0].pos);
    EXPECT_EQ(SB_PAGEDOWN, g_notes[1].code);

    // Only the left arrow, 0..13, is turned off; the click at x 3 must add no third note.
    bar.EnableArrows(ESB_DISABLE_LTUP);
    PutCursor(bar, 3, 6);
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(3, 6));
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, At(3, 6));
    EXPECT_EQ(2u, g_notes.size());
}

TEST(ODScrollBarCtrl, ThumbDragSendsOnlyTrackingPositions)
{
    Parent parent;
    CODScrollBarCtrl bar;
    // Track of 200 pixels, thumb 10 percent (20), free travel 180.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 236, 23), parent.Wnd(), 1));
    bar.SetArrowSize(13);
    bar.SetScrollRange(0, 109, TRUE); // page 10: positions 0..100, 9 percent
    // Makes sure the press grabs the thumb, which starts at 13 right after the arrow, and not the
    // track.
    ASSERT_EQ(ODSBHit::kThumb, bar.HitTest(15, 6));
    PutCursor(bar, 15, 6);
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 6));
    ::SendMessageA(bar.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(15 + 91, 6));
    ::SendMessageA(bar.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(500, 6));
    ::SendMessageA(bar.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(-300, 6));
    ::SendMessageA(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, At(-300, 6));
    ASSERT_EQ(3u, g_notes.size());
    for (const ScrollNote& n : g_notes)
        EXPECT_EQ(SB_THUMBTRACK, n.code);
    // 91 of the 180 free pixels is 50.6 percent of the 100 positions, so rounding either way is
    // accepted.
    EXPECT_NEAR(g_notes[0].pos, 50, 1);
    // Dragging far past either end is held to the limits, also for the negative x, which has to be
    // read as a signed value.
    EXPECT_EQ(100, g_notes[1].pos);
    EXPECT_EQ(0, g_notes[2].pos);
    EXPECT_EQ(0, bar.GetScrollPos());
}

TEST(ODScrollBarCtrl, WheelAndKeys)
{
    Parent parent;
    CODScrollBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 23, 210), parent.Wnd(), 1));
    bar.SetScrollRange(0, 100, TRUE);
    ::SendMessageA(bar.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 1), 0);
    ::SendMessageA(bar.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-720)), 0);
    ::SendMessageA(bar.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 0), 0);
    // One page per wheel message whatever its size: a delta of 1 pages up, -720 pages down once
    // and not six times, and 0 sends nothing.
    ASSERT_EQ(2u, g_notes.size());
    EXPECT_EQ(SB_PAGEUP, g_notes[0].code);
    EXPECT_EQ(SB_PAGEDOWN, g_notes[1].code);
    g_notes.clear();

    // At position 0 Home has nowhere to go, and the other three keys send nothing either.
    for (WPARAM key : {WPARAM{VK_HOME}, WPARAM{VK_PRIOR}, WPARAM{VK_NEXT}, WPARAM{VK_DOWN}})
        ::SendMessageA(bar.GetSafeHwnd(), WM_KEYDOWN, key, 0);
    EXPECT_TRUE(g_notes.empty());
    ::SendMessageA(bar.GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    ASSERT_EQ(1u, g_notes.size());
    EXPECT_EQ(SB_BOTTOM, g_notes[0].code);
    // No page was set here, yet the end is 91, as for a page of 10.
    EXPECT_EQ(91, g_notes[0].pos);
    ::SendMessageA(bar.GetSafeHwnd(), WM_KEYDOWN, VK_HOME, 0);
    // Home was silent at the start but reports now, so End has moved the bar itself, unlike a
    // click or a drag.
    ASSERT_EQ(2u, g_notes.size());
    EXPECT_EQ(SB_TOP, g_notes[1].code);
    EXPECT_EQ(0, g_notes[1].pos);
}

TEST(ODScrollBarCtrl, ClassicAndSkinnedPixels)
{
    Parent parent;
    CODScrollBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 236, 23), parent.Wnd(), 1));
    bar.SetArrowSize(13);
    bar.SetScrollRange(0, 100, TRUE);
    bar.SetThumbColor(RGB(0, 200, 0));
    bar.SetTrackColor(RGB(0, 0, 255));
    bar.DrawAll(FALSE);
    EXPECT_EQ(RGB(0, 200, 0), WindowPixel(bar.GetSafeHwnd(), 15, 6)); // inside the thumb's frames
    // Neighbouring pixels of the track must differ, as a checker alternates its two colours.
    const COLORREF a = WindowPixel(bar.GetSafeHwnd(), 100, 6);
    const COLORREF b = WindowPixel(bar.GetSafeHwnd(), 101, 6);
    EXPECT_NE(a, b); // the checker track
    EXPECT_TRUE(a == RGB(0, 0, 255) || a == RGB(0x7F, 0x7F, 0x7F));

    // A skin: every piece red in the normal band, so arrows, track and
    // thumb come out red.
    const int a11 = 13;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give
    // one without colour.
    HBITMAP skin = ::CreateCompatibleBitmap(screen, 4 * a11 + 5 * a11, 3 * a11);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, skin);
    RECT all{0, 0, 9 * a11, 3 * a11};
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(mem, &all, red);
    ::DeleteObject(red);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    bar.SetSkinMetrics(a11, a11, a11, a11);
    ASSERT_TRUE(bar.SetSkinImage(TRUE, skin));
    ASSERT_TRUE(bar.HasSkin());
    bar.DrawAll(FALSE);
    // One point each on the left arrow, the thumb, the track and the right arrow.
    for (int x : {3, 15, 100, 220})
        EXPECT_TRUE(Near(RGB(255, 0, 0), WindowPixel(bar.GetSafeHwnd(), x, 6)))
            << x << " " << std::hex << WindowPixel(bar.GetSafeHwnd(), x, 6);

    // A failed load leaves the classic look.
    EXPECT_FALSE(bar.SetSkinImageFromFile("Z:\\no\\such\\skin.bmp"));
    EXPECT_FALSE(bar.HasSkin());
}
