/*
 * Checks a border window by reading its pixels back from the screen, and its background picture by
 * drawing into a memory bitmap. Host nests a frame, the border window and a hosted child. The
 * static s_crBorder is the colour for border windows that have none of their own; it outlasts each
 * test, so a test that relies on it sets it before creating a Host. The theme test lets ODInit
 * load that colour from an INI file, rewrites the file, reloads the themes and broadcasts the
 * change to the live windows.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODNcMgrWnd.h"
#include "odctrls/paint/win32/ODBitmapDraw.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ProgramPaths.h"

#include <fstream>
#include <string>

using kel::test::PumpFor;

using kel::test::HostPathOnWine;
using kel::test::ProgramFolder;

namespace {

class CTestApp : public CWinApp
{
};
// MFC needs its global application object before any window is created.
CTestApp g_app;

// The window's top-left pixel as it stands in its window DC.
COLORREF CornerPixel(CWnd& wnd)
{
    // A window DC has its origin at the outer corner, so (0, 0) is on the border line and not in
    // the client area.
    HDC dc = ::GetWindowDC(wnd.GetSafeHwnd());
    // The mask keeps the three colour bytes, so the value compares directly with RGB().
    const COLORREF c = ::GetPixel(dc, 0, 0) & 0xFFFFFF;
    ::ReleaseDC(wnd.GetSafeHwnd(), dc);
    return c;
}

// The window's top-left border pixel after a frame repaint.
COLORREF BorderPixel(CWnd& wnd)
{
    ::RedrawWindow(wnd.GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // The redraw above paints the frame before it returns; the pump handles whatever else it
    // queued. Unlike CornerPixel, this cannot show whether the control had painted by itself.
    PumpFor(50);
    HDC dc = ::GetWindowDC(wnd.GetSafeHwnd());
    const COLORREF c = ::GetPixel(dc, 0, 0) & 0xFFFFFF;
    ::ReleaseDC(wnd.GetSafeHwnd(), dc);
    return c;
}

// A top-level host with a border window inside it, which hosts a child.
struct Host
{
    CWnd frame;
    CODNcMgrWnd border;
    CWnd child;

    // Passing 0 leaves out WS_BORDER and gives a window without a frame line.
    explicit Host(DWORD borderStyle = WS_BORDER)
    {
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "host", WS_POPUP | WS_VISIBLE, CRect(20, 20, 220, 170), nullptr, 0);
        border.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                        nullptr, WS_CHILD | WS_VISIBLE | borderStyle, CRect(10, 10, 110, 90), &frame, 100);
        child.CreateEx(0, "STATIC", "inside", WS_CHILD | WS_VISIBLE, CRect(5, 5, 60, 25), &border, 101);
        PumpFor(50);
    }
    ~Host()
    {
        // Windows destroys child windows with their parent, so the border window and the child
        // need no call of their own.
        frame.DestroyWindow();
    }
};

} // namespace

TEST(ODNcMgrWnd, TagsBorderColorAndHostedChild)
{
    CODNcMgrWnd::s_crBorder = RGB(0, 0, 255);
    Host host;
    ASSERT_NE(nullptr, host.border.GetSafeHwnd());
    EXPECT_EQ(ODTagValue(0x1000), ::GetPropA(host.border.GetSafeHwnd(), "ODCtrl"));
    EXPECT_EQ(ODTagValue(0x1007), ::GetPropA(host.border.GetSafeHwnd(), "ODNcMgrWnd"));
    EXPECT_EQ(host.border.GetSafeHwnd(), ::GetParent(host.child.GetSafeHwnd()));
    EXPECT_EQ(RGB(0, 0, 255), host.border.GetBorderColor());
    EXPECT_EQ(RGB(0, 0, 255), BorderPixel(host.border));
    EXPECT_FALSE(IsSBContainerWnd(&host.border));
    EXPECT_TRUE(host.border.IsKindOf(RUNTIME_CLASS(CODNcMgrWnd)));

    // The setter paints the line itself, with no repaint asked of Windows.
    host.border.SetBorderColor(RGB(0, 160, 0), TRUE);
    // The plain read comes first because a forced repaint would hide a setter that paints nothing.
    // The second read checks that the normal frame painting uses the same colour.
    EXPECT_EQ(RGB(0, 160, 0), CornerPixel(host.border));
    EXPECT_EQ(RGB(0, 160, 0), BorderPixel(host.border));

    // Redraw off: a colour change waits; turning redraw on repaints at once.
    host.border.SetRedraw(FALSE);
    EXPECT_FALSE(host.border.GetRedraw());
    // TRUE asks for a repaint, but with redraw off the new colour is only stored until the next
    // line.
    host.border.SetBorderColor(RGB(200, 0, 200), TRUE);
    host.border.SetRedraw(TRUE);
    EXPECT_EQ(RGB(200, 0, 200), CornerPixel(host.border));
}

TEST(ODNcMgrWnd, NoLineWithoutBorderStyleOrWithARegion)
{
    CODNcMgrWnd::s_crBorder = RGB(255, 0, 0);
    Host plain(0);
    EXPECT_NE(RGB(255, 0, 0), BorderPixel(plain.border));

    Host shaped;
    EXPECT_EQ(RGB(255, 0, 0), BorderPixel(shaped.border));
    ::SetWindowRgn(shaped.border.GetSafeHwnd(), ::CreateRectRgn(0, 0, 60, 60), TRUE);
    // The region still includes the corner, so the line is gone because the control stops drawing
    // it and not because the pixel is clipped. The red read beforehand shows that the same window
    // did have a line.
    EXPECT_NE(RGB(255, 0, 0), BorderPixel(shaped.border));
}

TEST(ODNcMgrWnd, ThemeChangeRecoloursWindowsWithoutTheirOwnColor)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string ini = HostPathOnWine(dir.File("Kelmora_skn.ini"));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before ODInit reads it.
    std::ofstream(ini, std::ios::binary) << "[Resource]\r\nResFile=" << ProgramFolder()
                                         << "\\ODCtrlRes.dll\r\n[ODNcMgrWnd]\r\nColorBorder=#0#0#200\r\n";
    // A blue of 255 differs from the 200 in the file, so the check after ODInit can tell a loaded
    // value from the old one.
    CODNcMgrWnd::s_crBorder = RGB(0, 0, 255);
    ASSERT_EQ(1, ODInit(ini.c_str(), 1));
    EXPECT_EQ(RGB(0, 0, 200), CODNcMgrWnd::s_crBorder); // the class loader ran

    Host themed;
    Host own;
    // From here this window has its own colour, which the theme change below must leave alone.
    own.border.SetBorderColor(RGB(0, 160, 0), FALSE);
    EXPECT_EQ(RGB(0, 0, 200), BorderPixel(themed.border));

    std::ofstream(ini, std::ios::binary) << "[Resource]\r\nResFile=" << ProgramFolder()
                                         << "\\ODCtrlRes.dll\r\n[ODNcMgrWnd]\r\nColorBorder=#255#0#0\r\n";
    // The themes are reloaded before the broadcast, so the new colour is there when the windows
    // react.
    ODLoadAllThemes();
    ODBroadcastParam param = ODThemeChangeParam();
    // Sending makes the windows handle the change before the call returns, so no pump is needed.
    param.send = 1;
    // The two frames are separate top-level windows, so each needs its own broadcast.
    ODBroadcastToCtrls(themed.frame.GetSafeHwnd(), reinterpret_cast<LPARAM>(&param));
    ODBroadcastToCtrls(own.frame.GetSafeHwnd(), reinterpret_cast<LPARAM>(&param));
    EXPECT_EQ(RGB(255, 0, 0), themed.border.GetBorderColor());
    EXPECT_EQ(RGB(255, 0, 0), BorderPixel(themed.border));
    EXPECT_EQ(RGB(0, 160, 0), own.border.GetBorderColor());
    EXPECT_EQ(RGB(0, 160, 0), BorderPixel(own.border));
    ODExit();
}

TEST(ODNcMgrWnd, BackgroundImage)
{
    // This object never gets a window; setting and drawing the picture work without one.
    CODNcMgrWnd wnd;
    EXPECT_EQ(0, wnd.SetBackImage(FALSE, nullptr, 3, FALSE));
    EXPECT_FALSE(wnd.HasBackImage());

    HDC screen = ::GetDC(nullptr);
    // The left column is red and the right one blue. The bitmap is deselected before it is handed
    // over, because a bitmap still selected into a DC cannot be deleted.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 2, 2);
    HDC mem = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    ::SetPixel(mem, 0, 0, RGB(200, 0, 0));
    ::SetPixel(mem, 1, 0, RGB(0, 0, 200));
    ::SetPixel(mem, 0, 1, RGB(200, 0, 0));
    ::SetPixel(mem, 1, 1, RGB(0, 0, 200));
    ::SelectObject(mem, old);
    EXPECT_EQ(1, wnd.SetBackImage(TRUE, bitmap, 3, FALSE));
    EXPECT_EQ(0, ::GetObjectType(bitmap)); // deleted as asked
    EXPECT_TRUE(wnd.HasBackImage());

    HBITMAP canvas = ::CreateCompatibleBitmap(screen, 10, 4);
    old = ::SelectObject(mem, canvas);
    CDC* dc = CDC::FromHandle(mem);
    const RECT r{0, 0, 6, 2};
    wnd.DrawBackImage(dc, &r);
    // The picture repeats every 2 pixels, so x = 4 falls on the red column and x = 5 on the blue
    // one. Stretched over 6 pixels, both would be blue. Red is the low byte of a COLORREF and blue
    // the third.
    EXPECT_TRUE((::GetPixel(mem, 4, 1) & 0xFF) > 150);
    EXPECT_TRUE((::GetPixel(mem, 5, 1) >> 16 & 0xFF) > 150);

    // A null bitmap removes the picture. The marker pixel then has to survive the drawing call.
    EXPECT_EQ(0, wnd.SetBackImage(FALSE, nullptr, 3, FALSE));
    ::SetPixel(mem, 4, 1, RGB(1, 2, 3));
    wnd.DrawBackImage(dc, &r);
    EXPECT_EQ(RGB(1, 2, 3), ::GetPixel(mem, 4, 1) & 0xFFFFFF);
    EXPECT_EQ(0, wnd.SetBackImageFromFile("Z:\\no\\such\\file.bmp", 1, FALSE));

    // Pictures of the resource module, as a bitmap and as a typed resource.
    HMODULE res = ::LoadLibraryA((ProgramFolder() + "\\ODCtrlRes.dll").c_str());
    ASSERT_NE(nullptr, res);
    // The previous handle is kept and put back before the library is freed, so that no later
    // resource lookup uses an unloaded module.
    HINSTANCE previous = SetODResourceHandle(res);
    EXPECT_EQ(1, wnd.SetBackImageFromId(100, 1, FALSE));
    EXPECT_EQ(1, wnd.SetBackImageFromResource(100, 1, "QVImage", 0, 0, FALSE));
    // The same id fails without a type name, and an unknown id fails too; both report 0 instead of
    // a picture.
    EXPECT_EQ(0, wnd.SetBackImageFromResource(100, 1, nullptr, kODResPng, 0, FALSE));
    EXPECT_EQ(0, wnd.SetBackImageFromId(999, 1, FALSE));
    SetODResourceHandle(previous);
    ::FreeLibrary(res);
    ::SelectObject(mem, old);
    ::DeleteObject(canvas);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}
