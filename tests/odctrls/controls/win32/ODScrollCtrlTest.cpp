// The scroll control: the container's bars, scroll codes, the wheel, paint
// and fitting the parent; its middle-button pan window.
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODPanWnd.h"
#include "odctrls/controls/win32/ODScrollCtrl.h"
#include "odctrls/controls/win32/SBContainerWnd.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using kel::test::PumpFor;
using kel::test::WindowPixel;

class CTestApp : public CWinApp
{
};
CTestApp g_app;

// Paints a red 50x50 square at the surface's origin.
class CSquareCtrl : public CODScrollCtrl
{
public:
    int draws = 0;

    void OnDraw(CDC* pDC) override
    {
        ++draws;
        RECT square{0, 0, 50, 50};
        HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FillRect(pDC->GetSafeHdc(), &square, red);
        ::DeleteObject(red);
    }
};

struct Host
{
    CWnd top;
    CSBContainerWnd container;
    CSquareCtrl ctrl;

    Host()
    {
        top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, CRect(30, 30, 430, 330), nullptr, 0);
        container.Create(CRect(0, 0, 300, 200), &top, 1, WS_CHILD | WS_VISIBLE);
        ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &container, 2);
        container.m_pChild = &ctrl;
    }
    ~Host() { top.DestroyWindow(); }
};

TEST(ODScrollCtrl, FindsContainerAndSetsItsBars)
{
    Host host;
    EXPECT_TRUE(IsSBContainer(&host.container));
    EXPECT_FALSE(IsSBContainer(&host.ctrl));
    EXPECT_FALSE(IsSBContainer(nullptr));
    EXPECT_EQ(host.container.GetScrollBarObj(0), host.ctrl.GetScrollBarCtrl(0));
    EXPECT_EQ(13, host.ctrl.GetScrollBarSize(SB_HORZ));

    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{1000, 150});
    int mode = 0;
    SIZE total{}, page{}, line{};
    host.ctrl.GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(MM_TEXT, mode);
    EXPECT_EQ(100, page.cx);
    EXPECT_EQ(15, page.cy);
    EXPECT_EQ(10, line.cx);

    EXPECT_TRUE(host.container.GetScrollBarObj(0)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(host.container.GetScrollBarObj(1)->GetStyle() & WS_VISIBLE);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(host.ctrl.GetScrollInfo(SB_HORZ, &info, SIF_ALL));
    EXPECT_EQ(999, info.nMax);
    EXPECT_EQ(300u, info.nPage);
    CRect client;
    host.ctrl.GetClientRect(&client);
    EXPECT_EQ(CSize(300, 187), client.Size());
    EXPECT_EQ(700, host.ctrl.GetScrollLimit(SB_HORZ));
}

TEST(ODScrollCtrl, ScrollCodesWheelAndPaint)
{
    Host host;
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{1000, 150});
    host.ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(700, host.ctrl.GetScrollPos(SB_HORZ));
    // A code that does not move still repaints.
    host.ctrl.UpdateWindow();
    const int draws = host.ctrl.draws;
    host.ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
    EXPECT_EQ(700, host.ctrl.GetScrollPos(SB_HORZ));
    EXPECT_GT(host.ctrl.draws, draws);
    host.ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    EXPECT_EQ(690, host.ctrl.GetScrollPos(SB_HORZ));
    host.ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
    EXPECT_EQ(20, host.ctrl.GetScrollPos(SB_HORZ));
    // No vertical bar: vertical scrolling is dropped.
    host.ctrl.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(0, host.ctrl.GetScrollPos(SB_VERT));

    // The surface is drawn at the scroll offset.
    host.ctrl.Invalidate(FALSE);
    host.ctrl.UpdateWindow();
    PumpFor(30);
    EXPECT_EQ(RGB(255, 0, 0), WindowPixel(host.ctrl.GetSafeHwnd(), 10, 10));
    EXPECT_NE(RGB(255, 0, 0), WindowPixel(host.ctrl.GetSafeHwnd(), 35, 10));

    // The wheel scrolls along the only bar; with Ctrl it does nothing.
    host.ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(20, host.ctrl.GetScrollPos(SB_HORZ));
    host.ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_GT(host.ctrl.GetScrollPos(SB_HORZ), 20);
    EXPECT_LE(host.ctrl.GetScrollPos(SB_HORZ), 20 + 100);
}

