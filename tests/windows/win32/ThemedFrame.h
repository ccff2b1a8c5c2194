// The game windows' tests: the program's theme loaded from beside the test
// and a shown top-level window standing in for the table's frame, plus the
// screen centre of a popup's control for real clicks.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include "graphics/win32/ThemeResource.h"
#include "tests/table/win32/ProgramTheme.h"

namespace kel::test {

class ThemedFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        ASSERT_TRUE(m_Frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 1024, 740, nullptr, nullptr));
        m_Frame.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_Frame.DestroyWindow();
        SetCurrentDirectoryA(m_OldDir);
    }

    CThemeResource m_Theme;
    char m_OldDir[MAX_PATH] = {};
    CWnd m_Frame;
};

inline POINT ControlCentre(CWnd& wnd, UINT id)
{
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(wnd.GetSafeHwnd(), int(id)), &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

} // namespace kel::test
