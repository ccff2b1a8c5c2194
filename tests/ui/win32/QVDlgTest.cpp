#include <gtest/gtest.h>

#include "ui/win32/DlgExit.h"
#include "ui/win32/QVAboutDlg.h"
#include "ui/win32/QVDlg.h"
#include "ui/win32/QVDlgRgnCache.h"
#include "platform/integration/win32/QVVersionInfo.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "tests/support/win32/MessagePump.h"

#include <cstring>
#include <string>

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

namespace {

// A skinned dialog on the message box's template, shown modeless.
class CPlainSkinDlg : public CQVDlg
{
public:
    explicit CPlainSkinDlg(const char* skin) : CQVDlg(29733, nullptr)
    {
        if (skin != nullptr)
            SetSkinName(skin);
    }
    int m_posts = 0;
    void OnPostPaint(CDC*) override { ++m_posts; }
};

LRESULT HitAt(CWnd& dlg, int x, int y)
{
    CPoint pt(x, y);
    dlg.ClientToScreen(&pt);
    return dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

} // namespace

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
    EXPECT_GT(dlg.m_posts, 0);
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

TEST(AboutDlg, VersionLinesAndTitle)
{
    TestSkin skin("about");
    skin.WriteDefaultLook();
    QVVersionInfo& v = QVGetVersionInfo();
    std::strcpy(v.fileDescription, "Kelmora 麻将资源");
    std::strcpy(v.productName, "Kelmora 麻将");
    std::strcpy(v.shortVersionText, "2.05");
    std::strcpy(v.specialBuild, "test");
    std::strcpy(v.companyName, "Quorvane");
    std::strcpy(v.legalCopyright, "(c)");
    std::string title, line1, line2;
    int width = 0;
    WhenDialogShows([&](HWND dlg) {
        char t[128] = {};
        ::GetWindowTextA(dlg, t, sizeof t);
        title = t;
        line1 = ItemText(dlg, kAboutLine1Id);
        line2 = ItemText(dlg, kAboutLine2Id);
        RECT r = {};
        ::GetWindowRect(dlg, &r);
        width = r.right - r.left;
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    CQVAboutDlg dlg(122);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("关于 Kelmora 麻将", title);
    EXPECT_EQ("Kelmora 麻将资源\nKelmora 麻将 2.05 Buildtest", line1);
    EXPECT_EQ("Quorvane\n(c)", line2);
    EXPECT_EQ(332 + 2 * 4, width);
}

TEST(DlgExit, CountsDownAndEndsWithCancel)
{
    TestSkin skin("exit");
    skin.WriteDefaultLook();
    std::string first;
    WhenDialogShows([&](HWND dlg) { first = ItemText(dlg, kDlgExitCountdownId); });
    CDlgExit dlg(1);
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ("1", first);
    // 1 -> 0 shown, then the next second ends it.
    EXPECT_GE(::GetTickCount() - start, 1800u);
    EXPECT_EQ(-1, dlg.GetCount());

    WhenDialogShows([&](HWND dlg2) { ::PostMessageA(dlg2, WM_COMMAND, IDOK, 0); });
    CDlgExit leave(0);
    EXPECT_EQ(IDOK, leave.DoModal());
    EXPECT_EQ(10, leave.GetCount());
}

#include "ui/win32/QVWaitDlg.h"

TEST(WaitDlg, SkinnedShortTextIsTwoHundredWideAndEscOnlyMarksCancel)
{
    TestSkin skin("wait");
    skin.WriteDefaultLook();
    CQVSkinWaitDlg wait("连接中", FALSE, nullptr);
    ASSERT_NE(nullptr, wait.GetSafeHwnd());
    EXPECT_TRUE(wait.IsWindowVisible());
    RECT inner = {};
    wait.GetInnerRect(&inner);
    EXPECT_EQ(200, inner.right - inner.left);
    EXPECT_EQ(48, inner.bottom - inner.top);
    EXPECT_EQ("连接中", ItemText(wait.GetSafeHwnd(), kWaitTextId));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(wait.GetSafeHwnd(), kWaitCancelId)));

    const HWND first = wait.GetSafeHwnd();
    wait.Show("a much longer line of text that needs a wider window than before", TRUE);
    EXPECT_EQ(first, wait.GetSafeHwnd());
    wait.GetInnerRect(&inner);
    EXPECT_GT(inner.right - inner.left, 200);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(wait.GetSafeHwnd(), kWaitCancelId)));

    wait.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_TRUE(wait.IsWindowVisible());
}

