// The about box: version lines and title.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/win32/QVAboutDlg.h"
#include "platform/integration/win32/QVVersionInfo.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

TEST(AboutDlg, VersionLinesAndTitle)
{
    TestSkin skin("about");
    skin.WriteDefaultLook();
    // Taken by reference, so the strings written here reach the record the dialog reads; they must
    // be in place before DoModal.
    QVVersionInfo& v = QVGetVersionInfo();
    std::strcpy(v.fileDescription, "Kelmora 麻将资源");
    std::strcpy(v.productName, "Kelmora 麻将");
    std::strcpy(v.shortVersionText, "2.05");
    std::strcpy(v.specialBuild, "test");
    std::strcpy(v.companyName, "Quorvane");
    std::strcpy(v.legalCopyright, "(c)");
    std::string title, line1, line2;
    int width = 0;
    // Set up before DoModal, which blocks until the dialog ends. The lambda copies the texts and
    // width into locals because the window is gone by the time they are checked, and its posted
    // IDOK ends the modal loop.
    WhenDialogShows([&](HWND dlg) {
        char t[128] = {};
        ::GetWindowTextA(dlg, t, sizeof t);
        title = t;
        line1 = ItemText(dlg, kAboutLine1Id);
        line2 = ItemText(dlg, kAboutLine2Id);
        RECT r = {};
        ::GetWindowRect(dlg, &r);
        width = r.right - r.left;
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    CQVAboutDlg dlg(122);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("关于 Kelmora 麻将", title);
    // File description, then product name, short version and special build; "Build" joins "test"
    // without a space.
    EXPECT_EQ("Kelmora 麻将资源\nKelmora 麻将 2.05 Buildtest", line1);
    EXPECT_EQ("Quorvane\n(c)", line2);
    EXPECT_EQ(332 + 2 * 4, width);
}

} // namespace
