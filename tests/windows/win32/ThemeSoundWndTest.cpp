// The phrase chooser under Wine on the generated theme and sound pack: its
// category buttons and list are driven with real clicks, the clicked phrase
// goes to the table and into the recent list kept in the profile, the wheel
// scrolls by the category's step, and the switch flips the setting.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/integration/win32/QVRegistry.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"
#include "tests/windows/win32/ThemedFrame.h"
#include "windows/win32/ThemeSoundWnd.h"

namespace {

// A phrase file of `count` phrases whose types go 1..5 round.
std::string PhraseIni(int count)
{
    std::string ini;
    for (int i = 0; i < count; ++i) {
        ini += "[01-" + std::to_string(10001 + i) + "]\r\nText=phrase " + std::to_string(i) + "\r\nType=" +
               std::to_string(i % 5 + 1) + "\r\n";
    }
    return ini;
}

class ThemeSoundWnd : public kel::test::ThemedFrameTest {
protected:
    void SetUp() override
    {
        ThemedFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Host.frame = m_Frame.GetSafeHwnd();
        m_Host.theme = &m_Theme;
        m_Host.phraseFile = QVExeFolder() + "\\sound\\sound00.ini";
        m_Host.readHistory = [this] { return m_History; };
        m_Host.writeHistory = [this](const std::string& h) { m_History = h; };
        m_Host.sendPhrase = [this](std::int32_t phrase) { m_Sent.push_back(phrase); };
        m_Host.themeSoundOn = [this] { return m_bOn; };
        m_Host.flipThemeSound = [this] { m_bOn = !m_bOn; };
        m_Host.setTip = [this](HWND, const char* text) { m_Tip = text; };
    }
    void Show(CThemeSoundWnd& wnd)
    {
        wnd.Reposition();
        wnd.ShowWindow(SW_SHOWNA);
        ::SetForegroundWindow(m_Frame.GetSafeHwnd());
    }
    // The screen point of the list's row `row`.
    POINT Row(CThemeSoundWnd& wnd, int row)
    {
        const kel::QVRect& inner = m_Theme.Layout().themeSoundWnd.rcInnerWnd;
        POINT pt{inner.left + 20, inner.top + row * wnd.RowHeight() + wnd.RowHeight() / 2};
        ::ClientToScreen(wnd.GetSafeHwnd(), &pt);
        return pt;
    }

    ThemeSoundHost m_Host;
    std::string m_History;
    std::vector<std::int32_t> m_Sent;
    bool m_bOn = true;
    std::string m_Tip;
};

TEST_F(ThemeSoundWnd, ACategoryClickFiltersAndAListClickSendsRemembersAndHides)
{
    m_History = "10005,99999,x,10001,";
    CThemeSoundWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    ASSERT_GE(wnd.Table().Phrases().size(), 10u);
    EXPECT_FALSE(wnd.PhraseText(10001).empty());
    // Unknown and malformed history entries are dropped.
    EXPECT_EQ((std::vector<std::int32_t>{10005, 10001}), wnd.Recent());

    Show(wnd);
    EXPECT_EQ(ThemePhraseTable::kAllCategory, wnd.Category());
    EXPECT_EQ(wnd.Table().Phrases().size(), wnd.Shown().size());
    RECT rc{};
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(m_Theme.Layout().themeSoundWnd.ptWnd.x, rc.left);
    EXPECT_EQ(m_Theme.Layout().themeSoundWnd.ptWnd.y, rc.top);

    const POINT second = kel::test::ControlCentre(wnd, ThemePhraseTable::kFirstCategory + 1);
    kel::test::ClickAt(second.x, second.y);
    ASSERT_EQ(ThemePhraseTable::kFirstCategory + 1, wnd.Category());
    ASSERT_FALSE(wnd.Shown().empty());
    EXPECT_LT(wnd.Shown().size(), wnd.Table().Phrases().size());
    for (std::int32_t phrase : wnd.Shown()) {
        const auto& all = wnd.Table().Phrases();
        const auto it = std::find_if(all.begin(), all.end(), [&](const ThemePhrase& p) { return p.nIndex == phrase; });
        ASSERT_NE(all.end(), it);
        EXPECT_EQ(2, it->nType) << phrase;
    }
    // The rows show through the frame's hole, and no key colour is left
    // where the list is empty.
    const kel::QVRect& inner = m_Theme.Layout().themeSoundWnd.rcInnerWnd;
    const COLORREF firstRow = ::GetPixel(wnd.BackDC(), inner.left + 2, inner.top + 2);
    const COLORREF emptyRow = ::GetPixel(wnd.BackDC(), inner.left + 2, inner.bottom - 2);
    EXPECT_NE(firstRow, emptyRow);
    EXPECT_NE(RGB(255, 0, 255), emptyRow);

    const POINT row = Row(wnd, 0);
    kel::test::MoveTo(row.x, row.y);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return wnd.Hover() == 0; }, 2000));
    const std::int32_t chosen = wnd.Shown()[0];
    kel::test::ClickAt(row.x, row.y);
    EXPECT_EQ(std::vector<std::int32_t>{chosen}, m_Sent);
    EXPECT_EQ((std::vector<std::int32_t>{10005, 10001, chosen}), wnd.Recent());
    EXPECT_EQ("10005,10001," + std::to_string(chosen) + ",", m_History);
    EXPECT_FALSE(wnd.IsWindowVisible());

    // The recent list shows the phrase, newest last; a right click only hides.
    Show(wnd);
    const POINT recent = kel::test::ControlCentre(wnd, ThemePhraseTable::kRecentCategory);
    kel::test::ClickAt(recent.x, recent.y);
    EXPECT_EQ(wnd.Recent(), wnd.Shown());
    wnd.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(40, 50));
    EXPECT_FALSE(wnd.IsWindowVisible());
    EXPECT_EQ(1u, m_Sent.size());
}

