// The application's wait cursor: a count of waits that the library's
// windows answer WM_SETCURSOR with while it is above 0, apart from a modal
// dialog's windows, which ask for input.
#include <gtest/gtest.h>

#include "tests/mfc/TestApp.h"

namespace {

constexpr UINT IDD_WAIT_TEST = 101;

// A window with a cursor of its own.
class CCrossWnd : public CWnd {
public:
    int m_SetCursorCalls = 0;

    BOOL CreateHidden()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "wait", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    }

protected:
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT)
    {
        ++m_SetCursorCalls;
        ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCrossWnd, CWnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

// A modal dialog that asks for its cursor as it opens, then ends.
class CAskingDlg : public CDialog {
public:
    CAskingDlg() : CDialog(IDD_WAIT_TEST) {}
    HCURSOR m_Shown = nullptr;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        m_Shown = ::GetCursor();
        EndDialog(IDOK);
        return TRUE;
    }
};

HCURSOR AskCursor(CWnd& wnd)
{
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return ::GetCursor();
}

} // namespace

TEST(WaitCursor, HeldWhileAnyWaitLastsAndNotOverAModalDialog)
{
    const HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
    const HCURSOR cross = ::LoadCursor(nullptr, IDC_CROSS);
    CCrossWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    EXPECT_EQ(cross, AskCursor(wnd));

    CWinApp& app = TestApp();
    app.DoWaitCursor(1);
    app.DoWaitCursor(1);
    EXPECT_EQ(wait, ::GetCursor()) << "shown at once";
    EXPECT_EQ(wait, AskCursor(wnd)) << "kept over a window with its own cursor";
    ::SetCursor(cross);
    app.DoWaitCursor(0);
    EXPECT_EQ(wait, ::GetCursor());
    app.DoWaitCursor(-1);
    const int callsWaiting = wnd.m_SetCursorCalls;
    EXPECT_EQ(wait, AskCursor(wnd)) << "one wait still runs";
    EXPECT_EQ(callsWaiting, wnd.m_SetCursorCalls);

    CAskingDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_NE(wait, dlg.m_Shown) << "a modal dialog asks for input";

    app.DoWaitCursor(-1);
    EXPECT_EQ(0, app.m_nWaitCursorCount);
    EXPECT_EQ(cross, AskCursor(wnd));
    app.DoWaitCursor(-1);
    EXPECT_EQ(0, app.m_nWaitCursorCount) << "never below 0";
    wnd.DestroyWindow();
}
