/*
 * Clicks the two child buttons of a spin control with the real pointer and checks the steps that
 * result. A Host holds a recording owner window and the spin; a click goes through the message
 * queue to a button, the spin steps, and the owner collects the UDN_DELTAPOS deltas and scroll
 * positions it hears of. The tests compare these lists with the native position and with the
 * spin's own copy in State(), at the bounds, when wrapping and with an edit buddy. Messages must
 * be pumped after a click before its result can be read.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODSpinCtrl.h"
#include "tests/support/win32/MessagePump.h"

#include <vector>

using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

// A parent that records the steps it hears of: UDN_DELTAPOS deltas and
// the positions of SB_THUMBPOSITION scroll notices.
class CParent : public CWnd
{
public:
    std::vector<int> deltas;
    std::vector<int> scrolls;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // MFC first offers the notification back to the control that sent it. TRUE means it was
        // taken there, so a step refused by the spin does not reach the list.
        if (CWnd::OnNotify(wParam, lParam, pResult))
            return TRUE;
        // Each notification starts with an NMHDR, so the code can be read through this cast;
        // iDelta is valid only once the code matches.
        const auto* updown = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (updown->hdr.code == UDN_DELTAPOS)
            deltas.push_back(updown->iDelta);
        return FALSE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Other scroll codes, such as SB_ENDSCROLL, are left out so that the lists hold positions
        // only.
        if ((message == WM_HSCROLL || message == WM_VSCROLL) && LOWORD(wParam) == SB_THUMBPOSITION)
            scrolls.push_back(static_cast<short>(HIWORD(wParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr int kLeft = 100;
constexpr int kTop = 100;
const CRect kSpinRect(20, 20, 60, 40); // horizontal: "<" over 20..40, ">" over 40..60

struct Host
{
    CParent frame;
    CODSpinCtrl spin;

    // The pointer is first parked outside the owner, which covers 100..300 by 100..200, so no
    // button starts out under it.
    explicit Host(DWORD style = 0)
    {
        ::SetCursorPos(700, 700);
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP, CRect(kLeft, kTop, kLeft + 200, kTop + 100), nullptr, 0);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ | style, kSpinRect, &frame, 300);
        PumpFor(20);
    }
    ~Host()
    {
        // The child goes before its owner, while both C++ objects are still alive.
        spin.DestroyWindow();
        frame.DestroyWindow();
    }

    // A press and release of the button at (x, y) of the parent, with the
    // pointer really there.
    void Click(CODButton* button, int x, int y)
    {
        ::SetCursorPos(kLeft + x, kTop + y);
        // The popup has no border, so its client origin is kLeft, kTop. For the button the point
        // is converted: (50, 30) becomes (10, 10) in the right one. Both messages are posted, so
        // the release is already queued when the press is handled.
        CPoint at(x, y);
        ::MapWindowPoints(frame.GetSafeHwnd(), button->GetSafeHwnd(), &at, 1);
        ::PostMessageA(button->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::PostMessageA(button->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        PumpFor(60);
    }
    void ClickNext() { Click(spin.GetButton(1), 50, 30); }
    void ClickPrevious() { Click(spin.GetButton(0), 30, 30); }
};

} // namespace

TEST(ODSpinCtrl, TwoButtonsCoverTheHalvesOfTheControl)
{
    Host host;
    ASSERT_NE(nullptr, host.spin.GetButton(0));
    ASSERT_NE(nullptr, host.spin.GetButton(1));
    EXPECT_EQ(nullptr, host.spin.GetButton(2));
    CRect first;
    CRect second;
    host.spin.GetButton(0)->GetWindowRect(&first);
    host.spin.GetButton(1)->GetWindowRect(&second);
    // The 40 wide control is split evenly: 120..140 and 140..160 on the screen.
    EXPECT_EQ(CRect(kLeft + 20, kTop + 20, kLeft + 40, kTop + 40), first);
    EXPECT_EQ(CRect(kLeft + 40, kTop + 20, kLeft + 60, kTop + 40), second);
    CString text;
    host.spin.GetButton(1)->GetWindowText(text);
    EXPECT_STREQ(">", static_cast<const char*>(text));
}

TEST(ODSpinCtrl, AClickOnAButtonIsAClickOnTheArrowUnderIt)
{
    Host host;
    host.spin.SetRange32(0, 10);
    host.spin.SetPos(5);
    host.ClickNext();
    EXPECT_EQ(6, host.spin.GetPos());
    host.ClickPrevious();
    host.ClickPrevious();
    EXPECT_EQ(4, host.spin.GetPos());
    // From 5 the position runs 6, 5, 4; the deltas hold the steps and the scroll notices the
    // positions reached.
    EXPECT_EQ((std::vector<int>{1, -1, -1}), host.frame.deltas);
    EXPECT_EQ((std::vector<int>{6, 5, 4}), host.frame.scrolls);
    EXPECT_EQ(4, host.spin.State().Position());
}

TEST(ODSpinCtrl, AStepAtABoundIsRefusedAndTheParentNeverHearsOfIt)
{
    Host host;
    host.spin.SetRange32(10, 0); // put in order in the own copy
    EXPECT_EQ(0, host.spin.State().Lower());
    EXPECT_EQ(10, host.spin.State().Upper());
    // Back to an ascending range before clicking, since a native up-down control with reversed
    // bounds also reverses its direction.
    host.spin.SetRange32(0, 3);
    // Set directly: the own copy follows, so the first step up is refused.
    host.spin.SetPos(3);
    EXPECT_EQ(3, host.spin.State().Position());
    host.ClickNext();
    EXPECT_EQ(3, host.spin.GetPos());
    EXPECT_TRUE(host.frame.deltas.empty());
    // The native control reports its position on every click, unchanged here.
    EXPECT_EQ((std::vector<int>{3}), host.frame.scrolls);
    // Only the direction past the bound is blocked; a step down from 3 still passes.
    host.ClickPrevious();
    EXPECT_EQ(2, host.spin.GetPos());
    EXPECT_EQ((std::vector<int>{-1}), host.frame.deltas);
}

TEST(ODSpinCtrl, AWrappingSpinPassesEveryStep)
{
    Host host(UDS_WRAP);
    host.spin.SetRange32(0, 3);
    host.spin.SetPos(3);
    host.ClickNext();
    EXPECT_EQ(0, host.spin.GetPos());
    // The delta is the plain step of 1, not the jump from 3 to 0.
    EXPECT_EQ((std::vector<int>{1}), host.frame.deltas);
}

TEST(ODSpinCtrl, ANumberTypedIntoTheEditBuddyIsWhereTheNextStepStarts)
{
    Host host(UDS_SETBUDDYINT);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(70, 20, 120, 40), &host.frame, 301));
    host.spin.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit.GetSafeHwnd()), 0);
    host.spin.SetRange32(0, 3);
    host.spin.SetPos(0);
    // The spin is not told of the new text. Its last set position is 0, from which a step up would
    // pass, so the refusal shows that the text is read at the click.
    edit.SetWindowText("3");
    host.ClickNext(); // at the upper bound already: refused
    EXPECT_TRUE(host.frame.deltas.empty());
    edit.SetWindowText("1");
    host.ClickNext();
    EXPECT_EQ((std::vector<int>{1}), host.frame.deltas);
    // The step starts from the typed 1 and gives 2, which UDS_SETBUDDYINT writes back into the
    // edit.
    EXPECT_EQ(2, host.spin.State().Position());
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ("2", static_cast<const char*>(text));
    edit.DestroyWindow();
}
