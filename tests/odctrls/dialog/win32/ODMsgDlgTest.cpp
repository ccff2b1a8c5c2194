#include <gtest/gtest.h>

#include "odctrls/dialog/win32/ODMsgDlg.h"
#include "tests/odctrls/dialog/win32/DialogSkin.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

#include <functional>
#include <string>

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

// What runs inside the modal loop, once, after it starts.
std::function<void()> g_during;

void CALLBACK RunDuring(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (g_during) g_during();
}

BOOL CALLBACK FindBox(HWND wnd, LPARAM out)
{
    if (!::IsWindowVisible(wnd) || ::GetPropA(wnd, "ODDialog") == nullptr) return TRUE;
    *reinterpret_cast<HWND*>(out) = wnd;
    return FALSE;
}

// The skinned box this thread shows.
HWND OpenBox()
{
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

} // namespace

TEST(ODMsgDlg, TheSkinsLabelsAnswerWithTheTypesResults)
{
    DialogSkin skin;
    ASSERT_TRUE(skin.Ok());
    CODMsgDlg dlg("Leave the table?", "Kelmora", MB_YESNO | MB_DEFBUTTON2, 0, FALSE, nullptr);
    EXPECT_EQ(2, dlg.GetButtonCount());
    EXPECT_EQ(CString("Yes"), dlg.GetButtonText(0));
    EXPECT_EQ(CString("No"), dlg.GetButtonText(1));

    std::string shownText;
    HWND focused = nullptr, second = nullptr;
    bool thirdHidden = false;
    g_during = [&] {
        const HWND box = OpenBox();
        ASSERT_NE(nullptr, box);
        focused = ::GetFocus();
        second = ::GetDlgItem(box, 2);
        thirdHidden = !::IsWindowVisible(::GetDlgItem(box, 6));
        char text[32] = {};
        ::GetWindowTextA(second, text, sizeof(text));
        shownText = text;
        RECT r;
        ::GetWindowRect(second, &r);
        kel::test::RealClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    };
    ::SetTimer(nullptr, 0, 400, RunDuring);
    EXPECT_EQ(IDNO, dlg.DoModal()); // the second button answers 7
    EXPECT_EQ(second, focused);     // MB_DEFBUTTON2
    EXPECT_EQ("No", shownText);
    EXPECT_TRUE(thirdHidden);
    g_during = nullptr;
}

TEST(ODMsgDlg, EscapeAnswersCancelAndACountdownEndsWithMinusOne)
{
    DialogSkin skin;
    ASSERT_TRUE(skin.Ok());
    {
        CODMsgDlg dlg("Wait", "Kelmora", MB_OKCANCEL, 0, FALSE, nullptr);
        g_during = [] {
            ::SetForegroundWindow(OpenBox());
            kel::test::RealKey(VK_ESCAPE);
        };
        ::SetTimer(nullptr, 0, 400, RunDuring);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
    {
        CODMsgDlg dlg("Time is short", "Kelmora", MB_OK, 2, FALSE, nullptr);
        std::string caption;
        g_during = [&] {
            char text[64] = {};
            ::GetWindowTextA(OpenBox(), text, sizeof(text));
            caption = text;
        };
        ::SetTimer(nullptr, 0, 300, RunDuring);
        const DWORD start = ::GetTickCount();
        EXPECT_EQ(-1, dlg.DoModal());
        EXPECT_GE(::GetTickCount() - start, 1900u);
        EXPECT_EQ("2 Kelmora", caption);
    }
    g_during = nullptr;
}
