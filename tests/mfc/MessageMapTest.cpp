// Message maps: dispatch through derived and base maps, parameter cracking,
// commands and notifications, reflection to controls, and routing of
// commands from a frame to the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mfc/TestApp.h"
#include "tests/support/win32/MessagePump.h"

namespace {

// Tests how a message finds its handler. Messages are sent to windows whose classes form a chain
// from CWnd through CBaseWnd to CDerivedWnd; the handlers log to m_Calls or store their cracked
// parameters, and the tests compare what was recorded. CReflectButton and CButtonParent add
// notifications that the control can take first, and CTestFrame adds commands that go on to the
// application. The last tests tie a frame's life to m_pMainWnd and the message loop. Creating a
// window already logs an entry, so tests that compare the whole log clear it first.
constexpr UINT WM_PING = WM_APP + 1;      // handled by the base class only
constexpr UINT WM_SHADOWED = WM_APP + 2;  // handled by both; the derived map wins
constexpr UINT WM_THROWS = WM_APP + 3;
// The system assigns this id at run time, so it cannot be a constant and its map entry uses
// ON_REGISTERED_MESSAGE. It is 0 if registration fails.
const UINT g_registeredMessage = ::RegisterWindowMessageA("KelmoraMfcTestMessage");

class CBaseWnd : public CWnd {
public:
    // Base and derived handlers write to the same list, so it shows the order of calls across both
    // maps.
    std::vector<std::string> m_Calls;

    BOOL CreateHidden(DWORD dwStyle = WS_POPUP, CWnd* pParent = nullptr, UINT nID = 0)
    {
        // For a child window the menu parameter carries the control id.
        return CreateEx(0, AfxRegisterWndClass(0), "test", dwStyle, 0, 0, 200, 100, kelmfc::SafeHwnd(pParent),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        m_Calls.push_back("base:create");
        // The result decides whether creation goes on: -1 would make it fail.
        return CWnd::OnCreate(lpCreateStruct);
    }
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM)
    {
        m_Calls.push_back("base:ping");
        // The reply depends on wParam, which sets it apart from a default result of 0: 41 gives
        // 42.
        return static_cast<LRESULT>(wParam + 1);
    }
    afx_msg LRESULT OnShadowed(WPARAM, LPARAM)
    {
        m_Calls.push_back("base:shadowed");
        return 1;
    }
    afx_msg void OnBaseCommand() { m_Calls.push_back("base:100"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_PING, OnPing)
    ON_MESSAGE(WM_SHADOWED, OnShadowed)
    ON_COMMAND(100, OnBaseCommand)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    CPoint m_LastPoint;
    UINT m_LastFlags = 0;
    CSize m_LastSize;
    std::vector<UINT_PTR> m_Timers;

protected:
    afx_msg LRESULT OnShadowed(WPARAM, LPARAM)
    {
        m_Calls.push_back("derived:shadowed");
        return 2;
    }
    afx_msg LRESULT OnThrows(WPARAM, LPARAM) { throw std::runtime_error("handler failure"); }
    afx_msg void OnRange(UINT nID) { m_Calls.push_back("range:" + std::to_string(nID)); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_LastFlags = nFlags;
        m_LastPoint = point;
    }
    afx_msg void OnSize(UINT, int cx, int cy) { m_LastSize = CSize(cx, cy); }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        m_Timers.push_back(nIDEvent);
        // Stops the timer at its first tick, so the test finds one entry in m_Timers.
        KillTimer(nIDEvent);
    }
    afx_msg LRESULT OnSetTextMsg(WPARAM, LPARAM)
    {
        m_Calls.push_back("settext");
        // Passes the message on with its original parameters. Without this the window would never
        // store its new text.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

// The lookup tries these entries first and then those of CBaseWnd, so WM_SHADOWED stops here while
// WM_PING goes on to the base.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_SHADOWED, OnShadowed)
    ON_MESSAGE(WM_THROWS, OnThrows)
    ON_COMMAND_RANGE(200, 210, OnRange)
    ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
END_MESSAGE_MAP()

TEST(MessageMap, DispatchesThroughDerivedAndBaseMaps)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    // WM_CREATE has an entry only in the base map.
    EXPECT_EQ(wnd.m_Calls, std::vector<std::string>{"base:create"});
    wnd.m_Calls.clear();

    EXPECT_EQ(wnd.SendMessage(WM_PING, 41), 42);
    EXPECT_EQ(wnd.SendMessage(WM_SHADOWED), 2);
    ASSERT_NE(g_registeredMessage, 0u);
    EXPECT_EQ(wnd.SendMessage(g_registeredMessage, 21), 42);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);
    EXPECT_EQ(wnd.m_Calls, (std::vector<std::string>{"base:ping", "derived:shadowed", "base:100"}));
    wnd.DestroyWindow();
}

TEST(MessageMap, CommandRangePassesTheIdAndStopsAtItsEnds)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    wnd.m_Calls.clear();
    // 199 and 211 lie just outside the range, while 200 and 210 show that both ends belong to it.
    for (UINT id : {199u, 200u, 205u, 210u, 211u}) wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(wnd.m_Calls, (std::vector<std::string>{"range:200", "range:205", "range:210"}));
    wnd.DestroyWindow();
}

