// The fan help window with the table theme and our browser stand-in: it
// opens the local help at a fan's anchor (none for -1) at the theme's
// place, takes a title into its caption, and its close button (clicked for
// real) hides it.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <exdisp.h>

#include "platform/integration/win32/QVLangRsc.h"
#include "platform/integration/win32/QVRegistry.h"
#include "standins/KelBrowser/BrowserStandinIds.h"
#include "tests/table/win32/ProgramTheme.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"
#include "ui/win32/CustomControlSite.h"
#include "ui/win32/HelpWnd.h"

namespace {

struct HelpWndTest : ::testing::Test {
    kel::test::InprocServer server{"KelBrowser.dll", CLSID_WebBrowser};
    CCustomOccManager manager;
    CThemeResource theme;
    char oldDir[MAX_PATH] = {};

    void SetUp() override
    {
        ASSERT_TRUE(server.Registered());
        ASSERT_TRUE(kel::test::LoadProgramTheme(theme, oldDir)) << "the theme beside the test";
        AfxEnableControlContainer(&manager);
    }
    void TearDown() override
    {
        AfxEnableControlContainer(nullptr);
        ::SetCurrentDirectoryA(oldDir);
    }
};

TEST_F(HelpWndTest, OpensTheFansAnchorAndClosesWithItsButton)
{
    CHelpWnd help(0, theme);
    ASSERT_TRUE(help.Create(nullptr));
    EXPECT_FALSE(help.IsWindowVisible());
    // Without a title the caption names the game as the platform's
    // LangRsc.ini does, else with the resource DLL's own name.
    const std::string named = QVGetLangRscIni("Kelmora");
    EXPECT_STREQ(named.empty() ? "Kelmora 番种帮助" : named.c_str(), help.GetCaptionText());
    help.SetTitle("清一色");
    EXPECT_STREQ("清一色", help.GetCaptionText());

    help.ShowFanHelp(7);
    help.ShowFanHelp(-1);
    EXPECT_TRUE(help.IsWindowVisible());
    const kel::ThemeLayout::HelpWnd& layout = theme.Layout().helpWnd;
    CRect window;
    help.GetWindowRect(&window);
    EXPECT_EQ(layout.ptWnd.x, window.left);
    EXPECT_EQ(layout.width, window.Width());
    CString navigations;
    help.Browser().GetProperty(kel::browser_standin::kNavigations, VT_BSTR, &navigations);
    const std::string base = "file://" + QVExeFolder() + "/help/index.html";
    EXPECT_EQ(base + "#fan_007\n" + base + "\n", std::string(navigations.GetString()));

    CWnd* close = help.GetDlgItem(kHelpCloseButtonId);
    ASSERT_NE(nullptr, close);
    CRect button;
    close->GetWindowRect(&button);
    kel::test::ClickAt(button.CenterPoint().x, button.CenterPoint().y);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return !help.IsWindowVisible(); }));
    help.DestroyWindow();
}

} // namespace