TEST(ODScrollCtrl, TallSurfaceWheelStepsByLines)
{
    Host host;
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{100, 1000}, SIZE{0, 0}, SIZE{0, 5});
    EXPECT_TRUE(host.container.GetScrollBarObj(1)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(host.container.GetScrollBarObj(0)->GetStyle() & WS_VISIBLE);
    UINT lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    host.ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    const int expected = lines == WHEEL_PAGESCROLL ? 100 : std::min(100, static_cast<int>(lines) * 5);
    EXPECT_EQ(expected, host.ctrl.GetScrollPos(SB_VERT));
    host.ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(0, host.ctrl.GetScrollPos(SB_VERT));
}

TEST(ODScrollCtrl, ResizeParentToFitShrinksTheFrame)
{
    Host host;
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{120, 80});
    CRect before;
    host.container.GetWindowRect(&before);
    host.ctrl.ResizeParentToFit(TRUE);
    CRect after;
    host.container.GetWindowRect(&after);
    EXPECT_LT(after.Width(), before.Width());
    EXPECT_LT(after.Height(), before.Height());
    // Growing is refused while only shrinking is allowed.
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{2000, 2000});
    host.ctrl.ResizeParentToFit(TRUE);
    CRect again;
    host.container.GetWindowRect(&again);
    EXPECT_EQ(after.Size(), again.Size());
}

// Showing the container's bars shrinks the control; the pages follow the
// size it ends with, so the end of the surface can be scrolled into view.
TEST(ODScrollCtrl, PagesFollowTheSizeTheContainersBarsLeave)
{
    Host host;
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{1000, 1000});
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(host.ctrl.GetScrollInfo(SB_HORZ, &info, SIF_ALL));
    EXPECT_EQ(287u, info.nPage);
    ASSERT_TRUE(host.ctrl.GetScrollInfo(SB_VERT, &info, SIF_ALL));
    EXPECT_EQ(187u, info.nPage);
    host.ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    host.ctrl.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(CPoint(1000 - 287, 1000 - 187), host.ctrl.GetDeviceScrollPosition());

    // A surface 295 wide fits until the vertical bar takes 13 of the 300:
    // then the horizontal bar is needed too.
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{295, 250});
    EXPECT_TRUE(host.container.IsHorzBarVisible());
    EXPECT_TRUE(host.container.IsVertBarVisible());
    ASSERT_TRUE(host.ctrl.GetScrollInfo(SB_HORZ, &info, SIF_ALL));
    EXPECT_EQ(287u, info.nPage);
    ASSERT_TRUE(host.ctrl.GetScrollInfo(SB_VERT, &info, SIF_ALL));
    EXPECT_EQ(187u, info.nPage);

    // Back to a surface that fits: both bars go and the control fills the
    // container again.
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{100, 100});
    EXPECT_FALSE(host.container.IsHorzBarVisible());
    EXPECT_FALSE(host.container.IsVertBarVisible());
    CRect client;
    host.ctrl.GetClientRect(&client);
    EXPECT_EQ(CSize(300, 200), client.Size());
}

// A thumb dragged past 65535 pixels: the message carries only the low 16
// bits of its place, the surface goes where the bar's thumb is.
TEST(ODScrollCtrl, ThumbTrackBeyondSixteenBitsFollowsTheBar)
{
    Host host;
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{100, 100000});
    SCROLLINFO track{};
    track.cbSize = sizeof(track);
    track.fMask = SIF_TRACKPOS;
    track.nTrackPos = 70000;
    host.container.SetScrollInfo(SB_VERT, &track, FALSE); // as a drag leaves it
    host.container.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(70000)), 0);
    EXPECT_EQ(70000, host.ctrl.GetScrollPos(SB_VERT));
    // A thumb place that is not the bar's own is taken as it comes.
    host.container.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
    EXPECT_EQ(300, host.ctrl.GetScrollPos(SB_VERT));
}

// Centring goes through the container's bars (the control itself has no
// scroll styles there) and moves the painted surface with them.
TEST(ODScrollCtrl, CenterOnPointMovesTheSurfaceWithTheBars)
{
    Host host;
    host.ctrl.SetScrollSizes(MM_TEXT, SIZE{1000, 150});
    host.ctrl.UpdateWindow();
    host.ctrl.CenterOnPoint(CPoint(170, 90)); // client 300 wide: x 20; no vertical bar: y 0
    EXPECT_EQ(CPoint(20, 0), host.ctrl.GetDeviceScrollPosition());
    host.ctrl.UpdateWindow();
    PumpFor(30);
    EXPECT_EQ(RGB(255, 0, 0), WindowPixel(host.ctrl.GetSafeHwnd(), 10, 10));
    EXPECT_NE(RGB(255, 0, 0), WindowPixel(host.ctrl.GetSafeHwnd(), 35, 10));

    host.ctrl.CenterOnPoint(CPoint(5000, 5000)); // capped at the limit
    EXPECT_EQ(CPoint(700, 0), host.ctrl.GetDeviceScrollPosition());
    host.ctrl.CenterOnPoint(CPoint(100, 0)); // left of the first half page: the start
    EXPECT_EQ(CPoint(0, 0), host.ctrl.GetDeviceScrollPosition());
}

