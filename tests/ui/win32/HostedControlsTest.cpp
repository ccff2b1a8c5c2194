// The hosts of the platform's chat, avatar and advert controls, each with
// our stand-in control served from the program folder: what the hosts
// call with which arguments, the chat version gates, the notices the chat
// control sends, and calls that fail inside a control.
#include <gtest/gtest.h>

// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include <thread>

#include "base/LittleEndian.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/StandinClasses.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "ui/win32/QVAdCtrl.h"
#include "ui/win32/QVAvatarWnd.h"
#include "ui/win32/QVChatEx.h"

#include <commctrl.h>

namespace {

using namespace kel::test;

// A parent that keeps the chat notices it hears and the users kicked from
// the chat control's list.
class CChatParent : public CTestParent
{
public:
    std::vector<std::pair<UINT, std::string>> m_Notices;
    std::vector<std::string> m_Kicked;

    void OnKick(LPCSTR name) { m_Kicked.emplace_back(name); }
    DECLARE_EVENTSINK_MAP()

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if ((message == 0x46F || message == 0x470) && lParam != 0) {
            m_Notices.emplace_back(message, reinterpret_cast<const char*>(lParam));
            return 0;
        }
        return CTestParent::WindowProc(message, wParam, lParam);
    }
};

BEGIN_EVENTSINK_MAP(CChatParent, CTestParent)
    ON_EVENT(CChatParent, 29741, CQVChatEx::kKickEvent, OnKick, VTS_BSTR)
END_EVENTSINK_MAP()

std::string UserCell(HWND list, int row, int column)
{
    char text[64] = {};
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = text;
    cell.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
    return text;
}

class HostedControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Chat.IsServing());
        ASSERT_TRUE(m_Avatar.IsServing());
        ASSERT_TRUE(m_Advert.IsServing());
        ASSERT_TRUE(m_Parent.CreateShown(400, 300));
    }
    void TearDown() override { m_Parent.DestroyWindow(); }

    StandinClassServer m_Chat{"QVChatEx.dll", CLSID_QVChatEx};
    StandinClassServer m_Avatar{"QVAvatar.ocx", CLSID_QVAvatar};
    StandinClassServer m_Advert{"QVAdCtrl.ocx", CLSID_QVAdCtrl};
    CChatParent m_Parent;
};

TEST_F(HostedControlsTest, ChatWrappersPassArgumentsAndHonourTheVersionGates)
{
    CQVChatEx chat;
    ASSERT_TRUE(chat.Create(nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &m_Parent, 29741));
    // An older control: the advert control's file stands for one at 2.2.0.0.
    ASSERT_TRUE(chat.DllVersion().Open((ProgramFolder() + "\\QVAdCtrl.ocx").c_str()));
    EXPECT_STREQ(chat.DllVersion().Text(), "2.2.0.0");
    chat.Invoke81(1);
    chat.Invoke84();
    chat.Invoke87(TRUE);
    EXPECT_EQ(chat.Invoke88(1, 2), FALSE);
    EXPECT_EQ(StandinCalls(chat), "");

    chat.Invoke50(200);
    chat.Invoke52(4, "你好");
    chat.ShowLine("[alice]：hi");
    EXPECT_EQ(chat.Invoke66("bob", 3), 0);
    EXPECT_TRUE(chat.Invoke56());
    chat.Invoke76(2, 1135, 1136);
    chat.SetProperty18("127.0.0.1");
    chat.SetProperty19(6000);
    EXPECT_EQ(chat.GetShortProperty(19), 6000);
    EXPECT_EQ(std::string(chat.GetTextProperty(18)), "127.0.0.1");
    chat.SetTextProperty(1, "wrong type"); // property 1 is a number: not sent
    EXPECT_EQ(StandinCalls(chat), "50(200)\n52(4,'你好')\n77(&'[alice]：hi')\n66('bob',3)\n56()\n76(2,1135,1136)\n"
                                  "18('127.0.0.1')\n19(6000)\n19()\n18()\n");

    ClearStandinCalls(chat);
    ASSERT_TRUE(chat.DllVersion().Open((ProgramFolder() + "\\QVChatEx.dll").c_str()));
    EXPECT_EQ(chat.DllVersion().GetString("FileVersion"), "2.7.0.13");
    EXPECT_EQ(chat.DllVersion().GetString("FileVersion", 0x0804, 1200), "2.7.0.13");
    EXPECT_EQ(chat.DllVersion().GetString("NoSuchValue"), "");
    chat.Invoke81(5);
    chat.Invoke86(FALSE);
    chat.Invoke87(TRUE);
    EXPECT_TRUE(chat.Invoke88(1, 2));
    EXPECT_EQ(StandinCalls(chat), "81(5)\n86(false)\n87(true)\n88(1,2)\n");
}

