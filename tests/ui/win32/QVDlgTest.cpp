// The skinned dialog base: its grid, caption, buttons and hit zones, the
// caption close, copy-data, the unskinned dialog and the shared regions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/win32/QVDlg.h"
#include "ui/win32/QVDlgRgnCache.h"
#include "platform/integration/win32/QVThemePaths.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

// A skinned dialog on the message box's template, shown modeless.
class CPlainSkinDlg : public CQVDlg
{
public:
    explicit CPlainSkinDlg(const char* skin) : CQVDlg(29733, nullptr)
    {
        if (skin != nullptr)
            SetSkinName(skin);
    }
    int m_Posts = 0;
    void OnPostPaint(CDC*) override { ++m_Posts; }
};

LRESULT HitAt(CWnd& dlg, int x, int y)
{
    CPoint pt(x, y);
    dlg.ClientToScreen(&pt);
    return dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

TEST(QVDlg, SkinnedDialogDrawsItsGridCaptionButtonAndHitZones)
{
    TestSkin skin("qvdlg");
    skin.WriteDefaultLook();
    skin.Set("QVDLG_Test", "Resize", "1");
    skin.Set("QVDLG", "BorderWidth", "5");
    CPlainSkinDlg dlg("Test");
    ASSERT_TRUE(dlg.Create(29733, nullptr));
    dlg.SetWindowPos(nullptr, 0, 0, 200, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dlg.ShowWindow(SW_SHOWNA);
    dlg.UpdateWindow();
    EXPECT_EQ(10011, ::GetWindowLongPtrA(dlg.GetSafeHwnd(), GWLP_USERDATA));
    EXPECT_GT(dlg.m_Posts, 0);
    EXPECT_EQ(5, dlg.GetBorderWidth());

    // The active or inactive background, its centre cell tiled in the
    // middle (the template's controls hidden).
    for (HWND child = ::GetWindow(dlg.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::ShowWindow(child, SW_HIDE);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF body =
        ::GetActiveWindow() == dlg.GetSafeHwnd() ? TestSkin::kBackground : TestSkin::kInactive;
    EXPECT_EQ(body, kel::test::WindowPixel(dlg.GetSafeHwnd(), 100, 10));
    EXPECT_EQ(TestSkin::kCentre, kel::test::WindowPixel(dlg.GetSafeHwnd(), 100, 60));
    EXPECT_EQ(body, kel::test::WindowPixel(dlg.GetSafeHwnd(), 195, 115));

    // The close button sits SysBtnRight (6) from the right edge, SysBtnTop (3) down.
    RECT close = {};
    ASSERT_TRUE(dlg.CaptionButtons().GetItemRect(0, &close));
    EXPECT_EQ(200 - 6, close.right);
    EXPECT_EQ(3, close.top);
    EXPECT_EQ(RGB(200, 0, 0), kel::test::WindowPixel(dlg.GetSafeHwnd(), close.left + 8, close.top + 8));

    EXPECT_EQ(HTTOPLEFT, HitAt(dlg, 1, 1));
    EXPECT_EQ(HTRIGHT, HitAt(dlg, 198, 60));
    EXPECT_EQ(HTCLOSE, HitAt(dlg, close.left + 2, close.top + 2));
    EXPECT_EQ(HTCAPTION, HitAt(dlg, 100, 10));
    EXPECT_EQ(HTCLIENT, HitAt(dlg, 100, 60));

    // Shaped: the key-coloured top-left pixels are cut out, the right-hand
    // corner moved one pixel out.
    kel::RegionHandle rgn(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(ERROR, ::GetWindowRgn(dlg.GetSafeHwnd(), rgn.Get()));
    EXPECT_FALSE(::PtInRegion(rgn.Get(), 0, 0));
    EXPECT_TRUE(::PtInRegion(rgn.Get(), 4, 4));
    EXPECT_TRUE(::PtInRegion(rgn.Get(), 200, 2));

    RECT inner = {};
    dlg.GetInnerRect(&inner);
    EXPECT_EQ((RECT{5, 20, 195, 115}).top, inner.top);
    EXPECT_EQ(5, inner.left);
    dlg.DestroyWindow();
}

TEST(QVDlg, CaptionCloseClickClosesAndCopyDataHidesAndShows)
{
    TestSkin skin("qvdlg2");
    skin.WriteDefaultLook();
    CPlainSkinDlg dlg("Test");
    ASSERT_TRUE(dlg.Create(29733, nullptr));
    dlg.SetWindowPos(nullptr, 0, 0, 200, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    COPYDATASTRUCT cds = {kQVDlgHideCode, 0, nullptr};
    // Initially hidden: hide then show leaves it hidden.
    EXPECT_TRUE(dlg.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
    cds.dwData = kQVDlgShowCode;
    dlg.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.ShowWindow(SW_SHOWNA);
    cds.dwData = kQVDlgHideCode;
    dlg.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    EXPECT_FALSE(dlg.IsWindowVisible());
    cds.dwData = kQVDlgShowCode;
    dlg.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    EXPECT_TRUE(dlg.IsWindowVisible());
    cds.dwData = 0x12345600;
    EXPECT_FALSE(dlg.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));

    // Press and release on the close button: the dialog gets WM_CLOSE
    // (and ends through its cancel).
    RECT close = {};
    dlg.CaptionButtons().GetItemRect(0, &close);
    CPoint pt(close.left + 3, close.top + 3);
    dlg.ClientToScreen(&pt);
    dlg.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(2, dlg.CaptionButtons().GetItemState(0));
    dlg.SendMessage(WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    kel::test::PumpUntil([&] { return !dlg.IsWindowVisible(); }, 2000);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

TEST(QVDlg, UnskinnedDialogStillAnswersCopyDataAndMinMax)
{
    CPlainSkinDlg dlg(nullptr);
    ASSERT_TRUE(dlg.Create(29733, nullptr));
    EXPECT_FALSE(dlg.IsSkinned());
    EXPECT_EQ(0, ::GetWindowLongPtrA(dlg.GetSafeHwnd(), GWLP_USERDATA));
    dlg.ShowWindow(SW_SHOWNA);
    COPYDATASTRUCT cds = {kQVDlgHideCode, 0, nullptr};
    EXPECT_TRUE(dlg.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
    EXPECT_FALSE(dlg.IsWindowVisible());
    MINMAXINFO mmi = {};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.right - work.left, mmi.ptMaxSize.x);
    EXPECT_EQ(0, mmi.ptMinTrackSize.x);
    dlg.DestroyWindow();
}

TEST(QVDlg, MissingBackgroundFailsCreation)
{
    TestSkin skin("qvdlg3");
    CPlainSkinDlg dlg("Test");
    EXPECT_FALSE(dlg.Create(29733, nullptr));
}

TEST(QVDlg, SameBackgroundSharesOneCachedRegion)
{
    TestSkin skin("qvdlg4");
    skin.WriteDefaultLook();
    CPlainSkinDlg a("A");
    CPlainSkinDlg b("B");
    ASSERT_TRUE(a.Create(29733, nullptr));
    const std::size_t after = CQVDlgRgnCache::Instance().Count();
    ASSERT_TRUE(b.Create(29733, nullptr));
    EXPECT_EQ(after, CQVDlgRgnCache::Instance().Count());
    a.DestroyWindow();
    b.DestroyWindow();
}

// The caption's maximise button is there only with "usetitlemax": with it
// the command and a caption double click maximise and restore, and the
// button wears its restore look while maximised; without it both do
// nothing. "Resize" is read from the dialog's own section only.
TEST(QVDlg, MaximiseButtonOnlyWithTitleMaxAndResizeOnlyFromOwnSection)
{
    for (const char* useMax : {"1", "0"}) {
        SCOPED_TRACE(useMax);
        TestSkin skin("qvdlg6");
        skin.WriteDefaultLook();
        skin.Set("QVDLG", "titlemax", "max.bmp");
        skin.Set("QVDLG", "titlerestore", "restore, restore.bmp");
        skin.Set("QVDLG", "usetitlemax", useMax);
        skin.Set("QVDLG", "Resize", "1");
        CPlainSkinDlg dlg("Test");
        ASSERT_TRUE(dlg.Create(29733, nullptr));
        dlg.SetWindowPos(nullptr, 0, 0, 200, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        dlg.ShowWindow(SW_SHOWNA);
        EXPECT_EQ(HTCLIENT, HitAt(dlg, 198, 60));

        const bool withMax = useMax[0] == '1';
        ASSERT_EQ(withMax ? 2 : 1, dlg.CaptionButtons().GetCount());
        dlg.SendMessage(WM_COMMAND, kQVDlgMaxCmd, 0);
        EXPECT_EQ(withMax, dlg.IsZoomed() != FALSE);
        if (withMax) {
            RECT max = {};
            ASSERT_TRUE(dlg.CaptionButtons().GetItemRect(0, &max));
            EXPECT_EQ(HTMAXBUTTON, HitAt(dlg, max.left + 2, max.top + 2));
            dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            EXPECT_EQ(RGB(0, 0, 200), kel::test::WindowPixel(dlg.GetSafeHwnd(), max.left + 8, max.top + 8))
                << "the restore look while maximised";
        }
        CPoint caption(60, 10);
        dlg.ClientToScreen(&caption);
        dlg.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(caption.x, caption.y));
        EXPECT_FALSE(dlg.IsZoomed()) << "restored, or never maximised";
        dlg.DestroyWindow();
    }
}

// With the theme module, a picture the dialog's own section names but the
// module lacks is taken from the common section instead.
TEST(QVDlg, ThemeModulePictureFallsBackToTheCommonSection)
{
    TestSkin skin("qvdlg7");
    skin.Set("QVDLG_Test", "backgrdbmp", "7999,3");
    skin.Set("QVDLG", "backgrdbmp", "7101,3");
    skin.Set("QVDLG_Test", "backgrdbmpNA", "7101,3");
    skin.Set("QVDLG", "titleclose", "7101,3");
    QVThemePathRecord& record = QVGetThemePaths();
    record.themeDllMode = 1;
    record.themeDll = ::GetModuleHandleA(nullptr);
    CPlainSkinDlg dlg("Test");
    const BOOL made = dlg.Create(29733, nullptr);
    record.themeDllMode = 0;
    record.themeDll = nullptr;
    ASSERT_TRUE(made);
    // Fully set up: the caption's close button and the skin's mark.
    EXPECT_EQ(1, dlg.CaptionButtons().GetCount());
    EXPECT_EQ(10011, ::GetWindowLongPtrA(dlg.GetSafeHwnd(), GWLP_USERDATA));
    dlg.DestroyWindow();
}

// The etched group frame round a control: dark then light one pixel right
// and down, its top edge broken where the control's text stands.
TEST(QVDlg, GroupFrameEtchesRoundTheControlAndBreaksForItsText)
{
    TestSkin skin("qvdlg5");
    skin.WriteDefaultLook();
    CPlainSkinDlg dlg("Test");
    ASSERT_TRUE(dlg.Create(29733, nullptr));
    CWnd* ctrl = dlg.GetDlgItem(29811);
    ASSERT_NE(nullptr, ctrl);
    ctrl->SetWindowText("分组");
    RECT r{};
    ctrl->GetWindowRect(&r);
    dlg.ScreenToClient(&r);

    CClientDC screen(&dlg);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateCompatibleBitmap(&screen, 600, 300));
    CBitmap* old = mem.SelectObject(&canvas);
    mem.FillSolidRect(0, 0, 600, 300, RGB(255, 255, 255));
    const COLORREF dark = RGB(20, 40, 60), light = RGB(200, 210, 220), text = RGB(200, 0, 0);
    dlg.DrawGroupFrame(&mem, 29811, text, dark, light);

    const int top = r.top + 5;
    EXPECT_EQ(dark, mem.GetPixel(r.left, top + 10)) << "left edge";
    EXPECT_EQ(light, mem.GetPixel(r.left + 1, top + 10)) << "the light edge one pixel right";
    EXPECT_EQ(dark, mem.GetPixel(r.left + 4, top)) << "top edge before the text";
    EXPECT_EQ(dark, mem.GetPixel(r.right - 2, top)) << "top edge after the text";
    EXPECT_EQ(dark, mem.GetPixel((r.left + r.right) / 2, r.bottom - 1)) << "bottom edge";
    EXPECT_EQ(light, mem.GetPixel((r.left + r.right) / 2, r.bottom)) << "the light bottom one pixel down";
    int inked = 0;
    for (int y = r.top - 5; y < r.top + 15; ++y)
        for (int x = r.left + 10; x < r.left + 40; ++x)
            inked += mem.GetPixel(x, y) == text;
    EXPECT_GT(inked, 10) << "the text in its box on the top edge";
    EXPECT_NE(dark, mem.GetPixel(r.left + 14, top)) << "the top edge leaves room for the text";
    mem.SelectObject(old);
    dlg.DestroyWindow();
}

} // namespace
