// The tutorial window on the generated theme with our animation player:
// the lesson plays in a window the size of the study picture, and the hide
// button (clicked for real) hides it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "graphics/win32/ThemeResource.h"
#include "tests/table/win32/ProgramTheme.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"
#include "ui/win32/FlashControlIds.h"
#include "windows/win32/PlayFlashDlg.h"

namespace {

TEST(PlayFlashDlg, PlaysTheLessonAndHidesWithItsButton)
{
    // Declared ahead of the theme and the dialog, so it is destroyed after both: the player's
    // class stays registered for as long as a window may use it.
    kel::test::InprocServer server("KelFlash.dll", kel::flash::kClsid);
    ASSERT_TRUE(server.Registered());
    CThemeResource theme;
    char oldDir[MAX_PATH] = {};
    ASSERT_TRUE(kel::test::LoadProgramTheme(theme, oldDir)) << "the theme beside the test";

    CPlayFlashDlg dlg(theme);
    // The window starts with an empty rectangle, so the size measured after PlayStudy has to come
    // from the dialog itself.
    ASSERT_TRUE(dlg.CreateEx(0, AfxRegisterWndClass(CS_SAVEBITS), "PlayFlashWnd", WS_POPUP, CRect(0, 0, 0, 0),
                             nullptr, 0));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_FALSE(dlg.Player().IsPlaying());
    dlg.PlayStudy();
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.Player().IsWindowVisible());
    EXPECT_TRUE(dlg.Player().IsPlaying());
    // The expected size is read from the theme's own bitmap, so a theme with another study picture
    // still passes; a failed read stops here instead of comparing against zeros.
    BITMAP bm{};
    ASSERT_NE(0, ::GetObject(theme.GetBitmap("StudyBk.bmp"), sizeof bm, &bm));
    CRect window;
    dlg.GetWindowRect(&window);
    EXPECT_EQ(bm.bmWidth, window.Width());
    EXPECT_EQ(bm.bmHeight, window.Height());
    CRect player;
    dlg.Player().GetWindowRect(&player);
    EXPECT_EQ(804, player.Width());
    kel::test::PumpFor(100);

    CWnd* hide = dlg.GetDlgItem(kPlayFlashHideButtonId);
    ASSERT_NE(nullptr, hide);
    CRect button;
    hide->GetWindowRect(&button);
    // GetWindowRect gives screen coordinates, which the real click needs.
    kel::test::ClickAt(button.CenterPoint().x, button.CenterPoint().y);
    // Hiding depends on messages being handled, so it is waited for with a pump.
    ASSERT_TRUE(kel::test::PumpUntil([&] { return !dlg.IsWindowVisible(); }));
    dlg.DestroyWindow();
    ::SetCurrentDirectoryA(oldDir);
}

} // namespace
