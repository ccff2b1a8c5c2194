/*
 * Checks ODTxtMov, first on an off-screen canvas and then in a real window. The drawing test reads
 * pixels back to tell which colour a cell was painted in. The movement tests use COwner, whose
 * WindowProc turns timer ticks into Step calls and counts finished paints, so movement shows as a
 * rising count. They pump messages between checks, since the window paints only while its messages
 * are handled.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODTxtMov.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"

#include <atomic>
#include <memory>

using kel::test::Canvas;
using kel::test::PumpFor;
using kel::test::PumpUntil;

namespace {

class CTestApp : public CWinApp
{
};
// Constructing a CWinApp makes it the application object that MFC looks up, and a global one
// exists before the first test runs.
CTestApp g_app;

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 160, 0);
constexpr COLORREF kLink = RGB(0, 0, 200);
constexpr COLORREF kLinkHot = RGB(200, 0, 0);

// Whether any pixel of the rectangle has the colour.
bool Shows(const Canvas& canvas, const RECT& area, COLORREF color)
{
    // Right and bottom are exclusive, and the match is exact: blended pixels at a glyph's edge do
    // not count, but one solid pixel is enough.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.At(x, y) == color)
                return true;
    return false;
}

// A window that paints the moving text over white and counts its paints.
class COwner : public CWnd
{
public:
    ODTxtMov text;
    std::atomic<int> paints{0};

    COwner()
    {
        // Creation already sends messages to WindowProc, which is safe to override here because
        // text and paints are initialised before this body starts.
        CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr, nullptr), "owner", WS_POPUP, CRect(50, 50, 250, 110),
                 nullptr, 0);
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    ~COwner() override { DestroyWindow(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // 7 is the timer ID the tests pass to SetOwner; other timers go on to CWnd.
        if (message == WM_TIMER && wParam == 7) {
            text.Step();
            return 0;
        }
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            // BeginPaint validates the update region. Without it WM_PAINT would keep coming and
            // the count would rise even with the text at rest.
            HDC dc = ::BeginPaint(m_hWnd, &ps);
            RECT client;
            ::GetClientRect(m_hWnd, &client);
            ::SetBkColor(dc, kPaper);
            ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
            text.Draw(CDC::FromHandle(dc), &client);
            ::EndPaint(m_hWnd, &ps);
            ++paints;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(ODTxtMov, DrawsCellsInTheirColorsAndTheHotLinkInItsOwn)
{
    ODTxtMov text;
    text.SetColor(kText, 0);
    text.SetColor(kLink, 2);
    text.SetColor(kLinkHot, 3);
    text.SetMarkup("see www.example.com now"); // no rows: plain text with its link

    Canvas canvas(300, 40, kPaper);
    const RECT area = {0, 0, 300, 40};
    text.Draw(CDC::FromHandle(canvas.dc()), &area);
    ODTxtCell link;
    // The link is cell 1 of row 0 because the word before it takes cell 0.
    ASSERT_TRUE(text.GetCell(0, 1, &link));
    EXPECT_EQ("www.example.com", link.href);

    // The plain word, then the link in the link colour.
    CDC* dc = CDC::FromHandle(canvas.dc());
    const SIZE extent = text.Measure(dc);
    EXPECT_GT(extent.cx, 100);
    EXPECT_TRUE(Shows(canvas, RECT{0, 0, 20, extent.cy}, kText));
    EXPECT_TRUE(Shows(canvas, RECT{40, 0, 100, extent.cy}, kLink));
    EXPECT_FALSE(Shows(canvas, RECT{0, 0, 300, 40}, kLinkHot));

    // A hit on the link: the next draw finds it and paints it hot.
    text.HitTest(1, POINT{60, extent.cy / 2});
    // Pixels left from the first draw would still show the plain link colour and fail the last
    // check below.
    canvas.Fill(kPaper);
    text.Draw(dc, &area);
    CString target;
    ASSERT_EQ(1, text.GetHotCellText(&target, 1));
    EXPECT_STREQ("www.example.com", static_cast<const char*>(target));
    EXPECT_TRUE(Shows(canvas, RECT{40, 0, 100, extent.cy}, kLinkHot));
    EXPECT_FALSE(Shows(canvas, RECT{40, 0, 100, extent.cy}, kLink));

    // Off: no hot cell, nothing to hand to the shell.
    text.HitTest(0, POINT{0, 0});
    EXPECT_EQ(0, text.GetHotCellText(&target, 1));
}

TEST(ODTxtMov, TheOwnersTimerMovesTheTextAndStopsWhenTold)
{
    COwner owner;
    owner.text.SetText("moving");
    owner.text.SetVerticalStep(1.0f);
    owner.text.SetOwner(&owner, 7, 1);
    owner.text.SetInterval(10);
    owner.text.EnableMoving(1);
    ASSERT_EQ(1, owner.text.IsMoving());
    const int before = owner.paints;
    ASSERT_TRUE(PumpUntil([&] { return owner.paints > before + 3; }));

    owner.text.EnableMoving(0);
    EXPECT_EQ(0, owner.text.IsMoving());
    // Lets ticks and paints already under way finish before the count is taken as the resting
    // value.
    PumpFor(50);
    const int stopped = owner.paints;
    PumpFor(100);
    EXPECT_EQ(stopped, owner.paints);
}

TEST(ODTxtMov, AWorkerMovesTheTextWithoutATimerAndEndsCleanly)
{
    auto owner = std::make_unique<COwner>();
    owner->text.SetText("moving");
    owner->text.SetVerticalStep(1.0f);
    owner->text.SetOwner(owner.get(), 7, 1);
    owner->text.SetTimerMode(0);
    owner->text.SetInterval(5);
    owner->text.EnableMoving(1);
    ASSERT_EQ(1, owner->text.IsMoving());
    const int before = owner->paints;
    EXPECT_TRUE(PumpUntil([&] { return owner->paints > before + 3; }));
    // A new interval restarts the worker; stopping waits for it to end.
    EXPECT_EQ(5, owner->text.SetInterval(8));
    // SetInterval handed back the interval it replaced, 5, and the text still counts as moving.
    EXPECT_EQ(1, owner->text.IsMoving());
    owner->text.EnableMoving(0);
    EXPECT_EQ(0, owner->text.IsMoving());
    // A moving worker is ended by the destructor.
    owner->text.EnableMoving(1);
    PumpFor(30);
    // The window goes first, in ~COwner, and the text member after it, so the worker is still
    // moving when its owner window disappears.
    owner.reset();
}
