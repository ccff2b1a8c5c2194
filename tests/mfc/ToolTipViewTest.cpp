// Tooltips of EnableToolTips, and views.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include "tests/mfc/TestApp.h"

namespace {

// Answers the tooltip's request for text and records the control id of the tool that was asked
// about.
class CTipOwner : public CWnd {
public:
    std::vector<int> m_Asked;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        if (info->hdr.code != TTN_NEEDTEXTA) return CWnd::OnNotify(wParam, lParam, pResult);
        // The tool is registered by window, so idFrom holds the child's HWND and not its number;
        // GetDlgCtrlID turns it into the id 77 that the test expects.
        m_Asked.push_back(::GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)));
        lstrcpyA(info->szText, "提示");
        return TRUE;
    }
};

// The thread's tooltip window, which EnableToolTips made.
HWND ThreadToolTip()
{
    // Stays null if the thread has no tooltip window, which the test checks before using it.
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char name[64] = {};
            ::GetClassNameA(hWnd, name, sizeof name);
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0) return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            // FALSE ends the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Builds the message as the queue would deliver it: lParam in client coordinates of hWnd, pt in
// screen coordinates.
MSG MouseMoveAt(HWND hWnd, CPoint client)
{
    MSG msg{};
    msg.hwnd = hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(client.x, client.y);
    msg.pt = client;
    ::ClientToScreen(hWnd, &msg.pt);
    return msg;
}

TEST(ToolTips, TheChildUnderTheMouseBecomesTheToolAndItsOwnerSuppliesTheText)
{
    CTipOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    HWND hChild = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, owner.m_hWnd,
                                    reinterpret_cast<HMENU>(77), nullptr, nullptr);
    ASSERT_TRUE(owner.EnableToolTips(TRUE));
    const HWND hTip = ThreadToolTip();
    ASSERT_NE(hTip, nullptr);

    MSG overChild = MouseMoveAt(hChild, CPoint(5, 5));
    // FALSE means the message was not consumed. The tool is registered as a side effect, and the
    // mouse move still goes to its window.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(owner.m_hWnd, &overChild));
    EXPECT_EQ(::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0), 1);

    // The tooltip asks the owner for the text of the tool.
    char text[80] = {};
    TTTOOLINFOA ti{};
    // The V2 size leaves out the structure's last member, so older versions of the common controls
    // accept it too.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = owner.m_hWnd;
    // The tooltip finds a tool by hwnd and uId together, so both must equal what the mouse move
    // registered.
    ti.uId = reinterpret_cast<UINT_PTR>(hChild);
    ti.lpszText = text;
    ::SendMessageA(hTip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "提示");
    EXPECT_EQ(owner.m_Asked, std::vector<int>{77});

    // The child covers 10..60 by 10..30 of the owner, so (150, 80) is over the owner alone and the
    // tool must go away.
    MSG overNothing = MouseMoveAt(owner.m_hWnd, CPoint(150, 80));
    CWnd::WalkPreTranslateTree(owner.m_hWnd, &overNothing);
    EXPECT_EQ(::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0), 0);
    owner.DestroyWindow();
}

// Counts in static members, because the view is already deleted when the test reads s_deleted.
class CTestView : public CView {
public:
    static int s_draws;
    static int s_updates;
    static int s_deleted;
    ~CTestView() override { ++s_deleted; }
    void OnDraw(CDC* pDC) override
    {
        ++s_draws;
        pDC->FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
    }
    void OnInitialUpdate() override
    {
        ++s_updates;
        CView::OnInitialUpdate();
    }
};
int CTestView::s_draws = 0;
int CTestView::s_updates = 0;
int CTestView::s_deleted = 0;

TEST(View, DrawsThroughOnDrawAndDeletesItselfWithItsWindow)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    parent.ShowWindow(SW_SHOWNA);
    // There is no matching delete in the test: the view frees itself when its window is destroyed.
    auto* pView = new CTestView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 1));
    // The parent is a plain CWnd, so the test sends the initial update itself.
    pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(CTestView::s_updates, 1);
    // Paints at once instead of waiting for the message loop, which this test doesn't run. The
    // parent was shown first because a child of a hidden window gets no paint.
    pView->UpdateWindow();
    EXPECT_GT(CTestView::s_draws, 0);
    parent.DestroyWindow();
    EXPECT_EQ(CTestView::s_deleted, 1);
}

}  // namespace
