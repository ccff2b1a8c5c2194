// The exit confirmation counts down and ends with cancel.
#include <gtest/gtest.h>

#include <string>

#include "ui/win32/DlgExit.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

// Both ways out of the modal loop are covered: running the count out, and a command posted to the
// dialog.
TEST(DlgExit, CountsDownAndEndsWithCancel)
{
    TestSkin skin("exit");
    skin.WriteDefaultLook();
    std::string first;
    // DoModal blocks until the dialog ends, so the callback that reads the first countdown text
    // has to be registered before it.
    WhenDialogShows([&](HWND dlg) { first = ItemText(dlg, kDlgExitCountdownId); });
    CDlgExit dlg(1);
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ("1", first);
    // 1 -> 0 shown, then the next second ends it.
    EXPECT_GE(::GetTickCount() - start, 1800u);
    EXPECT_EQ(-1, dlg.GetCount());

    WhenDialogShows([&](HWND dlg2) { ::PostMessageA(dlg2, WM_COMMAND, IDOK, 0); });
    CDlgExit leave(0);
    EXPECT_EQ(IDOK, leave.DoModal());
    // Starting from 0 gives a count of 10, still untouched because IDOK ends the dialog first.
    EXPECT_EQ(10, leave.GetCount());
}

} // namespace
