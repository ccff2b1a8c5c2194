// The game's notice box under Wine, drawn from the generated theme: its
// size and buttons by button mode, the trustee notice's request and its
// close once the trustee has ended, the help
// link of the wealth notice, and the message box that stands in when the
// theme has no prompt art.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "windows/win32/DlgPrompt.h"
#include "graphics/win32/GdiBlit.h"
#include "tests/table/win32/ProgramTheme.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/ui/win32/UiTestSkin.h"

namespace {

struct Seen
{
    SIZE size{};
    std::string title;
    std::vector<POINT> buttons;  // OK and Cancel, client coordinates; (-1,-1) hidden
    std::string prepared;
};

BOOL CALLBACK AppendText(HWND child, LPARAM all)
{
    char text[256] = {};
    ::GetWindowTextA(child, text, sizeof text);
    *reinterpret_cast<std::string*>(all) += text;
    return TRUE;
}

POINT ClientPos(HWND dlg, int id)
{
    HWND item = ::GetDlgItem(dlg, id);
    if (item == nullptr || (::GetWindowLongA(item, GWL_STYLE) & WS_VISIBLE) == 0)
        return POINT{-1, -1};
    RECT rc{};
    ::GetWindowRect(item, &rc);
    POINT pt{rc.left, rc.top};
    ::ScreenToClient(dlg, &pt);
    return pt;
}

// Runs the dialog; once it shows, records what it looks like and clicks
// button `click` (none when 0).
class PromptRun : public CDlgPrompt
{
public:
    PromptRun(int click, Seen& seen) : m_nClick(click), m_Seen(seen) {}
    BOOL OnInitDialog() override
    {
        const BOOL r = CDlgPrompt::OnInitDialog();
        if (GetSafeHwnd() == nullptr)
            return r;
        RECT rc{};
        GetWindowRect(&rc);
        m_Seen.size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
        char title[64] = {};
        ::GetWindowTextA(GetSafeHwnd(), title, sizeof title);
        m_Seen.title = title;
        m_Seen.buttons = {ClientPos(GetSafeHwnd(), kPromptOkId), ClientPos(GetSafeHwnd(), kPromptCancelId)};
        m_Seen.prepared = Prepared().text;
        if (m_nClick != 0) {
            HWND button = ::GetDlgItem(GetSafeHwnd(), m_nClick);
            PostMessage(WM_COMMAND, MAKEWPARAM(m_nClick, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        }
        return r;
    }

private:
    int m_nClick;
    Seen& m_Seen;
};

class DlgPrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        m_Host.theme = &m_Theme;
        m_Host.helpAddress = "http://127.0.0.1/help/cf.html";
        m_Host.ownInTrustee = [this] { return m_bInTrustee; };
        m_Host.sendLift = [this] { m_Sent.push_back(0); };
        m_Host.onOk = [this] { ++m_nOk; };
    }
    void TearDown() override { ::SetCurrentDirectoryA(m_OldDir); }

    INT_PTR Run(const char* text, int mode, int type, int id, int diff, int click, Seen& seen)
    {
        PromptRun dlg(click, seen);
        dlg.SetHost(m_Host);
        dlg.SetData(text, mode, type, id, diff);
        return dlg.DoModal();
    }

