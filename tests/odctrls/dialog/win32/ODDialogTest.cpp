#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODStatic.h"
#include "odctrls/dialog/win32/ODDialog.h"
#include "odctrls/paint/ODImageSpec.h"
#include "tests/odctrls/dialog/win32/DialogSkin.h"
#include "tests/odctrls/win32/TaggedWindowTree.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

#include <vector>

using kel::test::PumpFor;
using kel::test::PumpUntil;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

// Close button frames: normal, hover, pressed, inactive (colours that keep
// their value in the skin's 16-bit pictures).
constexpr COLORREF kCloseFrames[4] = {RGB(0, 255, 0), RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255)};
constexpr COLORREF kTitleBlue = 0xFF0000;

// An in-memory template: a popup with a caption and a system menu.
struct Template
{
    DLGTEMPLATE head{};
    WORD menu = 0, cls = 0, title = 0;

    explicit Template(DWORD style)
    {
        head.style = style;
        head.cx = 120;
        head.cy = 80;
        head.x = 40;
        head.y = 40;
    }
};

class CTestDialog : public CODDialog
{
public:
    int m_nCancels = 0;

protected:
    BOOL OnInitDialog() override
    {
        CODDialog::OnInitDialog();
        // A 20 by 18 close button in four frames side by side.
        HBITMAP strip = kel::test::MakeDeviceBitmap(80, 18, [](int x, int) { return kCloseFrames[x / 20]; });
        EXPECT_TRUE(CaptionImage(kClose).CreateFromStrip(strip, ODImageSpec::kNoKey, 4, 4, 1, 0, FALSE));
        ::DeleteObject(strip);
        return TRUE;
    }
    void OnCancel() override { ++m_nCancels; }
};

void Mouse(DWORD flags)
{
    kel::test::RealMouse(flags);
}

void MoveTo(int x, int y)
{
    kel::test::RealMoveTo(x, y);
    PumpFor(60);
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return c;
}

struct Fixture
{
    Template tmpl{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE};
    CTestDialog dlg;
    CRect window;

    Fixture()
    {
        ::SetCursorPos(1000, 900);
        EXPECT_TRUE(dlg.CreateIndirect(&tmpl.head, nullptr));
        ::SetForegroundWindow(dlg.GetSafeHwnd());
        dlg.SendMessage(WM_NCPAINT, 1, 0);
        PumpFor(100);
        dlg.GetWindowRect(&window);
    }
    ~Fixture() { dlg.DestroyWindow(); }

    // The close button's centre on the screen: 4 from the right, centred.
    CPoint Close() const { return CPoint(window.right - 4 - 10, window.top + 3 + 9); }
};

} // namespace

TEST(ODDialog, TheFrameIsTheCaptionBarAroundTheTemplatesClient)
{
    Fixture f;
    CRect client;
    f.dlg.GetClientRect(&client);
    // No frame images: no borders, and a caption 25 high.
    EXPECT_EQ(client.Width(), f.window.Width());
    EXPECT_EQ(client.Height() + 25, f.window.Height());
    EXPECT_EQ(0u, f.dlg.CWnd::GetStyle() & WS_SYSMENU); // the system draws no buttons
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1004), ::GetPropA(f.dlg.GetSafeHwnd(), "ODDialog"));

    EXPECT_EQ(kTitleBlue, ScreenPixel(f.window.left + 40, f.window.top + 2)); // the title gradient
    EXPECT_EQ(kCloseFrames[0], ScreenPixel(f.Close().x, f.Close().y));
}

TEST(ODDialog, TheCaptionDragsTheDialog)
{
    Fixture f;
    MoveTo(f.window.left + 60, f.window.top + 10);
    // The whole gesture is queued first: the system's move loop runs inside
    // the press's handler and reads it from there.
    const int sx = ::GetSystemMetrics(SM_CXSCREEN) - 1, sy = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    auto at = [&](int x, int y, DWORD flags) {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dx = x * 65535 / sx;
        in.mi.dy = y * 65535 / sy;
        in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
        return in;
    };
    INPUT gesture[] = {at(f.window.left + 60, f.window.top + 10, MOUSEEVENTF_LEFTDOWN),
                       at(f.window.left + 80, f.window.top + 30, MOUSEEVENTF_MOVE),
                       at(f.window.left + 110, f.window.top + 50, MOUSEEVENTF_MOVE),
                       at(f.window.left + 110, f.window.top + 50, MOUSEEVENTF_LEFTUP)};
    ::SendInput(4, gesture, sizeof(INPUT));
    CRect moved;
    ASSERT_TRUE(PumpUntil([&] {
        f.dlg.GetWindowRect(&moved);
        return moved.left != f.window.left;
    }, 2000));
    PumpFor(100);
    f.dlg.GetWindowRect(&moved);
    EXPECT_EQ(f.window.left + 50, moved.left);
    EXPECT_EQ(f.window.top + 40, moved.top);
    EXPECT_EQ(0, f.dlg.m_nCancels);
}

