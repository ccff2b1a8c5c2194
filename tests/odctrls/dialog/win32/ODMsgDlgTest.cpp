/*
 * Runs the skinned message box for real and checks its labels, focus, answers, countdown and
 * layout. DoModal blocks until the box closes, so each test first stores a callback in g_during or
 * g_whenShown and arms a thread timer, which the modal loop then dispatches. The callback looks at
 * the box and, except in the countdown case, ends it by mouse, key or posted command. What it saw
 * is copied out and compared once DoModal has returned.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODStatic.h"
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
// Constructed before main, so MFC has its application object by the time a test opens a dialog.
CTestApp g_app;

// What runs inside the modal loop, once, after it starts.
std::function<void()> g_during;

// A timer set without a window gets an id of its own, passed in here. It is killed before the
// callback runs, so messages pumped by the callback cannot start it a second time.
void CALLBACK RunDuring(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (g_during) g_during();
}

BOOL CALLBACK FindBox(HWND wnd, LPARAM out)
{
    // TRUE continues the enumeration and FALSE ends it, so out receives the first visible window
    // tagged as a skinned dialog and stays untouched if there is none.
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


// What runs inside the modal loop, once, as soon as the box shows: a busy
// machine may take longer than any fixed delay to show it.
std::function<void(HWND)> g_whenShown;

// Unlike RunDuring, this keeps its timer until a box is found, so the interval is a polling rate
// and not a guess at how long opening takes.
void CALLBACK RunWhenShown(HWND, UINT, UINT_PTR id, DWORD)
{
    const HWND box = OpenBox();
    if (box == nullptr) return; // the timer comes again
    ::KillTimer(nullptr, id);
    if (g_whenShown) g_whenShown(box);
}

} // namespace

TEST(ODMsgDlg, TheSkinsLabelsAnswerWithTheTypesResults)
{
    DialogSkin skin;
    ASSERT_TRUE(skin.Ok());
    // The skin has to be loaded by now: its entry "Yes ,  No " is already readable as trimmed
    // button texts before any window exists.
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
        // The skin numbers the button controls 1, 2, 6 and 7 by place, not by answer. Control 2 is
        // the second button, which here answers IDNO (7) although its id equals IDCANCEL; control
        // 6 is the third.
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
        // A real key goes to the foreground window, so the box must be brought there before Escape
        // is sent.
        g_during = [] {
            ::SetForegroundWindow(OpenBox());
            kel::test::RealKey(VK_ESCAPE);
        };
        ::SetTimer(nullptr, 0, 400, RunDuring);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
    {
        // Nobody presses anything here: the two-second countdown closes the box, and -1 cannot be
        // mistaken for a button's result.
        CODMsgDlg dlg("Time is short", "Kelmora", MB_OK, 2, FALSE, nullptr);
        std::string caption;
        g_whenShown = [&](HWND box) {
            char text[64] = {};
            ::GetWindowTextA(box, text, sizeof(text));
            caption = text;
        };
        ::SetTimer(nullptr, 0, 20, RunWhenShown);
        const DWORD start = ::GetTickCount();
        EXPECT_EQ(-1, dlg.DoModal());
        // The clock starts before the box is created, so a slow start only lengthens the span. The
        // 100 ms below two seconds allow for coarse ticks, and the unsigned difference survives a
        // wrap of the counter.
        EXPECT_GE(::GetTickCount() - start, 1900u);
        EXPECT_EQ("2 Kelmora", caption);
    }
    g_during = nullptr;
    g_whenShown = nullptr;
}

namespace {

CODStatic* StaticOf(HWND box, int id)
{
    // The permanent map holds only objects attached to their window, so this yields the dialog's
    // own CODStatic, or null for a control without one.
    return dynamic_cast<CODStatic*>(CWnd::FromHandlePermanent(::GetDlgItem(box, id)));
}

} // namespace

TEST(ODMsgDlg, TheMessageIsMarkupTheBoxGrowsAroundItAndTheIconAnimatesAt300Ms)
{
    DialogSkin skin;
    ASSERT_TRUE(skin.Ok());
    // Copied while the box is open, because its windows are gone after DoModal. The rectangles are
    // in the box's client coordinates, so boxes at different screen positions compare.
    struct Seen
    {
        CRect message, client, button;
        std::string href, secondRow;
        int delay = 0;
    };
    const auto run = [](const char* text) {
        Seen seen;
        CODMsgDlg dlg(text, "Kelmora", MB_OK, 0, FALSE, nullptr);
        g_during = [&] {
            const HWND box = OpenBox();
            CODStatic* message = StaticOf(box, 1002);
            CODStatic* icon = StaticOf(box, 1001);
            ASSERT_NE(nullptr, message);
            ASSERT_NE(nullptr, icon);
            message->GetWindowRect(&seen.message);
            ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&seen.message), 2);
            ::GetClientRect(box, &seen.client);
            ::GetWindowRect(::GetDlgItem(box, 1), &seen.button);
            ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&seen.button), 2);
            ODTxtCell cell;
            // Cells are addressed by row, then place in the row: "See " is cell 0 and the address
            // cell 1. The line break starts row 1.
            if (message->MovingText().GetCell(0, 1, &cell)) seen.href = cell.href;
            if (message->MovingText().GetCell(1, 0, &cell)) seen.secondRow = cell.text;
            seen.delay = icon->Picture().GetDelay();
            ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 0);
        };
        ::SetTimer(nullptr, 0, 300, RunDuring);
        // The callback posts the click on button 1 instead of sending it, so it finishes reading
        // before the box closes.
        EXPECT_EQ(IDOK, dlg.DoModal());
        g_during = nullptr;
        return seen;
    };

    const Seen plain = run("Short");
    const Seen marked = run("See http://example.com/help for more\r\nand ask at the desk");
    EXPECT_EQ("http://example.com/help", marked.href);
    EXPECT_EQ("and ask at the desk", marked.secondRow);
    // Two rows should be twice as deep as one; 4 pixels are allowed for parts that do not double.
    EXPECT_GE(marked.message.Height(), 2 * plain.message.Height() - 4);
    EXPECT_LE(marked.message.right, marked.client.right);
    EXPECT_GE(marked.button.top, marked.message.bottom); // the buttons stay below the grown message
    // The skin's icon entry ends in 0 where the wait image's has its 100 ms, so the 300 does not
    // come from the skin.
    EXPECT_EQ(300, marked.delay);

    // 150 letters without a blank offer no place to wrap, so the box has to widen. The temporary
    // string lives until run returns.
    const Seen wide = run(std::string(150, 'm').c_str());
    EXPECT_GT(wide.message.Width(), 2 * plain.message.Width());
    EXPECT_LE(wide.message.right, wide.client.right);
}
