#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODTooltip.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/Canvas.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

// The show notices a window received.
std::vector<ODTIPNOTIFY> g_notices;
std::vector<RECT> g_noticeRects;

LRESULT CALLBACK NoticeProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* notify = reinterpret_cast<ODTIPNOTIFY*>(lParam);
        if (notify->hdr.code == CODTooltip::kShowNotifyCode) {
            g_notices.push_back(*notify);
            g_noticeRects.push_back(notify->pToolInfo->rect);
            notify->pToolInfo->strText = "changed by the owner";
            notify->pToolInfo->rect = RECT{1, 2, 3, 4}; // not taken over
        }
        return 0;
    }
    return ::DefWindowProcA(wnd, message, wParam, lParam);
}

// A top-level owner at (100, 100) with a tool child inside it and
// an owned tooltip.
struct Host
{
    CWnd frame;
    CWnd child;
    CWnd other;
    CODTooltip tip;

    Host()
    {
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP, CRect(100, 100, 500, 400), nullptr, 0);
        // Shown without activation: hiding an active window makes Wine wait.
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        child.CreateEx(0, "STATIC", "tool", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &frame, 101);
        other.CreateEx(0, "STATIC", "other", WS_CHILD | WS_VISIBLE, CRect(200, 10, 300, 60), &frame, 102);
        tip.Create(&frame, TRUE);
        tip.SetDelayTime(3, 40);
        tip.SetToolColors(RGB(0, 200, 0), RGB(0, 200, 0), RGB(0, 200, 0));
        tip.SetToolStyles(CODTooltip::kDefaultStyles | CODTooltip::kStyleShowInactive);
        PumpFor(30);
    }
    ~Host() { frame.DestroyWindow(); }

    // Puts the cursor at a screen point and relays the move.
    void MoveTo(int x, int y)
    {
        ::SetCursorPos(x, y);
        MSG msg = {};
        msg.hwnd = frame.GetSafeHwnd();
        msg.message = WM_MOUSEMOVE;
        msg.pt = POINT{x, y};
        tip.RelayEvent(&msg);
    }
    void Relay(UINT message)
    {
        MSG msg = {};
        msg.hwnd = frame.GetSafeHwnd();
        msg.message = message;
        ::GetCursorPos(&msg.pt);
        tip.RelayEvent(&msg);
    }
    bool Visible() const { return ::IsWindowVisible(tip.GetSafeHwnd()) != FALSE; }
    COLORREF TipPixel(int x, int y) const
    {
        return kel::test::WindowPixel(tip.GetSafeHwnd(), x, y);
    }
};

// Pumps the time a check was written with, and on while the tip is not up
// yet: a busy machine is slow to show it.
bool PumpUntilShown(Host& host, DWORD ms)
{
    PumpFor(ms);
    return kel::test::PumpUntil([&] { return host.Visible() != FALSE; }, ms);
}

TEST(ODTooltip, ToolsTableReplacesByWindowAndDefaultsForBadIndexes)
{
    Host host;
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1000), ::GetPropA(host.tip.GetSafeHwnd(), "ODCtrl"));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1008), ::GetPropA(host.tip.GetSafeHwnd(), "ODToolTip"));
    EXPECT_TRUE(host.tip.AddTool(&host.child, "first", nullptr, 7));
    EXPECT_TRUE(host.tip.AddTool(&host.child, "second", nullptr, 8));
    EXPECT_TRUE(host.tip.AddTool(&host.other, "third", nullptr, 9));
    ASSERT_EQ(2, host.tip.GetToolCount());
    ODTOOLINFO ti;
    ASSERT_TRUE(host.tip.GetToolInfo(0, &ti));
    EXPECT_STREQ("second", ti.strText);
    EXPECT_FALSE(host.tip.GetToolInfo(5, &ti));
    EXPECT_EQ(1, host.tip.FindToolById(9));
    EXPECT_EQ(-1, host.tip.FindToolById(7));
    host.tip.UpdateTipText("renamed", nullptr, 9);
    host.tip.GetToolInfo(1, &ti);
    EXPECT_STREQ("renamed", ti.strText);

    // Per-tool settings set the tool's mask; a bad index changes the defaults.
    host.tip.SetToolDirection(1, 0);
    EXPECT_EQ(CODTooltip::kMaskDirection, host.tip.GetToolMask(0));
    EXPECT_EQ(1u, host.tip.GetToolDirection(0));
    EXPECT_EQ(3u, host.tip.GetToolDirection(1));
    host.tip.SetToolDirection(2, 99);
    EXPECT_EQ(2u, host.tip.GetToolDirection(1));
    host.tip.SetToolDirection(7, 99); // out of range: ignored
    EXPECT_EQ(2u, host.tip.GetToolDirection(-1));
    EXPECT_EQ(0u, host.tip.GetToolMask(99));
    EXPECT_EQ(0u, host.tip.GetSize(11));
    EXPECT_EQ(host.tip.GetColor(16), host.tip.GetColor(25));

    POINT inChild = {20, 20};
    POINT inOther = {250, 30};
    POINT outside = {150, 200};
    EXPECT_EQ(0, host.tip.ToolFromPoint(&inChild));
    EXPECT_EQ(1, host.tip.ToolFromPoint(&inOther));
    EXPECT_EQ(-1, host.tip.ToolFromPoint(&outside));
    host.tip.RemoveTool(0);
    EXPECT_EQ(0, host.tip.ToolFromPoint(&inOther));
    host.tip.RemoveAllTools();
    EXPECT_EQ(0, host.tip.GetToolCount());
}