TEST(ODDialog, TheCloseButtonHoversPressesAndCloses)
{
    Fixture f;
    const CPoint close = f.Close();
    MoveTo(close.x, close.y);
    EXPECT_EQ(static_cast<UINT>(ODCaptionButtonHover), f.dlg.GetButtonState(0));
    EXPECT_EQ(kCloseFrames[1], ScreenPixel(close.x, close.y));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    PumpFor(60);
    EXPECT_EQ(kCloseFrames[2], ScreenPixel(close.x, close.y));
    Mouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return f.dlg.m_nCancels == 1; }, 2000));
    EXPECT_EQ(static_cast<UINT>(ODCaptionButtonNormal), f.dlg.GetButtonState(0));
}

TEST(ODDialog, APressElsewhereReleasedOverCloseDoesNotClose)
{
    Fixture f;
    // Pressed on the close button, moved off and back is still a close; a
    // press on the button then released off it is not.
    const CPoint close = f.Close();
    MoveTo(close.x, close.y);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    PumpFor(60);
    f.dlg.SendMessage(WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(f.window.left + 60, f.window.top + 10));
    PumpFor(60);
    EXPECT_EQ(0, f.dlg.m_nCancels);
    Mouse(MOUSEEVENTF_LEFTUP);
    PumpFor(60);
    // A release over close after a press on the empty caption.
    f.dlg.SendMessage(WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(close.x, close.y));
    PumpFor(60);
    EXPECT_EQ(0, f.dlg.m_nCancels);
}

TEST(ODDialog, ABorderOnlyDialogHasNoCaption)
{
    Template tmpl(WS_POPUP | WS_BORDER | WS_VISIBLE);
    CTestDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&tmpl.head, nullptr));
    CRect window, client;
    dlg.GetWindowRect(&window);
    dlg.GetClientRect(&client);
    EXPECT_EQ(window.Size(), client.Size()); // no images, no borders
    EXPECT_FALSE(dlg.Frame().HasCaption());
    dlg.DestroyWindow();
}

TEST(ODDialog, AnAnimatedFrameRepaintsTheFrame)
{
    // A left edge of the skin's wait strip: 32 wide, eight frames of two
    // colours, 100 ms apart.
    DialogSkin skin("[ODDialog]\r\nEdgeLeftImg=0,112,-1,8,1,8,100\r\n");
    ASSERT_TRUE(skin.Ok());
    Fixture f;
    EXPECT_EQ(32, f.dlg.Frame().nLeft);
    f.dlg.Image(ODFrameSlot::kLeft).Play();
    const int x = f.window.left + 16, y = f.window.top + 25 + 16;
    const COLORREF first = ScreenPixel(x, y);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(x, y) != first; }, 2000));
}

TEST(ODDialog, ANewSkinReframesAtTheSameWindowSize)
{
    Fixture f; // made without a skin: no borders
    EXPECT_EQ(0, f.dlg.Frame().nLeft);
    CRect client;
    f.dlg.GetClientRect(&client);
    DialogSkin skin("[ODDialog]\r\nEdgeLeftImg=0,112,-1,8,1,8,100\r\n");
    ASSERT_TRUE(skin.Ok());
    f.dlg.SendMessage(ODGetChangeThemeMsg());
    PumpFor(60);
    EXPECT_EQ(32, f.dlg.Frame().nLeft); // measured again from the new images
    CRect window, reframed;
    f.dlg.GetWindowRect(&window);
    f.dlg.GetClientRect(&reframed);
    EXPECT_EQ(f.window.Size(), window.Size());
    EXPECT_EQ(client.Width() - 32, reframed.Width());
}

