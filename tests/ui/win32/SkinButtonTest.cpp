/*
 * Checks the skinned button against a generated strip of solid-coloured frames, so that one pixel
 * read from the window tells which frame was drawn. The fixture makes a parent, an owner-drawn
 * button and the strip; the tests give the button its skin once its window exists, then drive it
 * by direct calls or mouse and timer messages. Results are read from the window's pixels, its
 * region, the mouse capture and the parent's list of clicked ids. The last test tries the
 * colour-keyed copy alone, without a button.
 */
#include <gtest/gtest.h>

#include "ui/win32/SkinButton.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "tests/support/win32/MessagePump.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Frame i of the strip is filled with kFrameColors[i]; the top-left 4x4
// corner of every frame is magenta.
const COLORREF kFrameColors[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
// The tests sample a frame at (15, 10), its middle, well clear of the magenta corner.
constexpr int kFrameW = 30;
constexpr int kFrameH = 20;

// Lays the frames side by side in one bitmap, which the caller must delete. With frames 30 wide, x
// = 32 falls in frame 1 at column 2, so it is magenta while y is below 4 and green further down.
HBITMAP MakeStrip(int frames)
{
    std::vector<COLORREF> pixels(static_cast<std::size_t>(frames * kFrameW * kFrameH));
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < frames * kFrameW; ++x) {
            const int f = x / kFrameW;
            const bool corner = x % kFrameW < 4 && y < 4;
            pixels[static_cast<std::size_t>(y * frames * kFrameW + x)] = corner ? kSkinKeyColor : kFrameColors[f % 4];
        }
    return kel::test::MakeBitmap(frames * kFrameW, kFrameH, pixels);
}

struct ButtonFixture : ::testing::Test {
    kel::test::CTestParent parent;
    CSkinButton button;
    HBITMAP strip = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateShown(200, 100));
        // The button starts at 80 by 50, larger than a frame, so the resize made by SetSkin can be
        // seen.
        ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 60), &parent, 700));
        strip = MakeStrip(4);
    }
    void TearDown() override
    {
        // The windows go before the strip, so nothing is left to draw from the bitmap when it is
        // deleted.
        button.DestroyWindow();
        parent.DestroyWindow();
        ::DeleteObject(strip);
    }
    // RDW_UPDATENOW paints before the call returns, so the pixel shows the current state without
    // pumping messages.
    COLORREF Shown()
    {
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return kel::test::WindowPixel(button.GetSafeHwnd(), 15, 10);
    }
};

} // namespace

