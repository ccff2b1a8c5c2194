// The frame as its table sees it, on a frame window whose table draws from
// the generated theme beside the test.
#include <gtest/gtest.h>

#include "client/win32/FrameItems.h"
#include "client/win32/FrameTableHost.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "tests/client/win32/FrameWithTable.h"
#include "windows/win32/ItemDlgYesno.h"

namespace {

CKelmoraApp g_app;

class FrameTableHostTest : public kel::test::FrameWithTable {};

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
