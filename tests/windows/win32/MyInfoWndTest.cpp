// The own info panel on the generated theme: it shows its picture, the own
// mood icon and, for a negative state value, the state icon, and tells the
// frame of a click on the mood icon and of a rest over the mood or avatar
// area (the pointer moved and pressed for real).
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "graphics/win32/ThemeResource.h"
#include "platform/integration/win32/QVRegistry.h"
#include "rules/MahJongPlayer.h"
#include "tests/table/win32/ProgramTheme.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"
#include "windows/MoodChoice.h"
#include "windows/win32/MyInfoWnd.h"

namespace {

class RecordingHost : public kel::MyInfoHost {
public:
    const CMahJongPlayer* OwnPlayer() override { return m_pPlayer; }
    void ClickMoodAtScreen(int x, int y) override { m_Clicks.push_back(POINT{x, y}); }
    void ShowUserTipAtScreen(int x, int y) override { m_Tips.push_back(POINT{x, y}); }

    const CMahJongPlayer* m_pPlayer = nullptr;
    std::vector<POINT> m_Clicks, m_Tips;
};

COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    kel::MemoryDC dc;
    kel::SelectGuard sel(dc.Get(), bitmap);
    return ::GetPixel(dc.Get(), x, y);
}

class MyInfoWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        // Wider than the frame makes it, so that the state icon's area
        // beyond the picture can be seen.
        ASSERT_TRUE(m_Parent.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "MyInfoParent", WS_POPUP | WS_VISIBLE,
                                      CRect(120, 120, 420, 320), nullptr, 0));
        ASSERT_TRUE(m_Wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + 200, 10 + 85), &m_Parent, 1));
        Repaint();
    }
    void TearDown() override
    {
        m_Wnd.DestroyWindow();
        m_Parent.DestroyWindow();
        ::SetCurrentDirectoryA(m_OldDir);
    }
    void Repaint()
    {
        m_Wnd.Invalidate(FALSE);
        m_Wnd.UpdateWindow();
        kel::test::PumpFor(50);
    }
    COLORREF At(CPoint p) const { return kel::test::WindowPixel(m_Wnd.GetSafeHwnd(), p.x, p.y); }
    CPoint Screen(CPoint p) const
    {
        m_Wnd.ClientToScreen(&p);
        return p;
    }

    CThemeResource m_Theme;
    char m_OldDir[MAX_PATH] = {};
    RecordingHost m_Host;
    CWnd m_Parent;
    CMyInfoWnd m_Wnd{&m_Theme, m_Host};
};

TEST_F(MyInfoWndTest, DrawsThePictureTheOwnMoodAndANegativeStatesIcon)
{
    kel::BitmapHandle panel(static_cast<HBITMAP>(::LoadImageA(
        nullptr, (QVExeFolder() + "\\default\\MyInfo.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    ASSERT_TRUE(panel);
    const CPoint mood = m_Wnd.MoodRect().CenterPoint();
    const CPoint state = m_Wnd.StateRect().CenterPoint();
    const CPoint corner(3, 3);
    // Without a player record: the picture, and the panel colour beyond it.
    EXPECT_EQ(PixelOf(panel.Get(), corner.x, corner.y), At(corner));
    EXPECT_EQ(PixelOf(panel.Get(), mood.x, mood.y), At(mood));
    EXPECT_EQ(RGB(0x00, 0xC8, 0xC8), At(state));

    CMahJongPlayer player(1, 4);
    player.SetMood(3, "x");
    m_Host.m_pPlayer = &player;
    Repaint();
    // Mood 3's cell of the theme's strip, centred in the mood area; the
    // state icon waits for a negative state.
    HBITMAP strip = m_Theme.GetBitmap("Mood.png");
    BITMAP bm{};
    ASSERT_NE(0, ::GetObject(strip, sizeof bm, &bm));
    const kel::MoodCell cell = kel::MoodStripCell(bm.bmWidth, 3);
    const COLORREF icon = PixelOf(strip, cell.left + cell.width / 2, bm.bmHeight / 2);
    ASSERT_NE(RGB(0xFF, 0x00, 0xFF), icon);
    EXPECT_EQ(icon, At(mood));
    EXPECT_EQ(RGB(0x00, 0xC8, 0xC8), At(state));

    player.SetState(0x80000000u);
    Repaint();
    HBITMAP stateIcon = m_Theme.GetBitmap("state10.bmp");
    ASSERT_NE(0, ::GetObject(stateIcon, sizeof bm, &bm));
    EXPECT_EQ(PixelOf(stateIcon, bm.bmWidth / 2, bm.bmHeight / 2), At(state));
    // The key colour of the icons lets the picture through.
    const CPoint moodEdge(m_Wnd.MoodRect().left + 6, m_Wnd.MoodRect().top + 6);
    EXPECT_EQ(PixelOf(panel.Get(), moodEdge.x, moodEdge.y), At(moodEdge));
}

TEST_F(MyInfoWndTest, TellsTheFrameOfMoodClicksAndRestsOverMoodAndAvatar)
{
    const CPoint mood = Screen(m_Wnd.MoodRect().CenterPoint());
    const CPoint avatar = Screen(m_Wnd.AvatarRect().CenterPoint());
    const CPoint elsewhere = Screen(CPoint(88, 80));

    // A rest elsewhere tells nothing; over the avatar and the mood areas
    // the frame hears the screen point.
    kel::test::MoveTo(elsewhere.x, elsewhere.y);
    EXPECT_TRUE(m_Host.m_Tips.empty());
    kel::test::MoveTo(avatar.x, avatar.y);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return !m_Host.m_Tips.empty(); }));
    EXPECT_EQ(avatar.x, m_Host.m_Tips.back().x);
    EXPECT_EQ(avatar.y, m_Host.m_Tips.back().y);
    kel::test::MoveTo(mood.x, mood.y);
    EXPECT_EQ(mood.x, m_Host.m_Tips.back().x);

    // A press and release on the mood icon is a click at the release point.
    kel::test::ClickAt(mood.x, mood.y);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return !m_Host.m_Clicks.empty(); }));
    EXPECT_EQ(mood.x, m_Host.m_Clicks.back().x);
    EXPECT_EQ(mood.y, m_Host.m_Clicks.back().y);

    // A press that began elsewhere, or a release away from the icon, is no
    // click.
    kel::test::MoveTo(avatar.x, avatar.y);
    kel::test::PressButton();
    kel::test::MoveTo(mood.x, mood.y);
    kel::test::ReleaseButton();
    kel::test::PressButton();
    kel::test::MoveTo(avatar.x, avatar.y);
    kel::test::ReleaseButton();
    kel::test::PumpFor(50);
    EXPECT_EQ(1u, m_Host.m_Clicks.size());
}

} // namespace