TEST(ODTooltip, DisabledChildrenHaveToolsOnlyWithStyle0x200)
{
    Host host;
    host.tip.AddTool(&host.frame, "owner", nullptr, 1);
    host.tip.AddTool(&host.child, "child", nullptr, 2);
    POINT inChild = {20, 20};
    EXPECT_EQ(1, host.tip.ToolFromPoint(&inChild));
    host.child.EnableWindow(FALSE);
    EXPECT_EQ(0, host.tip.ToolFromPoint(&inChild)); // the owner's own tool
    host.tip.ModifyToolStyles(CODTooltip::kStyleDisabledChildren, 0);
    EXPECT_EQ(1, host.tip.ToolFromPoint(&inChild));
}

// A hidden control over a shown one (another tab page's) takes no point.
TEST(ODTooltip, HiddenChildrenHaveNoTools)
{
    Host host;
    CWnd hidden;
    hidden.CreateEx(0, "STATIC", "hidden", WS_CHILD, CRect(10, 10, 110, 60), &host.frame, 103);
    ::SetWindowPos(hidden.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    host.tip.AddTool(&hidden, "hidden", nullptr, 1);
    host.tip.AddTool(&host.child, "shown", nullptr, 2);
    host.tip.ModifyToolStyles(CODTooltip::kStyleDisabledChildren, 0);
    POINT inChild = {20, 20};
    EXPECT_EQ(1, host.tip.ToolFromPoint(&inChild));
}

TEST(ODTooltip, OwnerTipIsMadeOnceAndThenOnlyRenamed)
{
    Host host;
    CODTooltip own;
    ASSERT_TRUE(own.SetOwnerTip(&host.child, "first", CODTooltip::kControlTipWidth));
    const HWND window = own.GetSafeHwnd();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(3, own.GetSize(CODTooltip::kSizeMarginX)); // the plain look
    ASSERT_TRUE(own.SetOwnerTip(&host.child, "second", CODTooltip::kControlTipWidth));
    EXPECT_EQ(window, own.GetSafeHwnd());
    ASSERT_EQ(1, own.GetToolCount());
    ODTOOLINFO ti;
    ASSERT_TRUE(own.GetToolInfo(0, &ti));
    EXPECT_EQ(host.child.GetSafeHwnd(), ti.hWnd);
    EXPECT_STREQ("second", ti.strText);
    EXPECT_TRUE(::IsRectEmpty(&ti.rect));
}

TEST(ODTooltip, ShowsAfterTheDelayWithItsBackgroundAndPopsAfterTheAutoPopDelay)
{
    Host host;
    host.tip.AddTool(&host.child, "<b>Tip</b> text");
    host.tip.SetDelayTime(2, 150);
    host.MoveTo(130, 130);
    EXPECT_FALSE(host.Visible()); // waits for the initial delay
    EXPECT_EQ(0, host.tip.GetPendingTool());
    ASSERT_TRUE(PumpUntilShown(host, 100));
    EXPECT_EQ(0, host.tip.GetShownTool());
    EXPECT_EQ(3u, host.tip.GetCurrentDirection());

    // Below the point by 20 pixels, the tail's near side 16 pixels left of it.
    RECT r;
    ::GetWindowRect(host.tip.GetSafeHwnd(), &r);
    EXPECT_EQ(130 - 16, r.left);
    EXPECT_EQ(150, r.top);
    // Inside the body under the tail, in the top margin: the background.
    EXPECT_EQ(RGB(0, 200, 0), host.TipPixel((r.right - r.left) / 2, 16 + 5));

    PumpFor(250);
    EXPECT_FALSE(host.Visible());
}

TEST(ODTooltip, TheBalloonHasItsTailBorderAndShadowAndNothingBeyond)
{
    Host host;
    const COLORREF green = RGB(0, 200, 0);
    const COLORREF red = RGB(255, 0, 0);
    host.tip.SetColor(CODTooltip::kColorBorder, red);
    host.tip.SetColor(CODTooltip::kColorShadow, RGB(0, 0, 0));
    host.tip.SetDelayTime(2, 0);
    host.tip.AddTool(&host.child, "Tip text");
    host.MoveTo(130, 130);
    PumpFor(100);
    ASSERT_TRUE(host.Visible());
    RECT r;
    ::GetWindowRect(host.tip.GetSafeHwnd(), &r);
    const int w = r.right - r.left - 2; // the tip, with its shadow
    const int h = r.bottom - r.top - 2;
    const int tail = host.tip.GetSize(7);
    const int mid = tail + (h - 4 - tail) / 2;
    // Below the point the tail rises from the body's top edge to the point,
    // 16 pixels in from the left: (16, 0) to (16, 16) and (28, 16).
    EXPECT_EQ(green, host.TipPixel(18, tail - 4));
    EXPECT_NE(green, host.TipPixel(40, tail - 4)); // beside the tail: not the tip
    // The border runs round the body; the shadow lies 4 pixels right and
    // below it, drawn by masking with its colour.
    EXPECT_EQ(red, host.TipPixel(0, mid));
    EXPECT_EQ(green, host.TipPixel(3, mid));
    EXPECT_EQ(RGB(0, 0, 0), host.TipPixel(w - 2, mid));
    EXPECT_EQ(RGB(0, 0, 0), host.TipPixel(w / 2, h - 2));
}

TEST(ODTooltip, TextureTakesTheToolsOwnColors)
{
    Host host;
    host.tip.AddTool(&host.child, "texture");
    host.tip.SetToolEffect(7, 0, 0); // flat: palette entry 128 everywhere
    host.tip.SetToolColors(RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 0, 0), 0);
    host.MoveTo(130, 130);
    ASSERT_TRUE(PumpUntilShown(host, 100));
    RECT r;
    ::GetWindowRect(host.tip.GetSafeHwnd(), &r);
    // Entry 128 lies one step from the middle colour toward the begin
    // colour, then 5 % toward the begin colour.
    EXPECT_EQ(RGB(0, 10, 188), host.TipPixel((r.right - r.left) / 2, 16 + 5));
}

