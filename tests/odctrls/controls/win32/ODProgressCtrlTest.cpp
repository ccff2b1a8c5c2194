/*
 * Checks a progress bar by painting it and reading single pixels. Host sets four distinct colours,
 * creates the bar and switches its caption off; a test then sets range, position and style, and At
 * or Shows repaints before looking. With the default size the content is 100 pixels wide, so a
 * percentage of the range is nearly the x coordinate where the fill ends.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODProgressCtrl.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"

using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
// MFC needs its global application object before any window is created.
CTestApp g_app;

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kBar = RGB(200, 0, 0);
constexpr COLORREF kText = RGB(0, 0, 200);
constexpr COLORREF kTextOnBar = RGB(0, 200, 0);

struct Host
{
    CWnd frame;
    CODProgressCtrl bar;

    // A 100 x 20 content rect inside a frame of 1 pixel.
    explicit Host(DWORD style = 0, int width = 102, int height = 22)
    {
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP, CRect(100, 100, 400, 300), nullptr, 0);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        bar.SetColor(kBack, CODProgressCtrl::kBkgnd);
        // Start and end get the same colour, which makes the gradient flat: each filled pixel can
        // be compared with kBar exactly.
        bar.SetColor(kBar, CODProgressCtrl::kBarStart);
        bar.SetColor(kBar, CODProgressCtrl::kBarEnd);
        bar.SetColor(kText, CODProgressCtrl::kText);
        bar.SetColor(kTextOnBar, CODProgressCtrl::kTextOnBar);
        bar.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 10 + width, 10 + height), &frame, 600);
        bar.ModifyProgressStyle(kODPrgNumberMask, 0); // no caption unless a test asks
    }
    ~Host() { frame.DestroyWindow(); }

    COLORREF At(int x, int y)
    {
        // Invalidating and updating paints the current state before the pixel is read, so a test
        // needs no pump after a change.
        bar.Invalidate();
        ::UpdateWindow(bar.GetSafeHwnd());
        return kel::test::WindowPixel(bar.GetSafeHwnd(), x, y);
    }
    // The right and bottom edges are excluded, and one pixel of exactly the given colour is
    // enough.
    bool Shows(const RECT& area, COLORREF color)
    {
        bar.Invalidate();
        ::UpdateWindow(bar.GetSafeHwnd());
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (kel::test::WindowPixel(bar.GetSafeHwnd(), x, y) == color)
                    return true;
        return false;
    }
};

} // namespace

TEST(ODProgressCtrl, TheGradientFillsFromTheStartOfTravel)
{
    Host host;
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1002), ::GetPropA(host.bar.GetSafeHwnd(), "ODProgressCtrl"));
    host.bar.SetRange32(0, 100);
    host.bar.SetPos(50);
    // Half of 100 pixels is filled, so x = 25 is in the bar and x = 75 is not; reversing the
    // direction swaps the two.
    EXPECT_EQ(kBar, host.At(25, 10));
    EXPECT_EQ(kBack, host.At(75, 10));

    host.bar.ModifyProgressStyle(0, kODPrgReversed);
    EXPECT_EQ(kBack, host.At(25, 10));
    EXPECT_EQ(kBar, host.At(75, 10));
}

TEST(ODProgressCtrl, AnUprightBarFillsFromTheBottom)
{
    Host host(PBS_VERTICAL, 22, 102);
    host.bar.SetRange32(0, 100);
    host.bar.SetPos(25);
    // A quarter of 100 pixels fills the lowest 25 rows, which include y = 95 but not y = 20.
    EXPECT_EQ(kBar, host.At(10, 95));
    EXPECT_EQ(kBack, host.At(10, 20));
}

TEST(ODProgressCtrl, RangeAndPositionFollowTheNativeMessagesAndStayInRange)
{
    Host host;
    // 70000 does not fit into 16 bits, so a range cut to a word would show here.
    host.bar.SendMessage(PBM_SETRANGE32, 0, 70000);
    int lower = 0;
    int upper = 0;
    host.bar.GetRange(lower, upper);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(70000, upper); // all 32 bits kept
    host.bar.SendMessage(PBM_SETPOS, 35000);
    // 35000 of 70000 is half, so the fill ends near x = 51, between the two pixels read.
    EXPECT_EQ(35000, host.bar.GetPos());
    EXPECT_EQ(kBar, host.At(45, 10));
    EXPECT_EQ(kBack, host.At(55, 10));
    host.bar.SendMessage(PBM_SETPOS, 90000);
    // A position above the range is held at its upper end.
    EXPECT_EQ(70000, static_cast<int>(host.bar.SendMessage(PBM_GETPOS)));

    // A range of no width paints an empty bar instead of dividing by zero.
    host.bar.SetRange(5, 5);
    // The new range pulls the old position of 70000 down to 5.
    EXPECT_EQ(5, host.bar.GetPos());
    EXPECT_EQ(kBack, host.At(10, 10));
    EXPECT_EQ(kBack, host.At(90, 10));
}

TEST(ODProgressCtrl, MarqueeTurnsTheBarRoundAtTheEnd)
{
    Host host;
    host.bar.ModifyProgressStyle(0, kODPrgMarquee);
    host.bar.SetRange32(0, 100);
    host.bar.SetStep(10);
    for (int i = 0; i < 6; ++i)
        host.bar.StepIt();
    EXPECT_EQ(60, host.bar.GetPos());
    // The tail follows 40 behind the head, so six steps of 10 give 60 and 20.
    EXPECT_EQ(20, host.bar.GetMarqueeTail());
    // The segment: from 20 to 60 of the range.
    EXPECT_EQ(kBack, host.At(10, 10));
    EXPECT_EQ(kBar, host.At(40, 10));
    EXPECT_EQ(kBack, host.At(80, 10));
    // With the same gap, fourteen steps bring the tail to 140 - 40 = 100, the end of the range.
    // The direction is still unchanged then; the next step turns it and starts from the other side
    // at 10.
    for (int i = 0; i < 8; ++i)
        host.bar.StepIt();
    EXPECT_EQ(0u, host.bar.GetProgressStyle() & kODPrgReversed);
    host.bar.StepIt();
    EXPECT_NE(0u, host.bar.GetProgressStyle() & kODPrgReversed);
    EXPECT_EQ(10, host.bar.GetPos());
}

TEST(ODProgressCtrl, CaptionShowsThePercentInTwoColors)
{
    Host host(0, 202, 22);
    host.bar.SetRange32(0, 100);
    // 45 percent of the 200 content pixels is 90, which puts the colour change inside the caption.
    host.bar.SetPos(45);
    host.bar.SetText("Load");
    host.bar.ModifyProgressStyle(0, kODPrgPercent);
    EXPECT_STREQ("Load : 45%", static_cast<const char*>(host.bar.GetDisplayText()));
    // Over the filled part (up to 90) the caption is in the on-bar colour,
    // over the empty part in the text colour.
    EXPECT_TRUE(host.Shows(RECT{60, 1, 90, 21}, kTextOnBar));
    EXPECT_FALSE(host.Shows(RECT{60, 1, 90, 21}, kText));
    EXPECT_TRUE(host.Shows(RECT{92, 1, 140, 21}, kText));
    // At position 0 the caption drops the percentage and shows only the text.
    host.bar.SetPos(0);
    EXPECT_STREQ("Load", static_cast<const char*>(host.bar.GetDisplayText()));
}

TEST(ODProgressCtrl, BlocksMarkThePosition)
{
    Host host;
    host.bar.SetPrgMode(2);
    // The qualified name picks the SetColor of the CODProgressBlocks base, which is separate from
    // the control's own.
    host.bar.CODProgressBlocks::SetColor(RGB(0, 0, 0), CODProgressBlocks::kEdge);
    host.bar.CODProgressBlocks::SetColor(RGB(100, 100, 100), CODProgressBlocks::kFace);
    host.bar.CODProgressBlocks::SetColor(RGB(0, 0, 0), CODProgressBlocks::kEdgeHi);
    host.bar.CODProgressBlocks::SetColor(RGB(250, 250, 0), CODProgressBlocks::kFaceHi);
    // Twenty blocks of 4 pixels with 19 spaces of 1 take 99 of the 100 pixels.
    host.bar.SetCount(20);
    host.bar.SetSpace(1);
    host.bar.SetFill(0);
    host.bar.SetRange32(0, 100);
    // 50 percent of 20 blocks is 10, which is index 9 counted from 0. Only that block is
    // highlighted; its neighbours on both sides keep the plain face.
    host.bar.SetPos(50);
    // Blocks of 4 pixels and a space of 1 from x = 1: block 9 at 46..49.
    EXPECT_EQ(RGB(250, 250, 0), host.At(1 + 9 * 5 + 2, 10));
    EXPECT_EQ(RGB(100, 100, 100), host.At(1 + 8 * 5 + 2, 10));
    EXPECT_EQ(RGB(100, 100, 100), host.At(1 + 10 * 5 + 2, 10));

    // A skin count of 0 counts as one block.
    host.bar.SetCount(0);
    EXPECT_EQ(RGB(100, 100, 100), host.At(50, 10));
    // A single block fills the whole width, so the ideal width stays 100.
    SIZE ideal = host.bar.GetIdealSize(RECT{0, 0, 100, 20});
    EXPECT_EQ(100, ideal.cx);
}
