// The balloon around an animation, with our player control: it sits where
// its placement says, plays in one dialog that a second popup reuses, and
// goes with the clip's end; a looping clip stays until the balloon hides.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "ui/win32/BalloonTip.h"
#include "ui/win32/DlgPlayFlash.h"
#include "ui/win32/FlashControlIds.h"

namespace {

struct BalloonTipTest : ::testing::Test {
    kel::test::InprocServer server{"KelFlash.dll", kel::flash::kClsid};
    kel::test::ScratchFolder folder{"balloon"};
    CWnd owner;
    CBalloonTip balloon;

    void SetUp() override
    {
        ASSERT_TRUE(server.Registered());
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "table", WS_POPUP, 100, 100, 500, 400, nullptr,
                                   nullptr));
        owner.ShowWindow(SW_SHOWNA);
        ASSERT_TRUE(balloon.Create(&owner));
        balloon.SetHideDelay(0);
        balloon.SetMinSize(80, 80);
        balloon.SetWidth(80, 80);
        ASSERT_TRUE(folder.Write("short.swf", "KELCLIP 300\n"));
        ASSERT_TRUE(folder.Write("long.swf", "KELCLIP 200\n"));
    }
    void TearDown() override { owner.DestroyWindow(); }

    RECT WindowRect(CWnd& w)
    {
        RECT rc{};
        w.GetWindowRect(&rc);
        return rc;
    }
};

TEST_F(BalloonTipTest, PlacementPutsTheBodyCornerOnThePoint)
{
    const RECT clip{300, 250, 360, 310};
    // Placed: the bottom-right corner pixel at (200, 150), the tail 20 left and 15 below.
    balloon.Popup(200, 150, clip, folder.File("long.swf").c_str(), TRUE, 1);
    ASSERT_TRUE(balloon.IsShown());
    EXPECT_EQ(100 + 180, balloon.TipOnScreen().x);
    EXPECT_EQ(100 + 165, balloon.TipOnScreen().y);
    const kel::TipTail& tail = balloon.Model().m_Tail;
    EXPECT_EQ(200, tail.ptOrigin.x + tail.rcBody.right - 1);
    EXPECT_EQ(150, tail.ptOrigin.y + tail.rcBody.bottom - 1);

    // Not placed: the top-left corner and the tail at the point.
    balloon.Popup(40, 30, clip, folder.File("long.swf").c_str(), TRUE, 0);
    EXPECT_EQ(40, balloon.Model().m_Tail.ptOrigin.x + balloon.Model().m_Tail.rcBody.left);
    EXPECT_EQ(30, balloon.Model().m_Tail.ptOrigin.y + balloon.Model().m_Tail.rcBody.top);
    EXPECT_EQ(100 + 40, balloon.TipOnScreen().x);
    EXPECT_EQ(100 + 30, balloon.TipOnScreen().y);
}

TEST_F(BalloonTipTest, ASecondPopupReusesTheDialogAndTheClipsEndClosesBoth)
{
    balloon.Popup(200, 150, RECT{300, 250, 360, 310}, folder.File("long.swf").c_str(), TRUE, 1);
    CDlgPlayFlash* first = balloon.Flash();
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(first->IsCtrlOK());
    const HWND firstWnd = first->GetSafeHwnd();
    EXPECT_TRUE(first->Player().IsPlaying());
    EXPECT_EQ(300, WindowRect(*first).left);
    EXPECT_EQ(250, WindowRect(*first).top);
    // The dialog belongs to the balloon.
    EXPECT_EQ(balloon.GetSafeHwnd(), ::GetWindow(firstWnd, GW_OWNER));

    // A looping clip keeps the balloon up past its length.
    kel::test::PumpFor(400);
    EXPECT_TRUE(balloon.IsShown());

    const DWORD start = ::GetTickCount();
    balloon.Popup(220, 160, RECT{320, 260, 380, 320}, folder.File("short.swf").c_str(), FALSE, 1);
    EXPECT_EQ(first, balloon.Flash());
    EXPECT_EQ(firstWnd, balloon.Flash()->GetSafeHwnd());
    EXPECT_EQ(320, WindowRect(*balloon.Flash()).left);

    ASSERT_TRUE(kel::test::PumpUntil([&] { return balloon.Flash() == nullptr; }, 5000));
    EXPECT_GE(::GetTickCount() - start, 300u);
    EXPECT_FALSE(balloon.IsShown());
    EXPECT_FALSE(balloon.IsWindowVisible());
    EXPECT_FALSE(::IsWindow(firstWnd));

    // Shown again afterwards with a new dialog.
    balloon.Popup(200, 150, RECT{300, 250, 360, 310}, folder.File("long.swf").c_str(), TRUE, 0);
    ASSERT_NE(nullptr, balloon.Flash());
    EXPECT_NE(nullptr, balloon.Flash()->GetSafeHwnd());
    EXPECT_TRUE(balloon.IsShown());
}