TEST(ODTooltip, ImageListImagesTakeTheListsSize)
{
    Host host;
    HDC screen = ::GetDC(nullptr);
    HBITMAP strip = ::CreateCompatibleBitmap(screen, 24, 12); // two 12 x 12 images
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    ASSERT_TRUE(host.tip.SetImageList(strip, 12, 12, 2, RGB(255, 0, 255)));
    ::DeleteObject(strip);
    SIZE size = {0, 0};
    host.tip.ParseMarkup(&size, CDC::FromHandle(dc), RECT{0, 0, 200, 100}, "<ilst=1>", TRUE);
    EXPECT_EQ(12, size.cx);
    host.tip.ParseMarkup(&size, CDC::FromHandle(dc), RECT{0, 0, 200, 100}, "<ilst=2>", TRUE);
    EXPECT_EQ(0, size.cx); // past the list
    EXPECT_FALSE(host.tip.SetImageList(static_cast<HBITMAP>(nullptr), 12, 12, 2, 0));
    host.tip.ParseMarkup(&size, CDC::FromHandle(dc), RECT{0, 0, 200, 100}, "<ilst=0>", TRUE);
    EXPECT_EQ(0, size.cx);
    ::DeleteDC(dc);
}

// A tool's background bitmap: effect 16 at its own size from the corner,
// 18 tiled, any other stretched over the tip.
TEST(ODTooltip, BackgroundBitmapIsCopiedTiledOrStretchedByTheEffect)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    struct Case
    {
        UINT effect;
        COLORREF at15;
        COLORREF at25; // CLR_INVALID: neither red nor blue
    };
    const Case cases[] = {{16, kBlue, CLR_INVALID}, {18, kBlue, kRed}, {0, kRed, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Host host;
        // 20 by 40: the left half red, the right half blue.
        std::vector<COLORREF> pixels(20 * 40);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = i % 20 < 10 ? kRed : kBlue;
        host.tip.AddToolEx(&host.child, "a tip wide enough", nullptr, nullptr, 0,
                           kel::test::MakeBitmap(20, 40, pixels));
        host.tip.SetToolEffect(c.effect, 0, 0);
        host.MoveTo(130, 130);
        ASSERT_TRUE(PumpUntilShown(host, 100));
        // Below the 16-pixel tail, clear of the rounded corner.
        EXPECT_EQ(c.at15, host.TipPixel(15, 30));
        const COLORREF at25 = host.TipPixel(25, 30);
        if (c.at25 == CLR_INVALID) {
            EXPECT_NE(kRed, at25);
            EXPECT_NE(kBlue, at25);
        } else {
            EXPECT_EQ(c.at25, at25);
        }
    }
}

