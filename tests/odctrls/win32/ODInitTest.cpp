/*
 * Takes the theme library through start and stop in two modes, once with an ini file that names a
 * resource DLL and once with a single package file, and checks what the getters return in each.
 * Another test sends a broadcast through a small window tree. The started state outlives a single
 * call, so each test that calls ODInit also stops it with ODExit. A loader counter and a search
 * for the theme window show from outside when loading happens and when the library is down.
 */
#include <gtest/gtest.h>

#include "odctrls/ODTheme.h"
#include "odctrls/QVPackage.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/ProgramPaths.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

using kel::test::HostPathOnWine;
using kel::test::ProgramFolder;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

int g_buttonLoads = 0;
void CountButtonLoads() { ++g_buttonLoads; }

void WriteText(const std::string& path, const std::string& text)
{
    // Binary mode keeps the line endings in the text as given. The temporary stream closes at the
    // end of the statement, so the file is complete before ODInit reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Identifies the window by the value of its ODThemeWnd property, not by class or title. Returns
// null when no top-level window of this thread carries it.
HWND FindThemeWindow()
{
    struct Finder
    {
        static BOOL CALLBACK Proc(HWND wnd, LPARAM out)
        {
            if (::GetPropA(wnd, "ODThemeWnd") == ODTagValue(kODCtrlTag)) {
                *reinterpret_cast<HWND*>(out) = wnd;
                return FALSE;
            }
            return TRUE;
        }
    };
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), Finder::Proc, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

TEST(ODInitWin, ResourceDllModeImagesCursorsDialogsAndReload)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string ini = HostPathOnWine(dir.File("Kelmora_skn.ini"));
    WriteText(ini, "[Resource]\r\nResFile=" + ProgramFolder() + "\\ODCtrlRes.dll\r\n[ODButton]\r\nColorBkIn=#255#0#0\r\n"
                   "[ODDialog]\r\nTitleTextPos=(6,65535)\r\n[ODMenu]\r\nBackImage=100\r\nNoImage=\r\n");
    ODRegisterThemeLoader(ODLoaderStep::Button, &CountButtonLoads);
    // Zeroed after registering, so the count of 1 below comes from ODInit alone.
    g_buttonLoads = 0;
    ASSERT_EQ(1, ODInit(ini.c_str(), 1));
    EXPECT_EQ(1, g_buttonLoads);
    EXPECT_NE(nullptr, ODGetResourceModule());
    EXPECT_EQ(RGB(255, 0, 0), ODGetColor("ODButton", "ColorBkIn", 0));
    EXPECT_EQ(7, ODGetInt("ODButton", "Missing", 7));
    // Starts at values unlike the expected ones, so a call that leaves the point untouched fails
    // the checks.
    POINT pt = {1, 1};
    EXPECT_EQ(1, ODGetPoint("ODDialog", "TitleTextPos", &pt));
    EXPECT_EQ(6, pt.x);
    // 65535 must come back whole, not as the -1 a signed 16-bit read would give.
    EXPECT_EQ(65535, pt.y);

    HBITMAP image = ODGetImage(100, "QVImage");
    EXPECT_NE(nullptr, image);
    ::DeleteObject(image);
    HBITMAP drop = ODGetImage(103, "GIF");
    EXPECT_NE(nullptr, drop);
    ::DeleteObject(drop);
    EXPECT_EQ(nullptr, ODGetImage(100, nullptr));
    EXPECT_EQ(nullptr, ODGetImage(999, "QVImage"));
    EXPECT_EQ(nullptr, ODGetPackageImage("anything"));
    // A key naming a resource id; an empty or missing key names nothing.
    HBITMAP byKey = ODGetImageByKey("ODMenu", "BackImage", "QVImage");
    EXPECT_NE(nullptr, byKey);
    ::DeleteObject(byKey);
    EXPECT_EQ(nullptr, ODGetImageByKey("ODMenu", "NoImage", "QVImage"));
    EXPECT_EQ(nullptr, ODGetImageByKey("ODMenu", "Missing", "QVImage"));
    EXPECT_NE(nullptr, ODGetCursor(200));
    void* tmpl = ODGetDialogTemplate(300);
    EXPECT_NE(nullptr, tmpl);
    // The caller owns the template and releases it with free, while the bitmaps above go to
    // DeleteObject.
    std::free(tmpl);
    EXPECT_EQ(nullptr, ODGetDialogTemplate(999));

    // "ChangeThemeMsg" to the theme window reloads every class loader.
    HWND themeWnd = FindThemeWindow();
    ASSERT_NE(nullptr, themeWnd);
    EXPECT_EQ(ODTagValue(kODCtrlTag), ::GetPropA(themeWnd, "ODCtrl"));
    ODBroadcastParam send = ODThemeChangeParam();
    send.send = 1;
    ODBroadcastToThemeWnd(themeWnd, reinterpret_cast<LPARAM>(&send));
    // One load from ODInit plus one from the message.
    EXPECT_EQ(2, g_buttonLoads);
    EXPECT_EQ(1, ODInit(ini.c_str(), 1)); // already started: nothing reloads
    EXPECT_EQ(2, g_buttonLoads);

    EXPECT_EQ(1, ODExit());
    EXPECT_EQ(nullptr, FindThemeWindow());
    // The single ODExit above undid both ODInit calls, so starts are not counted and a second exit
    // returns 0.
    EXPECT_EQ(0, ODExit());
    ODRegisterThemeLoader(ODLoaderStep::Button, nullptr);
}