// The path of a copy of the chat stand-in whose fixed file information
// reads version a.b.c.d; empty when the stand-in holds none.
std::string ChatDllAt(const ScratchFolder& folder, const std::string& name, unsigned a, unsigned b, unsigned c,
                      unsigned d)
{
    std::string bytes = ReadBytes(ProgramFolder() + "\\QVChatEx.dll");
    static const char kSignature[] = {'\xBD', '\x04', '\xEF', '\xFE'};
    const std::size_t at = bytes.find(std::string(kSignature, 4));
    if (at == std::string::npos || at + 16 > bytes.size())
        return "";
    // The signature, the structure's version, then the file version's most
    // and least significant halves.
    kel::WriteU32LE(&bytes[at + 8], (a << 16) | b);
    kel::WriteU32LE(&bytes[at + 12], (c << 16) | d);
    const std::string path = folder.File(name);
    return WriteBytes(path, bytes) ? path : "";
}

TEST_F(HostedControlsTest, ChatGatedMethodsGoOutFromTheirVersionOn)
{
    CQVChatEx chat;
    ASSERT_TRUE(chat.Create(nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &m_Parent, 29741));
    ScratchFolder folder{"chatgates"};
    const std::string gate1 = "81(1)\n82('x')\n83(2)\n", gate2 = "84()\n85(true)\n86(false)\n",
                      gate3 = "87(true)\n88(1,2)\n";
    const struct {
        unsigned version[4];
        std::string calls;
    } kCases[] = {
        {{2, 2, 0, 0}, ""},
        {{2, 5, 1, 28}, ""},
        {{2, 5, 1, 29}, gate1},
        {{2, 5, 1, 30}, gate1 + gate2},
        {{2, 6, 0, 0}, gate1 + gate2},
        {{2, 7, 0, 12}, gate1 + gate2},
        {{2, 7, 0, 13}, gate1 + gate2 + gate3},
        {{3, 0, 0, 0}, gate1 + gate2 + gate3},
    };
    int file = 0;
    for (const auto& c : kCases) {
        const std::string text = std::to_string(c.version[0]) + "." + std::to_string(c.version[1]) + "." +
                                 std::to_string(c.version[2]) + "." + std::to_string(c.version[3]);
        SCOPED_TRACE(text);
        const std::string path = ChatDllAt(folder, "QVChatEx" + std::to_string(++file) + ".dll", c.version[0],
                                           c.version[1], c.version[2], c.version[3]);
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(chat.DllVersion().Open(path.c_str()));
        ASSERT_EQ(chat.DllVersion().Text(), text);
        ClearStandinCalls(chat);
        chat.Invoke81(1);
        chat.Invoke82("x");
        chat.Invoke83(2);
        chat.Invoke84();
        chat.Invoke85(TRUE);
        chat.Invoke86(FALSE);
        chat.Invoke87(TRUE);
        // A gated method with a result answers 0 below its version.
        EXPECT_EQ(chat.Invoke88(1, 2), c.calls.find("88(") != std::string::npos ? TRUE : FALSE);
        // The ungated methods go out at every version.
        chat.Invoke44();
        EXPECT_EQ(StandinCalls(chat), c.calls + "44()\n");
    }
}