TEST_F(ThemeSoundWnd, TheWheelScrollsThreeRowsInAllAndOneInACategory)
{
    kel::test::ScratchFolder folder{"phrases"};
    ASSERT_TRUE(folder.Write("sound00.ini", PhraseIni(60)));
    m_Host.phraseFile = folder.File("sound00.ini");
    CThemeSoundWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    Show(wnd);
    ASSERT_EQ(60u, wnd.Shown().size());
    ASSERT_LT(wnd.RowsShown(), 12);
    // The bar beside the long list shows, and its arrows move the list a row.
    ASSERT_TRUE(wnd.ScrollBar().IsWindowVisible());
    RECT bar{};
    wnd.ScrollBar().GetWindowRect(&bar);
    kel::test::ClickAt((bar.left + bar.right) / 2, bar.bottom - 2);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return wnd.FirstLine() == 1; }, 2000));
    kel::test::ClickAt((bar.left + bar.right) / 2, bar.top + 2);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return wnd.FirstLine() == 0; }, 2000));
    wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return wnd.FirstLine() == 3; }, 2000));
    wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(WHEEL_DELTA)), 0);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return wnd.FirstLine() == 0; }, 2000));
    // The entry under the pointer follows the scroll.
    wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return wnd.FirstLine() == 3; }, 2000));
    const POINT row = Row(wnd, 1);
    kel::test::ClickAt(row.x, row.y);
    EXPECT_EQ(std::vector<std::int32_t>{wnd.Shown()[4]}, m_Sent);

    Show(wnd);
    wnd.SendMessage(WM_COMMAND, ThemePhraseTable::kFirstCategory, 0);
    ASSERT_EQ(12u, wnd.Shown().size());
    EXPECT_EQ(0, wnd.FirstLine());
    wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return wnd.FirstLine() == 1; }, 2000));
    // Choosing the category shown again leaves the list where it is.
    wnd.SendMessage(WM_COMMAND, ThemePhraseTable::kFirstCategory, 0);
    EXPECT_EQ(1, wnd.FirstLine());
}

TEST_F(ThemeSoundWnd, WithoutTheFirstPhraseEveryCategoryIsEmpty)
{
    kel::test::ScratchFolder folder{"phrases"};
    ASSERT_TRUE(folder.Write("sound00.ini", "[01-10002]\r\nText=orphan\r\nType=1\r\n"));
    m_Host.phraseFile = folder.File("sound00.ini");
    m_History = "10002,";
    CThemeSoundWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    EXPECT_TRUE(wnd.Table().Phrases().empty());
    EXPECT_TRUE(wnd.Recent().empty());
    Show(wnd);
    for (UINT c = ThemePhraseTable::kFirstCategory; c <= ThemePhraseTable::kRecentCategory; ++c) {
        wnd.SendMessage(WM_COMMAND, c, 0);
        EXPECT_TRUE(wnd.Shown().empty()) << c;
    }
    const POINT row = Row(wnd, 0);
    kel::test::ClickAt(row.x, row.y);
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_FALSE(wnd.IsWindowVisible());
}

TEST_F(ThemeSoundWnd, TheSwitchFlipsTheSettingAndItsTip)
{
    CThemeSoundWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    EXPECT_EQ("使用默认音效", m_Tip);
    Show(wnd);
    const POINT sw = kel::test::ControlCentre(wnd, kCmdThemeSoundSwitch);
    kel::test::ClickAt(sw.x, sw.y);
    EXPECT_FALSE(m_bOn);
    EXPECT_EQ("使用主题音效", m_Tip);
    kel::test::ClickAt(sw.x, sw.y);
    EXPECT_TRUE(m_bOn);
    EXPECT_EQ("使用默认音效", m_Tip);
    // The switch does not close the chooser.
    EXPECT_TRUE(wnd.IsWindowVisible());
}

} // namespace