TEST(ODInitWin, BroadcastReachesOnlyTaggedWindows)
{
    // Static because a member function of a local struct cannot use the enclosing function's
    // automatic variables.
    static int delivered = 0;
    static UINT message = ::RegisterWindowMessageA("KelOdTestMsg");
    struct Counter
    {
        static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
        {
            if (m == message)
                ++delivered;
            return ::DefWindowProcA(w, m, wp, lp);
        }
    };
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Counter::Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "KelOdTestWnd";
    ::RegisterClassA(&wc);
    // top holds tagged and plain, and inner sits inside tagged, so the broadcast has to go below
    // the first level of children.
    HWND top = ::CreateWindowA("KelOdTestWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    HWND tagged = ::CreateWindowA("KelOdTestWnd", "", WS_CHILD, 0, 0, 5, 5, top, nullptr, wc.hInstance, nullptr);
    HWND inner = ::CreateWindowA("KelOdTestWnd", "", WS_CHILD, 0, 0, 2, 2, tagged, nullptr, wc.hInstance, nullptr);
    HWND plain = ::CreateWindowA("KelOdTestWnd", "", WS_CHILD, 0, 0, 5, 5, top, nullptr, wc.hInstance, nullptr);
    ODTagWindow(tagged, "ODButton", 0x1005);
    ODTagWindow(inner, "ODEdit", 0x1001);
    EXPECT_EQ(ODTagValue(0x1005), ::GetPropA(tagged, "ODButton"));
    ODBroadcastParam p = {message, 0, 0, 1};
    delivered = 0;
    ODBroadcastToCtrls(top, reinterpret_cast<LPARAM>(&p));
    // tagged and inner count one each; top and plain carry no tag and must not add to the total.
    EXPECT_EQ(2, delivered);
    ::DestroyWindow(top);
    (void)plain;
}

TEST(ODInitWin, PackageModeImagesAndCursorsLeaveNoTempFile)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string pkgPath = HostPathOnWine(dir.File("skin.pkg"));
    {
        CQVPackage pkg;
        ASSERT_EQ(1, pkg.Open(pkgPath.c_str(), 1));
        const std::string ini = "[Resource]\r\nQVImage12=btn.bmp\r\nCursor5=hand.cur\r\nDialog100=msg.dlg\r\n"
                                "[ODMenu]\r\nBackImage=btn.bmp\r\n";
        ASSERT_EQ(1, pkg.Add("QVTheme.ini", ini.data(), std::int32_t(ini.size()), 0, nullptr, 0, 0));
        const std::string images = HostPathOnWine(KEL_SKIN_IMAGES);
        ASSERT_EQ(1, pkg.AddFile("btn.bmp", (images + "\\button.bmp").c_str(), nullptr, 0, 0));
        ASSERT_EQ(1, pkg.AddFile("hand.cur", (images + "\\link.cur").c_str(), nullptr, 0, 0));
        ASSERT_EQ(1, pkg.Add("msg.dlg", "DLGT", 4, 0, nullptr, 0, 0));
    }
    char cwd[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, cwd);
    // Makes the scratch folder current, so the relative name temp.cur below is looked up there.
    ASSERT_TRUE(::SetCurrentDirectoryA(HostPathOnWine(dir.File("")).c_str()));
    ASSERT_EQ(1, ODInit(pkgPath.c_str(), 0));
    EXPECT_EQ(nullptr, ODGetResourceModule());
    HBITMAP bmp = ODGetImage(12, "QVImage");
    EXPECT_NE(nullptr, bmp);
    ::DeleteObject(bmp);
    // The ini has a QVImage12 entry but no QVImage13, so this number leads to no item.
    EXPECT_EQ(nullptr, ODGetImage(13, "QVImage"));
    // In a package the key names the item itself.
    HBITMAP byKey = ODGetImageByKey("ODMenu", "BackImage", "QVImage");
    EXPECT_NE(nullptr, byKey);
    ::DeleteObject(byKey);
    EXPECT_EQ(nullptr, ODGetImageByKey("ODMenu", "Missing", "QVImage"));
    HCURSOR cursor = ODGetCursor(5);
    EXPECT_NE(nullptr, cursor);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA("temp.cur"));
    void* tmpl = ODGetDialogTemplate(100);
    ASSERT_NE(nullptr, tmpl);
    EXPECT_EQ(0, std::memcmp(tmpl, "DLGT", 4));
    std::free(tmpl);
    EXPECT_EQ(1, ODExit());
    ::SetCurrentDirectoryA(cwd);
}