// The icon at the top, centred or at the bottom of the content beside a
// taller text, and the text at the top, centred or at the bottom beside a
// taller icon. The content starts under the tail and the top margin (16 +
// 12) and ends above the bottom margin and the shadow (12 + 4) of the
// window less one pixel.
TEST(ODTooltip, IconAndTextSitAtTheTopCentredOrAtTheBottom)
{
    constexpr COLORREF kIcon = RGB(255, 0, 255);
    constexpr COLORREF kText = RGB(0, 0, 0);
    enum Where { kTop, kCentre, kBottom };
    struct Case
    {
        const char* name;
        UINT styles;
        int iconSize;
        const char* text;
        COLORREF look; // the icon's or the text's colour
        Where where;
    };
    const Case cases[] = {
        {"icon at the top", 0x07, 16, "H<br>H<br>H<br>H", kIcon, kTop},
        {"icon centred", 0x27, 16, "H<br>H<br>H<br>H", kIcon, kCentre},
        {"icon at the bottom", 0x47, 16, "H<br>H<br>H<br>H", kIcon, kBottom},
        {"text at the top", 0x07, 48, "H", kText, kTop},
        {"text centred", 0x0F, 48, "H", kText, kCentre},
        {"text at the bottom", 0x17, 48, "H", kText, kBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        host.tip.AddToolEx(&host.child, c.text, kel::test::MakeSolidIcon(c.iconSize, kIcon), nullptr, 0, nullptr);
        host.tip.SetToolStyles(c.styles | CODTooltip::kStyleShowInactive, 0);
        host.MoveTo(130, 130);
        ASSERT_TRUE(PumpUntilShown(host, 100));
        RECT r;
        ::GetWindowRect(host.tip.GetSafeHwnd(), &r);
        const int top = 16 + 12;
        const int bottom = r.bottom - r.top - 1 - 4 - 12;
        const int left = c.look == kIcon ? 12 : 12 + c.iconSize + 12;
        const int right = c.look == kIcon ? 12 + c.iconSize : r.right - r.left - 2 - 4 - 12;
        int first = -1;
        for (int y = top; y < bottom && first < 0; ++y)
            for (int x = left; x < right && first < 0; ++x)
                if (host.TipPixel(x, y) == c.look)
                    first = y;
        ASSERT_GE(first, 0);
        if (c.look == kIcon) {
            const int expected[] = {top, top + (bottom - top - 16) / 2, bottom - 16};
            EXPECT_EQ(expected[c.where], first);
        } else {
            // The glyph starts a few rows into its line, which fills less
            // than half of the 48 rows.
            const int band[][2] = {{top, top + 8}, {top + 12, top + 30}, {top + 30, bottom}};
            EXPECT_GE(first, band[c.where][0]);
            EXPECT_LT(first, band[c.where][1]);
        }
    }
}

TEST(ODTooltip, AutoPopDelayZeroOrNeverPopKeepsTheTip)
{
    struct Case
    {
        const char* name;
        UINT delay;
        UINT behaviour;
    };
    const Case cases[] = {{"auto-pop delay 0", 0, CODTooltip::kBehaviourRepeat},
                          {"never auto-pop", 100, CODTooltip::kBehaviourRepeat | CODTooltip::kBehaviourNoAutoPop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        host.tip.AddTool(&host.child, "stays");
        host.tip.SetDelayTime(2, c.delay);
        host.tip.SetToolBehaviour(c.behaviour);
        host.MoveTo(130, 130);
        EXPECT_TRUE(PumpUntilShown(host, 300));
    }
}

// Behaviour 0x04 keeps the tip through moves inside its tool and onto the
// tip; 0x08 keeps it past the auto-pop time while the pointer is over it.
TEST(ODTooltip, PointerOverTheTipOrItsToolKeepsItByBehaviour)
{
    enum Action { kMoveInTool, kMoveOntoTip, kRestOnTipPastAutoPop };
    struct Case
    {
        const char* name;
        UINT behaviour;
        Action action;
        bool stays;
    };
    const Case cases[] = {
        {"move in the tool restarts", 0x01, kMoveInTool, false},
        {"move in the tool, 0x04", 0x05, kMoveInTool, true},
        {"move onto the tip hides", 0x01, kMoveOntoTip, false},
        {"move onto the tip, 0x04", 0x05, kMoveOntoTip, true},
        {"auto-pop over the tip", 0x01, kRestOnTipPastAutoPop, false},
        {"auto-pop over the tip, 0x08", 0x09, kRestOnTipPastAutoPop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        host.tip.AddTool(&host.child, "a tip to rest on");
        host.tip.SetToolBehaviour(c.behaviour);
        host.tip.SetDelayTime(2, 200);
        host.MoveTo(130, 130);
        ASSERT_TRUE(PumpUntilShown(host, 100));
        RECT r;
        ::GetWindowRect(host.tip.GetSafeHwnd(), &r);
        const POINT onTip = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        switch (c.action) {
        case kMoveInTool:
            host.MoveTo(132, 130);
            break;
        case kMoveOntoTip:
            host.MoveTo(onTip.x, onTip.y);
            break;
        case kRestOnTipPastAutoPop:
            ::SetCursorPos(onTip.x, onTip.y);
            PumpFor(300);
            break;
        }
        EXPECT_EQ(c.stays, host.Visible());
    }
}

TEST(ODTooltip, NothingShowsWhenTheCursorMovedBeforeTheTimer)
{
    Host host;
    host.tip.AddTool(&host.child, "tip");
    host.MoveTo(130, 130);
    ::SetCursorPos(131, 131); // moved, but the move was not relayed
    PumpFor(100);
    EXPECT_FALSE(host.Visible());
}

TEST(ODTooltip, ClicksHideAndBehaviourZeroWaitsForTheMouseToLeave)
{
    Host host;
    host.tip.AddTool(&host.child, "tip");
    host.MoveTo(130, 130);
    ASSERT_TRUE(PumpUntilShown(host, 100));
    host.Relay(WM_LBUTTONDOWN);
    EXPECT_FALSE(host.Visible());

    host.tip.SetToolBehaviour(0);
    host.MoveTo(131, 130);
    ASSERT_TRUE(PumpUntilShown(host, 100));
    host.MoveTo(132, 130); // inside the shown tool: hides
    EXPECT_FALSE(host.Visible());
    host.MoveTo(133, 130);
    PumpFor(100);
    EXPECT_FALSE(host.Visible()); // not again until the mouse leaves
    host.MoveTo(250, 250);
    host.MoveTo(130, 131);
    EXPECT_TRUE(PumpUntilShown(host, 100));
}

TEST(ODTooltip, MovingToAnotherToolWhileVisibleShowsItAtOnce)
{
    Host host;
    host.tip.AddTool(&host.child, "one");
    host.tip.AddTool(&host.other, "two");
    host.MoveTo(130, 130);
    ASSERT_TRUE(PumpUntilShown(host, 100));
    host.MoveTo(350, 130);
    EXPECT_TRUE(host.Visible());
    EXPECT_EQ(1, host.tip.GetShownTool() == 1 ? 1 : host.tip.GetPendingTool());
    EXPECT_STREQ("two", host.tip.GetCurrentToolInfo().strText);
}

TEST(ODTooltip, HelpTipIgnoresMovesAndHidesOnAKey)
{
    Host host;
    host.tip.AddTool(&host.child, "tool");
    POINT at = {50, 150};
    host.tip.ShowHelpTooltip(&at, CString("help"));
    ASSERT_TRUE(PumpUntilShown(host, 30));
    EXPECT_EQ(CODTooltip::kHelpTip, host.tip.GetShownTool());
    host.MoveTo(130, 130);
    EXPECT_TRUE(PumpUntilShown(host, 100));
    EXPECT_STREQ("help", host.tip.GetCurrentToolInfo().strText);
    host.Relay(WM_KEYDOWN);
    EXPECT_FALSE(host.Visible());
    EXPECT_EQ(-1, host.tip.GetShownTool());
}

// A help tip that never comes up, or is hidden before its first paint,
// must not hold off the tools' tips.
TEST(ODTooltip, HelpTipThatIsNotUpHoldsNoToolOff)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool active;
        bool hideAtOnce;
    };
    const Case cases[] = {
        {"empty text", "", true, false},
        {"switched off", "help", false, false},
        {"key before its paint", "help", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        host.tip.AddTool(&host.child, "tool");
        host.tip.Activate(c.active);
        POINT at = {50, 150};
        host.tip.ShowHelpTooltip(&at, CString(c.text));
        if (c.hideAtOnce)
            host.Relay(WM_KEYDOWN);
        PumpFor(30);
        EXPECT_FALSE(host.Visible());
        host.tip.Activate(TRUE);
        host.MoveTo(130, 130);
        EXPECT_TRUE(PumpUntilShown(host, 100));
        EXPECT_STREQ("tool", host.tip.GetCurrentToolInfo().strText);
    }
}

TEST(ODTooltip, ShowNoticeMayChangeTheRecordButNotItsRect)
{
    Host host;
    g_notices.clear();
    g_noticeRects.clear();
    CWnd listener;
    listener.CreateEx(0, "STATIC", nullptr, WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    ::SetWindowLongPtrA(listener.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoticeProc));
    host.tip.SetNotify(listener.GetSafeHwnd());
    const RECT part = {0, 0, 50, 30};
    host.tip.AddTool(&host.child, "original", &part, 3);
    host.MoveTo(120, 120);
    PumpFor(100);
    ASSERT_EQ(1u, g_notices.size());
    EXPECT_EQ(host.tip.GetSafeHwnd(), g_notices[0].hdr.hwndFrom);
    // The tool's rect in the owner's client coordinates.
    EXPECT_EQ(10, g_noticeRects[0].left);
    EXPECT_EQ(40, g_noticeRects[0].bottom);
    EXPECT_STREQ("changed by the owner", host.tip.GetCurrentToolInfo().strText);
    EXPECT_EQ(0, host.tip.GetCurrentToolInfo().rect.left);
    EXPECT_EQ(30, host.tip.GetCurrentToolInfo().rect.bottom);
    ::SetWindowLongPtrA(listener.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcA));
    listener.DestroyWindow();
}

TEST(ODTooltip, WithoutShowInactiveNothingShowsWhileNoWindowOfTheProgramIsActive)
{
    Host host;
    host.tip.AddTool(&host.child, "tip");
    ASSERT_EQ(nullptr, ::GetActiveWindow()); // the owner was shown without activation
    host.tip.ModifyToolStyles(0, CODTooltip::kStyleShowInactive);
    host.MoveTo(130, 130);
    PumpFor(100);
    EXPECT_FALSE(host.Visible());
    EXPECT_EQ(-1, host.tip.GetPendingTool());

    host.tip.ModifyToolStyles(CODTooltip::kStyleShowInactive, 0);
    host.MoveTo(131, 130);
    EXPECT_TRUE(PumpUntilShown(host, 100));
}

// A theme change gives the theme's colours to the entries nobody set.
TEST(ODTooltip, ThemeChangeReachesOnlyTheColoursLeftToTheTheme)
{
    Host host; // its background colours are its own
    host.tip.SetColor(CODTooltip::kColorBorder, RGB(1, 2, 3));
    COLORREF saved[9];
    std::copy(std::begin(CODTooltip::s_crTheme), std::end(CODTooltip::s_crTheme), saved);
    std::fill(std::begin(CODTooltip::s_crTheme), std::end(CODTooltip::s_crTheme), RGB(10, 20, 30));
    ::SendMessageA(host.tip.GetSafeHwnd(), ODGetChangeThemeMsg(), 0, 0);
    EXPECT_EQ(RGB(10, 20, 30), host.tip.GetColor(CODTooltip::kColorText));
    EXPECT_EQ(RGB(10, 20, 30), host.tip.GetColor(CODTooltip::kColorShadow));
    EXPECT_EQ(RGB(0, 200, 0), host.tip.GetColor(CODTooltip::kColorBkBegin));
    EXPECT_EQ(RGB(1, 2, 3), host.tip.GetColor(CODTooltip::kColorBorder));

    host.tip.SetDefaultColors(TRUE); // the theme's colours of now, kept
    std::fill(std::begin(CODTooltip::s_crTheme), std::end(CODTooltip::s_crTheme), RGB(40, 50, 60));
    ::SendMessageA(host.tip.GetSafeHwnd(), ODGetChangeThemeMsg(), 0, 0);
    EXPECT_EQ(RGB(10, 20, 30), host.tip.GetColor(CODTooltip::kColorText));
    std::copy(std::begin(saved), std::end(saved), CODTooltip::s_crTheme);
}

} // namespace

