#include <gtest/gtest.h>

#include "ui/win32/LoadingDlg.h"

#include <string>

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

// default\loading.bmp beside the test program, as the splash finds it.
std::string ProgramPicture()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.rfind('\\'));
    return folder + "\\default\\loading.bmp";
}

} // namespace

TEST(LoadingDlg, PaintsTheProgramsPicture)
{
    HBITMAP bmp = static_cast<HBITMAP>(
        ::LoadImageA(nullptr, ProgramPicture().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, bmp) << "the program folder has no splash picture";
    BITMAP info = {};
    ::GetObject(bmp, sizeof info, &info);
    EXPECT_EQ(250, info.bmWidth);
    EXPECT_EQ(90, info.bmHeight);

    Splash s;
    HDC mem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    // Points across the picture, clear of the bar and the cut corners,
    // compared at the precision of a 16-bit screen.
    constexpr COLORREF k565 = 0xF8FCF8;
    const POINT points[] = {{20, 10}, {125, 30}, {60, 60}, {230, 45}, {100, 85}};
    for (const POINT& p : points)
        EXPECT_EQ(::GetPixel(mem, p.x, p.y) & k565, s.Pixel(p.x, p.y) & k565) << p.x << "," << p.y;
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(bmp);
    s.dlg.DestroyWindow();
}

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
