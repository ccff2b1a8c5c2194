// The item link's own bubble over a real owner window: shown at its point
// in its own look, hidden when its time is up, and harmless once the owner
// is gone.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "tests/support/win32/MessagePump.h"
#include "windows/win32/ItemTip.h"

TEST(ItemTip, ShowsAtItsPointInItsLookAndHidesWhenItsTimeIsUp)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr));
    owner.ShowWindow(SW_SHOWNA);

    CItemTip tip;
    ASSERT_TRUE(tip.Show(&owner, "道具已使用", 60, 40));
    const CTipBubble& bubble = tip.Bubble();
    ASSERT_TRUE(bubble.IsShown());
    EXPECT_EQ(100 + 60, bubble.TipOnScreen().x);
    EXPECT_EQ(100 + 40, bubble.TipOnScreen().y);
    EXPECT_EQ(255, bubble.Model().Alpha());
    EXPECT_EQ(12, bubble.Model().m_Look.nMarginX);
    EXPECT_EQ(8, bubble.Model().m_Look.nMarginY);
    EXPECT_EQ(CItemTip::kDefaultShowMs, bubble.Model().m_Look.nHideDelay);

    // A short time hides it; a later show takes its own time again.
    ASSERT_TRUE(tip.Show(&owner, "道具已使用", 60, 40, 200));
    EXPECT_TRUE(kel::test::PumpUntil([&] { return !bubble.IsShown(); }, 3000));
    ASSERT_TRUE(tip.Show(&owner, "道具已使用", 80, 50));
    kel::test::PumpFor(400);
    EXPECT_TRUE(bubble.IsShown());
    tip.Hide();
    EXPECT_FALSE(bubble.IsShown());

    // The bubble goes with its owner; without one nothing is shown.
    owner.DestroyWindow();
    EXPECT_FALSE(tip.Show(nullptr, "x", 0, 0));
    EXPECT_FALSE(bubble.IsShown());
}