TEST(MessageMap, CracksMouseSizeAndTimerParameters)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    // As a WORD, -5 is 0xFFFB. The cracking has to extend the sign, or x would come out as 65531.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(static_cast<WORD>(-5), 7));
    EXPECT_EQ(wnd.m_LastFlags, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(wnd.m_LastPoint, CPoint(-5, 7));

    wnd.SetWindowPos(nullptr, 0, 0, 300, 150, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // WM_SIZE reports the client area, which equals the window size because a plain WS_POPUP
    // window has no border or caption.
    EXPECT_EQ(wnd.m_LastSize, CSize(300, 150));

    wnd.SetTimer(5, 1);
    // Waits for at most 200 rounds of 5 ms, about a second, and leaves as soon as the tick has
    // arrived.
    for (int i = 0; i < 200 && wnd.m_Timers.empty(); ++i) {
        ::Sleep(5);
        kel::test::PumpPending();
    }
    EXPECT_EQ(wnd.m_Timers, std::vector<UINT_PTR>{5});
    wnd.DestroyWindow();
}

TEST(MessageMap, DefaultRunsTheDefaultProcessingOfTheCurrentMessage)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    wnd.m_Calls.clear();
    wnd.SetWindowText("牌桌");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(text, "牌桌");
    // One entry shows that the handler ran once and that Default did not send the message back
    // through the map.
    EXPECT_EQ(wnd.m_Calls, std::vector<std::string>{"settext"});
    wnd.DestroyWindow();
}

TEST(MessageMap, AnExceptionInAHandlerDoesNotLeaveTheWindowProcedure)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    // The exception is caught before it reaches the system's calling code, and the sender gets 0.
    EXPECT_EQ(wnd.SendMessage(WM_THROWS), 0);
    EXPECT_EQ(wnd.SendMessage(WM_PING, 1), 2);  // still working
    wnd.DestroyWindow();
}

// A button that takes its own click through reflection, and draws itself.
class CReflectButton : public CButton {
public:
    int m_Clicks = 0;
    int m_Draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++m_Draws;
        // The DC belongs to whoever sent the draw request, so it is only wrapped for the moment
        // and not released.
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        pDC->FillSolidRect(&lpDrawItemStruct->rcItem, RGB(200, 0, 0));
    }

protected:
    afx_msg void OnReflectedClick() { ++m_Clicks; }
    DECLARE_MESSAGE_MAP()
};

// The entry sits in the button's own map, although the click is sent to the parent as WM_COMMAND.
BEGIN_MESSAGE_MAP(CReflectButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class CButtonParent : public CBaseWnd {
public:
    std::vector<UINT> m_Clicked;

protected:
    afx_msg void OnClicked(UINT nID) { m_Clicked.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};

// The range includes 400, the id of the reflecting button, so the parent would log that click too
// if the button did not use it up.
BEGIN_MESSAGE_MAP(CButtonParent, CBaseWnd)
    ON_CONTROL_RANGE(BN_CLICKED, 400, 401, OnClicked)
END_MESSAGE_MAP()

TEST(MessageMap, ControlNotificationsAreReflectedToTheControlFirst)
{
    CButtonParent parent;
    // Shown without activation: taking the focus from Xvfb's root makes
    // hiding wait for the X server.
    ASSERT_TRUE(parent.CreateHidden(WS_POPUP));
    parent.ShowWindow(SW_SHOWNA);
    CReflectButton reflecting;
    CButton plain;
    ASSERT_TRUE(reflecting.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 50, 20), &parent, 400));
    ASSERT_TRUE(plain.Create("plain", WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 0, 110, 20), &parent, 401));

    // lParam holds the control's window handle, which marks the command as a notification and
    // identifies the button to reflect it to.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(400, BN_CLICKED), reinterpret_cast<LPARAM>(reflecting.m_hWnd));
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(401, BN_CLICKED), reinterpret_cast<LPARAM>(plain.m_hWnd));
    EXPECT_EQ(reflecting.m_Clicks, 1);
    EXPECT_EQ(parent.m_Clicked, std::vector<UINT>{401});

    // The owner-drawn button is painted through its own DrawItem.
    parent.UpdateWindow();
    kel::test::PumpPending();
    // How often the button is painted depends on the system, so the test asks for at least one
    // draw.
    EXPECT_GT(reflecting.m_Draws, 0);
    parent.DestroyWindow();
}