namespace {

// The shown tip's client area, copied once.
struct TipShot
{
    explicit TipShot(HWND tip)
    {
        RECT r;
        ::GetClientRect(tip, &r);
        canvas = std::make_unique<kel::test::Canvas>(r.right, r.bottom);
        const HDC dc = ::GetDC(tip);
        ::BitBlt(canvas->dc(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
        ::ReleaseDC(tip, dc);
    }
    bool Shows(COLORREF colour) const
    {
        for (int y = 0; y < canvas->Height(); ++y)
            for (int x = 0; x < canvas->Width(); ++x)
                if (canvas->At(x, y) == colour)
                    return true;
        return false;
    }
    // The longest run of the colour along any row.
    int LongestRun(COLORREF colour) const
    {
        int longest = 0;
        for (int y = 0; y < canvas->Height(); ++y)
            for (int x = 0, run = 0; x < canvas->Width(); ++x) {
                run = canvas->At(x, y) == colour ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        return longest;
    }
    std::unique_ptr<kel::test::Canvas> canvas;
};

} // namespace

// What the markup asks for reaches the shown tip: an opaque text
// background, a pixel rule in the text colour, over a left-to-right
// gradient from the begin colour to the end colour.
TEST(ODTooltip, MarkupAndGradientReachTheShownTip)
{
    Host host;
    host.tip.AddTool(&host.child, "<ct=0xFF0000><cb=0x0000FF>MMMM</cb><br><hr=60></ct>");
    host.tip.SetToolEffect(1, 0, 0);
    // Gradients take the tip's own background colours, not a tool's.
    host.tip.SetToolColors(RGB(0, 200, 0), RGB(100, 200, 0), RGB(200, 200, 0));
    host.MoveTo(130, 130);
    ASSERT_TRUE(PumpUntilShown(host, 100));
    const TipShot shot(host.tip.GetSafeHwnd());
    EXPECT_TRUE(shot.Shows(RGB(255, 0, 0))) << "text background";
    EXPECT_EQ(60, shot.LongestRun(RGB(0, 0, 255))) << "rule";
    const COLORREF left = host.TipPixel(8, 16 + 5);
    const COLORREF right = host.TipPixel(shot.canvas->Width() - 12, 16 + 5);
    EXPECT_LT(GetRValue(left), 40);
    EXPECT_GT(GetRValue(right), 160);
    EXPECT_EQ(200, GetGValue(left));
    EXPECT_EQ(200, GetGValue(right));
}
