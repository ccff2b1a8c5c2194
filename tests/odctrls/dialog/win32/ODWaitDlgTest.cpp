/*
 * Drives the modeless please-wait window and checks its progress bar, its cancel path and its
 * layout around the message. Create builds the window once and Show fills it, so one window can be
 * shown repeatedly with new texts. PumpUntil and PumpFor dispatch timers and input while a test
 * waits; without them the bar would stand still. A DialogSkin comes first in each test, since it
 * supplies the template and the control ids.
 */
#include <gtest/gtest.h>

#include "base/WindowMessages.h"
#include "odctrls/controls/win32/ODStatic.h"
#include "odctrls/dialog/win32/ODWaitDlg.h"
#include "tests/odctrls/dialog/win32/DialogSkin.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

using kel::test::PumpFor;
using kel::test::PumpUntil;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

// Counts the cancel notices it is posted.
class CNotify : public CWnd
{
public:
    int m_nCancels = 0;

protected:
    // Counts the notice before MFC's own dispatch, then passes every message on, so the window
    // otherwise behaves normally.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEL_WAITCANCEL) ++m_nCancels;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(ODWaitDlg, ProgressRunsBackAndForthAndCancelNotifiesAndHides)
{
    DialogSkin skin;
    ASSERT_TRUE(skin.Ok());
    CNotify notify;
    // A posted notice needs a real window to arrive at; without WS_VISIBLE this one stays off the
    // screen.
    notify.CreateEx(0, AfxRegisterWndClass(0), "notify", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    CODWaitDlg wait;
    ASSERT_TRUE(wait.Create(nullptr, &notify));
    // Comes from Mode=2 in the skin's wait section.
    EXPECT_EQ(2, wait.GetMode());
    ASSERT_TRUE(wait.Show("Joining the table", nullptr, 1, "Please wait"));
    EXPECT_TRUE(wait.IsWindowVisible());
    CString caption;
    wait.GetWindowText(caption);
    EXPECT_EQ(CString("Please wait"), caption);

    // Mode 2 climbs to the top and comes back down.
    ASSERT_TRUE(PumpUntil([&] { return wait.Progress().GetPos() >= 100; }, 5000));
    // Checked only after the top was reached, as a bar still climbing is below 95 too.
    ASSERT_TRUE(PumpUntil([&] { return wait.Progress().GetPos() < 95; }, 2000));

    CWnd* button = wait.GetDlgItem(2);
    ASSERT_NE(nullptr, button);
    CRect r;
    button->GetWindowRect(&r);
    kel::test::RealClickAt(r.CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return notify.m_nCancels == 1; }, 2000));
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_FALSE(wait.IsWindowVisible());
    // Read after the window is hidden; a bar still running would move on during the 100 ms of
    // pumping.
    const int pos = wait.Progress().GetPos();
    PumpFor(100);
    EXPECT_EQ(pos, wait.Progress().GetPos()); // hidden: the bar stops
    wait.DestroyWindow();
    notify.DestroyWindow();
}

namespace {

// The wait window's message static (id 1012 in the test skin).
CODStatic* MessageOf(CODWaitDlg& wait)
{
    CWnd* item = wait.GetDlgItem(1012);
    // GetDlgItem may hand back a temporary wrapper, which is no CODStatic. The permanent map gives
    // the object the dialog attached, or null.
    return item ? dynamic_cast<CODStatic*>(CWnd::FromHandlePermanent(item->m_hWnd)) : nullptr;
}

CRect ClientPlace(CWnd& parent, CWnd& child)
{
    // Relative to the parent's client area, so places stay comparable after the window has grown
    // or moved.
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

} // namespace

TEST(ODWaitDlg, TheMessageIsMarkupAndTheWindowGrowsAroundIt)
{
    DialogSkin skin;
    ASSERT_TRUE(skin.Ok());
    CODWaitDlg wait;
    ASSERT_TRUE(wait.Create(nullptr));
    CODStatic* message = MessageOf(wait);
    ASSERT_NE(nullptr, message);

    ASSERT_TRUE(wait.Show("One line", nullptr, 1, "Please wait"));
    // The yardstick for the taller and wider messages below.
    const CRect oneLine = ClientPlace(wait, *message);

    // A line with an address and a second line: a link cell, two rows, and
    // a static two rows deep.
    ASSERT_TRUE(wait.Show("Rules at www.example.com, then\nsit down", nullptr, 1, nullptr));
    ODTxtCell cell;
    // Row 0 splits into the text before the address, the address as cell 1, and the rest. The
    // comma is not part of the link.
    ASSERT_TRUE(message->MovingText().GetCell(0, 1, &cell));
    EXPECT_EQ("www.example.com", cell.href);
    EXPECT_EQ("www.example.com", cell.text);
    ASSERT_TRUE(message->MovingText().GetCell(1, 0, &cell));
    EXPECT_EQ("sit down", cell.text);
    EXPECT_FALSE(message->MovingText().GetCell(2, 0, &cell));
    const CRect twoLines = ClientPlace(wait, *message);
    EXPECT_GE(twoLines.Height(), 2 * oneLine.Height() - 4);
    CRect bar = ClientPlace(wait, wait.Progress());
    // The bar has to move down with the growing message, or the second row would run into it.
    EXPECT_GE(bar.top, twoLines.bottom);

    // Table markup shows its cells, not its tags.
    ASSERT_TRUE(wait.Show("<TR Align=RIGHT><TD>Seat</TD><TD Pos=6>East</TD></TR>", nullptr, 0, nullptr));
    CString shown;
    message->MovingText().GetText(&shown);
    // The two cells' texts are joined with nothing between them.
    EXPECT_EQ(CString("SeatEast"), shown);

    // A long message widens the window instead of being clipped.
    const std::string longText(120, 'w');
    // 120 letters without a blank cannot wrap, so only a wider window shows them whole.
    ASSERT_TRUE(wait.Show(longText.c_str(), nullptr, 1, nullptr));
    const CRect wide = ClientPlace(wait, *message);
    CRect client;
    wait.GetClientRect(&client);
    EXPECT_GT(wide.Width(), 2 * oneLine.Width());
    EXPECT_LE(wide.right, client.right);
    bar = ClientPlace(wait, wait.Progress());
    EXPECT_GE(bar.right, wide.right); // the bar runs across the widened window
    wait.DestroyWindow();
}

TEST(ODWaitDlg, WithoutACaptionTheWindowHasAPlainBorder)
{
    DialogSkin skin;
    ASSERT_TRUE(skin.Ok());
    for (const BOOL caption : {TRUE, FALSE}) {
        SCOPED_TRACE(caption);
        CODWaitDlg wait;
        // Set before Create, so the window is built with the kind of frame checked below: a
        // caption or a border only, never both.
        wait.SetHasCaption(caption);
        ASSERT_TRUE(wait.Create(nullptr));
        EXPECT_EQ(caption != FALSE, wait.Frame().HasCaption());
        EXPECT_EQ(caption == FALSE, wait.Frame().HasBorderOnly());
        wait.DestroyWindow();
    }
}