TEST_F(HostedControlsTest, ChatLineMethodTakesAPointerToTheLine)
{
    CQVChatEx chat;
    ASSERT_TRUE(chat.Create(nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &m_Parent, 29741));
    chat.ShowLine("\r\n<c=255>[系统]：开始");
    chat.ShowLine("[alice]：hi");
    CString lines;
    chat.InvokeHelper(9004, DISPATCH_METHOD, VT_BSTR, &lines, reinterpret_cast<const BYTE*>(VTS_NONE));
    EXPECT_EQ(std::string(lines), "[系统]：开始\n[alice]：hi\n");
    // The control is built to the pointer: a line passed as a text is refused.
    EXPECT_ANY_THROW(chat.InvokeHelper(77, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                       reinterpret_cast<const BYTE*>(VTS_BSTR), "[bob]：hi"));
    chat.InvokeHelper(9004, DISPATCH_METHOD, VT_BSTR, &lines, reinterpret_cast<const BYTE*>(VTS_NONE));
    EXPECT_EQ(std::string(lines), "[系统]：开始\n[alice]：hi\n");
}

TEST(FileVersion, AFileWithoutAVersionFailsAndReadsAsZero)
{
    CFileVersion version;
    ASSERT_TRUE(version.Open((ProgramFolder() + "\\QVChatEx.dll").c_str()));
    // A file without a version resource, and one that does not exist.
    for (const std::string& path : {ProgramFolder() + "\\default.thm", ProgramFolder() + "\\missing.dll"}) {
        EXPECT_FALSE(version.Open(path.c_str())) << path;
        EXPECT_STREQ(version.Text(), "0.0.0.0");
        EXPECT_FALSE(version.AtLeast("0.0.0.1"));
        EXPECT_EQ(version.GetString("FileVersion"), "");
    }
}

TEST_F(HostedControlsTest, ChatFailuresAreCaughtWhereTheCallIsMade)
{
    CQVChatEx chat;
    ASSERT_TRUE(chat.Create(nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &m_Parent, 29741));
    FailStandinCalls(chat, 77);
    FailStandinCalls(chat, 56);
    EXPECT_NO_THROW(chat.ShowLine("line"));
    EXPECT_FALSE(chat.Invoke56());

    // Without a control every call answers 0 and none throws.
    CQVChatEx missing;
    EXPECT_FALSE(missing.HasControl());
    EXPECT_NO_THROW(missing.ShowLine("line"));
    EXPECT_EQ(missing.Invoke44(), 0);
}

TEST_F(HostedControlsTest, ChatControlReportsTypedAndReceivedLines)
{
    CQVChatEx chat;
    ASSERT_TRUE(chat.Create(nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &m_Parent, 29741));
    // The input line lies along the bottom of the control: click into it
    // and type as a player would.
    CRect rc;
    chat.GetWindowRect(&rc);
    ::SetForegroundWindow(m_Parent.m_hWnd);
    // A freshly shown window can miss the first click on a busy display:
    // click again until the input line has the focus, as a player would.
    const auto typingInChat = [&] { return ::IsChild(chat.m_hWnd, ::GetFocus()) != FALSE; };
    for (int attempt = 0; attempt < 3 && !typingInChat(); ++attempt) {
        ClickAt(rc.left + 20, rc.bottom - 10);
        PumpUntil(typingInChat, 2000);
    }
    ASSERT_TRUE(typingInChat());
    for (WORD key : {WORD('H'), WORD('I')})
        PressKey(key, {VK_SHIFT});
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !m_Parent.m_Notices.empty(); }, 10000));
    EXPECT_EQ(m_Parent.m_Notices[0].first, 0x46Fu);
    EXPECT_EQ(m_Parent.m_Notices[0].second, "HI");

    chat.InvokeHelper(9003, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR),
                      "[bob]：你好");
    ASSERT_EQ(m_Parent.m_Notices.size(), 2u);
    EXPECT_EQ(m_Parent.m_Notices[1].first, 0x470u);
    EXPECT_EQ(m_Parent.m_Notices[1].second, "[bob]：你好");
}

