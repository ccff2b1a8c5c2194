/*
 * Checks how CSBContainerWnd lays out a child window beside its two scroll bars and passes
 * messages between them, the child and the parent. Host builds the usual set: a top-level
 * recorder, the container in it and a recorder as the child. Both recorders share one window
 * procedure that appends selected messages to g_notes, so a test sends a message, reads the notes
 * and clears them before the next step. Layout is checked by sending WM_SIZE and comparing
 * rectangles in the container's client coordinates.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODNcMgrWnd.h"
#include "odctrls/controls/win32/SBContainerWnd.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/win32/MessagePump.h"

#include <vector>

using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

struct Note
{
    HWND wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Shared by all recorder windows, so the wnd field tells whether the parent or the child got a
// message. SendMessage returns only after the handler has run, so the notes can be read right
// after it.
std::vector<Note> g_notes;
// What a recorder returns for WM_NOTIFY. It outlives a test, so whoever changes it must set it
// back to 0.
LRESULT g_notifyAnswer = 0;

LRESULT CALLBACK RecordingProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        // These messages stop here. DefWindowProc would hand an unhandled WM_MOUSEWHEEL to the
        // parent, and the child's wheel messages would climb back into the container.
        g_notes.push_back({wnd, message, wParam, lParam});
        if (message == WM_NOTIFY)
            return g_notifyAnswer;
        return 0;
    default:
        return ::DefWindowProcA(wnd, message, wParam, lParam);
    }
}

HWND MakeRecorder(HWND parent, DWORD style, const RECT& r, UINT id)
{
    WNDCLASSA wc{};
    // The class stays registered for the whole process, so only the first call registers it; a
    // second registration under the same name would fail.
    if (!::GetClassInfoA(::GetModuleHandleA(nullptr), "H9Recorder", &wc)) {
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        // A system colour used as a class brush is given as its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "H9Recorder";
        ::RegisterClassA(&wc);
    }
    // For a child window the menu argument carries the control ID; for the top-level recorder the
    // ID is 0, which means no menu.
    return ::CreateWindowExA(0, "H9Recorder", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
}

CRect ChildRect(CWnd& container, HWND wnd)
{
    CRect r;
    ::GetWindowRect(wnd, &r);
    // GetWindowRect answers in screen coordinates; the expected rectangles are relative to the
    // container's client area.
    container.ScreenToClient(&r);
    return r;
}

// A top-level recorder holding a 200x100 container that wraps a recorder.
struct Host
{
    HWND top = nullptr;
    CSBContainerWnd container;
    HWND child = nullptr;

    explicit Host(DWORD exStyle = 0)
    {
        top = MakeRecorder(nullptr, WS_POPUP | WS_VISIBLE, RECT{30, 30, 330, 230}, 0);
        EXPECT_TRUE(container.Create(CRect(10, 10, 210, 110), CWnd::FromHandle(top), 0x55,
                                     WS_CHILD | WS_VISIBLE));
        // Set before any test sends WM_SIZE, so the first layout already sees the style.
        if (exStyle != 0)
            container.ModifyStyleEx(0, exStyle);
        child = MakeRecorder(container.GetSafeHwnd(), WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, 0x66);
        // Attaching the child causes no layout: it keeps its 200x100 until a test sends WM_SIZE.
        container.m_pChild = CWnd::FromHandle(child);
        // Drops whatever was recorded while the windows were being created, so each test starts
        // with an empty list.
        g_notes.clear();
    }
    // Destroying the top window destroys the container and child windows with it, before the
    // container object's own destructor runs.
    ~Host() { ::DestroyWindow(top); }
};

} // namespace

TEST(SBContainerWnd, ClassTagsAndBars)
{
    Host host;
    char cls[64] = {};
    ::GetClassNameA(host.container.GetSafeHwnd(), cls, sizeof(cls));
    EXPECT_STREQ("MFCSBContainerWnd", cls);
    EXPECT_STREQ("CSBContainerWnd", host.container.GetRuntimeClass()->m_lpszClassName);
    EXPECT_TRUE(IsSBContainerWnd(&host.container));
    // The tags are window properties, so they can be read from a bare handle without the C++
    // object.
    EXPECT_EQ(ODTagValue(0x1000), ::GetPropA(host.container.GetSafeHwnd(), "ODCtrl"));
    EXPECT_EQ(ODTagValue(0x100D), ::GetPropA(host.container.GetSafeHwnd(), "SBContainer"));
    EXPECT_TRUE(host.container.GetStyle() & WS_CLIPCHILDREN);
    CODScrollBarCtrl* horz = host.container.GetScrollBarObj(0);
    CODScrollBarCtrl* vert = host.container.GetScrollBarObj(1);
    ASSERT_NE(nullptr, horz);
    ASSERT_NE(nullptr, vert);
    // Index 0 is the horizontal bar and 1 the vertical one; another index gives null.
    EXPECT_EQ(nullptr, host.container.GetScrollBarObj(2));
    EXPECT_EQ(0xEA00, horz->GetDlgCtrlID());
    EXPECT_EQ(0xEA01, vert->GetDlgCtrlID());
    EXPECT_TRUE(horz->IsHorizontal());
    EXPECT_FALSE(vert->IsHorizontal());
    EXPECT_EQ(13, horz->GetArrowSize());

    // Missing bars answer 0 and change nothing.
    EXPECT_EQ(0, host.container.GetScrollPos(7));
    EXPECT_EQ(0, host.container.GetScrollLimit(-1));
    // The range comes first so that position 30 lies inside it.
    host.container.SetScrollRange(1, 0, 50, TRUE);
    host.container.SetScrollPos(1, 30, TRUE);
    EXPECT_EQ(30, host.container.GetScrollPos(1));
}

TEST(SBContainerWnd, LayoutWithBothBars)
{
    Host host;
    // The size at creation was only recorded.
    EXPECT_EQ(CRect(0, 0, 200, 100), ChildRect(host.container, host.child));
    EXPECT_TRUE(ChildRect(host.container, host.container.GetScrollBarObj(0)->GetSafeHwnd()).IsRectEmpty());
    // Sent by hand because the window already has this size and moving it to the same size would
    // not bring a WM_SIZE.
    host.container.SendMessage(WM_SIZE, 0, MAKELPARAM(200, 100));
    // With bars 13 thick, 200 - 13 = 187 and 100 - 13 = 87. Each bar stops short of the other,
    // which leaves a 13x13 corner at (187, 87).
    EXPECT_EQ(CRect(0, 87, 187, 100), ChildRect(host.container, host.container.GetScrollBarObj(0)->GetSafeHwnd()));
    EXPECT_EQ(CRect(187, 0, 200, 87), ChildRect(host.container, host.container.GetScrollBarObj(1)->GetSafeHwnd()));
    EXPECT_EQ(CRect(0, 0, 187, 87), ChildRect(host.container, host.child));

    // The corner is painted as a size grip, not left to the child.
    host.container.Invalidate();
    host.container.UpdateWindow();
    PumpFor(30);
    HDC dc = ::GetDC(host.container.GetSafeHwnd());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    // (188, 88) lies one pixel inside that corner.
    EXPECT_EQ(face, ::GetPixel(dc, 188, 88) & 0xFFFFFF);
    ::ReleaseDC(host.container.GetSafeHwnd(), dc);

    // Hiding the horizontal bar gives its room to the child.
    host.container.ShowScrollBar(0, FALSE);
    EXPECT_FALSE(host.container.IsHorzBarVisible());
    // The child grows from 87 to 100 in height, and so does the vertical bar, as there is no
    // corner left to keep free.
    EXPECT_EQ(CRect(0, 0, 187, 100), ChildRect(host.container, host.child));
    EXPECT_EQ(CRect(187, 0, 200, 100), ChildRect(host.container, host.container.GetScrollBarObj(1)->GetSafeHwnd()));

    // Same sizes: no layout; new sizes: laid out again.
    ::MoveWindow(host.child, 0, 0, 50, 50, FALSE);
    // The 50x50 child serves as a marker: a layout would stretch it back to 187x100, so its size
    // shows whether one took place.
    host.container.SetScrollSizes(13, 13);
    EXPECT_EQ(CRect(0, 0, 50, 50), ChildRect(host.container, host.child));
    host.container.SetScrollSizes(20, 20);
    // 200 - 20 = 180 wide, and the full height because the horizontal bar is still hidden.
    EXPECT_EQ(CRect(0, 0, 180, 100), ChildRect(host.container, host.child));
}

TEST(SBContainerWnd, LeftScrollBarLayout)
{
    Host host(WS_EX_LEFTSCROLLBAR);
    host.container.SendMessage(WM_SIZE, 0, MAKELPARAM(200, 100));
    // Mirrored: the vertical bar takes x from 0 to 13, and the child and the horizontal bar start
    // at 13, still 187 wide.
    EXPECT_EQ(CRect(0, 0, 13, 87), ChildRect(host.container, host.container.GetScrollBarObj(1)->GetSafeHwnd()));
    EXPECT_EQ(CRect(13, 87, 200, 100), ChildRect(host.container, host.container.GetScrollBarObj(0)->GetSafeHwnd()));
    EXPECT_EQ(CRect(13, 0, 200, 87), ChildRect(host.container, host.child));
    EXPECT_FALSE(host.container.IsRightScrollBar());
}

TEST(SBContainerWnd, ForwardsScrollingWheelCommandsAndChildNotices)
{
    Host host;
    host.container.SendMessage(WM_SIZE, 0, MAKELPARAM(200, 100));
    CODScrollBarCtrl* vert = host.container.GetScrollBarObj(1);
    // The wheel delta sent next is the signed high word of wParam. The cast to WORD turns -120
    // into 0xFF88, which reads back as -120; the bar answers with a page down that reaches the
    // child as WM_VSCROLL.
    vert->SetScrollRange(0, 100, TRUE);
    ::SendMessageA(vert->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    // Stops the test here if nothing arrived, since the lines below read the first note.
    ASSERT_GE(g_notes.size(), 1u);
    EXPECT_EQ(host.child, g_notes[0].wnd);
    EXPECT_EQ(static_cast<UINT>(WM_VSCROLL), g_notes[0].message);
    EXPECT_EQ(static_cast<WPARAM>(SB_PAGEDOWN), g_notes[0].wParam);
    g_notes.clear();

    host.container.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(50, 60));
    host.container.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), MAKELPARAM(50, 60));
    host.container.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, 120), MAKELPARAM(50, 60));
    ASSERT_FALSE(g_notes.empty());
    EXPECT_EQ(host.child, g_notes[0].wnd);
    // Notes after the first may come from the wheel messages with Ctrl or Shift held, but they
    // must belong to another window than the child.
    for (size_t i = 1; i < g_notes.size(); ++i)
        EXPECT_NE(host.child, g_notes[i].wnd); // held keys leave the child alone
    EXPECT_EQ(static_cast<WPARAM>(MAKEWPARAM(0, 120)), g_notes[0].wParam);
    EXPECT_EQ(MAKELPARAM(50, 60), g_notes[0].lParam);
    g_notes.clear();

    // Every command goes up; only the child's notices do.
    host.container.SendMessage(WM_COMMAND, MAKEWPARAM(0x66, 5), reinterpret_cast<LPARAM>(host.child));
    // The sender's handle in the header is what tells a child's notice from a bar's.
    NMHDR fromChild{host.child, 0x66, 123};
    NMHDR fromBar{vert->GetSafeHwnd(), 0xEA01, 124};
    // A value other than the usual 0, to show that the parent's answer travels back through the
    // container to the sender.
    g_notifyAnswer = 9;
    const LRESULT answer = host.container.SendMessage(WM_NOTIFY, 0x66, reinterpret_cast<LPARAM>(&fromChild));
    host.container.SendMessage(WM_NOTIFY, 0xEA01, reinterpret_cast<LPARAM>(&fromBar));
    g_notifyAnswer = 0;
    // Three messages were sent but two recorded: the bar's notice stays in the container.
    ASSERT_EQ(2u, g_notes.size());
    EXPECT_EQ(host.top, g_notes[0].wnd);
    EXPECT_EQ(static_cast<UINT>(WM_COMMAND), g_notes[0].message);
    EXPECT_EQ(static_cast<WPARAM>(MAKEWPARAM(0x66, 5)), g_notes[0].wParam);
    EXPECT_EQ(static_cast<UINT>(WM_NOTIFY), g_notes[1].message);
    EXPECT_EQ(host.top, g_notes[1].wnd);
    EXPECT_EQ(9, answer);
}

TEST(SBContainerWnd, BorderWindowRedrawSwitchReachesBars)
{
    CWnd top;
    top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, CRect(30, 30, 330, 230), nullptr, 0);
    CSBContainerWnd container;
    ASSERT_TRUE(container.Create(CRect(0, 0, 200, 100), &top, 1, WS_CHILD | WS_VISIBLE));
    // The recorder child would not do here: WM_SETREDRAW changes only the window it is sent to,
    // and the bars are siblings of that window, so this class has to carry the switch over to
    // them.
    CODNcMgrWnd inner;
    inner.CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 80), &container, 2);
    container.m_pChild = &inner;
    inner.SetRedraw(FALSE);
    // Reads the bar's own style bit; IsWindowVisible would also depend on the parents.
    EXPECT_FALSE(container.GetScrollBarObj(0)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(container.GetScrollBarObj(1)->GetStyle() & WS_VISIBLE);
    inner.SetRedraw(TRUE);
    EXPECT_TRUE(container.GetScrollBarObj(0)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(container.GetScrollBarObj(1)->GetStyle() & WS_VISIBLE);
    // Ends all the windows while the C++ objects still exist; they then go in reverse order, the
    // inner one first.
    top.DestroyWindow();
}

// A theme change takes the skin's bar size again and lays the bars out with
// it, even while the container is hidden: the bars keep their own shown
// flags rather than the hidden parent's visibility.
TEST(SBContainerWnd, ThemeChangeLaysOutWithTheNewBarSize)
{
    Host host;
    host.container.SendMessage(WM_SIZE, 0, MAKELPARAM(200, 100));
    const int saved = CSBContainerWnd::s_nScrollSize;
    CSBContainerWnd::s_nScrollSize = 20; // what a reloaded skin would give
    host.container.ShowWindow(SW_HIDE);
    host.container.SendMessage(ODGetChangeThemeMsg());
    // Static and shared by all containers, so it goes back at once. The checks below still expect
    // 20, which shows that the container took the size over when the message came.
    CSBContainerWnd::s_nScrollSize = saved;
    host.container.ShowWindow(SW_SHOW);
    EXPECT_TRUE(host.container.IsHorzBarVisible());
    EXPECT_TRUE(host.container.IsVertBarVisible());
    EXPECT_EQ(20, host.container.GetScrollBarObj(0)->GetArrowSize());
    // 100 - 20 = 80 and 200 - 20 = 180.
    EXPECT_EQ(CRect(0, 80, 180, 100), ChildRect(host.container, host.container.GetScrollBarObj(0)->GetSafeHwnd()));
    EXPECT_EQ(CRect(180, 0, 200, 80), ChildRect(host.container, host.container.GetScrollBarObj(1)->GetSafeHwnd()));
    EXPECT_EQ(CRect(0, 0, 180, 80), ChildRect(host.container, host.child));
}

// Given to both bars, a picture reaches both or neither: when the
// horizontal bar gets none, the vertical bar does not keep an old one.
TEST(SBContainerWnd, BothBarsTakeOrLoseASkinTogether)
{
    Host host;
    CODScrollBarCtrl* horz = host.container.GetScrollBarObj(0);
    CODScrollBarCtrl* vert = host.container.GetScrollBarObj(1);
    // Makes a new bitmap on each call. The screen DC only supplies the colour format and can be
    // released while the bitmap lives on.
    auto picture = [] {
        const HDC screen = ::GetDC(nullptr);
        const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 52, 26);
        ::ReleaseDC(nullptr, screen);
        return bitmap;
    };
    // Index 3 addresses both bars, 0 and 1 a single one. The result is 0 here and also for the
    // missing file below, so HasSkin is what tells the two outcomes apart.
    EXPECT_EQ(0, host.container.SetSkinBitmap(3, picture()));
    EXPECT_TRUE(horz->HasSkin());
    EXPECT_TRUE(vert->HasSkin());
    EXPECT_EQ(0, host.container.SetSkinBitmapFromFile(3, "no such skin.bmp"));
    EXPECT_FALSE(horz->HasSkin());
    EXPECT_FALSE(vert->HasSkin());

    // The picture is set again before each way of losing it; otherwise the check would pass on
    // bars that were already bare.
    host.container.SetSkinBitmap(3, picture());
    EXPECT_EQ(0, host.container.SetSkinBitmapId(3, 0));
    EXPECT_FALSE(vert->HasSkin());
    host.container.SetSkinBitmap(3, picture());
    host.container.SetSkinBitmap(3, nullptr); // a skin without a bar picture
    EXPECT_FALSE(horz->HasSkin());
    EXPECT_FALSE(vert->HasSkin());

    // One bar alone: the other keeps its picture.
    host.container.SetSkinBitmap(3, picture());
    host.container.SetSkinBitmap(0, nullptr);
    EXPECT_FALSE(horz->HasSkin());
    EXPECT_TRUE(vert->HasSkin());
}
