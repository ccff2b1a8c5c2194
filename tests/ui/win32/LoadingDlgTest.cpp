#include <gtest/gtest.h>

#include "ui/win32/LoadingDlg.h"

namespace {

// The test program needs an application object for the framework's
// resource and window functions.
class CTestApp : public CWinApp
{
};
CTestApp g_app;

struct Splash
{
    CLoadingDlg dlg;
    Splash()
    {
        EXPECT_TRUE(dlg.CreateFromProgram(nullptr));
        dlg.ShowWindow(SW_SHOW);
        dlg.UpdateWindow();
    }
    COLORREF Pixel(int x, int y)
    {
        HDC dc = ::GetDC(dlg.GetSafeHwnd());
        const COLORREF c = ::GetPixel(dc, x, y);
        ::ReleaseDC(dlg.GetSafeHwnd(), dc);
        return c;
    }
};

} // namespace

TEST(LoadingDlg, SizeRegionAndBar)
{
    Splash s;
    CRect rc;
    s.dlg.GetWindowRect(&rc);
    EXPECT_EQ(250, rc.Width());
    EXPECT_EQ(90, rc.Height());
    // The rounded region: corners cut, the middle inside.
    HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(s.dlg.GetSafeHwnd(), rgn));
    EXPECT_FALSE(::PtInRegion(rgn, 0, 0));
    EXPECT_TRUE(::PtInRegion(rgn, 125, 45));
    EXPECT_TRUE(::PtInRegion(rgn, 249, 45));
    ::DeleteObject(rgn);

    const COLORREF before = s.Pixel(10, 77);
    s.dlg.SetProgress(0);
    EXPECT_EQ(before, s.Pixel(10, 77));

    s.dlg.SetProgress(100);
    EXPECT_EQ(COLORREF(0x00FFFE), s.Pixel(6, 77));
    EXPECT_EQ(COLORREF(0x00FFFE), s.Pixel(205, 77));
    EXPECT_EQ(COLORREF(0x01DEFF), s.Pixel(100, 76));
    EXPECT_EQ(COLORREF(0x019EFF), s.Pixel(100, 75));
    EXPECT_EQ(COLORREF(0x019EFF), s.Pixel(100, 79));
    EXPECT_NE(COLORREF(0x019EFF), s.Pixel(206, 75));
    EXPECT_NE(COLORREF(0x019EFF), s.Pixel(5, 75));
    s.dlg.DestroyWindow();
}