TEST(ODDialog, HitTestingIsTheSystemsAnswer)
{
    // The caption's own parts are found by the press and release handlers;
    // where a point lies in the window is the system's to answer.
    Fixture f;
    const CPoint points[] = {{f.window.left + 60, f.window.top + 10}, {f.window.left + 60, f.window.top + 24},
                             f.Close(), {f.window.left + 1, f.window.top + 50},
                             {f.window.left + 60, f.window.top + 60}};
    for (const CPoint& p : points) {
        SCOPED_TRACE(::testing::Message() << p.x - f.window.left << ", " << p.y - f.window.top);
        const LPARAM at = MAKELPARAM(p.x, p.y);
        EXPECT_EQ(::DefWindowProcA(f.dlg.GetSafeHwnd(), WM_NCHITTEST, 0, at), f.dlg.SendMessage(WM_NCHITTEST, 0, at));
    }
}

TEST(ODDialog, AStaticOverTheBackgroundShowsTheNewColoursAfterAChange)
{
    Fixture f;
    CODStatic label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 40), &f.dlg, 100));
    label.SetBkMode(2); // the dialog's own background under it
    // The static keeps the background it takes in 16 bits: near, not exact.
    const auto centre = [&] {
        CRect r;
        label.GetWindowRect(&r);
        const COLORREF c = ScreenPixel(r.CenterPoint().x, r.CenterPoint().y);
        return RGB(GetRValue(c) & 0xF0, GetGValue(c) & 0xF0, GetBValue(c) & 0xF0);
    };
    f.dlg.SetClientColors(RGB(0, 128, 0));
    f.dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(100);
    EXPECT_EQ(RGB(0, 128, 0), centre());

    // A new colour, then the gradient mode again: the static takes each
    // background as the dialog paints it, not the patch it kept.
    f.dlg.SetClientColors(RGB(208, 32, 32));
    f.dlg.UpdateWindow();
    PumpFor(100);
    EXPECT_EQ(RGB(208, 32, 32), centre());
    f.dlg.SetClientBkMode(1); // no client picture in this skin: still the gradient
    f.dlg.SetClientColors(RGB(32, 32, 208));
    f.dlg.UpdateWindow();
    PumpFor(100);
    EXPECT_EQ(RGB(32, 32, 208), centre());
    label.DestroyWindow();
}

// A broadcast reaches the window itself and every window below it tagged as
// a dialog, sent at once or posted, and no other.
TEST(ODDialogBroadcast, ReachesTheWindowAndEveryTaggedDialogBelowIt)
{
    for (int send : {1, 0}) {
        CTaggedWindowTree tree("ODDialog", 0x1004, true);
        ODBroadcastParam p = {CTaggedWindowTree::Message(), 3, 0, send};
        EXPECT_EQ(TRUE, ODDialogBroadcast(tree.top, reinterpret_cast<LPARAM>(&p)));
        if (!send)
            PumpFor(50);
        for (HWND w : {tree.top, tree.child, tree.grandchild})
            EXPECT_EQ(1, tree.Count(w)) << send;
        EXPECT_EQ(0, tree.Count(tree.otherValue)) << send;
        EXPECT_EQ(0, tree.Count(tree.plain)) << send;
        EXPECT_EQ(TRUE, ODDialogBroadcastChildProc(tree.plain, reinterpret_cast<LPARAM>(&p)));
        EXPECT_EQ(TRUE, ODDialogBroadcastChildProc(tree.child, reinterpret_cast<LPARAM>(&p)));
        if (!send)
            PumpFor(50);
        EXPECT_EQ(0, tree.Count(tree.plain));
        EXPECT_EQ(2, tree.Count(tree.child));
        EXPECT_EQ(1, tree.Count(tree.grandchild));
    }
    // A skinned dialog carries the tag itself.
    Fixture f;
    ODBroadcastParam p = {WM_SETTEXT, 0, reinterpret_cast<LPARAM>("broadcast"), 1};
    ODDialogBroadcast(f.dlg.GetSafeHwnd(), reinterpret_cast<LPARAM>(&p));
    CString title;
    f.dlg.GetWindowText(title);
    EXPECT_STREQ("broadcast", title);
}