TEST_F(ButtonFixture, SkinSizesShapesAndDrawsEachState)
{
    CSkinButton windowless;
    // Without a window there is nothing to size or shape, and SetSkin answers 0.
    EXPECT_EQ(0, windowless.SetSkin(strip, 4, 0, 0));

    button.SetSkin(strip, 4, 0, 0);
    CRect rc;
    button.GetWindowRect(&rc);
    EXPECT_EQ(kFrameW, rc.Width());
    EXPECT_EQ(kFrameH, rc.Height());
    // GetWindowRgn copies into a region that must already exist, hence the empty one; it returns
    // ERROR when the window has no region.
    kel::RegionHandle rgn(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(ERROR, ::GetWindowRgn(button.GetSafeHwnd(), rgn.Get()));
    EXPECT_FALSE(::PtInRegion(rgn.Get(), 1, 1)); // the magenta corner is cut out
    EXPECT_TRUE(::PtInRegion(rgn.Get(), 10, 10));
    EXPECT_FALSE(::PtInRegion(rgn.Get(), kFrameW + 2, 10)); // only the first frame

    EXPECT_EQ(kFrameColors[0], Shown());
    button.SetHover(TRUE);
    EXPECT_EQ(kFrameColors[1], Shown());
    // Hover is still on here, so this also shows that the pressed frame wins over the hover frame.
    button.SetState(TRUE);
    EXPECT_EQ(kFrameColors[2], Shown());
    button.SetState(FALSE);
    button.EnableWindow(FALSE);
    EXPECT_EQ(kFrameColors[3], Shown()); // disabled wins over hover
    button.EnableWindow(TRUE);
    button.SetHover(FALSE);
    EXPECT_EQ(kFrameColors[0], Shown());
}

TEST_F(ButtonFixture, SkinnedRectIsOneFrameAtThePlacedCorner)
{
    const RECT placed = {5, 6, 90, 70};
    // The strip is 120 wide: four frames give a width of 30 and a right edge of 35, two give 60
    // and 65. Without a bitmap or with a count of zero, the placed rectangle comes back unchanged.
    struct Case {
        HBITMAP strip;
        int frames;
        RECT want;
    } const cases[] = {
        {strip, 4, {5, 6, 5 + kFrameW, 6 + kFrameH}},
        {strip, 2, {5, 6, 5 + 2 * kFrameW, 6 + kFrameH}},
        {nullptr, 4, placed},
        {strip, 0, placed},
    };
    for (const Case& c : cases) {
        const RECT got = CSkinButton::SkinnedRect(c.strip, c.frames, placed);
        EXPECT_TRUE(::EqualRect(&got, &c.want)) << c.frames << " frames: " << got.left << "," << got.top << ","
                                                << got.right << "," << got.bottom;
    }
}

TEST_F(ButtonFixture, HiddenButtonMadeAtItsSkinnedRectKeepsItsPlaceAndShape)
{
    CSkinButton hidden;
    const RECT at = CSkinButton::SkinnedRect(strip, 4, RECT{100, 40, 180, 90});
    ASSERT_TRUE(hidden.Create("", WS_CHILD | BS_OWNERDRAW, at, &parent, 701));
    ASSERT_EQ(1, hidden.SetSkin(strip, 4, 0, 0));
    CRect rc;
    hidden.GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates, while the button was placed in the parent's.
    parent.ScreenToClient(&rc);
    EXPECT_EQ(CRect(100, 40, 100 + kFrameW, 40 + kFrameH), rc);
    kel::RegionHandle rgn(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(ERROR, ::GetWindowRgn(hidden.GetSafeHwnd(), rgn.Get()));
    EXPECT_FALSE(::PtInRegion(rgn.Get(), 1, 1));
    hidden.ShowWindow(SW_SHOW);
    hidden.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(kFrameColors[0], kel::test::WindowPixel(hidden.GetSafeHwnd(), 15, 10));
    hidden.DestroyWindow();
}

TEST_F(ButtonFixture, RectangularWithoutRegionFrameAndFirstFrameForOtherCounts)
{
    button.SetSkin(strip, 4, 0, 0);
    // The first call gave the button a region; -1 as the third argument must remove it, not merely
    // skip making one.
    button.SetSkin(strip, 4, -1, 0);
    kel::RegionHandle rgn(::CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(ERROR, ::GetWindowRgn(button.GetSafeHwnd(), rgn.Get()));

    HBITMAP three = MakeStrip(3);
    button.SetSkin(three, 3, -1, 0);
    // With three frames hover does not pick frame 1 by itself; it needs SetStateOffset. Start 2
    // with count 1 ends at the strip's last frame, while count 2 would need a fourth.
    button.SetHover(TRUE);
    EXPECT_EQ(kFrameColors[0], Shown());
    button.SetStateOffset(kel::kSkinHover, 2, 1);
    EXPECT_EQ(kFrameColors[2], Shown());
    button.SetStateOffset(kel::kSkinHover, 2, 2); // past the strip: ignored
    EXPECT_EQ(kFrameColors[2], Shown());
    button.SetHover(FALSE);
    // The button lets go of the strip before it is deleted, since the fixture's button lives on
    // until TearDown.
    button.SetSkin(nullptr, 4, 0, 0);
    ::DeleteObject(three);
}

TEST_F(ButtonFixture, MouseMovesTurnHoverOnAndOffWithTheCapture)
{
    button.SetSkin(strip, 4, 0, 0);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(button.IsHover());
    // The capture is what lets the button hear of moves outside itself, and so notice that the
    // pointer has left.
    EXPECT_EQ(button.GetSafeHwnd(), ::GetCapture());
    // Coordinates travel as 16-bit words: -5 goes out as 65531 and has to be read back as signed
    // to lie left of the button.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-5), 10));
    EXPECT_FALSE(button.IsHover());
    EXPECT_EQ(nullptr, ::GetCapture());
    // With the left button down a move inside changes nothing.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_FALSE(button.IsHover());
}

TEST_F(ButtonFixture, ClickReachesTheParentAndEndsHover)
{
    button.SetSkin(strip, 4, 0, 0);
    // The move comes first so that there is a hover and a capture for the click to end.
    button.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    button.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    button.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    kel::test::PumpPending();
    EXPECT_EQ(std::vector<UINT>{700}, parent.m_Clicked);
    EXPECT_FALSE(button.IsHover());
    EXPECT_NE(button.GetSafeHwnd(), ::GetCapture());
}

// A quick second click comes as a double click; it is a click all the same
// (a toggle button clicked twice shows and hides).
TEST_F(ButtonFixture, QuickSecondClickReachesTheParentToo)
{
    button.SetSkin(strip, 4, 0, 0);
    button.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    button.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // The double click takes the place of the second button-down, so it has to start a press that
    // the next button-up can finish.
    button.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    button.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    kel::test::PumpPending();
    EXPECT_EQ((std::vector<UINT>{700, 700}), parent.m_Clicked);
    EXPECT_NE(button.GetSafeHwnd(), ::GetCapture());
}

TEST_F(ButtonFixture, TimerRedrawsWithoutChangingTheFrame)
{
    button.SetSkin(strip, 4, 0, 250);
    button.SetHover(TRUE);
    for (int i = 0; i < 3; ++i) {
        // The ticks are sent by hand to save waiting, and the pixel is read without Shown(), whose
        // forced redraw would hide what the tick itself drew.
        button.SendMessage(WM_TIMER, 1, 0);
        EXPECT_EQ(kFrameColors[1], kel::test::WindowPixel(button.GetSafeHwnd(), 15, 10));
    }
    button.SetHover(FALSE);
}

TEST_F(ButtonFixture, CaptionIsCutAndDrawnCentred)
{
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    button.SetSkin(strip, 4, -1, 0, "0123456789012345678901234567890123456789", font, RGB(255, 255, 255));
    EXPECT_EQ(31u, std::strlen(button.GetText()));
    button.SetText("", font, 0); // ignored
    button.SetText("OK", font, RGB(255, 255, 255));
    EXPECT_STREQ("OK", button.GetText());
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // White is in neither the frames nor the key colour, so a white pixel can only come from the
    // caption. The whole frame is searched because the glyphs' place depends on the font.
    bool white = false;
    for (int y = 0; y < kFrameH && !white; ++y)
        for (int x = 0; x < kFrameW; ++x)
            if (kel::test::WindowPixel(button.GetSafeHwnd(), x, y) == RGB(255, 255, 255))
                white = true;
    EXPECT_TRUE(white);
}

TEST_F(ButtonFixture, ClipParentDCKeepsTheParentOffTheButton)
{
    button.SetSkin(strip, 4, 0, 0);
    CClientDC dc(&parent);
    button.ClipParentDC(&dc);
    // The button covers (10, 10) to (40, 30) of the parent. This point is inside its region, while
    // (11, 11) is its own (1, 1), which the parent still has to paint.
    EXPECT_FALSE(::PtVisible(dc.m_hDC, 20, 20));
    EXPECT_TRUE(::PtVisible(dc.m_hDC, 11, 11)); // the cut-out magenta corner
    EXPECT_TRUE(::PtVisible(dc.m_hDC, 100, 80));
}

TEST(TransparentDraw, KeyPixelsLeaveTheTarget)
{
    std::vector<COLORREF> px = {kSkinKeyColor, RGB(10, 20, 30), RGB(40, 50, 60), kSkinKeyColor};
    kel::BitmapHandle src(kel::test::MakeBitmap(4, 1, px));
    kel::test::Canvas target(4, 1, RGB(1, 2, 3));
    // Copies three pixels starting at source column 1: the two colours land in columns 0 and 1,
    // and the key pixel leaves column 2 as it was.
    EXPECT_TRUE(TransparentDraw(target.dc(), 0, 0, 3, 1, src.Get(), 1, 0, kSkinKeyColor));
    EXPECT_EQ(RGB(10, 20, 30), target.At(0, 0));
    EXPECT_EQ(RGB(40, 50, 60), target.At(1, 0));
    EXPECT_EQ(RGB(1, 2, 3), target.At(2, 0));
    EXPECT_FALSE(TransparentDraw(target.dc(), 0, 0, 3, 1, nullptr, 0, 0, kSkinKeyColor));
}