class CTestFrame : public CFrameWnd {
public:
    std::vector<UINT> m_Commands;
    // Static, so that it can still be read after the frame has deleted itself.
    static int s_deleted;
    ~CTestFrame() override { ++s_deleted; }

protected:
    afx_msg void OnFrameCommand() { m_Commands.push_back(800); }
    afx_msg void OnSharedCommand() { m_Commands.push_back(900); }
    DECLARE_MESSAGE_MAP()
};
int CTestFrame::s_deleted = 0;

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(800, OnFrameCommand)
    ON_COMMAND(900, OnSharedCommand)
END_MESSAGE_MAP()

TEST(CommandRouting, FrameCommandsGoToTheFrameThenTheApplication)
{
    TestApp().m_Commands.clear();
    // The frame has to come from new, because it deletes itself when its window is destroyed.
    auto* pFrame = new CTestFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "frame", WS_POPUP, CRect(0, 0, 100, 100)));
    // Copied because pFrame is dangling once WM_CLOSE has been handled.
    HWND hWnd = pFrame->m_hWnd;
    for (UINT id : {800u, 900u, 905u, 999u}) ::SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // 900 is the frame's own; 905 is only the application's; 999 nobody's.
    EXPECT_EQ(pFrame->m_Commands, (std::vector<UINT>{800, 900}));
    // A handler in the frame ends the routing, so 800 and 900 are missing from the application's
    // list.
    EXPECT_EQ(TestApp().m_Commands, std::vector<UINT>{905});

    // Other tests delete frames as well, so only the difference counts.
    const int deleted = CTestFrame::s_deleted;
    ::SendMessage(hWnd, WM_CLOSE, 0, 0);  // closes and deletes the frame
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CTestFrame::s_deleted, deleted + 1);
}

class CFailingFrame : public CTestFrame {
protected:
    // Returning -1 from WM_CREATE makes the system destroy the window and CreateEx fail.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingFrame, CTestFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CommandRouting, AFrameWhoseCreationFailsIsDeletedAndLeavesNoMainWindow)
{
    const int deleted = CTestFrame::s_deleted;
    auto* pFrame = new CFailingFrame;
    // Set before the creation so that the test can see the failure clear it; otherwise the
    // application would keep a pointer to a deleted frame.
    TestApp().m_pMainWnd = pFrame;
    EXPECT_FALSE(pFrame->Create(nullptr, "frame", WS_POPUP, CRect(0, 0, 100, 100)));
    EXPECT_EQ(CTestFrame::s_deleted, deleted + 1);
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
    // Empties the thread's queue, since a quit message left in it would end the next Run at once.
    kel::test::PumpPending();
}

TEST(CommandRouting, DestroyingTheMainWindowEndsTheMessageLoop)
{
    auto* pFrame = new CTestFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "main", WS_POPUP, CRect(0, 0, 100, 100)));
    TestApp().m_pMainWnd = pFrame;
    CDerivedWnd other;
    ASSERT_TRUE(other.CreateHidden());
    TestApp().m_PreTranslated.clear();

    // Posted messages are taken in order, so the ping is handled before the close that ends the
    // loop.
    other.PostMessage(WM_PING, 1);
    pFrame->PostMessage(WM_CLOSE);
    // Run pumps until the quit that the main window's end posts.
    EXPECT_EQ(TestApp().Run(), 0);
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
    // The ping was seen by PreTranslateMessage, which shows that Run passes posted messages
    // through the application before dispatching them.
    EXPECT_NE(std::find(TestApp().m_PreTranslated.begin(), TestApp().m_PreTranslated.end(), WM_PING),
              TestApp().m_PreTranslated.end());
    // Only the last entry is compared, because the log still starts with base:create.
    EXPECT_EQ(other.m_Calls.back(), "base:ping");
    other.DestroyWindow();
}

}  // namespace
