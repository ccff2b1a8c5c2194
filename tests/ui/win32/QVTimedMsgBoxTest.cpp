// The timed message box: its countdown, and its place above the loading
// splash at start-up.
#include "ui/win32/QVTimedMsgBox.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

namespace {

struct Seen {
    HWND splash = nullptr;
    bool boxFound = false;
    bool boxTopMost = false;
    bool boxAboveSplash = false;
};
Seen* g_seen = nullptr;

BOOL CALLBACK FindBox(HWND wnd, LPARAM)
{
    char cls[16] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    if (std::strcmp(cls, "#32770") != 0 || !::IsWindowVisible(wnd))
        return TRUE;
    g_seen->boxFound = true;
    g_seen->boxTopMost = (::GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    for (HWND below = ::GetWindow(wnd, GW_HWNDNEXT); below != nullptr; below = ::GetWindow(below, GW_HWNDNEXT)) {
        if (below == g_seen->splash) {
            g_seen->boxAboveSplash = true;
            break;
        }
    }
    return FALSE;
}

void CALLBACK LookAtTheBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, 0);
}

// A start-up error comes while the top-most loading splash is up and no
// main window shows: the box must stack above the splash, whatever the
// window manager does with unowned windows.
TEST(TimedMsgBox, AStartUpBoxStacksAboveTheTopMostSplash)
{
    HWND splash = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "splash", WS_POPUP | WS_VISIBLE, 100,
                                    100, 400, 300, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, splash);
    Seen seen;
    seen.splash = splash;
    g_seen = &seen;
    ::SetTimer(nullptr, 0, 400, LookAtTheBox);
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(IDOK, CQVTimedMsgBox::ShowText("start-up error", MB_OK, 2));
    EXPECT_LT(::GetTickCount() - start, 10000u) << "the countdown closes the box";
    g_seen = nullptr;
    ::DestroyWindow(splash);
    EXPECT_TRUE(seen.boxFound);
    EXPECT_TRUE(seen.boxTopMost);
    EXPECT_TRUE(seen.boxAboveSplash);
}

} // namespace
