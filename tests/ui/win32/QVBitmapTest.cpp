#include <gtest/gtest.h>

#include "ui/win32/QVBitmap.h"
#include "ui/win32/QVSkinButtonSet.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"

#include <cstdio>

using kel::test::TestSkin;

TEST(QVBitmap, BmpFilesByNameAnyCaseAndBadFilesRefused)
{
    TestSkin skin("bitmap");
    const std::string good = skin.Folder() + "Strip.BMP";
    ASSERT_TRUE(kel::test::WriteBmp(good, 8, 4, [](int x, int) { return x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255); }));
    CQVBitmap bmp;
    ASSERT_TRUE(bmp.LoadBmpFile(good.c_str()));
    SIZE size = {};
    ASSERT_TRUE(bmp.GetSize(&size));
    EXPECT_EQ(8, size.cx);
    EXPECT_EQ(4, size.cy);

    // Not starting with "BM", cut short, or missing: refused.
    const std::string bad = skin.Folder() + "bad.bmp";
    FILE* f = std::fopen(bad.c_str(), "wb");
    std::fputs("XM this is not a bitmap at all, just some text", f);
    std::fclose(f);
    EXPECT_FALSE(bmp.LoadBmpFile(bad.c_str()));
    const std::string cut = skin.Folder() + "cut.bmp";
    ASSERT_TRUE(kel::test::WriteBmp(cut, 64, 64, [](int, int) { return RGB(1, 2, 3); }));
    HANDLE h = ::CreateFileA(cut.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ::SetFilePointer(h, 200, nullptr, FILE_BEGIN);
    ::SetEndOfFile(h);
    ::CloseHandle(h);
    EXPECT_FALSE(bmp.LoadBmpFile(cut.c_str()));
    EXPECT_FALSE(bmp.LoadBmpFile((skin.Folder() + "none.bmp").c_str()));
    EXPECT_EQ(nullptr, QVLoadTypedImage(nullptr, 1, 4));
}

TEST(QVBitmap, FramedDrawingPutsCornersEdgesAndCentre)
{
    TestSkin skin("framed");
    const std::string path = skin.Folder() + "grid.bmp";
    // 3 x 3 cells of 4 pixels, each its own colour.
    ASSERT_TRUE(kel::test::WriteBmp(path, 12, 12, [](int x, int y) { return RGB((x / 4) * 100, (y / 4) * 100, 50); }));
    CQVBitmap bmp;
    ASSERT_TRUE(bmp.LoadBmpFile(path.c_str()));
    kel::test::Canvas surface(30, 20, RGB(0, 0, 0));
    CDC* dc = CDC::FromHandle(surface.dc());
    bmp.DrawFramed(dc, RECT{0, 0, 30, 20}, 0, TRUE);
    EXPECT_EQ(RGB(0, 0, 50), surface.At(1, 1));
    EXPECT_EQ(RGB(200, 0, 50), surface.At(28, 1));
    EXPECT_EQ(RGB(0, 200, 50), surface.At(1, 18));
    EXPECT_EQ(RGB(200, 200, 50), surface.At(28, 18));
    EXPECT_EQ(RGB(100, 0, 50), surface.At(15, 1));
    EXPECT_EQ(RGB(0, 100, 50), surface.At(1, 10));
    EXPECT_EQ(RGB(100, 100, 50), surface.At(15, 10));

    kel::test::Canvas hollow(30, 20, RGB(7, 7, 7));
    bmp.DrawFramed(CDC::FromHandle(hollow.dc()), RECT{0, 0, 30, 20}, 0, FALSE);
    EXPECT_EQ(RGB(7, 7, 7), hollow.At(15, 10));
}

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
