// The frame as its table sees it, on a frame window whose table draws from
// the generated theme beside the test.
#include <gtest/gtest.h>

#include "client/win32/FrameItems.h"
#include "client/win32/FrameTableHost.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "tests/support/win32/PlainPopup.h"
#include "tests/support/win32/ProgramPaths.h"
#include "windows/win32/ItemDlgYesno.h"

namespace {

CKelmoraApp g_app;

class FrameTableHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_OldDir);
        ASSERT_TRUE(::SetCurrentDirectoryA(kel::test::ProgramFolder().c_str()));
        HWND hwnd = kel::test::CreatePlainPopup("KelTableHostTestFrame", "frame", 0, 0, 1024, 740);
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

// Claims, wins, declarations and discards go out only while both item
// windows (Yes/No and Mopai) exist.
TEST_F(FrameTableHostTest, TheTablesActionsGoOnlyWhileBothItemWindowsExist)
{
    kel::FrameTableHost host(m_Frame);
    EXPECT_FALSE(host.CanSendActions()) << "before the item windows are made";
    m_Frame.CreateItemLink();
    ASSERT_NE(m_Frame.Items().Yesno(), nullptr);
    EXPECT_TRUE(host.CanSendActions());
    m_Frame.Items().Yesno()->DestroyWindow();
    EXPECT_FALSE(host.CanSendActions()) << "with the Yes/No window gone";
}
