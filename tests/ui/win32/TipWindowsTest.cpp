// The tooltip and the tip bubble as windows, with the pointer moved for
// real (SendInput) over a parent window at the screen's top-left corner.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "base/WindowMessages.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "ui/win32/TipBubble.h"
#include "ui/win32/ToolTipObj.h"

namespace {

void MovePointer(int x, int y)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &in, sizeof in);
}

// The application's loop in small: every message passes the tooltip first.
bool PumpRelaying(CToolTipObj& tip, const std::function<bool()>& done, DWORD ms)
{
    const kel::test::ScopedPumpFilter filter([&tip](MSG* msg) {
        tip.RelayEvent(msg);
        return false;
    });
    return kel::test::PumpUntil(done, ms);
}

struct TipWindows : ::testing::Test {
    kel::test::CTestParent parent;
    CButton button;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateShown(400, 300));
        ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(2, 2, 100, 30), &parent, 1));
        MovePointer(390, 290);
        kel::test::PumpFor(50);
    }
};

TEST_F(TipWindows, ToolTipShowsOverAButtonAndHidesOnPress)
{
    CToolTipObj tip;
    ASSERT_TRUE(tip.Create(parent.GetSafeHwnd(), static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    tip.AddTool(button.GetSafeHwnd(), "坐下");
    tip.AddTool(parent.GetSafeHwnd(), "table");

    const DWORD start = ::GetTickCount();
    MovePointer(10, 12);
    ASSERT_TRUE(PumpRelaying(tip, [&] { return tip.IsShown() != FALSE; }, 10000));
    EXPECT_GE(::GetTickCount() - start, 400u); // after the show delay
    EXPECT_EQ("坐下", tip.ShownText());
    RECT rc{};
    ::GetWindowRect(tip.GetSafeHwnd(), &rc);
    EXPECT_EQ(10 - 12, rc.left); // no room left of the pointer: the box goes right
    EXPECT_EQ(12, rc.top);       // ... and below

    // A press hides it.
    MSG press{button.GetSafeHwnd(), WM_LBUTTONDOWN, 0, 0, 0, {10, 12}};
    tip.RelayEvent(&press);
    EXPECT_FALSE(tip.IsShown());

    // Over the parent, away from the button, the parent's tool shows. A
    // hand moves on over it: a second small move, as the pointer would.
    MovePointer(300, 200);
    kel::test::PumpFor(50);
    MovePointer(301, 200);
    ASSERT_TRUE(PumpRelaying(tip, [&] { return tip.IsShown() != FALSE; }, 10000));
    EXPECT_EQ("table", tip.ShownText());

    // Removing the parent's tools takes its children's with them.
    tip.RemoveTool(parent.GetSafeHwnd(), -1);
    EXPECT_TRUE(tip.Tools().Tools().empty());
}

// A notify window that answers the tooltip's questions: the rectangle of
// an asked tool (WM_USER+33) and the text to show (WM_USER+34).
struct AskingWindow {
    static int s_nRects, s_nContents;
    HWND hWnd = nullptr;
    AskingWindow()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KelAskingTipWnd";
        ::RegisterClassA(&wc);
        hWnd = ::CreateWindowA("KelAskingTipWnd", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
        s_nRects = s_nContents = 0;
    }
    ~AskingWindow() { ::DestroyWindow(hWnd); }
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == WM_KEL_TIPASKRECT) {
            ++s_nRects;
            reinterpret_cast<TOOLOBJINFO*>(lp)->rc = kel::QVRect{150, 100, 250, 160};
            return 0;
        }
        if (m == WM_KEL_TIPASKCONTENT) {
            ++s_nContents;
            reinterpret_cast<TOOLOBJINFO*>(lp)->strText = "asked text";
            return 0;
        }
        return ::DefWindowProcA(w, m, wp, lp);
    }
};
int AskingWindow::s_nRects = 0;
int AskingWindow::s_nContents = 0;

