// The server's switch of the fan calculator (0x35163) under Wine, with the
// calculator drawn from the generated theme beside the test and the item
// service a fake that notes what it is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/win32/FrameFanHelper.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "graphics/win32/ThemeResource.h"
#include "table/GameMessages.h"
#include "tests/table/win32/ProgramTheme.h"
#include "tests/windows/ItemFakes.h"
#include "windows/Item.h"
#include "windows/win32/FanHelperWnd.h"

namespace {

// Runs the switch handler against a real hidden calculator window owned by the fixture, not
// against a whole running frame. SetUp builds the window and attaches the fake service to the
// frame's item link; each test then sends switch messages and checks the slot pointer, the
// window's visibility and the noted calls. The application object is shared by the tests, so its
// watcher flag is reset before and after each one.
CKelmoraApp g_app;

class FrameFanHelper : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        ASSERT_TRUE(m_Parent.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 1024, 740, nullptr, nullptr));
        // The calculator shows only over a shown frame.
        m_Parent.ShowWindow(SW_SHOWNA);
        FanHelperHost host;
        host.frame = m_Parent.GetSafeHwnd();
        host.theme = &m_Theme;
        auto* wnd = new CFanHelperWnd(host);
        ASSERT_TRUE(wnd->CreateHidden());
        m_pSlot = wnd;
        m_Frame.CreateItemLink();
        ASSERT_NE(m_Frame.ItemLink(), nullptr);
        m_Frame.ItemLink()->Attach(std::make_unique<kel::test::FakeService>(m_Calls), 0);
        // Drops whatever attaching noted, so the tests see only calls caused by a switch.
        m_Calls.clear();
        g_app.m_bWatcher = 0;
    }
    void TearDown() override
    {
        // The slot is already null when a test's zero switch destroyed the calculator; otherwise
        // it goes here, before its parent frame.
        if (m_pSlot != nullptr) {
            m_pSlot->DestroyWindow();
            delete m_pSlot;
        }
        m_Parent.DestroyWindow();
        ::SetCurrentDirectoryA(m_OldDir);
        g_app.m_bWatcher = 0;
    }

    // Passes the slot itself, which the handler sets to null on a zero; an empty list makes a
    // message without the switch word.
    void Switch(std::vector<std::uint32_t> words)
    {
        const QVMsgFramePtr msg = GameMsg::Words(GameMsg::kFanHelperSwitch, 0, words);
        SwitchFrameFanHelper(msg.get(), m_pSlot, m_Frame.ItemLink());
    }
    bool Told(const std::string& call) const
    {
        return std::find(m_Calls.begin(), m_Calls.end(), call) != m_Calls.end();
    }

    char m_OldDir[MAX_PATH] = {};
    CThemeResource m_Theme;
    CWnd m_Parent;
    CWnd* m_pSlot = nullptr;
    CMainFrame m_Frame;
    kel::test::Calls m_Calls;
};

}  // namespace

TEST_F(FrameFanHelper, ShownItTellsTheItemServiceAndZeroDestroysIt)
{
    Switch({1});
    ASSERT_NE(m_pSlot, nullptr);
    EXPECT_TRUE(m_pSlot->IsWindowVisible());
    EXPECT_TRUE(Told("SetItemFlag 11000 1"));
    EXPECT_TRUE(Told("SetState 11000 1"));

    m_Calls.clear();
    Switch({0});
    EXPECT_EQ(m_pSlot, nullptr);
    // Destroying the calculator tells the service nothing, unlike showing it.
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(FrameFanHelper, ASpectatorAndAShortBodyChangeNothing)
{
    g_app.m_bWatcher = 1;
    Switch({1});
    // For a spectator even the zero is ignored: the window stays alive, only hidden.
    Switch({0});
    ASSERT_NE(m_pSlot, nullptr);
    EXPECT_FALSE(m_pSlot->IsWindowVisible());
    // With the watcher flag cleared, only the missing word can stop the next switch.
    g_app.m_bWatcher = 0;
    Switch({});
    EXPECT_FALSE(m_pSlot->IsWindowVisible());
    EXPECT_TRUE(m_Calls.empty());
}
