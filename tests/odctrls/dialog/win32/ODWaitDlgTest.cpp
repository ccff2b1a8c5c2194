#include <gtest/gtest.h>

#include "odctrls/dialog/win32/ODWaitDlg.h"
#include "tests/odctrls/dialog/win32/DialogSkin.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

using kel::test::PumpFor;
using kel::test::PumpUntil;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

// Counts the cancel notices it is posted.
class CNotify : public CWnd
{
public:
    int m_nCancels = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CODWaitDlg::kCancelMsg) ++m_nCancels;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(ODWaitDlg, ProgressRunsBackAndForthAndCancelNotifiesAndHides)
{
    DialogSkin skin;
    ASSERT_TRUE(skin.Ok());
    CNotify notify;
    notify.CreateEx(0, AfxRegisterWndClass(0), "notify", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    CODWaitDlg wait;
    ASSERT_TRUE(wait.Create(nullptr, &notify));
    EXPECT_EQ(2, wait.GetMode());
    ASSERT_TRUE(wait.Show("Joining the table", nullptr, 1, "Please wait"));
    EXPECT_TRUE(wait.IsWindowVisible());
    CString caption;
    wait.GetWindowText(caption);
    EXPECT_EQ(CString("Please wait"), caption);

    // Mode 2 climbs to the top and comes back down.
    ASSERT_TRUE(PumpUntil([&] { return wait.Progress().GetPos() >= 100; }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return wait.Progress().GetPos() < 95; }, 2000));

    CWnd* button = wait.GetDlgItem(2);
    ASSERT_NE(nullptr, button);
    CRect r;
    button->GetWindowRect(&r);
    kel::test::RealClickAt(r.CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return notify.m_nCancels == 1; }, 2000));
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_FALSE(wait.IsWindowVisible());
    const int pos = wait.Progress().GetPos();
    PumpFor(100);
    EXPECT_EQ(pos, wait.Progress().GetPos()); // hidden: the bar stops
    wait.DestroyWindow();
    notify.DestroyWindow();
}
