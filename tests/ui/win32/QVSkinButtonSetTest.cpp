// Skin button sets: fifteen at most, hidden ones ignored, a release
// elsewhere cancels.
#include <gtest/gtest.h>

#include <cstdio>

#include "ui/win32/QVSkinButtonSet.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"

namespace {

using kel::test::TestSkin;

TEST(QVSkinButtonSet, FifteenAtMostHiddenOnesIgnoredAndReleaseElsewhereCancels)
{
    TestSkin skin("buttons");
    skin.WriteDefaultLook();
    kel::test::CTestParent owner;
    ASSERT_TRUE(owner.CreateShown(300, 60));
    CQVSkinButtonSet set;
    const kel::SkinIni ini = kel::SkinIni::Current();
    for (int i = 0; i < CQVSkinButtonSet::kMaxButtons; ++i)
        ASSERT_TRUE(set.AddItem(1000 + i, "QVDLG_X", "titleclose", &owner, 20, ini)) << i;
    EXPECT_FALSE(set.AddItem(2000, "QVDLG_X", "titleclose", &owner, 20, ini));
    EXPECT_EQ(15, set.GetCount());
    EXPECT_FALSE(set.AddItem(2000, "QVDLG_X", "nosuchkey", &owner, 20, ini));

    set.SetRowPos(10, 5);
    RECT row = {};
    set.GetRowRect(&row);
    EXPECT_EQ(10, row.left);
    EXPECT_EQ(10 + 15 * 16 + 14, row.right); // 16 wide, one pixel apart
    EXPECT_EQ(20, set.HitTest(12, 6));
    set.ShowItem(SW_HIDE, 0);
    EXPECT_EQ(CQVSkinButtonSet::kNoHit, set.HitTest(12, 6));
    EXPECT_FALSE(set.OnLButtonDown(20, 12, 6));

    // Pressed on the second button, released off it: no command, and the
    // next move puts it back to normal.
    EXPECT_TRUE(set.OnLButtonDown(20, 30, 6));
    EXPECT_EQ(2, set.GetItemState(1));
    EXPECT_FALSE(set.OnLButtonUp(20, 5, 50));
    EXPECT_FALSE(set.OnMouseMove(0, 5, 50));
    EXPECT_EQ(0, set.GetItemState(1));
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, owner.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));

    EXPECT_TRUE(set.OnMouseMove(0, 30, 6));
    EXPECT_EQ(1, set.GetItemState(1));
    EXPECT_TRUE(set.OnLButtonDown(20, 30, 6));
    EXPECT_TRUE(set.OnLButtonUp(20, 30, 6));
    ASSERT_TRUE(::PeekMessageA(&msg, owner.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(1001u, msg.wParam);
    EXPECT_FALSE(set.SetItemAltImage(TRUE, 1)); // no alternate image
    EXPECT_FALSE(set.SetItemAltImage(TRUE, 15));
    owner.DestroyWindow();
}

// With the theme module, a strip the own section names but the module
// lacks comes from the common section; neither loading refuses the button.
TEST(QVSkinButtonSet, ThemeModuleStripFallsBackToTheCommonSection)
{
    TestSkin skin("buttons2");
    skin.Set("QVDLG_X", "titleclose", "7999,3");
    skin.Set("QVDLG", "titleclose", "7101,3");
    skin.Set("QVDLG_X", "titlemax", "7998,3");
    const kel::SkinIni ini(skin.Folder(), skin.Ini(), true, ::GetModuleHandleA(nullptr));
    CQVSkinButtonSet set;
    EXPECT_TRUE(set.AddItem(1, "QVDLG_X", "titleclose", nullptr, 20, ini));
    EXPECT_FALSE(set.AddItem(2, "QVDLG_X", "titlemax", nullptr, 9, ini));
    EXPECT_EQ(1, set.GetCount());
}

} // namespace
