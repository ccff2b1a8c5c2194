// Window and file utilities and the rising text under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "graphics/win32/QVFloatText.h"
#include "graphics/win32/WindowUtil.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A plain top-level window with a 400 × 400 client area.
class TestWindow {
public:
    // Registering the same class name again for a later TestWindow fails, and the result is
    // ignored because the class from the first one is still registered and CreateWindowA finds it
    // by name.
    TestWindow()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KelGraphicsTestWindow";
        RegisterClassA(&wc);
        RECT r{0, 0, 400, 400};
        // Grows the client rectangle by the frame and caption. Left and top become negative, so
        // the window size below has to be taken as right - left and bottom - top.
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        m_Hwnd = CreateWindowA("KelGraphicsTestWindow", "t", WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left,
                               r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~TestWindow() { DestroyWindow(m_Hwnd); }
    HWND hwnd() const { return m_Hwnd; }

private:
    HWND m_Hwnd;
};

// Top-left corner of the text's outline when it is written at (0, 0).
POINT OutlineOrigin(HWND wnd, HFONT font, const char* text)
{
    HDC screen = GetDC(wnd);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, font);
    // Between BeginPath and EndPath the text is recorded as outlines instead of being drawn. The
    // bounding box of the resulting region gives the offset of the ink from the text origin.
    BeginPath(dc);
    TextOutA(dc, 0, 0, text, lstrlenA(text));
    EndPath(dc);
    HRGN rgn = PathToRegion(dc);
    RECT box{};
    GetRgnBox(rgn, &box);
    DeleteObject(rgn);
    // The font belongs to the caller, so it is taken out of the DC before the DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(wnd, screen);
    return POINT{box.left, box.top};
}

} // namespace

TEST(WindowUtil, DirectoryTreesAndReadOnlyFiles)
{
    const kel::test::ScratchFolder scratch("tree");
    const std::string root = scratch.File("tree");
    const std::string deep = root + "\\a\\b\\c";
    ASSERT_EQ(CreateDirectoryTree(deep.c_str()), 1);
    EXPECT_EQ(QVFileExists(deep.c_str()), 1);
    EXPECT_EQ(CreateDirectoryTree(deep.c_str()), 1); // already there
    const std::string file = root + "\\a\\ro.txt";
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_READONLY, nullptr);
    // The handle was opened with share mode 0, so it must be closed before the deletions below;
    // otherwise the open handle, not the attribute, could block them.
    CloseHandle(h);
    EXPECT_EQ(DeletePathTree(root.c_str()), 0); // stops at the read-only file
    EXPECT_EQ(QVFileExists(file.c_str()), 1);
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(DeletePathTree(root.c_str()), 1);
    EXPECT_EQ(QVFileExists(root.c_str()), 0);
    EXPECT_EQ(QVFileExists(nullptr), 0);
    // The root went with the successful delete above, so this path has no parent either, and a
    // missing path counts as failure.
    EXPECT_EQ(DeletePathTree((root + "\\none").c_str()), 0);

    char module[MAX_PATH];
    ASSERT_EQ(QVGetModulePath(module, nullptr), 1);
    const std::string m(module);
    // Calling back() on an empty string is undefined, hence the assert before it.
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back(), '\\');
}

TEST(WindowUtil, SlideWithoutDurationLandsOnTheTarget)
{
    TestWindow w;
    const RECT target{10, 20, 110, 220};
    // With a duration of zero, and with a negative one further down, the window must already be at
    // the target when the call returns.
    EXPECT_NE(SlideWindowIn(w.hwnd(), 3, &target, 0), 0);
    RECT r{};
    GetWindowRect(w.hwnd(), &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    const RECT away{30, 40, 130, 240};
    EXPECT_NE(SlideWindowOut(w.hwnd(), 7, &away, -5), 0);
    GetWindowRect(w.hwnd(), &r);
    EXPECT_EQ(r.top, 40);
}

TEST(QVFloatText, RisesFadesAndRestarts)
{
    TestWindow w;
    CQVFloatText text;
    EXPECT_EQ(text.IsClearOfStart(), 1);
    EXPECT_EQ(text.Start("", w.hwnd(), 0, 0, 0, 0, nullptr, RGB(255, 255, 255), RGB(0, 0, 0)), 0);
    EXPECT_EQ(text.Start("x", nullptr, 0, 0, 0, 0, nullptr, 0, 0), 0);
    EXPECT_TRUE(text.IsDone()); // a refused start leaves it idle
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The four zeros select the defaults checked below: 31 frames and a start at 400 * 70 / 100 =
    // 280.
    ASSERT_EQ(text.Start("胡了", w.hwnd(), 0, 0, 0, 0, font, RGB(255, 255, 0), RGB(0, 0, 128)), 1);
    EXPECT_EQ(text.GetFrames(), 31);
    // The box sits at 70 % of the height, centred, shifted by the outline's
    // own offset from the text origin.
    const POINT at = OutlineOrigin(w.hwnd(), font, "胡了");
    const RECT& start = text.GetStartRect();
    EXPECT_EQ(start.top, 280 + at.y);
    EXPECT_EQ(start.left, at.x + 200 - (start.right - start.left) / 2);
    EXPECT_EQ(text.GetAlpha(), 128);
    const int h = text.GetStartRect().bottom - text.GetStartRect().top;
    HDC dc = GetDC(w.hwnd());
    int steps = 0;
    bool cleared = false;
    while (text.Step()) {
        ++steps;
        text.Draw(dc);
        // Y grows downwards, so start minus current is positive while the text rises.
        const int risen = text.GetStartRect().top - text.GetCurrentRect().top;
        // Checks only the first clear frame. For h = 20 the text must have risen more than 20 + 25
        // / 5 = 25 pixels.
        if (!cleared && text.IsClearOfStart()) {
            cleared = true;
            EXPECT_GT(risen, h + (h + 5) / 5);
        }
    }
    ReleaseDC(w.hwnd(), dc);
    EXPECT_EQ(steps, 31);
    EXPECT_TRUE(cleared);
    EXPECT_NEAR(text.GetStartRect().top - text.GetCurrentRect().top, 200, 1); // 70 % down to 20 %
    EXPECT_TRUE(text.IsDone());
    // Reuse: each run replaces the previous one's objects.
    ASSERT_EQ(text.Start("again", w.hwnd(), 10, 90, 50, 1000, font, 0, RGB(200, 200, 200)), 1);
    // Counted after one start, so the baseline already holds a run's objects. Leaking one object
    // per restart would add 50, far above the slack of 2.
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(text.Start("again", w.hwnd(), 10, 90, 50, 1000, font, 0, RGB(200, 200, 200)), 1);
    const DWORD after = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    EXPECT_LE(after, before + 2) << "GDI objects leak on reuse";
    EXPECT_EQ(text.GetFrames(), 11);
    EXPECT_EQ(text.GetStartRect().top, 360 + OutlineOrigin(w.hwnd(), font, "again").y);
}
