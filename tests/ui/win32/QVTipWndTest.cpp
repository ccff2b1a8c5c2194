// The server's tip page window with the resource DLL's frame and our browser
// stand-in: Show navigates and shows, the close box (clicked for real)
// parks the browser on about:blank and hides, an empty title keeps the
// caption, and addresses that are not web pages are not opened.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <exdisp.h>

#include "standins/KelBrowser/BrowserStandinIds.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/support/win32/RealInput.h"
#include "ui/QVFrameDlgGeometry.h"
#include "ui/win32/CustomControlSite.h"
#include "ui/win32/QVTipWnd.h"

namespace {

struct QVTipWndTest : ::testing::Test {
    kel::test::InprocServer server{"KelBrowser.dll", CLSID_WebBrowser};
    CCustomOccManager manager;
    HINSTANCE previous = nullptr;
    HMODULE resources = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(server.Registered());
        AfxEnableControlContainer(&manager);
        resources = ::LoadLibraryA((kel::test::ProgramFolder() + "\\Kelmora_Res.dll").c_str());
        ASSERT_NE(nullptr, resources);
        // The old handle is kept for TearDown. The switch must come before a tip window is made,
        // so that MFC finds the frame's resources in the DLL.
        previous = AfxGetResourceHandle();
        AfxSetResourceHandle(resources);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(previous);
        AfxEnableControlContainer(nullptr);
    }
    static std::string Navigations(CQVTipWnd& tip)
    {
        CString text;
        tip.Browser().GetProperty(kel::browser_standin::kNavigations, VT_BSTR, &text);
        return text.GetString();
    }
};

TEST_F(QVTipWndTest, ShowsAPageAndTheCloseBoxParksIt)
{
    CQVTipWnd tip(nullptr);
    ASSERT_TRUE(tip.Open(360, 240));
    CRect window;
    tip.GetWindowRect(&window);
    EXPECT_EQ(360, window.Width());
    EXPECT_EQ(240, window.Height());
    EXPECT_FALSE(tip.IsWindowVisible());

    tip.SetTitle("");
    EXPECT_STREQ("温馨提示", tip.GetCaption());
    tip.SetTitle("活动");
    EXPECT_STREQ("温馨提示 - 活动", tip.GetCaption());
    // An empty title is not a reset: the earlier title stays in the caption.
    tip.SetTitle("");
    EXPECT_STREQ("温馨提示 - 活动", tip.GetCaption());

    ASSERT_TRUE(tip.Show("http://tips.example/today.html"));
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_STREQ("http://tips.example/today.html", tip.GetAddress());
    kel::test::PumpFor(200);

    // The close box sits at the caption's right end.
    tip.GetWindowRect(&window);
    // The close box is worked out from the sizes of the frame's bitmaps, which have consecutive
    // ids, so the click follows the artwork.
    kel::FrameSizes sizes;
    for (int i = 0; i < kel::kFrameParts; ++i) {
        BITMAP bm{};
        HBITMAP b = ::LoadBitmapA(resources, MAKEINTRESOURCEA(kTipWndFirstBitmap + i));
        ASSERT_NE(nullptr, b) << i;
        ::GetObject(b, sizeof bm, &bm);
        ::DeleteObject(b);
        sizes.w[static_cast<size_t>(i)] = bm.bmWidth;
        sizes.h[static_cast<size_t>(i)] = bm.bmHeight;
    }
    const kel::QVRect box = kel::FrameCloseBox(sizes, window.Width());
    // The box is relative to the window, so its middle is offset by the window's screen corner: a
    // box from 330 to 350 in a window at 100 is clicked at x = 440.
    kel::test::ClickAt(window.left + (box.left + box.right) / 2, window.top + (box.top + box.bottom) / 2);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return !tip.IsWindowVisible(); }));
    EXPECT_STREQ("about:blank", tip.GetAddress());
    EXPECT_EQ("http://tips.example/today.html\nabout:blank\n", Navigations(tip));

    // Closing only hid the window, so Show works again without another Open.
    ASSERT_TRUE(tip.Show("https://tips.example/next.html"));
    EXPECT_TRUE(tip.IsWindowVisible());
    tip.DestroyWindow();
}

TEST_F(QVTipWndTest, AddressesThatAreNotWebPagesStayClosed)
{
    CQVTipWnd tip(nullptr);
    EXPECT_FALSE(tip.Show("http://tips.example/"));  // no window yet
    ASSERT_TRUE(tip.Open(0, 0));                      // the default size
    CRect window;
    tip.GetWindowRect(&window);
    EXPECT_EQ(400, window.Width());
    // The window is open by now, so a refusal is due to the address: a file scheme, a bare drive
    // path, a host without a scheme.
    for (const char* address : {"file:///C:/windows/win.ini", "C:\\windows\\notepad.exe", "www.example.com"}) {
        EXPECT_FALSE(tip.Show(address)) << address;
        EXPECT_FALSE(tip.IsWindowVisible());
    }
    // An empty log shows that neither opening the window nor a refused address made the browser
    // navigate.
    EXPECT_EQ("", Navigations(tip));
    tip.DestroyWindow();
}

} // namespace