TEST(WaitDlg, PlainDialogSizesToItsTextAndReportsCancel)
{
    CQVWaitDlg wait("please wait", FALSE, nullptr);
    ASSERT_NE(nullptr, wait.GetSafeHwnd());
    EXPECT_TRUE(wait.IsWindowVisible());
    EXPECT_EQ(0, wait.GetStyle() & WS_CAPTION);
    wait.Show(29908, TRUE);
    EXPECT_EQ(WS_CAPTION, wait.GetStyle() & WS_CAPTION);
    EXPECT_EQ("正在连接服务器，请稍候……", ItemText(wait.GetSafeHwnd(), kWaitTextId));
    wait.SendMessage(WM_COMMAND, kWaitCancelId, 0);
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_TRUE(wait.IsWindowVisible());
}

#include "ui/win32/QVFloatNotice.h"

TEST(FloatNotice, StartsOneAtATimeAndRefusesAnEleventhWaitingText)
{
    kel::test::CTestParent parent;
    ASSERT_TRUE(parent.CreateShown(400, 300));
    CQVFloatNotice notice;
    ASSERT_TRUE(notice.Create("", WS_CHILD, CRect(0, 0, 1, 1), &parent, 900));
    notice.SetStartParams(20, 70, 200, 1000, RGB(255, 255, 0), RGB(0, 0, 0));
    EXPECT_FALSE(notice.AddText(""));
    ASSERT_TRUE(notice.AddText("first"));
    EXPECT_EQ(1, notice.ActiveCount());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(notice.AddText("waiting")) << i;
    EXPECT_FALSE(notice.AddText("eleventh"));
    // The timer moves the first away from the start and lets the next go.
    EXPECT_TRUE(kel::test::PumpUntil([&] { return notice.ActiveCount() >= 2; }, 3000));
    notice.DestroyWindow();
    parent.DestroyWindow();
}

#include "ui/win32/QVFrameDlg.h"

TEST(FrameDlg, FrameFromTenPicturesCloseBoxHidesTheDialog)
{
    CQVFrameDlg dlg(29733, nullptr);
    ASSERT_TRUE(dlg.Create(29733, nullptr));
    const int w[kel::kFrameParts] = {20, 10, 20, 5, 5, 10, 10, 10, 16, 64};
    const int h[kel::kFrameParts] = {30, 30, 30, 10, 10, 6, 6, 6, 16, 16};
    HBITMAP images[kel::kFrameParts] = {};
    for (int i = 0; i < kel::kFrameParts; ++i)
        images[i] = kel::test::MakeBitmap(w[i], h[i], std::vector<COLORREF>(w[i] * h[i], RGB(10 * i, 100, 50)));
    ASSERT_TRUE(dlg.SetFrameImages(images));
    dlg.SetWindowPos(nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dlg.ShowWindow(SW_SHOWNA);
    dlg.UpdateWindow();
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(190, client.Width());
    EXPECT_EQ(114, client.Height());
    EXPECT_EQ(0, dlg.GetStyle() & WS_SYSMENU);

    CRect window;
    dlg.GetWindowRect(&window);
    auto hit = [&](int x, int y) {
        return dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
    };
    EXPECT_EQ(HTCAPTION, hit(100, 10));
    EXPECT_EQ(HTCLIENT, hit(100, 100));
    EXPECT_EQ(HTSYSMENU, hit(180, 10));
    EXPECT_TRUE(dlg.IsCloseLit());
    EXPECT_EQ(HTCLIENT, hit(100, 100));
    EXPECT_FALSE(dlg.IsCloseLit());

    dlg.SendMessage(WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(window.left + 180, window.top + 10));
    EXPECT_TRUE(dlg.IsClosePressed());
    dlg.SendMessage(WM_NCLBUTTONUP, HTSYSMENU, MAKELPARAM(window.left + 180, window.top + 10));
    EXPECT_FALSE(dlg.IsClosePressed());
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}
