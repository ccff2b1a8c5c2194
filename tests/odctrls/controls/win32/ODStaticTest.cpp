/*
 * Creates real CODStatic labels as children of a visible popup and checks them through window
 * pixels, getters and the calls a stub shell records. A test first builds a Host, then creates its
 * label inside it, so the label is destructed before the frame. Paint checks flush pending
 * painting before they read pixels. Mouse checks place the real cursor first, then post a message
 * for the same point and pump the queue. The cursor and the static skin values of CODStatic are
 * shared by the whole process, so tests have to set or restore them.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODStatic.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"

#include <cstring>
#include <string>
#include <vector>

using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
// Global, so its constructor has registered the application object with MFC before a test creates
// a window.
CTestApp g_app;

// Screen origin of the frame. A label at (10, 10) has its client point x at screen position kLeft
// + 10 + x, which is how the tests below place the cursor.
constexpr int kLeft = 100;
constexpr int kTop = 100;

struct Host
{
    CWnd frame;
    // Parks the cursor at (700, 700), outside the frame's 100 to 400 by 100 to 250, so a later
    // move into the label counts as an entry.
    Host()
    {
        ::SetCursorPos(700, 700);
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP, CRect(kLeft, kTop, kLeft + 300, kTop + 150), nullptr, 0);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
    }
    ~Host() { frame.DestroyWindow(); }
};

// UpdateWindow paints any invalid area at once, so the pixel read reflects changes made just
// before the call.
COLORREF Pixel(CWnd& wnd, int x, int y)
{
    ::UpdateWindow(wnd.GetSafeHwnd());
    return kel::test::WindowPixel(wnd.GetSafeHwnd(), x, y);
}

// Stops at the first exact match. The right and bottom edges are excluded: {1, 1, 60, 30} covers x
// 1 to 59 and y 1 to 29.
bool Shows(CWnd& wnd, const RECT& area, COLORREF color)
{
    ::UpdateWindow(wnd.GetSafeHwnd());
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (kel::test::WindowPixel(wnd.GetSafeHwnd(), x, y) == color)
                return true;
    return false;
}

// Replaces the shell, so a click on a link launches nothing, and keeps copies of the strings it is
// given for later comparison.
class CShellStub : public IODLinkShell
{
public:
    bool succeed = true;
    std::vector<std::string> opened;
    std::vector<std::string> failures;
    bool Open(const char* target) override
    {
        opened.emplace_back(target);
        return succeed;
    }
    void ReportFailure(const char* message) override { failures.emplace_back(message); }
};

// Takes client coordinates. The message goes through the queue, and the 30 ms of pumping let it be
// handled before the caller checks its effect.
void Post(CWnd& wnd, UINT message, int x, int y, WPARAM keys = 0)
{
    ::PostMessageA(wnd.GetSafeHwnd(), message, keys, MAKELPARAM(x, y));
    PumpFor(30);
}

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE leaves every message to the dialog manager's default handling, including the
    // WM_GETFONT that the font test sends.
    return FALSE;
}

// A modeless dialog from a template that sets the font "Tahoma", 14 points.
HWND MakeDialog()
{
    // A dialog template must be aligned to four bytes. The zeroed buffer also leaves the control
    // count at 0, so no item data has to follow the font.
    alignas(4) WORD words[64] = {};
    auto* dlg = reinterpret_cast<DLGTEMPLATE*>(words);
    dlg->style = WS_POPUP | DS_SETFONT;
    dlg->cx = 150;
    dlg->cy = 100;
    // The variable part starts right behind the header and has a fixed order: menu, class, title,
    // then point size and face name, which are read only because DS_SETFONT is set.
    WORD* p = reinterpret_cast<WORD*>(dlg + 1);
    *p++ = 0; // no menu
    *p++ = 0; // the dialog class
    *p++ = 0; // no title
    *p++ = 14;
    // Template strings are UTF-16 even for the A function, so each character is widened to a WORD.
    for (const char* c = "Tahoma"; *c != 0; ++c)
        *p++ = static_cast<WORD>(*c);
    *p++ = 0;
    return ::CreateDialogIndirectParamA(nullptr, dlg, nullptr, &QuietDialog, 0);
}

constexpr COLORREF kBack = RGB(0, 0, 120);
constexpr COLORREF kLink = RGB(0, 200, 0);
constexpr COLORREF kVisited = RGB(200, 0, 200);

} // namespace

TEST(ODStatic, PaintsItsGradientFrameAndTextAndTagsItself)
{
    Host host;
    CODStatic label;
    // Equal start and end colours make the gradient flat, so one pixel anywhere off the text can
    // stand for the whole background.
    label.SetBkColors(kBack, kBack);
    label.CODFrameSkin::SetColor(RGB(255, 255, 0), 0);
    label.SetTxtMovColor(RGB(255, 255, 255), 0);
    ASSERT_TRUE(label.Create("WWWW", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 50), &host.frame, 500));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1003), ::GetPropA(label.GetSafeHwnd(), "ODStatic"));
    // The style was not passed to Create, so the control adds it itself. Without SS_NOTIFY a
    // static control is transparent to the mouse and gets no mouse messages.
    EXPECT_TRUE(label.GetStyle() & SS_NOTIFY);
    EXPECT_EQ(kBack, Pixel(label, 150, 30));
    EXPECT_TRUE(Shows(label, RECT{1, 1, 60, 30}, RGB(255, 255, 255)));

    // New text through the window reaches the moving text.
    label.SetWindowText("");
    EXPECT_FALSE(Shows(label, RECT{1, 1, 60, 30}, RGB(255, 255, 255)));

    // Both colours missing: the start colour stays, the end has none, and
    // the paint uses the start colour alone.
    label.SetBkColors(CLR_INVALID, CLR_INVALID);
    COLORREF start = 0;
    COLORREF end = 0;
    label.GetBkColors(&start, &end);
    EXPECT_EQ(kBack, start);
    EXPECT_EQ(CLR_INVALID, end);
    label.Invalidate();
    EXPECT_EQ(kBack, Pixel(label, 150, 30));
    // An end of -1 takes the start argument.
    label.SetBkColors(RGB(1, 2, 3), CLR_INVALID);
    label.GetBkColors(&start, &end);
    EXPECT_EQ(RGB(1, 2, 3), end);
}

TEST(ODStatic, SetValuesSurviveAThemeChangeAndOthersFollowIt)
{
    Host host;
    // The statics outlive this test, so they are saved here and put back at its end. The only
    // ASSERT comes before they change, so an early return leaves them as they were.
    const COLORREF savedStart = CODStatic::s_crBkStart;
    const int savedStop = CODStatic::s_nStopOnFocus;
    CODStatic label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 50), &host.frame, 501));
    // Set to 0 while the skin value becomes 1, so the final check can tell a kept value from one
    // taken over.
    label.SetStopOnFocus(0);
    CODStatic::s_crBkStart = RGB(9, 9, 9);
    CODStatic::s_nStopOnFocus = 1;
    label.SendMessage(ODGetChangeThemeMsg(), 0, 0);
    COLORREF start = 0;
    label.GetBkColors(&start, nullptr);
    EXPECT_EQ(RGB(9, 9, 9), start);
    EXPECT_EQ(0, label.GetStopOnFocus());
    CODStatic::s_crBkStart = savedStart;
    CODStatic::s_nStopOnFocus = savedStop;
}

TEST(ODStatic, FontComesFromTheDialogElseTheIconTitleFont)
{
    Host host;
    CODStatic plain;
    ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 50), &host.frame, 502));
    LOGFONT iconTitle = {};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(iconTitle), &iconTitle, 0);
    LOGFONT font = {};
    plain.MovingText().GetFont(&font);
    EXPECT_STREQ(iconTitle.lfFaceName, font.lfFaceName);
    EXPECT_EQ(iconTitle.lfHeight, font.lfHeight);

    // A dialog with a font, the label inside a plain child of it.
    HWND dialog = MakeDialog();
    ASSERT_NE(nullptr, dialog);
    // The pixel height of 14 points depends on the screen's resolution, so the expected height is
    // read from the dialog's own font.
    LOGFONT wanted = {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof(wanted), &wanted);
    ASSERT_STREQ("Tahoma", wanted.lfFaceName);
    // The panel is never given a font, so Tahoma can reach the label only from the dialog one
    // level further up.
    HWND panel = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 200, 100, dialog, nullptr, nullptr, nullptr);
    CODStatic inside;
    ASSERT_TRUE(inside.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 30), CWnd::FromHandle(panel), 503));
    inside.MovingText().GetFont(&font);
    EXPECT_STREQ("Tahoma", font.lfFaceName);
    EXPECT_EQ(wanted.lfHeight, font.lfHeight);
    inside.DestroyWindow();
    ::DestroyWindow(dialog);
}

TEST(ODStatic, ALinkClickOpensTheTargetAndMarksItVisited)
{
    Host host;
    // Declared before the label, so it outlives the label that is given its address.
    CShellStub shell;
    CODStatic label;
    label.SetBkColors(kBack, kBack);
    // Indexes 2 and 3 get the same colour, so the link check holds whichever of them is in use;
    // index 4 shows after a successful open.
    label.SetTxtMovColor(kLink, 2);
    label.SetTxtMovColor(kLink, 3);
    label.SetTxtMovColor(kVisited, 4);
    label.SetLinkShell(&shell);
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 50), &host.frame, 504));
    label.MovingText().SetMarkup("<TR><TD href=http://example.com ToolTip=tip>WWWWWW</TD></TR>");
    label.Invalidate();
    EXPECT_TRUE(Shows(label, RECT{1, 1, 40, 30}, kLink));

    // A click away from the link does nothing.
    ::SetCursorPos(kLeft + 10 + 150, kTop + 10 + 8);
    Post(label, WM_MOUSEMOVE, 150, 8);
    Post(label, WM_MOUSEMOVE, 150, 8);
    Post(label, WM_LBUTTONDOWN, 150, 8, MK_LBUTTON);
    Post(label, WM_LBUTTONUP, 150, 8);
    EXPECT_TRUE(shell.opened.empty());

    // A failed open: the message with the target, and the link stays unvisited.
    shell.succeed = false;
    ::SetCursorPos(kLeft + 10 + 10, kTop + 10 + 8);
    Post(label, WM_MOUSEMOVE, 10, 8);
    Post(label, WM_LBUTTONDOWN, 10, 8, MK_LBUTTON);
    Post(label, WM_LBUTTONUP, 10, 8);
    // Fatal on a wrong count, because the next line indexes the vector.
    ASSERT_EQ(1u, shell.opened.size());
    EXPECT_EQ("http://example.com", shell.opened[0]);
    ASSERT_EQ(1u, shell.failures.size());
    EXPECT_EQ("Unable to execute file http://example.com\n", shell.failures[0]);
    EXPECT_FALSE(Shows(label, RECT{1, 1, 40, 30}, kVisited));

    // The cursor still rests on the link, so no new move is posted. The records add up: two opens
    // in total, and still the one failure from before.
    shell.succeed = true;
    Post(label, WM_LBUTTONDOWN, 10, 8, MK_LBUTTON);
    Post(label, WM_LBUTTONUP, 10, 8);
    EXPECT_EQ(2u, shell.opened.size());
    EXPECT_EQ(1u, shell.failures.size());
    EXPECT_TRUE(Shows(label, RECT{1, 1, 40, 30}, kVisited));
}

TEST(ODStatic, MovingTextStopsOnThePointersEntryOnlyWhenSkinnedTo)
{
    for (const int stop : {1, 0}) {
        // A new Host for each value parks the cursor outside again, so both rounds see a real
        // entry.
        Host host;
        CODStatic label;
        ASSERT_TRUE(label.Create("moving", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 50), &host.frame, 505));
        label.SetStopOnFocus(stop);
        label.MovingText().SetVerticalStep(1.0f);
        label.MovingText().EnableMoving(1);
        // Proves the text moves before the pointer arrives, so a later 0 can only come from the
        // entry.
        ASSERT_EQ(1, label.MovingText().IsMoving());
        ::SetCursorPos(kLeft + 60, kTop + 20);
        // Client (50, 10) is screen (160, 120), the point the cursor was just set to.
        Post(label, WM_MOUSEMOVE, 50, 10);
        EXPECT_TRUE(label.IsHovering());
        EXPECT_EQ(stop == 0 ? 1 : 0, label.MovingText().IsMoving()) << "TxtMovStopOnFocus=" << stop;
        label.MovingText().EnableMoving(0);
    }
}

TEST(ODStatic, TheTipFollowsThePointerFromItsEntry)
{
    Host host;
    CODStatic label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 50), &host.frame, 506));
    label.MovingText().SetMarkup("<TR><TD href=http://example.com ToolTip=cell>WWWWWW</TD></TR>");
    label.SetTooltipText("own");
    label.EnsureTooltip();
    // The order matters: the last step returns to the first point and shows that the link's tip
    // does not stick.
    const struct
    {
        int x;
        const char* tip;
    } moves[] = {{150, "own"}, {10, "cell"}, {150, "own"}};  // the entry, over the link, off it
    for (const auto& move : moves) {
        ::SetCursorPos(kLeft + 10 + move.x, kTop + 10 + 8);
        Post(label, WM_MOUSEMOVE, move.x, 8);
        EXPECT_STREQ(move.tip, label.GetCurrentTipText()) << "at x=" << move.x;
    }
}
