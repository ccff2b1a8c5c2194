/*
 * Runs the message boxes for real and checks their result, look, countdown and typed input. Each
 * box is modal, so a test first hands WhenDialogShows a handler and then makes the call; the
 * handler reads the controls while the box is up and usually posts the button press that ends it.
 * What it read goes into locals that are checked once the call has returned. The PlainBoxes tests
 * switch the skin flag off, while the SkinnedBoxes tests set up a TestSkin that has to outlive the
 * call. Two tests go through the socket layer's host and put an empty host back afterwards.
 */
#include <gtest/gtest.h>

#include "ui/win32/QVMsgBoxDlg.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "ui/win32/QVMsgBoxEntry.h"
#include "platform/integration/win32/QVThemePaths.h"
#include "platform/net/win32/QVNetHost.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using kel::QVMsgBoxEx;
using kel::QVMsgBoxText;
using kel::test::ItemText;
using kel::test::PressKey;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

namespace {

// Posted rather than sent, so the handler finishes its reading before the box acts on the press.
void Post(HWND dlg, UINT id)
{
    ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// A 32 x 32 icon file of one opaque colour.
void WriteIconFile(const std::string& path, COLORREF colour)
{
    std::vector<unsigned char> bytes;
    // Appends the low n bytes of v, lowest first, as the icon format wants them: put(4264, 4)
    // gives A8 10 00 00.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // The mask has one bit per pixel, so a row of 32 takes 4 bytes and the mask 128. With 4096
    // bytes of colour and the 40-byte header, the image is 4264 bytes.
    const std::uint32_t pixels = 32 * 32 * 4, mask = 32 * 4, image = 40 + pixels + mask;
    put(0, 2), put(1, 2), put(1, 2);                          // icon file, one image
    // The image starts at byte 22, after the 6-byte file header and this one 16-byte entry.
    put(32, 1), put(32, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2), put(image, 4), put(22, 4);
    // The height is given as 64, twice the real one, because the icon format counts the colour
    // rows and the mask rows together.
    put(40, 4), put(32, 4), put(64, 4), put(1, 2), put(32, 2); // colour and mask, stacked
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    // A COLORREF keeps red in its lowest byte while the file wants blue first, so the channels are
    // swapped. RGB(255, 0, 0) becomes 0xFFFF0000, stored as 00 00 FF FF with full alpha last.
    for (int i = 0; i < 32 * 32; ++i)
        put(0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour), 4);
    // Zero mask bits leave every pixel opaque.
    bytes.resize(bytes.size() + mask, 0);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // box loads it. Binary mode keeps bytes of value 10 from being expanded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

struct PlainBoxes : ::testing::Test {
    void SetUp() override { QVGetThemePaths().skinFlag = 0; }
};

} // namespace

TEST_F(PlainBoxes, EachButtonGivesItsResultAndEscOrCloseDoNothing)
{
    struct Case { UINT type; int button; int result; };
    // The button number counts from 0 at the left, so button 1 of MB_ABORTRETRYIGNORE is Retry.
    for (const Case c : {Case{MB_OK, 0, IDOK}, Case{MB_YESNO | MB_ICONQUESTION, 1, IDNO},
                         Case{MB_YESNOCANCEL, 2, IDCANCEL}, Case{MB_ABORTRETRYIGNORE, 1, IDRETRY},
                         Case{MB_RETRYCANCEL, 0, IDRETRY}}) {
        WhenDialogShows([&](HWND dlg) {
            // Escape and close go in ahead of the button press, so the box must still be open
            // after both for the press to give its result.
            PressKey(dlg, VK_ESCAPE);
            ::PostMessageA(dlg, WM_CLOSE, 0, 0);
            Post(dlg, static_cast<UINT>(kMsgBoxButton1Id + c.button));
        });
        EXPECT_EQ(c.result, QVMsgBoxText("question", c.type, 0)) << c.type;
    }
}

TEST_F(PlainBoxes, ButtonsCaptionsTextAndTitle)
{
    std::string title, text, yes, no;
    // Starts as the opposite of what is expected, so the check cannot pass if the handler never
    // ran.
    bool thirdShown = true;
    WhenDialogShows([&](HWND dlg) {
        char t[64] = {};
        ::GetWindowTextA(dlg, t, sizeof t);
        title = t;
        text = ItemText(dlg, kMsgBoxTextId);
        yes = ItemText(dlg, kMsgBoxButton1Id);
        no = ItemText(dlg, kMsgBoxButton1Id + 1);
        // The third button's control exists in a two-button box too; it must merely be hidden.
        thirdShown = ::IsWindowVisible(::GetDlgItem(dlg, kMsgBoxButton1Id + 2)) != FALSE;
        Post(dlg, kMsgBoxButton1Id);
    });
    EXPECT_EQ(IDYES, QVMsgBoxText("要离开吗？", MB_YESNO | MB_ICONQUESTION, 0));
    EXPECT_EQ("要离开吗？", text);
    EXPECT_EQ("是", yes);
    EXPECT_EQ("否", no);
    EXPECT_FALSE(thirdShown);
    EXPECT_EQ(AfxGetAppName(), title);
}

TEST_F(PlainBoxes, EnterPressesTheDefaultButton)
{
    WhenDialogShows([](HWND dlg) { PressKey(dlg, VK_RETURN); });
    // No button is named: Enter must find the default from the type, the third of Yes, No and
    // Cancel here and the second of Yes and No below.
    EXPECT_EQ(IDCANCEL, QVMsgBoxText("x", MB_YESNOCANCEL | MB_DEFBUTTON3, 0));
    WhenDialogShows([](HWND dlg) { PressKey(dlg, VK_RETURN); });
    EXPECT_EQ(IDNO, QVMsgBoxText("x", MB_YESNO | MB_DEFBUTTON2, 0));
}

TEST_F(PlainBoxes, CountdownShowsSecondsAndEndsWithTheDefault)
{
    std::string shown;
    // Presses nothing, so only the countdown can end the box.
    WhenDialogShows([&](HWND dlg) { shown = ItemText(dlg, kMsgBoxCountdownId); });
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(IDCANCEL, QVMsgBoxText("x", MB_YESNOCANCEL | MB_DEFBUTTON3, 2));
    // Unsigned subtraction stays right even if the tick count wraps between the two readings.
    const DWORD took = ::GetTickCount() - start;
    EXPECT_EQ("2", shown);
    // The lower limit leaves 200 ms for coarse timers under the nominal two seconds; the upper one
    // is wide so that a slow machine still passes.
    EXPECT_GE(took, 1800u);
    EXPECT_LT(took, 5000u);
}

TEST_F(PlainBoxes, WideEnoughForThreeButtons)
{
    int width = 0;
    int buttonWidth = 0;
    WhenDialogShows([&](HWND dlg) {
        RECT client = {};
        ::GetClientRect(dlg, &client);
        width = client.right;
        RECT b = {};
        ::GetWindowRect(::GetDlgItem(dlg, kMsgBoxButton1Id), &b);
        buttonWidth = b.right - b.left;
        Post(dlg, kMsgBoxButton1Id);
    });
    // The one-letter text needs hardly any room, so the width has to come from the buttons. With
    // buttons 60 wide the least would be 70 * 3 + 54 = 264.
    QVMsgBoxText("a", MB_YESNOCANCEL, 0);
    EXPECT_GE(width, (buttonWidth + 10) * 3 + 54);
}

TEST_F(PlainBoxes, InputComesBackOnlyWhenTyped)
{
    // A non-null start value shows that the call itself writes null when nothing was typed. It
    // must never be dereferenced or freed.
    char* input = reinterpret_cast<char*>(1);
    WhenDialogShows([](HWND dlg) { Post(dlg, kMsgBoxButton1Id); });
    EXPECT_EQ(IDOK, QVMsgBoxEx("name?", MB_OKCANCEL, 0, &input));
    EXPECT_EQ(nullptr, input);

    bool secondShown = false;
    bool firstShown = true;
    WhenDialogShows([&](HWND dlg) {
        firstShown = ::IsWindowVisible(::GetDlgItem(dlg, kMsgBoxInput1Id)) != FALSE;
        secondShown = ::IsWindowVisible(::GetDlgItem(dlg, kMsgBoxInput2Id)) != FALSE;
        ::SetDlgItemTextA(dlg, kMsgBoxInput2Id, "secret");
        Post(dlg, kMsgBoxButton1Id + 1);
    });
    // Bit 31 of the type brings up the second field in place of the first. The typed text comes
    // back even though Cancel ends the box.
    EXPECT_EQ(IDCANCEL, QVMsgBoxEx("password?", MB_OKCANCEL | 0x80000000u, 0, &input));
    EXPECT_FALSE(firstShown);
    EXPECT_TRUE(secondShown);
    ASSERT_NE(nullptr, input);
    EXPECT_STREQ("secret", input);
    // The returned text is an array that the caller owns and must release with delete[].
    delete[] input;
}

TEST_F(PlainBoxes, TheRoutedPlatformBoxesComeHere)
{
    // The routing has to be in place before QVMessageBoxRes is called, since that call reaches
    // this box only through it.
    kel::QVInstallMsgBoxes();
    std::string text;
    WhenDialogShows([&](HWND dlg) {
        text = ItemText(dlg, kMsgBoxTextId);
        Post(dlg, kMsgBoxButton1Id);
    });
    EXPECT_EQ(IDOK, QVMessageBoxRes(29700, MB_OK, 0));
    EXPECT_EQ("确定", text);
}

// The server's question (0x230) reaches this box through the socket layer's
// host: the requested buttons with their own captions, and a password asked
// with bit 31 typed into a field that hides it.
TEST_F(PlainBoxes, TheServersQuestionsComeHereWithAHiddenPasswordField)
{
    kel::QVInstallMsgBoxes();
    QVSetNetHost(QVNetFrameworkHost());
    std::string cancel;
    bool hidden = false;
    WhenDialogShows([&](HWND dlg) {
        cancel = ItemText(dlg, kMsgBoxButton1Id + 1);
        const HWND field = ::GetDlgItem(dlg, kMsgBoxInput2Id);
        // An edit control reports a non-zero password character only while it masks its text.
        hidden = ::IsWindowVisible(field) && ::SendMessageA(field, EM_GETPASSWORDCHAR, 0, 0) != 0;
        ::SetDlgItemTextA(dlg, kMsgBoxInput2Id, "secret");
        Post(dlg, kMsgBoxButton1Id);
    });
    std::string entered;
    EXPECT_EQ(IDOK, QVNetAskBox("password?", MB_OKCANCEL | 0x80000000u, 0, true, &entered));
    // The host is shared state, so it is emptied again before the checks and later tests do not
    // inherit it.
    QVSetNetHost(QVNetHost{});
    EXPECT_EQ("取消", cancel);
    EXPECT_TRUE(hidden);
    EXPECT_EQ("secret", entered);
}

namespace {

// A server's question of 80 short lines with a field, as the table's box
// request brings it: on a 1024-line screen such a text is taller than the
// screen. The box stays within the work area with its field and buttons,
// its text scrolls to its last line, and the answer comes back.
void AskALongQuestion()
{
    std::string text;
    // The break is the two characters backslash and n, which the box itself turns into a new line.
    // With the closing request the text has 81 lines.
    for (int i = 1; i <= 80; ++i)
        text += "第" + std::to_string(i) + "行\\n";
    text += "请回答";
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT box = {};
    RECT parts[3] = {};
    bool scrollBar = false;
    int lastLine = 0;
    WhenDialogShows([&](HWND dlg) {
        ::UpdateWindow(dlg);
        ::GetWindowRect(dlg, &box);
        const int ids[3] = {kMsgBoxInput1Id, kMsgBoxButton1Id, kMsgBoxButton1Id + 1};
        for (int i = 0; i < 3; ++i)
            ::GetWindowRect(::GetDlgItem(dlg, ids[i]), &parts[i]);
        const HWND textCtrl = ::GetDlgItem(dlg, kMsgBoxTextId);
        scrollBar = (::GetWindowLongA(textCtrl, GWL_STYLE) & WS_VSCROLL) != 0;
        ::SendMessageA(textCtrl, WM_VSCROLL, SB_BOTTOM, 0);
        // The scroll message was sent, not posted, so the position already reflects it.
        lastLine = ::GetScrollPos(textCtrl, SB_VERT);
        ::SetDlgItemTextA(dlg, kMsgBoxInput1Id, "yes");
        Post(dlg, kMsgBoxButton1Id);
    });
    char* input = nullptr;
    EXPECT_EQ(IDOK, QVMsgBoxEx(text.c_str(), MB_OKCANCEL, 0, &input));
    ASSERT_NE(nullptr, input);
    EXPECT_STREQ("yes", input);
    delete[] input;
    // Both rectangles are in screen coordinates, and the work area leaves out the taskbar.
    EXPECT_GE(box.top, work.top);
    EXPECT_LE(box.bottom, work.bottom);
    EXPECT_GE(box.left, work.left);
    EXPECT_LE(box.right, work.right);
    for (const RECT& r : parts) {
        EXPECT_GE(r.top, box.top);
        EXPECT_LE(r.bottom, box.bottom);
    }
    // Both checks rely on the 81 lines being taller than the box can grow on this screen.
    EXPECT_TRUE(scrollBar);
    EXPECT_GT(lastLine, 0);
}

} // namespace

TEST_F(PlainBoxes, ALongQuestionFitsTheScreenAndScrolls)
{
    AskALongQuestion();
}

TEST(SkinnedBoxes, ALongQuestionFitsTheScreenAndScrolls)
{
    // Must stay alive until the question has returned, as the box is drawn from this skin.
    TestSkin skin("msgboxlong");
    skin.WriteDefaultLook();
    AskALongQuestion();
}

TEST(SkinnedBoxes, DrawnFromTheSkinWithSkinnedButtons)
{
    TestSkin skin("msgbox");
    skin.WriteDefaultLook();
    bool captionless = false;
    LONG_PTR userData = 0;
    bool shaped = false;
    int buttonWidth = 0;
    std::string text;
    COLORREF corner = 0;
    WhenDialogShows([&](HWND dlg) {
        // WS_CAPTION is made of two style bits, so the whole mask is compared; a box with just a
        // border has one of them and still counts as captionless.
        captionless = (::GetWindowLongA(dlg, GWL_STYLE) & WS_CAPTION) != WS_CAPTION;
        RECT window = {}, client = {};
        ::GetWindowRect(dlg, &window);
        ::GetClientRect(dlg, &client);
        // Equal client and window widths mean that there is no system frame at the sides either.
        captionless = captionless && client.right == window.right - window.left;
        userData = ::GetWindowLongPtrA(dlg, GWLP_USERDATA);
        // GetWindowRgn copies into a region that must already exist, hence the empty one.
        kel::RegionHandle rgn(::CreateRectRgn(0, 0, 0, 0));
        // ERROR means that no region was set. Otherwise the corner point must be cut away while
        // (10, 10) still belongs to the window.
        shaped = ::GetWindowRgn(dlg, rgn.Get()) != ERROR && !::PtInRegion(rgn.Get(), 0, 0) &&
                 ::PtInRegion(rgn.Get(), 10, 10);
        RECT b = {};
        ::GetWindowRect(::GetDlgItem(dlg, kMsgBoxButton1Id), &b);
        buttonWidth = b.right - b.left;
        text = ItemText(dlg, kMsgBoxTextId);
        ::UpdateWindow(dlg);
        corner = kel::test::WindowPixel(dlg, 5, 5);
        Post(dlg, kMsgBoxButton1Id + 1);
    });
    EXPECT_EQ(IDNO, QVMsgBoxText("第一行\\n第二行", MB_YESNO | MB_ICONQUESTION, 0));
    EXPECT_TRUE(captionless);
    EXPECT_EQ(10011, userData);
    EXPECT_TRUE(shaped);
    EXPECT_EQ(60, buttonWidth); // one state of the 240-pixel strip
    // The control keeps the raw text with its two-character break; the line is split only for
    // display.
    EXPECT_EQ("第一行\\n第二行", text);
    EXPECT_EQ(TestSkin::kBackground, corner);
}

// The socket's own boxes that no hook takes reach the skinned dialog through
// the socket layer's host, by text and by string id, with their countdown.
TEST(SkinnedBoxes, TheSocketsOwnBoxesComeHere)
{
    TestSkin skin("socketbox");
    skin.WriteDefaultLook();
    kel::QVInstallMsgBoxes();
    QVSetNetHost(QVNetFrameworkHost());
    struct Seen {
        LONG_PTR userData;
        std::string text;
        std::string countdown;
    };
    std::vector<Seen> seen;
    // Shared by both boxes, but handed over again before each call, as one registration serves one
    // dialog.
    auto note = [&](HWND dlg) {
        seen.push_back({::GetWindowLongPtrA(dlg, GWLP_USERDATA), ItemText(dlg, kMsgBoxTextId),
                        ItemText(dlg, kMsgBoxCountdownId)});
        Post(dlg, kMsgBoxButton1Id);
    };
    WhenDialogShows(note);
    // The type names only an icon; its button bits are 0, which is MB_OK, so the single button
    // gives IDOK.
    EXPECT_EQ(IDOK, QVNetTextBox("与服务器的连接已断开。", MB_ICONEXCLAMATION, 5));
    WhenDialogShows(note);
    EXPECT_EQ(IDOK, QVNetIdBox(29700, MB_OK, 0));
    QVSetNetHost(QVNetHost{});
    // Stops the test here if a box never showed, since the lines below index both entries.
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(10011, seen[0].userData) << "the skinned box";
    EXPECT_EQ("与服务器的连接已断开。", seen[0].text);
    EXPECT_EQ("5", seen[0].countdown);
    EXPECT_EQ(10011, seen[1].userData);
    EXPECT_EQ("确定", seen[1].text);
}

TEST(SkinnedBoxes, ABrokenSkinFallsBackToThePlainBox)
{
    // WriteDefaultLook is left out on purpose: the skin is active but has no look to draw from.
    TestSkin skin("broken");
    bool plain = false;
    WhenDialogShows([&](HWND dlg) {
        plain = (::GetWindowLongA(dlg, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
        Post(dlg, kMsgBoxButton1Id);
    });
    EXPECT_EQ(IDOK, QVMsgBoxText("still shown", MB_OK, 0));
    EXPECT_TRUE(plain);
}

// The skinned buttons are owner-drawn: Enter, the countdown and an input
// field must still end the box as in the plain one.
TEST(SkinnedBoxes, EnterCountdownAndInputEndWithTheRightResult)
{
    TestSkin skin("msgboxkeys");
    skin.WriteDefaultLook();

    WhenDialogShows([](HWND dlg) { PressKey(dlg, VK_RETURN); });
    EXPECT_EQ(IDCANCEL, QVMsgBoxText("x", MB_YESNOCANCEL | MB_DEFBUTTON3, 0));
    WhenDialogShows([](HWND dlg) { PressKey(dlg, VK_RETURN); });
    EXPECT_EQ(IDNO, QVMsgBoxText("x", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, 0));

    std::string shown;
    WhenDialogShows([&](HWND dlg) { shown = ItemText(dlg, kMsgBoxCountdownId); });
    // Nothing is pressed, so after one second the default, the second button, must give IDNO.
    EXPECT_EQ(IDNO, QVMsgBoxText("x", MB_YESNO | MB_DEFBUTTON2, 1));
    EXPECT_EQ("1", shown);

    char* input = nullptr;
    WhenDialogShows([](HWND dlg) {
        ::SetDlgItemTextA(dlg, kMsgBoxInput2Id, "secret");
        Post(dlg, kMsgBoxButton1Id);
    });
    EXPECT_EQ(IDOK, QVMsgBoxEx("password?", MB_OKCANCEL | 0x80000000u, 0, &input));
    ASSERT_NE(nullptr, input);
    EXPECT_STREQ("secret", input);
    delete[] input;
}

// The icon comes from the box's own skin section only; a key of the common
// section, or a file that does not load, leaves the system icon.
TEST(SkinnedBoxes, IconFromTheOwnSectionOnly)
{
    TestSkin skin("msgboxicon");
    skin.WriteDefaultLook();
    WriteIconFile(skin.Folder() + "ask.ico", RGB(255, 0, 0));
    // System icons are shared and loading one again gives the same handle, so comparing handles
    // tells whose icon is shown.
    const HICON system = ::LoadIconA(nullptr, MAKEINTRESOURCEA(32514));

    struct Case { const char* section; const char* value; bool own; };
    for (const Case c : {Case{"QVDLG_MsgBox", "ask.ico", true}, Case{"QVDLG", "ask.ico", false},
                         Case{"QVDLG_MsgBox", "none.ico", false}}) {
        skin.Set(c.section, "ICONQUESTION", c.value);
        HICON shown = nullptr;
        SIZE size = {};
        COLORREF middle = 0;
        WhenDialogShows([&](HWND dlg) {
            const HWND icon = ::GetDlgItem(dlg, kMsgBoxIconId);
            shown = reinterpret_cast<HICON>(::SendMessageA(icon, STM_GETICON, 0, 0));
            RECT r = {};
            ::GetWindowRect(icon, &r);
            size = SIZE{r.right - r.left, r.bottom - r.top};
            ::MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
            ::UpdateWindow(dlg);
            middle = kel::test::WindowPixel(dlg, r.left + 16, r.top + 16);
            Post(dlg, kMsgBoxButton1Id);
        });
        EXPECT_EQ(IDYES, QVMsgBoxText("?", MB_YESNO | MB_ICONQUESTION, 0)) << c.section << ' ' << c.value;
        EXPECT_EQ(c.own, shown != system) << c.section << ' ' << c.value;
        // Holds in all three cases: the control keeps its size whichever icon it shows.
        EXPECT_EQ(32, size.cx);
        EXPECT_EQ(32, size.cy);
        if (c.own) {
            EXPECT_EQ(RGB(255, 0, 0), middle);
        }
        // Takes the value back before the next case; otherwise the box's own key from the first
        // case would still be set when the common section is tried.
        skin.Set(c.section, "ICONQUESTION", "");
    }
}