// A balloon starts with its own tail, and its text is replaced and
// repainted in place.
TEST_F(BalloonTipTest, DefaultsAndSetText)
{
    CBalloonTip fresh;
    EXPECT_EQ(CBalloonTip::kTailWidth, fresh.Model().m_Look.nTailWidth);
    EXPECT_EQ(CBalloonTip::kTailOffset, fresh.Model().m_Look.nTailOffset);
    EXPECT_EQ(12, CBalloonTip::kTailWidth);
    EXPECT_EQ(16, CBalloonTip::kTailOffset);
    fresh.SetText("before the window");  // no window yet: the text only
    EXPECT_EQ("before the window", fresh.GetText());

    const RECT rcFlash{150, 150, 230, 230};
    balloon.Popup(150, 150, rcFlash, folder.File("long.swf").c_str(), TRUE, 0);
    ASSERT_TRUE(balloon.IsShown());
    kel::test::PumpFor(50);
    ::ValidateRect(balloon.GetSafeHwnd(), nullptr);
    const RECT before = WindowRect(balloon);
    balloon.SetText("new words");
    EXPECT_EQ("new words", balloon.GetText());
    RECT update{};
    EXPECT_TRUE(::GetUpdateRect(balloon.GetSafeHwnd(), &update, FALSE));
    const RECT after = WindowRect(balloon);
    EXPECT_TRUE(::EqualRect(&before, &after));
    balloon.Hide();
}

TEST_F(BalloonTipTest, HideActsOnlyWithADialog)
{
    balloon.ShowTip("NULL", 50, 50, 50, 50, 0);
    ASSERT_TRUE(balloon.IsShown());
    balloon.Hide();
    EXPECT_TRUE(balloon.IsShown());
    EXPECT_TRUE(balloon.IsWindowVisible());

    balloon.Popup(50, 50, RECT{300, 250, 360, 310}, folder.File("long.swf").c_str(), TRUE, 0);
    const HWND dialog = balloon.Flash()->GetSafeHwnd();
    balloon.Hide();
    EXPECT_EQ(nullptr, balloon.Flash());
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_FALSE(balloon.IsWindowVisible());
}

TEST_F(BalloonTipTest, ABalloonGoesWithItsOwnerAndItsDialog)
{
    balloon.Popup(50, 50, RECT{300, 250, 360, 310}, folder.File("long.swf").c_str(), TRUE, 0);
    const HWND dialog = balloon.Flash()->GetSafeHwnd();
    owner.DestroyWindow();
    EXPECT_EQ(nullptr, balloon.GetSafeHwnd());
    EXPECT_EQ(nullptr, balloon.Flash());
    EXPECT_FALSE(::IsWindow(dialog));
    // Safe to use after.
    balloon.Popup(50, 50, RECT{300, 250, 360, 310}, folder.File("long.swf").c_str(), TRUE, 0);
    balloon.Hide();
}

} // namespace
