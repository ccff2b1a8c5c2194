// The modal boxes first cancel any mode of the main window's children; the
// boxes without that step leave them alone.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "platform/integration/win32/QVMessageBoxes.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"
#include "tests/support/win32/MessagePump.h"

namespace {

int g_cancelModes = 0;
WNDPROC g_staticProc = nullptr;

LRESULT CALLBACK CountCancelMode(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CANCELMODE && wp == 0 && lp == 0)
        ++g_cancelModes;
    return CallWindowProcA(g_staticProc, wnd, msg, wp, lp);
}

// The stand-in dialog runs its own loop as a modal box does, then answers
// how many cancel notices the children had by then.
int PumpAndCount(const char*, UINT, int)
{
    kel::test::PumpPending();
    return g_cancelModes;
}

int PumpAndCountRes(UINT, UINT, int countdown)
{
    return PumpAndCount(nullptr, 0, countdown);
}

TEST(MessageBoxes, ModalBoxesCancelTheChildrensModes)
{
    CWnd main;
    ASSERT_TRUE(main.Attach(CreateWindowA("STATIC", "main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                          nullptr, nullptr)));
    HWND children[2];
    for (HWND& child : children) {
        child = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, main.GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(child, nullptr);
        g_staticProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountCancelMode)));
    }
    CWinApp& app = kel::test::IntegrationApp();
    CWnd* const oldMain = app.m_pMainWnd;
    app.m_pMainWnd = &main;
    QVMsgBoxDialogs dialogs;
    dialogs.text = PumpAndCount;
    dialogs.resId = PumpAndCountRes;
    QVSetMsgBoxDialogs(dialogs);

    g_cancelModes = 0;
    EXPECT_EQ(QVMessageBox("text", MB_OK, 5), 2);
    g_cancelModes = 0;
    EXPECT_EQ(QVMessageBoxRes(1, MB_OK, 5), 2);
    g_cancelModes = 0;
    EXPECT_EQ(QVMsgBoxTextNoCancel("text", MB_OK), 0);
    EXPECT_EQ(QVMsgBoxResIdNoCancel(1, MB_OK), 0);

    QVSetMsgBoxDialogs(QVMsgBoxDialogs{});
    app.m_pMainWnd = oldMain;
    DestroyWindow(main.Detach());
}

} // namespace