TEST_F(TipWindows, ToolTipAsksItsNotifyWindowForTheRectangleAndTheText)
{
    CToolTipObj tip;
    ASSERT_TRUE(tip.Create(parent.GetSafeHwnd(), static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    AskingWindow notify;
    TOOLOBJINFO tool;
    tool.hWnd = parent.GetSafeHwnd();
    tool.hNotify = notify.hWnd;
    tool.nId = 5;
    tool.nAreaKind = 2;
    tool.nTextKind = 2;
    tip.SetTool(tool);

    MovePointer(200, 130);
    kel::test::PumpFor(50);
    MovePointer(201, 130);
    ASSERT_TRUE(PumpRelaying(tip, [&] { return tip.IsShown() != FALSE; }, 10000));
    EXPECT_GE(AskingWindow::s_nRects, 1);
    EXPECT_EQ(1, AskingWindow::s_nContents);
    EXPECT_EQ("asked text", tip.ShownText());

    // Outside the asked rectangle nothing shows; each hit test asks again.
    MSG press{parent.GetSafeHwnd(), WM_LBUTTONDOWN, 0, 0, 0, {201, 130}};
    tip.RelayEvent(&press);
    const int asked = AskingWindow::s_nRects;
    MovePointer(300, 250);
    kel::test::PumpFor(50);
    MovePointer(301, 250);
    EXPECT_FALSE(PumpRelaying(tip, [&] { return tip.IsShown() != FALSE; }, 900));
    EXPECT_GT(AskingWindow::s_nRects, asked);

    // A text shown at a point with a notify window is asked for as well.
    tip.ShowTextAt(parent.GetSafeHwnd(), "given", notify.hWnd, 50, 50);
    EXPECT_EQ(2, AskingWindow::s_nContents);
    EXPECT_EQ("asked text", tip.ShownText());
}

class COwner : public CWnd
{
public:
    CPoint m_ptClick{-1, -1};

protected:
    afx_msg void OnLButtonUp(UINT, CPoint point) { m_ptClick = point; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwner, CWnd)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST(TipBubbleWindow, ShowsOverItsAnchorFollowsTheOwnerAndClosesOnItsTimer)
{
    COwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 100, 100, 400, 300, nullptr,
                               nullptr));
    owner.ShowWindow(SW_SHOWNA);
    CTipBubble bubble;
    ASSERT_TRUE(bubble.Create(&owner));
    bubble.SetHideDelay(400);
    bubble.SetStyle(12, 8);
    bubble.SetMinSize(150, 60);
    bubble.SetWidth(150, 300);

    // Body corner at (200, 100) of the owner, tail to (180, 150): placement 4.
    bubble.ShowTip("你好", 200, 100, 180, 150, 0);
    ASSERT_TRUE(bubble.IsShown());
    // Painted as it shows, with no message pumped: nothing is left for a
    // later paint, which a busy thread gets to only when it is idle.
    EXPECT_FALSE(::GetUpdateRect(bubble.GetSafeHwnd(), nullptr, FALSE));
    EXPECT_EQ(4, bubble.Model().m_Tail.nPlacement);
    RECT rc{};
    bubble.GetWindowRect(&rc);
    EXPECT_EQ(100 + 180, rc.left);
    EXPECT_EQ(100 + 100, rc.top);
    EXPECT_EQ(100 + 180, bubble.TipOnScreen().x);
    EXPECT_EQ(100 + 150, bubble.TipOnScreen().y);

    // The owner moves; the bubble keeps its place on the owner.
    owner.SetWindowPos(nullptr, 130, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    bubble.Move(200, 100, 180, 150, 0);
    bubble.GetWindowRect(&rc);
    EXPECT_EQ(130 + 180, rc.left);
    EXPECT_EQ(120 + 100, rc.top);

    // A click with hide-on-click off reaches the owner at the owner's point.
    bubble.SetHideOnClick(0);
    bubble.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 5));
    EXPECT_EQ(180 + 30, owner.m_ptClick.x);
    EXPECT_EQ(100 + 5, owner.m_ptClick.y);
    EXPECT_TRUE(bubble.IsShown());

    EXPECT_TRUE(kel::test::PumpUntil([&] { return !bubble.IsShown(); }, 3000));
    EXPECT_FALSE(bubble.IsWindowVisible());
    EXPECT_TRUE(bubble.GetText().empty());

    // Hiding a shown bubble does not hold the thread: a display without a
    // window manager (as here) once kept it two seconds per hide.
    bubble.ShowTip("再见", 200, 100, 180, 150, 0);
    const DWORD before = GetTickCount();
    bubble.Hide();
    EXPECT_LT(GetTickCount() - before, 1000u);
    EXPECT_FALSE(bubble.IsWindowVisible());

    // The bubble goes with its owner's window and is safe to use after.
    owner.DestroyWindow();
    EXPECT_EQ(nullptr, bubble.GetSafeHwnd());
    bubble.ShowTip("x", 0, 0, 0, 0, 0);
    EXPECT_FALSE(bubble.IsShown());
}

} // namespace