// The middle button never starts a pan; a plain press ends one the control
// still holds, while with Ctrl or Shift held the pan goes on.
TEST(ODScrollCtrl, MiddleButtonEndsAHeldPanWindow)
{
    Host host;
    host.ctrl.SendMessage(WM_MBUTTONDOWN, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(nullptr, host.ctrl.GetPanWnd());

    auto* pan = new CODPanWnd(POINT{50, 40});
    ASSERT_TRUE(pan->Create(&host.ctrl));
    const HWND wnd = pan->GetSafeHwnd();
    host.ctrl.SendMessage(WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, MAKELPARAM(20, 20));
    EXPECT_EQ(pan, host.ctrl.GetPanWnd());
    host.ctrl.SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(20, 20));
    if (::GetSystemMetrics(SM_MOUSEWHEELPRESENT) != 0) {
        EXPECT_EQ(nullptr, host.ctrl.GetPanWnd());
        EXPECT_FALSE(::IsWindow(wnd));
    } else {
        EXPECT_EQ(pan, host.ctrl.GetPanWnd());
    }
}

// The pan window sits round and top-most over its start point holding the
// mouse; the keys and buttons that end a pan are eaten, and the next tick
// takes the window and the owner's object away.
TEST(ODPanWnd, EndsOnTheEatenInputAndGoesOnTheNextTick)
{
    Host host;
    auto* pan = new CODPanWnd(POINT{50, 40});
    ASSERT_TRUE(pan->Create(&host.ctrl));
    EXPECT_EQ(pan, host.ctrl.GetPanWnd());
    CPoint start(50, 40);
    host.ctrl.ClientToScreen(&start);
    CRect rc;
    pan->GetWindowRect(&rc);
    EXPECT_EQ(CRect(start.x - 16, start.y - 16, start.x + 16, start.y + 16), rc);
    EXPECT_TRUE(pan->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(pan->GetSafeHwnd(), ::GetCapture());
    HRGN round = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(pan->GetSafeHwnd(), round));
    EXPECT_FALSE(::PtInRegion(round, 1, 1));
    EXPECT_TRUE(::PtInRegion(round, 16, 16));
    ::DeleteObject(round);
    EXPECT_NE(nullptr, pan->PanCursor());

    // Passed on, and the pan goes on.
    MSG move{pan->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, {}};
    EXPECT_FALSE(pan->PreTranslateMessage(&move));
    // A middle release near the start is eaten and keeps panning.
    ::SetCursorPos(start.x + 1, start.y);
    MSG nearUp{pan->GetSafeHwnd(), WM_MBUTTONUP, 0, 0, 0, {}};
    EXPECT_TRUE(pan->PreTranslateMessage(&nearUp));
    EXPECT_FALSE(pan->IsEnding());
    PumpFor(120);
    EXPECT_EQ(pan, host.ctrl.GetPanWnd());

    // Every ending message, and a middle release away from the start.
    const UINT ending[] = {WM_KEYDOWN,     WM_KEYUP,      WM_CHAR,        WM_SYSKEYDOWN, WM_SYSKEYUP,
                           WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_RBUTTONDOWN, WM_RBUTTONUP,  WM_MBUTTONDOWN,
                           WM_MOUSEWHEEL,  WM_MBUTTONUP};
    for (UINT message : ending) {
        if (message == WM_MBUTTONUP)
            ::SetCursorPos(start.x + 60, start.y + 60);
        auto* one = new CODPanWnd(POINT{50, 40});
        ASSERT_TRUE(one->Create(&host.ctrl));
        EXPECT_EQ(one, host.ctrl.GetPanWnd());  // the earlier one was replaced
        const HWND wnd = one->GetSafeHwnd();
        MSG msg{wnd, message, 0, 0, 0, {}};
        EXPECT_TRUE(one->PreTranslateMessage(&msg)) << std::hex << message;
        EXPECT_TRUE(one->IsEnding()) << std::hex << message;
        ASSERT_TRUE(kel::test::PumpUntil([&] { return host.ctrl.GetPanWnd() == nullptr; }, 1000))
            << std::hex << message;
        EXPECT_FALSE(::IsWindow(wnd));
        EXPECT_NE(wnd, ::GetCapture());
    }
}

} // namespace
