// The frame dialog from ten pictures; its close box hides it.
#include <gtest/gtest.h>

#include <string>

#include "ui/win32/QVFrameDlg.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

TEST(FrameDlg, FrameFromTenPicturesCloseBoxHidesTheDialog)
{
    CQVFrameDlg dlg(29733, nullptr);
    ASSERT_TRUE(dlg.Create(29733, nullptr));
    // Parts 3 and 4 are the side borders, 5 wide, parts 0 to 2 the 30-high top row and parts 5 to
    // 7 the 6-high bottom row.
    const int w[kel::kFrameParts] = {20, 10, 20, 5, 5, 10, 10, 10, 16, 64};
    const int h[kel::kFrameParts] = {30, 30, 30, 10, 10, 6, 6, 6, 16, 16};
    HBITMAP images[kel::kFrameParts] = {};
    for (int i = 0; i < kel::kFrameParts; ++i)
        images[i] = kel::test::MakeBitmap(w[i], h[i], std::vector<COLORREF>(w[i] * h[i], RGB(10 * i, 100, 50)));
    ASSERT_TRUE(dlg.SetFrameImages(images));
    // Sizing comes after the pictures are set, so that the client area is worked out from their
    // borders.
    dlg.SetWindowPos(nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dlg.ShowWindow(SW_SHOWNA);
    dlg.UpdateWindow();
    CRect client;
    dlg.GetClientRect(&client);
    // 200 less a 5-pixel border on each side leaves 190; 150 less 30 above and 6 below leaves 114.
    EXPECT_EQ(190, client.Width());
    EXPECT_EQ(114, client.Height());
    EXPECT_EQ(0, dlg.GetStyle() & WS_SYSMENU);

    CRect window;
    dlg.GetWindowRect(&window);
    // Takes a point relative to the window's corner, because WM_NCHITTEST carries screen
    // coordinates.
    auto hit = [&](int x, int y) {
        return dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
    };
    EXPECT_EQ(HTCAPTION, hit(100, 10));
    EXPECT_EQ(HTCLIENT, hit(100, 100));
    EXPECT_EQ(HTSYSMENU, hit(180, 10));
    // The hit test itself lights the close box, so asking about a point elsewhere is enough to put
    // it out again.
    EXPECT_TRUE(dlg.IsCloseLit());
    EXPECT_EQ(HTCLIENT, hit(100, 100));
    EXPECT_FALSE(dlg.IsCloseLit());

    // Sent straight to the dialog, with the hit code in wParam as Windows would pass it; the real
    // mouse is not involved.
    dlg.SendMessage(WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(window.left + 180, window.top + 10));
    EXPECT_TRUE(dlg.IsClosePressed());
    dlg.SendMessage(WM_NCLBUTTONUP, HTSYSMENU, MAKELPARAM(window.left + 180, window.top + 10));
    EXPECT_FALSE(dlg.IsClosePressed());
    EXPECT_FALSE(dlg.IsWindowVisible());
    // The close box has only hidden the window, so it still has to be destroyed here.
    dlg.DestroyWindow();
}

// The ten pieces from typed resources of the program: each one's size is
// kept and its pixels come through in their palette colour.
class CPiecesDlg : public CQVFrameDlg {
public:
    CPiecesDlg() : CQVFrameDlg(29733, nullptr) {}
    using CQVFrameDlg::FrameImage;
    using CQVFrameDlg::m_Sizes;
};

TEST(FrameDlg, LoadsItsTenPiecesFromTypedResources)
{
    CPiecesDlg dlg;
    // No window is created first: loading the pieces needs only the dialog object.
    ASSERT_TRUE(dlg.LoadFrameImages(GetModuleHandleA(nullptr), 7301, "GIF"));
    const int w[kel::kFrameParts] = {4, 2, 4, 1, 1, 2, 2, 2, 3, 12};
    const int h[kel::kFrameParts] = {6, 6, 6, 3, 3, 1, 1, 1, 3, 3};
    for (int i = 0; i < kel::kFrameParts; ++i) {
        EXPECT_EQ(dlg.m_Sizes.w[static_cast<std::size_t>(i)], w[i]) << i;
        EXPECT_EQ(dlg.m_Sizes.h[static_cast<std::size_t>(i)], h[i]) << i;
    }
    const kel::MemoryDC mem(nullptr);
    const kel::SelectGuard sel(mem.Get(), dlg.FrameImage(kel::kFrameBackground));
    // Red rises by 20 from piece to piece, so this pixel also shows that the piece sits at its own
    // index.
    EXPECT_EQ(::GetPixel(mem.Get(), 2, 2), RGB(20 * kel::kFrameBackground, 100, 50));

    // A piece missing (7311 is not there): nothing is taken.
    CPiecesDlg other;
    EXPECT_FALSE(other.LoadFrameImages(GetModuleHandleA(nullptr), 7302, "GIF"));
    // 7302 to 7310 are there, as the first load showed, yet even the first slot stays empty: a run
    // is taken whole or not at all.
    EXPECT_EQ(other.FrameImage(0), nullptr);
}

TEST(FrameDlg, TheTenPiecesLoadFromTypedImageResourcesInARow)
{
    CQVFrameDlg dlg(29733, nullptr);
    ASSERT_TRUE(dlg.Create(29733, nullptr));
    // Each piece is 2 x 2: the borders take 2 pixels on every side.
    ASSERT_TRUE(dlg.LoadFrameImages(::GetModuleHandleA(nullptr), 7201, "KELFRAME"));
    dlg.SetWindowPos(nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(196, client.Width());
    EXPECT_EQ(146, client.Height());
    // A run with a piece missing loads nothing.
    EXPECT_FALSE(dlg.LoadFrameImages(::GetModuleHandleA(nullptr), 7202, "KELFRAME"));
    dlg.DestroyWindow();
}

} // namespace
