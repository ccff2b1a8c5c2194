// Cool buttons: the picture named in the skin (or the common default),
// one state's size, the state images, the five-state outline and the keyed
// look over the parent.
#include <gtest/gtest.h>

#include "ui/win32/CoolButton.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"

namespace {

using kel::test::TestSkin;

constexpr int kStateW = 20;
constexpr int kStateH = 10;
const COLORREF kStateColors[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
constexpr COLORREF kOutside = RGB(255, 255, 255);
constexpr COLORREF kKey = RGB(255, 0, 255);

struct CoolFixture : ::testing::Test {
    kel::test::CTestParent parent;
    CCoolButton button;

    void SetUp() override
    {
        // Keep the cursor off the button so that it shows its normal state.
        ::SetCursorPos(700, 500);
        ASSERT_TRUE(parent.CreateShown(200, 100));
        ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &parent, 801));
    }
    void TearDown() override
    {
        button.DestroyWindow();
        parent.DestroyWindow();
    }
    COLORREF Shown(int x, int y)
    {
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return kel::test::WindowPixel(button.GetSafeHwnd(), x, y);
    }
    SIZE ClientSize()
    {
        CRect rc;
        button.GetClientRect(&rc);
        return {rc.Width(), rc.Height()};
    }
};

// States 0..3 in their colours; a fifth image (when asked) whose left half
// is the button's shape and whose right half is the outside colour.
bool WriteStrip(const std::string& path, int states)
{
    return kel::test::WriteBmp(path, states * kStateW, kStateH, [](int x, int) -> std::uint32_t {
        const int state = x / kStateW;
        if (state == 4)
            return x % kStateW < kStateW / 2 ? RGB(0, 0, 0) : kOutside;
        return kStateColors[state];
    });
}

} // namespace

TEST_F(CoolFixture, MissingKeyLoadsTheCommonPictureAndDrawsEachState)
{
    TestSkin skin("cool4");
    ASSERT_TRUE(WriteStrip(skin.Folder() + "dlgbutton.bmp", 4));
    ASSERT_TRUE(button.LoadSkin(&parent, 801, "QVDLG_T", "IDOK", 0, 0, FALSE));
    EXPECT_FALSE(button.IsFiveState());
    const SIZE size = ClientSize();
    EXPECT_EQ(kStateW, size.cx);
    EXPECT_EQ(kStateH, size.cy);
    CRect inParent;
    button.GetWindowRect(&inParent);
    parent.ScreenToClient(&inParent);
    EXPECT_EQ(CPoint(10, 10), inParent.TopLeft()); // keeps its place

    EXPECT_EQ(kStateColors[0], Shown(5, 5));
    EXPECT_EQ(0, button.GetLastState());
    button.EnableWindow(FALSE);
    EXPECT_EQ(kStateColors[3], Shown(5, 5));
    EXPECT_EQ(3, button.GetLastState());
}

TEST_F(CoolFixture, CommaValueGivesAShapedFiveStateButton)
{
    TestSkin skin("cool5");
    ASSERT_TRUE(WriteStrip(skin.Folder() + "five.bmp", 5));
    skin.Set("QVDLG", "IDOK", "1,  five.bmp");
    ASSERT_TRUE(button.LoadSkin(&parent, 801, "QVDLG_T", "IDOK", 0, 0, FALSE));
    EXPECT_TRUE(button.IsFiveState());
    EXPECT_EQ(kStateW, ClientSize().cx);

    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(button.GetSafeHwnd(), region));
    EXPECT_TRUE(::PtInRegion(region, 3, 5));
    EXPECT_FALSE(::PtInRegion(region, kStateW - 3, 5));
    ::DeleteObject(region);
    // The shaping image is a mask, never a state.
    EXPECT_EQ(kStateColors[0], Shown(3, 5));
    button.EnableWindow(FALSE);
    EXPECT_EQ(kStateColors[3], Shown(3, 5));
}

TEST_F(CoolFixture, KeyedPictureShowsTheParentThroughItsTopLeftColour)
{
    TestSkin skin("coolkey");
    // Each state has a key-coloured left quarter.
    ASSERT_TRUE(kel::test::WriteBmp(skin.Folder() + "keyed.bmp", 4 * kStateW, kStateH,
                                    [](int x, int) -> std::uint32_t {
                                        return x % kStateW < 5 ? kKey : kStateColors[x / kStateW];
                                    }));
    ASSERT_TRUE(button.LoadKeyedFile(801, (skin.Folder() + "keyed.bmp").c_str()));
    EXPECT_TRUE(button.IsKeyed());
    EXPECT_EQ(kKey, button.GetKeyColor());
    EXPECT_EQ(RGB(0, 0, 0), Shown(2, 5)); // the parent's black, not the push button's face
    EXPECT_EQ(kStateColors[0], Shown(10, 5));
}

TEST_F(CoolFixture, NoPictureLeavesAPlainButton)
{
    TestSkin skin("coolnone");
    skin.Set("QVDLG_T", "IDOK", "missing.bmp");
    EXPECT_FALSE(button.LoadSkin(&parent, 801, "QVDLG_T", "IDOK", 0, 0, FALSE));
    EXPECT_EQ(100, ClientSize().cx);
    CCoolButton unattached;
    EXPECT_FALSE(unattached.LoadSkin(&parent, 4242, "QVDLG_T", "IDOK", 0, 0, TRUE)); // no such control
}