TEST_F(HostedControlsTest, AvatarCreateShowAndBadgeCalls)
{
    CQVAvatarWnd avatar;
    ASSERT_TRUE(avatar.Create("alice", 7, &m_Parent, 100, 2));
    EXPECT_EQ(avatar.GetDlgCtrlID(), 27100);
    EXPECT_EQ(::GetDlgCtrlID(::GetParent(avatar.Control().m_hWnd)), 27110);
    EXPECT_EQ(avatar.Control().GetDlgCtrlID(), 27120);
    EXPECT_EQ(StandinCalls(avatar.Control()), "8(&,116)\n20(1)\n12(1)\n1(null)\n14(7)\n");

    ClearStandinCalls(avatar.Control());
    avatar.ShowAvatar(5, 1, 2, 0, 0);
    avatar.Start();
    avatar.Start();
    avatar.SetBadgeState(0);
    EXPECT_EQ(StandinCalls(avatar.Control()), "23(5,1,2,39,26,71,96,0,0)\n19()\n10(0,0,14,14,null)\n");

    // An inner window of 150 x 190 holds the picture at (0, 1).
    avatar.SetSizePreset(0, 0, 0, 154, 194);
    CRect picture;
    avatar.Control().GetWindowRect(&picture);
    ::MapWindowPoints(nullptr, ::GetParent(avatar.Control().m_hWnd), reinterpret_cast<POINT*>(&picture), 2);
    EXPECT_EQ(picture.TopLeft(), CPoint(0, 1));
    EXPECT_EQ(picture.Size(), CSize(150, 190));
    // The frame is a bumped edge around the inner window.
    avatar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(WindowPixel(avatar.m_hWnd, 0, 0), ::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(WindowPixel(avatar.m_hWnd, 1, 1), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(WindowPixel(avatar.m_hWnd, 153, 193), ::GetSysColor(COLOR_3DDKSHADOW));
    ClearStandinCalls(avatar.Control());
    avatar.Refresh();
    EXPECT_EQ(StandinCalls(avatar.Control()), "18(0,1,154,194)\n");

    // Preset -1 moves the window and keeps its size.
    avatar.SetSizePreset(30, 40, -1, 10, 10);
    CRect moved;
    avatar.GetWindowRect(&moved);
    m_Parent.ScreenToClient(&moved);
    EXPECT_EQ(moved, CRect(30, 40, 30 + 154, 40 + 194));
}

TEST_F(HostedControlsTest, AvatarBorderIsSharedAndANewHostStartsItAgain)
{
    CQVAvatarWnd first;
    ASSERT_TRUE(first.Create("alice", 7, &m_Parent, 0, 0));
    EXPECT_EQ(CQVAvatarWnd::BorderWidth(), 0);
    // With no border the inner window fills the host.
    first.SetSizePreset(0, 0, 12, 0, 0);
    CRect inner;
    ::GetWindowRect(::GetParent(first.Control().m_hWnd), &inner);
    first.ScreenToClient(&inner);
    EXPECT_EQ(inner, CRect(0, 0, 150, 190));

    CQVAvatarWnd second;
    EXPECT_EQ(CQVAvatarWnd::BorderWidth(), CQVAvatarWnd::kDefaultBorder);
}

// The control's user list: values and seats by name, the host's value
// column, and the kick a player chooses from a row's menu, which reaches
// the parent as the control's event.
TEST_F(HostedControlsTest, ChatUserListTakesValuesAndKicksFromItsMenu)
{
    CQVChatEx chat;
    ASSERT_TRUE(chat.Create(nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &m_Parent, 29741));
    EXPECT_EQ(chat.Invoke64("alice", 500), 0);
    EXPECT_EQ(chat.Invoke66("alice", 2), 0);
    EXPECT_EQ(chat.Invoke64("bob", 7), 1);
    HWND list = chat.UserList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(UserCell(list, 0, 3), "500");
    EXPECT_EQ(UserCell(list, 0, 1), "2");

    EXPECT_TRUE(chat.SetUserListValue("BOB", -2147483647L - 1));
    EXPECT_EQ(UserCell(list, 1, 3), "-2147483648");
    EXPECT_FALSE(chat.SetUserListValue("carol", 1));
    EXPECT_FALSE(chat.SetUserListValue("", 1));
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
    CQVChatEx missing;
    EXPECT_EQ(missing.UserList(), nullptr);
    EXPECT_FALSE(missing.SetUserListValue("alice", 1));

    // Right-click bob's row; once the menu shows, choose its only item.
    RECT row{LVIR_LABEL, 0, 0, 0};
    ASSERT_TRUE(::SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
    POINT at{row.left + 10, (row.top + row.bottom) / 2};
    ::ClientToScreen(list, &at);
    ::SetForegroundWindow(m_Parent.m_hWnd);
    std::thread chooser([] {
        for (int i = 0; i < 200 && ::FindWindowA("#32768", nullptr) == nullptr; ++i)
            ::Sleep(25);
        RealKey(VK_DOWN);
        RealKey(VK_RETURN);
    });
    RealMoveTo(at.x, at.y);
    RealClick(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    const bool kicked = PumpUntil([&] { return !m_Parent.m_Kicked.empty(); }, 10000);
    chooser.join();
    ASSERT_TRUE(kicked);
    EXPECT_EQ(m_Parent.m_Kicked, std::vector<std::string>{"bob"});
}

// The badges come from the game's resource DLL: the state bits choose the
// picture, and it sits in the inner window's bottom-right corner, given in
// the picture's coordinates (the picture lies at (-45, -27) in a 60 x 84
// inner window).
TEST_F(HostedControlsTest, AvatarBadgeComesFromTheResourceDllIntoTheCorner)
{
    HMODULE res = ::LoadLibraryExA((ProgramFolder() + "\\Kelmora_Res.dll").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr);
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(res);

    CQVAvatarWnd avatar;
    ASSERT_TRUE(avatar.Create("alice", 7, &m_Parent, 0, 2));
    avatar.SetSizePreset(10, 10, 3, 0, 0);
    ClearStandinCalls(avatar.Control());
    for (int state : {0x40 | 4, 4, 0x10, 2})
        avatar.SetBadgeState(state);
    avatar.SetBadgeState(1);
    EXPECT_EQ(StandinCalls(avatar.Control()),
              "10(91,97,14,14,&)\n10(91,97,14,14,&)\n10(91,97,14,14,&)\n10(91,97,14,14,&)\n10(0,0,14,14,null)\n");

    avatar.DestroyWindow();
    AfxSetResourceHandle(previous);
    ::FreeLibrary(res);
}

TEST_F(HostedControlsTest, AvatarWithoutAControlCallsNothing)
{
    CQVAvatarWnd avatar;
    EXPECT_FALSE(avatar.Create("alice", 7, nullptr, 0, 2));
    EXPECT_NO_THROW(avatar.ShowAvatar(1, 2, 3, 0, 0));
    EXPECT_NO_THROW(avatar.Refresh());
    EXPECT_NO_THROW(avatar.Start());
}

std::vector<std::uint8_t> AdvertBlock(std::uint32_t type, const std::string& page1, const std::string& text)
{
    std::vector<std::uint8_t> b(36, 0);
    kel::WriteU32LE(b.data(), 0x205);
    kel::WriteU32LE(b.data() + 8, type);
    kel::WriteU32LE(b.data() + 12, 42);
    kel::WriteU32LE(b.data() + 16, 0x00010002);
    b[32] = std::uint8_t(page1.size());
    b[35] = std::uint8_t(text.size());
    b.insert(b.end(), page1.begin(), page1.end());
    b.insert(b.end(), text.begin(), text.end());
    kel::WriteU32LE(b.data() + 4, std::uint32_t(b.size() - 8));
    return b;
}

TEST_F(HostedControlsTest, AdvertPagesAndAdvertsReachTheControl)
{
    CQVAdCtrl advert;
    ASSERT_TRUE(advert.Create(nullptr, WS_VISIBLE, CRect(0, 0, 300, 60), &m_Parent, 111));
    advert.m_bVersionOK = 1;
    EXPECT_TRUE(advert.OpenPage("http://ads.example/a.htm", TRUE));
    EXPECT_TRUE(advert.IsLive());

    const auto block = AdvertBlock(0x35101, "HTTP://ads.example/b.htm", "文字");
    CQVAdCtrl::PlayAdvertInControl(block.data(), block.size(), nullptr, nullptr, &advert);
    CQVAdCtrl::PlayAdvertInControl(block.data(), 20, nullptr, nullptr, &advert); // short: refused
    // A null text reaches the control as the empty string, as COM has it.
    EXPECT_EQ(StandinCalls(advert), "13(1,0,'http://ads.example/a.htm')\n9(0,'','','',0,0)\n"
                                    "9(42,'HTTP://ads.example/b.htm','','文字',2,1)\n");

    FailStandinCalls(advert, 9);
    EXPECT_NO_THROW(CQVAdCtrl::PlayAdvertInControl(block.data(), block.size(), nullptr, nullptr, &advert));
}

TEST_F(HostedControlsTest, AnOlderAdvertControlOpensOnlyAReadableHtmBesideThePage)
{
    CQVAdCtrl advert;
    ASSERT_TRUE(advert.Create(nullptr, WS_VISIBLE, CRect(0, 0, 300, 60), &m_Parent, 111));
    advert.m_bVersionOK = 0;
    ScratchFolder folder{"oldadvert"};
    ASSERT_TRUE(folder.Write("logo.htm", "<html></html>"));
    ASSERT_TRUE(folder.Write("held.htm", "<html></html>"));

    EXPECT_FALSE(advert.OpenPage(folder.File("logo.v1.bmp").c_str(), FALSE)); // not shown: nothing opened
    EXPECT_FALSE(advert.OpenPage(folder.File("none.bmp").c_str(), TRUE));
    // A page held open by another without sharing cannot be read.
    const HANDLE held = ::CreateFileA(folder.File("held.htm").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(advert.OpenPage(folder.File("held.bmp").c_str(), TRUE));
    ::CloseHandle(held);
    EXPECT_EQ(StandinCalls(advert), "");

    EXPECT_FALSE(advert.OpenPage(folder.File("logo.bmp").c_str(), TRUE));
    EXPECT_EQ(StandinCalls(advert), "9(0,'" + folder.File("logo.htm") + "','','',0,0)\n");

    // Once a page was opened the older control takes no adverts.
    EXPECT_FALSE(advert.IsUsable());
    const auto block = AdvertBlock(0x35101, "http://ads.example/b.htm", "text");
    CQVAdCtrl::PlayAdvertInControl(block.data(), block.size(), nullptr, nullptr, &advert);
    EXPECT_EQ(StandinCalls(advert), "9(0,'" + folder.File("logo.htm") + "','','',0,0)\n");
}

TEST_F(HostedControlsTest, AdvertFromAnotherThreadIsPlayedOnTheWindowsThread)
{
    // Made hidden, as the result window makes its own: the control shows
    // with the advert it plays.
    CQVAdCtrl advert;
    ASSERT_TRUE(advert.Create(nullptr, 0, CRect(0, 0, 300, 60), &m_Parent, 111));
    const auto block = AdvertBlock(0x35101, "", "hello");
    auto chosen = CQVAdCtrl::ChoosePage(block.data(), block.size(), "", "", nullptr);
    ASSERT_TRUE(chosen);
    bool posted = false;
    std::thread worker([&] { posted = advert.PostAdvert(*chosen); });
    worker.join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(StandinCalls(advert), "");
    EXPECT_EQ(advert.GetStyle() & WS_VISIBLE, 0u);
    PumpPending();
    EXPECT_EQ(StandinCalls(advert), "9(42,'','','hello',2,1)\n");
    EXPECT_NE(advert.GetStyle() & WS_VISIBLE, 0u);

    // A record of the newer layout goes through method 9 here too.
    kel::AdvertRecord placed = *chosen;
    placed.m_dwType = kel::kAdvertNewLayout;
    placed.m_wKind = 1;
    placed.m_strPage3 = "p3";
    ASSERT_TRUE(advert.PostAdvert(placed));
    PumpPending();
    EXPECT_EQ(StandinCalls(advert), "9(42,'','','hello',2,1)\n9(42,'','','hello',2,1)\n");
}

} // namespace
