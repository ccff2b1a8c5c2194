// A gift shown over a seat, on a frame window whose table draws from the
// generated theme beside the test: the gift window opens and the seat's
// gift record names the seat.
#include <gtest/gtest.h>

#include "client/win32/FrameGifts.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "tests/support/win32/PlainPopup.h"
#include "tests/support/win32/ProgramPaths.h"

namespace {

CKelmoraApp g_app;

class FrameGiftShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_OldDir);
        ASSERT_TRUE(::SetCurrentDirectoryA(kel::test::ProgramFolder().c_str()));
        HWND hwnd = kel::test::CreatePlainPopup("KelGiftShowTestFrame", "frame", 0, 0, 1024, 740);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(m_Frame.Attach(hwnd));
        ASSERT_TRUE(m_Frame.CreateTable());
    }
    void TearDown() override
    {
        m_Frame.DestroyTable();
        if (HWND hwnd = m_Frame.Detach())
            ::DestroyWindow(hwnd);
        ::SetCurrentDirectoryA(m_OldDir);
    }

    char m_OldDir[MAX_PATH] = {};
    CMainFrame m_Frame;
};

}  // namespace

TEST_F(FrameGiftShow, AGiftWindowOpeningOverASeatNamesTheSeatInItsRecord)
{
    ASSERT_EQ(0u, m_Frame.GiftState().gifts.Of(2).seat);
    m_Frame.ShowGiftFlash(2, 7);
    EXPECT_NE(nullptr, ::FindWindowExA(m_Frame.GetSafeHwnd(), nullptr, nullptr, "GiftWnd"));
    EXPECT_EQ(2u, m_Frame.GiftState().gifts.Of(2).seat);
    // A seat outside the table opens nothing and names nothing.
    m_Frame.ShowGiftFlash(4, 7);
    EXPECT_EQ(0u, m_Frame.GiftState().gifts.Of(3).seat);
}
