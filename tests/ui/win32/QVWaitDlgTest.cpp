// The wait dialog: skinned and plain sizes, Esc and cancel.
#include <gtest/gtest.h>

#include <string>

#include "ui/win32/QVWaitDlg.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

TEST(WaitDlg, SkinnedShortTextIsTwoHundredWideAndEscOnlyMarksCancel)
{
    TestSkin skin("wait");
    skin.WriteDefaultLook();
    CQVSkinWaitDlg wait("连接中", FALSE, nullptr);
    ASSERT_NE(nullptr, wait.GetSafeHwnd());
    EXPECT_TRUE(wait.IsWindowVisible());
    RECT inner = {};
    wait.GetInnerRect(&inner);
    EXPECT_EQ(200, inner.right - inner.left);
    EXPECT_EQ(48, inner.bottom - inner.top);
    EXPECT_EQ("连接中", ItemText(wait.GetSafeHwnd(), kWaitTextId));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(wait.GetSafeHwnd(), kWaitCancelId)));

    // The handle is kept to prove that a second Show resizes and refills the same window instead
    // of making a new one.
    const HWND first = wait.GetSafeHwnd();
    wait.Show("a much longer line of text that needs a wider window than before", TRUE);
    EXPECT_EQ(first, wait.GetSafeHwnd());
    wait.GetInnerRect(&inner);
    EXPECT_GT(inner.right - inner.left, 200);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(wait.GetSafeHwnd(), kWaitCancelId)));

    // A Win32 dialog turns Esc into this command. It only sets a flag for the caller to poll; the
    // window stays up.
    wait.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_TRUE(wait.IsWindowVisible());

    // The caption's close button cancels the same way: the window stays.
    wait.Show("again", TRUE);
    // Show must clear the flag left by the first cancel, or the check after the close command
    // would pass without it.
    EXPECT_FALSE(wait.IsCancelled());
    wait.SendMessage(WM_COMMAND, kQVDlgCloseCmd, 0);
    // Anything the close command posted is handled here, so a delayed destroy would be caught by
    // the checks below.
    kel::test::PumpPending();
    EXPECT_TRUE(wait.IsCancelled());
    ASSERT_TRUE(::IsWindow(first));
    EXPECT_TRUE(wait.IsWindowVisible());
}

TEST(WaitDlg, PlainDialogSizesToItsTextAndReportsCancel)
{
    CQVWaitDlg wait("please wait", FALSE, nullptr);
    ASSERT_NE(nullptr, wait.GetSafeHwnd());
    EXPECT_TRUE(wait.IsWindowVisible());
    EXPECT_EQ(0, wait.GetStyle() & WS_CAPTION);
    wait.Show(29908, TRUE);
    // WS_CAPTION is two bits, one of them WS_BORDER, so the masked style is compared with the
    // whole value: a border alone would not count as a caption. The caption comes with the cancel
    // choice.
    EXPECT_EQ(WS_CAPTION, wait.GetStyle() & WS_CAPTION);
    EXPECT_EQ("正在连接服务器，请稍候……", ItemText(wait.GetSafeHwnd(), kWaitTextId));
    wait.SendMessage(WM_COMMAND, kWaitCancelId, 0);
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_TRUE(wait.IsWindowVisible());
}

} // namespace