    CThemeResource m_Theme;
    char m_OldDir[MAX_PATH] = {};
    PromptDlgHost m_Host;
    bool m_bInTrustee = false;
    std::vector<std::uint32_t> m_Sent;
    int m_nOk = 0;
};

TEST_F(DlgPrompt, ButtonModesPlaceTheirButtonsOnTheirBackground)
{
    Seen one;
    EXPECT_EQ(IDOK, Run("与服务器的连接已断开。", 0, 0, 0, 0, kPromptOkId, one));
    EXPECT_EQ("对话框提示", one.title);
    const SIZE back1 = GetBitmapDimension(m_Theme.GetBitmap("PromptWnd1.bmp"));
    EXPECT_EQ(back1.cx, one.size.cx);
    EXPECT_EQ(back1.cy, one.size.cy);
    ASSERT_EQ(2u, one.buttons.size());
    EXPECT_EQ(125, one.buttons[0].x);
    EXPECT_EQ(102, one.buttons[0].y);
    EXPECT_EQ(-1, one.buttons[1].x) << "one button only";
    EXPECT_EQ(1, m_nOk);

    Seen two;
    EXPECT_EQ(IDCANCEL, Run("确定要离开吗？", 1, 0, 0, 0, kPromptCancelId, two));
    EXPECT_EQ(GetBitmapDimension(m_Theme.GetBitmap("PromptWnd2.bmp")).cx, two.size.cx);
    EXPECT_EQ(68, two.buttons[0].x);
    EXPECT_EQ(106, two.buttons[0].y);
    EXPECT_EQ(239, two.buttons[1].x);
    EXPECT_EQ(106, two.buttons[1].y);
    EXPECT_EQ(1, m_nOk) << "Cancel does not count as OK";
    EXPECT_TRUE(m_Sent.empty());
}

TEST_F(DlgPrompt, TrusteeNoticeButtonAsksForTheSeatBackAndCancels)
{
    Seen seen;
    m_bInTrustee = true;
    EXPECT_EQ(IDCANCEL, Run("超时自动托管中", 0, 64, 0, 1, kPromptOkId, seen));
    EXPECT_EQ(113, seen.buttons[0].x);
    EXPECT_EQ(107, seen.buttons[0].y);
    EXPECT_EQ((std::vector<std::uint32_t>{0}), m_Sent);
    EXPECT_EQ(1, m_nOk);
}

TEST_F(DlgPrompt, TrusteeNoticeClosesOnceTheSeatIsOutOfTrusteeAndAsksNothing)
{
    // The seat is given back while the notice is up: two looks still find
    // it in trustee, the third does not.
    int looks = 0;
    m_Host.ownInTrustee = [&looks] { return ++looks < 3; };
    Seen seen;
    EXPECT_EQ(IDCANCEL, Run("超时自动托管中", 0, 64, 0, 1, 0, seen));
    EXPECT_EQ(3, looks);
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_EQ(0, m_nOk);

    // Other notices stay up whatever the seat's state.
    m_Host.ownInTrustee = [] { return false; };
    EXPECT_EQ(IDOK, Run("与服务器的连接已断开。", 0, 0x30, 0, 0, kPromptOkId, seen));
}

TEST_F(DlgPrompt, WealthNoticeGetsTheHelpLink)
{
    Seen seen;
    Run("您的财富值不足。 若要获得更多的财富值请访问：", 0, 0, 0, 0, kPromptOkId, seen);
    EXPECT_NE(std::string::npos, seen.prepared.find("若要获得更多的财富值请访问:\r\nhttp://127.0.0.1/help/cf.html\r\n"))
        << seen.prepared;
    EXPECT_EQ(std::string::npos, seen.prepared.find(' ')) << "spaces go in link mode";
    const std::string given = "若要获得更多的财富值请访问 http://shop.example/x";
    Run(given.c_str(), 0, 0, 0, 0, kPromptOkId, seen);
    EXPECT_EQ(given, seen.prepared) << "a text with its own address stays as it is";
}

TEST_F(DlgPrompt, WithoutThePromptArtTheMessageBoxShowsTheNotice)
{
    CThemeResource bare;  // nothing loaded
    m_Host.theme = &bare;
    std::string shown;
    kel::test::WhenDialogShows([&](HWND box) {
        ::EnumChildWindows(box, AppendText, reinterpret_cast<LPARAM>(&shown));
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, RunPromptDialog(m_Host, "连接被中止，请重新进入游戏。", 0, 0, 0, 0));
    EXPECT_NE(std::string::npos, shown.find("连接被中止")) << shown;
    EXPECT_EQ(1, m_nOk);
    EXPECT_TRUE(m_Sent.empty());

    // The stand-in's OK on a trustee notice still asks for the seat back.
    m_bInTrustee = true;
    kel::test::WhenDialogShows([](HWND box) { ::PostMessageA(box, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(IDCANCEL, RunPromptDialog(m_Host, "超时自动托管中", 0, 64, 0, 1));
    EXPECT_EQ((std::vector<std::uint32_t>{0}), m_Sent);
    EXPECT_EQ(2, m_nOk);
}

} // namespace