// The caption's image region: the opaque pixels of the start and end images
// at the two ends and the stretched centre between them; none while the
// caption paints its gradient.
TEST(ODCaptionBar, TheImageRegionIsTheBackgroundImagesAsPainted)
{
    const COLORREF key = RGB(255, 0, 255), body = RGB(0, 255, 0);
    CODCaptionBar bar;
    bar.SetTitleBkMode(1);
    // 10 x 20 ends with a 3 x 3 key-coloured corner at the outer top; a
    // 4 x 20 centre without a key.
    HBITMAP start = kel::test::MakeDeviceBitmap(10, 20, [&](int x, int y) { return x < 3 && y < 3 ? key : body; });
    HBITMAP end = kel::test::MakeDeviceBitmap(10, 20, [&](int x, int y) { return x >= 7 && y < 3 ? key : body; });
    HBITMAP centre = kel::test::MakeDeviceBitmap(4, 20, [&](int, int) { return body; });
    ASSERT_EQ(1, bar.CaptionImage(CODCaptionBar::kStart).CreateFromStrip(start, ODImageSpec::kTopLeft, 1, 1, 1, 0, FALSE));
    ASSERT_EQ(1, bar.CaptionImage(CODCaptionBar::kEnd).CreateFromStrip(end, ODImageSpec::kTopRight, 1, 1, 1, 0, FALSE));
    ASSERT_EQ(1, bar.CaptionImage(CODCaptionBar::kCentre).CreateFromStrip(centre, ODImageSpec::kNoKey, 1, 1, 1, 0, FALSE));
    for (HBITMAP b : {start, end, centre})
        ::DeleteObject(b);

    const RECT caption{20, 5, 120, 25};
    HRGN region = bar.GetImageRegion(caption);
    ASSERT_NE(nullptr, region);
    struct Probe {
        int x, y;
        bool inside;
    };
    const Probe probes[] = {
        {20, 5, false},  {22, 7, false},  {23, 5, true},   {20, 8, true},  // start, key corner cut out
        {70, 24, true},  {31, 5, true},                                    // centre, stretched
        {119, 5, false}, {117, 7, false}, {116, 5, true},  {119, 8, true}, // end, key corner cut out
        {19, 10, false}, {120, 10, false}, {70, 25, false},                // outside the caption
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.inside, ::PtInRegion(region, p.x, p.y) != FALSE) << p.x << "," << p.y;
    ::DeleteObject(region);

    bar.SetTitleBkMode(0);
    EXPECT_EQ(nullptr, bar.GetImageRegion(caption));
}

// The caption's title moves at the skin's speed, also after a new title,
// and each title colour a dialog sets stays its own against a new skin.
TEST(ODCaptionBar, TitleSpeedAndOwnTitleColorsFollowTheSkin)
{
    CODCaptionBar bar;
    {
        DialogSkin skin("[ODDialog]\r\nTitleMove=2.5\r\nTitleStartColor=#1#2#3\r\nTitleEndColor=#4#5#6\r\n");
        ASSERT_TRUE(skin.Ok());
        bar.LoadTheme("ODDialog");
        bar.Title().SetText("a moving title");
        ODTxtRow row;
        ASSERT_TRUE(bar.Title().GetRowAttrs(0, &row));
        EXPECT_FLOAT_EQ(2.5f, row.step);
        EXPECT_TRUE(bar.Title().IsMoving());
        bar.SetTitleColors(static_cast<COLORREF>(-1), RGB(9, 9, 9));
    }
    DialogSkin other("[ODDialog]\r\nTitleMove=0\r\nTitleStartColor=#7#8#9\r\nTitleEndColor=#10#11#12\r\n");
    ASSERT_TRUE(other.Ok());
    bar.LoadTheme("ODDialog");
    COLORREF start = 0, end = 0;
    bar.GetTitleColors(&start, &end);
    EXPECT_EQ(RGB(7, 8, 9), start);  // left to the skin
    EXPECT_EQ(RGB(9, 9, 9), end);    // the dialog's own
    ODTxtRow row;
    ASSERT_TRUE(bar.Title().GetRowAttrs(0, &row));
    EXPECT_FLOAT_EQ(0.0f, row.step);
    EXPECT_FALSE(bar.Title().IsMoving());
}
