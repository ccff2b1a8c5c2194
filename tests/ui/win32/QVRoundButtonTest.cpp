// The round button: made owner-drawn, sized to its picture's height, its
// picture laid to its width by thirds, and its look following the mouse.
#include <gtest/gtest.h>

#include "ui/win32/QVRoundButton.h"
#include "tests/ui/win32/UiTestWindows.h"

#include <vector>

namespace {

// Three looks of 30 x 20, side by side; in each, the first ten columns
// are dark, the middle ten a look's colour and the last ten light.
const COLORREF kLookColors[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
constexpr COLORREF kLeftEnd = RGB(10, 10, 10);
constexpr COLORREF kRightEnd = RGB(240, 240, 240);

HBITMAP MakePicture()
{
    std::vector<COLORREF> pixels(90 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 90; ++x) {
            const int inLook = x % 30;
            pixels[static_cast<std::size_t>(y * 90 + x)] =
                inLook < 10 ? kLeftEnd : inLook < 20 ? kLookColors[x / 30] : kRightEnd;
        }
    return kel::test::MakeBitmap(90, 20, pixels);
}

TEST(QVRoundButton, LaysItsPictureByThirdsAndFollowsTheMouse)
{
    kel::test::CTestParent parent;
    ASSERT_TRUE(parent.CreateShown(200, 100));
    CQVRoundButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &parent, 701));
    EXPECT_EQ(BS_OWNERDRAW, button.GetStyle() & BS_TYPEMASK);
    HBITMAP picture = MakePicture();
    button.SetBackground(picture);
    CRect rc;
    button.GetClientRect(&rc);
    EXPECT_EQ(100, rc.Width());
    EXPECT_EQ(20, rc.Height()) << "the picture's height";

    const auto shown = [&](int x) {
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return kel::test::WindowPixel(button.GetSafeHwnd(), x, 10);
    };
    EXPECT_EQ(kLeftEnd, shown(3));
    EXPECT_EQ(kLookColors[0], shown(50)) << "the middle repeated";
    EXPECT_EQ(kRightEnd, shown(96));

    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
    EXPECT_EQ(CQVRoundButton::kHover, button.CurrentLook());
    EXPECT_EQ(button.GetSafeHwnd(), ::GetCapture());
    EXPECT_EQ(kLookColors[1], shown(50));
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_EQ(kLookColors[2], shown(50));
    // Released outside: the capture goes and the look is normal again.
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(kLookColors[0], shown(50));

    button.DestroyWindow();
    parent.DestroyWindow();
    ::DeleteObject(picture);
}

} // namespace
