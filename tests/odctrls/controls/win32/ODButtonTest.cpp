#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODButton.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/ProgramPaths.h"
#include "odctrls/paint/win32/ODResourceNames.h"

#include <mmsystem.h>

#include <vector>

using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
// MFC expects one application object per program, and it has to be constructed before MFC code
// asks for it. A global does that before the first test runs.
CTestApp g_app;

// A parent that records the commands its children send.
class CParent : public CWnd
{
public:
    std::vector<std::pair<UINT, UINT>> commands; // (id, code)
    static constexpr UINT kMenuNotice = WM_APP + 5;
    std::vector<std::pair<WPARAM, LPARAM>> notices;

protected:
    // The notice is private to these tests, so it is recorded and ends here. Other messages take
    // the normal MFC route, without which OnCommand and the reflection to the buttons would not
    // run.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMenuNotice) {
            notices.emplace_back(wParam, lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The base class goes first because it reflects a control's notification back to the
        // control. A command sent to this window during that call is therefore logged before the
        // one that caused it.
        const BOOL handled = CWnd::OnCommand(wParam, lParam);
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return handled;
    }
};

// Owns a real but empty popup, so its handle can be compared, and counts the calls of Track
// without opening anything. The counter belongs to the test and must outlive the stub, which the
// button owns after SetDropMenu.
class CMenuStub : public IODButtonMenu
{
public:
    explicit CMenuStub(int* calls) : m_Calls(calls), m_hPopup(::CreatePopupMenu()) {}
    ~CMenuStub() override { ::DestroyMenu(m_hPopup); }
    UINT Track(HWND, int, int) override
    {
        ++*m_Calls;
        // Stands for the item the user chose. The test later looks for this id among the parent's
        // commands.
        return 4321;
    }
    HMENU Popup() const override { return m_hPopup; }

private:
    int* m_Calls;
    HMENU m_hPopup;
};

// A menu that measures its items and answers mnemonics.
class CMeasuringMenu : public IODButtonMenu
{
public:
    UINT Track(HWND, int, int) override { return 0; }
    bool MeasureItem(MEASUREITEMSTRUCT* pItem) override
    {
        // Differs from the height of 1 the test fills in, so the result shows that the menu was
        // asked.
        pItem->itemHeight = 33;
        return true;
    }
    bool MenuChar(UINT nChar, UINT, HMENU, LRESULT* pResult) override
    {
        *pResult = MAKELRESULT(nChar == 'x' ? 2 : 0, MNC_EXECUTE);
        return true;
    }
};

// A button whose sounds are recorded instead of played.
class CQuietButton : public CODButton
{
public:
    struct Played
    {
        LPCSTR name;
        std::string text;  // empty for a resource number
        HMODULE module;
        DWORD flags;
    };
    std::vector<Played> played;

protected:
    void PlayButtonSound(LPCSTR pszName, HMODULE hModule, DWORD dwFlags) override
    {
        // A resource number is an integer in the form of a pointer and must not be read as a
        // string, hence the check before the copy. A file name is copied because its buffer may be
        // gone when the test looks at it.
        played.push_back({pszName, IS_INTRESOURCE(pszName) ? std::string() : std::string(pszName), hModule, dwFlags});
    }
};

// The two fill colours differ clearly, so one pixel is enough to tell the normal look from the
// hovered or pressed one.
constexpr COLORREF kOut = RGB(0, 0, 200);
constexpr COLORREF kIn = RGB(200, 0, 0);

// The parent window of a test. Declare it before the buttons: locals are destroyed in reverse
// order, so the buttons go while their parent still exists. The popup has no border and its corner
// is at (100, 100), so a button at (10, 10) starts at (110, 110) on the screen.
struct Host
{
    CParent frame;

    Host()
    {
        ::SetCursorPos(700, 700); // away from the buttons until a test moves it
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP, CRect(100, 100, 500, 400), nullptr, 0);
        // Shown without activation: hiding an active window makes Wine wait.
        frame.ShowWindow(SW_SHOWNOACTIVATE);
    }
    ~Host() { frame.DestroyWindow(); }

    void Make(CODButton& button, const char* text, DWORD type, const CRect& rect, UINT id)
    {
        // An ASSERT in a helper leaves the helper and not the test, so the test runs on after a
        // failed Create.
        ASSERT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | type, rect, &frame, id));
        button.SetColor(kODBtnBkOut, kOut, FALSE);
        button.SetColor(kODBtnBkIn, kIn, FALSE);
        // The focus colour equals the normal one, so gaining the focus with a click does not
        // change the pixels under test.
        button.SetColor(kODBtnBkFocus, kOut, FALSE);
        button.Invalidate();
        PumpFor(20);
    }
};

// UpdateWindow paints a pending change right away, so the pixel shows the state after the last
// call and not an older frame.
COLORREF Pixel(CWnd& wnd, int x, int y)
{
    ::UpdateWindow(wnd.GetSafeHwnd());
    return kel::test::WindowPixel(wnd.GetSafeHwnd(), x, y);
}

// Posts instead of sending, so the message passes through the message loop as real input does,
// then pumps long enough for it to be handled. x and y are client coordinates.
void Post(CWnd& wnd, UINT message, int x, int y, WPARAM keys = 0)
{
    ::PostMessageA(wnd.GetSafeHwnd(), message, keys, MAKELPARAM(x, y));
    PumpFor(30);
}

TEST(ODButton, SubclassingMakesItOwnerDrawnAndTagsIt)
{
    Host host;
    CODButton button;
    host.Make(button, "OK", BS_DEFPUSHBUTTON, CRect(10, 10, 110, 40), 200);
    // The button type is a value in the low style bits, so BS_OWNERDRAW displaces BS_DEFPUSHBUTTON
    // there. The button has to remember by itself that it is the default one, and must say so when
    // a dialog asks with WM_GETDLGCODE.
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button.GetStyle() & 0x1F);
    EXPECT_TRUE(button.IsDefault());
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1005), ::GetPropA(button.GetSafeHwnd(), "ODButton"));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1000), ::GetPropA(button.GetSafeHwnd(), "ODCtrl"));
    EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);

    // Not flat: the default button gets its black frame.
    button.SetFlat(FALSE);
    EXPECT_EQ(RGB(0, 0, 0), Pixel(button, 0, 15));
    EXPECT_EQ(kOut, Pixel(button, 4, 4));
}

TEST(ODButton, ButtonThatIsNotFlatHasTheClassicRaisedEdge)
{
    Host host;
    CODButton button;
    host.Make(button, "", BS_PUSHBUTTON, CRect(10, 10, 110, 40), 205);
    button.SetFlat(FALSE);
    // The button is 100 x 30, so 99 and 29 are its last column and row. Each side has two lines,
    // the outer one listed before the inner one.
    const struct
    {
        int x, y, sysColor;
    } edge[] = {{0, 15, COLOR_BTNHIGHLIGHT}, {50, 0, COLOR_BTNHIGHLIGHT}, {1, 15, COLOR_3DLIGHT},
                {50, 1, COLOR_3DLIGHT},      {99, 15, COLOR_3DDKSHADOW}, {50, 29, COLOR_3DDKSHADOW},
                {98, 15, COLOR_BTNSHADOW},   {50, 28, COLOR_BTNSHADOW}};
    for (const auto& e : edge)
        EXPECT_EQ(::GetSysColor(e.sysColor), Pixel(button, e.x, e.y)) << e.x << "," << e.y;
    EXPECT_EQ(kOut, Pixel(button, 50, 15));
}

TEST(ODButton, HoverAndPressFollowPostedMouseMessages)
{
    Host host;
    CODButton button;
    host.Make(button, "", BS_PUSHBUTTON, CRect(10, 10, 110, 40), 201);
    EXPECT_EQ(kOut, Pixel(button, 50, 15));

    ::SetCursorPos(100 + 60, 100 + 25); // over the button
    // The real cursor was put on the same spot, 100 + 10 + 50 = 160 and 100 + 10 + 15 = 125 on the
    // screen, so the system agrees with the posted message.
    Post(button, WM_MOUSEMOVE, 50, 15);
    EXPECT_TRUE(button.IsHovering());
    EXPECT_EQ(kIn, Pixel(button, 50, 15));

    Post(button, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button.IsHovering());
    EXPECT_EQ(kOut, Pixel(button, 50, 15));

    // Pressed: the in colour, and the parent hears BN_CLICKED on release.
    Post(button, WM_LBUTTONDOWN, 50, 15, MK_LBUTTON);
    EXPECT_EQ(kIn, Pixel(button, 50, 15));
    Post(button, WM_LBUTTONUP, 50, 15);
    // Press and release together give one command, not one each.
    ASSERT_EQ(1u, host.frame.commands.size());
    EXPECT_EQ(201u, host.frame.commands[0].first);
    EXPECT_EQ(static_cast<UINT>(BN_CLICKED), host.frame.commands[0].second);
}

TEST(ODButton, DisabledTextIsGrey)
{
    Host host;
    CODButton button;
    // Wide letters give plenty of text pixels. Where they fall depends on the font, so the loop
    // below searches the whole 160 x 40 area for the two colours.
    host.Make(button, "WWWWWWWW", BS_PUSHBUTTON, CRect(10, 10, 170, 50), 202);
    button.SetColor(kODBtnFgOut, RGB(0, 200, 0));
    button.EnableWindow(FALSE);
    // This test reads the window without Pixel and its UpdateWindow, so the repaint has to happen
    // here.
    PumpFor(20);
    bool grey = false;
    bool green = false;
    HDC dc = ::GetDC(button.GetSafeHwnd());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y) & 0xFFFFFF;
            grey = grey || c == kODBtnDisabledText;
            green = green || c == RGB(0, 200, 0);
        }
    ::ReleaseDC(button.GetSafeHwnd(), dc);
    EXPECT_TRUE(grey);
    EXPECT_FALSE(green);
}

TEST(ODButton, CheckBoxesToggleAndRadiosUncheckTheirGroup)
{
    Host host;
    CODButton check;
    host.Make(check, "check", BS_AUTOCHECKBOX, CRect(10, 10, 110, 30), 210);
    Post(check, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Post(check, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(1, check.GetCheck());
    // Windows keeps no check state for an owner-drawn button, so the button must answer
    // BM_GETCHECK from its own state for dialog code to work.
    EXPECT_EQ(1, static_cast<int>(check.SendMessage(BM_GETCHECK)));
    Post(check, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Post(check, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(0, check.GetCheck());

    // WS_GROUP starts a new group, so a and b belong together and c and d form the second group.
    // Creation order matters, as it sets the order in which the siblings follow each other.
    CODButton a, b, c, d;
    host.Make(a, "a", BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 40, 110, 60), 220);
    host.Make(b, "b", BS_AUTORADIOBUTTON, CRect(10, 60, 110, 80), 221);
    host.Make(c, "c", BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 80, 110, 100), 222);
    host.Make(d, "d", BS_AUTORADIOBUTTON, CRect(10, 100, 110, 120), 223);
    a.SetCheck(1);
    c.SetCheck(1);
    Post(b, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Post(b, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(0, a.GetCheck());
    EXPECT_EQ(1, b.GetCheck());
    EXPECT_EQ(1, c.GetCheck()); // another group
    EXPECT_EQ(0, d.GetCheck());
}

TEST(ODButton, MenuComesBeforeTheLinkAndSettersCheckTheirRanges)
{
    Host host;
    CODButton button;
    host.Make(button, "menu", BS_PUSHBUTTON, CRect(10, 10, 110, 40), 230);
    int calls = 0;
    auto menu = std::make_unique<CMenuStub>(&calls);
    // Taken before the move, after which the local pointer is null. The handle stays valid because
    // the button keeps the menu alive.
    const HMENU popup = menu->Popup();
    button.SetDropMenu(std::move(menu), host.frame.GetSafeHwnd());
    button.SetMenuNotify(host.frame.GetSafeHwnd(), CParent::kMenuNotice, 77);
    // With both a menu and a link set, the click has to go to the menu.
    button.SetLink("file:///c:/windows/notepad.exe");
    Post(button, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Post(button, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(1, calls);
    // The owner hears of the popup before it opens.
    ASSERT_EQ(1u, host.frame.notices.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(popup), host.frame.notices[0].first);
    EXPECT_EQ(77, host.frame.notices[0].second);
    bool chosen = false;
    // The button's own notifications can be in the log as well, so the id is searched for and not
    // expected at a fixed place.
    for (const auto& command : host.frame.commands)
        chosen = chosen || command.first == 4321;
    EXPECT_TRUE(chosen);

    COLORREF color = 0;
    // Each setter reports its own error code for a value outside its range.
    EXPECT_EQ(CODButton::kBadIndex, button.SetColor(15, RGB(1, 2, 3)));
    EXPECT_EQ(CODButton::kBadShade, button.OffsetColor(0, 300));
    button.SetColor(kODBtnBkOut, RGB(120, 130, 140));
    // The shift is cut to what the smallest channel allows, here -120 instead of -130, and applied
    // equally to the three channels. This keeps their differences, where clamping each one would
    // change the hue.
    EXPECT_EQ(CODButton::kOk, button.OffsetColor(kODBtnBkOut, -130));
    button.GetColor(kODBtnBkOut, &color);
    EXPECT_EQ(RGB(0, 10, 20), color); // red had the least room
    EXPECT_EQ(CODButton::kBadAlign, button.SetImageAlign(4));
    EXPECT_EQ(CODButton::kBadStyle, button.SetPressedStyle(2));
}

TEST(ODButton, DarkCopyShowsWhileTheMouseIsAway)
{
    Host host;
    CODButton button;
    host.Make(button, "", BS_PUSHBUTTON, CRect(10, 10, 50, 50), 240);
    // A 20 x 20 face of (200, 100, 40).
    HBITMAP face = kel::test::MakeDeviceBitmap(20, 20, [](int, int) { return RGB(200, 100, 40); });
    // kDarkCopy takes the place of the second bitmap handle and asks the button to derive that
    // picture from the first.
    ASSERT_EQ(CODButton::kOk, button.SetBitmaps(TRUE, face, CODButton::kNoKey,
                                                reinterpret_cast<HBITMAP>(CODButton::kDarkCopy), 0));
    button.SetImageAlign(3);
    // Host moved the cursor away, so the derived picture shows: three quarters of each channel,
    // 200 to 150, 100 to 75 and 40 to 30.
    EXPECT_EQ(RGB(150, 75, 30), Pixel(button, 5, 5));
    // A value that is no bitmap handle is refused with an error code, as is a file that cannot be
    // loaded.
    EXPECT_EQ(CODButton::kBadImage,
              button.SetBitmaps(FALSE, reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(0x1234)), 0, nullptr, 0));
    EXPECT_EQ(CODButton::kBadImage, button.SetBitmapsFromFile("C:\\no such folder\\face.bmp", 0, nullptr, 0));
}

TEST(ODButton, GreyIconCopyShowsWhileTheMouseIsAway)
{
    Host host;
    CODButton button;
    host.Make(button, "", BS_PUSHBUTTON, CRect(10, 10, 50, 50), 250);
    HICON icon = kel::test::MakeSolidIcon(16, RGB(200, 100, 40));
    ASSERT_NE(nullptr, icon);
    button.SetImageAlign(0);
    ASSERT_EQ(CODButton::kOk, button.SetIcons(icon, reinterpret_cast<HICON>(CODButton::kGreyCopy)));
    // The grey is the weighted brightness of the icon's colour: 0.299 * 200 + 0.587 * 100 + 0.114
    // * 40 is about 123.
    EXPECT_EQ(RGB(123, 123, 123), Pixel(button, 20, 20));
}

} // namespace

// The messages the button answers for its parent and its menu.
TEST(ODButton, ReflectedColourAndMenuMessages)
{
    Host host;
    CODButton button;
    host.Make(button, "menu", BS_PUSHBUTTON, CRect(10, 10, 110, 40), 260);
    HDC dc = ::GetDC(host.frame.GetSafeHwnd());
    // Windows asks the parent for this brush and MFC reflects the question to the button. The
    // empty brush keeps the system from filling the background behind the button's own drawing.
    EXPECT_EQ(reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)),
              host.frame.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(button.GetSafeHwnd())));
    ::ReleaseDC(host.frame.GetSafeHwnd(), dc);

    button.SetDropMenu(std::make_unique<CMeasuringMenu>(), host.frame.GetSafeHwnd());
    MEASUREITEMSTRUCT item = {};
    item.CtlType = ODT_MENU;
    item.itemHeight = 1;
    // The button is the one asked about the items and passes the question to its menu, as it does
    // with the mnemonic below.
    EXPECT_TRUE(button.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(33u, item.itemHeight);
    EXPECT_EQ(MAKELRESULT(2, MNC_EXECUTE), button.SendMessage(WM_MENUCHAR, MAKEWPARAM('x', MF_POPUP), 0));
}

// A sound given by resource number is played by that number from the
// module; a file name is copied.
TEST(ODButton, SoundsByResourceNumberAndByFile)
{
    Host host;
    CQuietButton button;
    host.Make(button, "sound", BS_PUSHBUTTON, CRect(10, 10, 110, 40), 261);
    const HMODULE module = ::GetModuleHandleA(nullptr);
    // The last argument decides whether playing waits: FALSE gives flags without SND_ASYNC, TRUE
    // adds it in the second half of the test.
    ASSERT_EQ(CODButton::kOk, button.SetSound(MAKEINTRESOURCEA(77), module, 1, FALSE));
    Post(button, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Post(button, WM_LBUTTONUP, 5, 5);
    // A whole click plays the sound once, although it consists of two messages.
    ASSERT_EQ(1u, button.played.size());
    EXPECT_EQ(MAKEINTRESOURCEA(77), button.played[0].name);
    EXPECT_EQ(module, button.played[0].module);
    EXPECT_EQ(static_cast<DWORD>(SND_RESOURCE | SND_NODEFAULT | SND_NOWAIT), button.played[0].flags);

    char name[] = "click.wav";
    // The new sound replaces the numbered one, so the next click adds a single entry that carries
    // the file name.
    button.SetSound(name, nullptr, 1, TRUE);
    name[0] = 'X';  // the button keeps its own copy
    Post(button, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Post(button, WM_LBUTTONUP, 5, 5);
    ASSERT_EQ(2u, button.played.size());
    EXPECT_EQ("click.wav", button.played[1].text);
    EXPECT_EQ(static_cast<DWORD>(SND_FILENAME | SND_NODEFAULT | SND_NOWAIT | SND_ASYNC), button.played[1].flags);
}

// A transparent button shows what the parent's DC held under it.
TEST(ODButton, CapturedBackgroundIsDrawn)
{
    Host host;
    CODButton button;
    host.Make(button, "", BS_PUSHBUTTON, CRect(10, 10, 50, 50), 262);
    // Without a DC there is nothing to copy, and the call reports an error.
    EXPECT_EQ(CODButton::kBadShade, button.CaptureBackground(nullptr));
    button.SetTransparent(FALSE);
    constexpr COLORREF kParent = RGB(10, 160, 90);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // The canvas is as large as the parent and changes colour at x = 30. The button starts at 10,
    // so its pixel 5 is the parent's 15, in the coloured part, and its pixel 30 is the parent's
    // 40, in the black part. Copying from the canvas corner without the offset would give black
    // only from 30 on.
    HBITMAP canvas = kel::test::MakeDeviceBitmap(400, 300, [](int x, int) { return x < 30 ? kParent : RGB(0, 0, 0); });
    HGDIOBJ old = ::SelectObject(mem, canvas);
    EXPECT_EQ(CODButton::kOk, button.CaptureBackground(CDC::FromHandle(mem)));
    button.Invalidate();
    EXPECT_EQ(kParent, Pixel(button, 5, 5));
    EXPECT_EQ(RGB(0, 0, 0), Pixel(button, 30, 5)) << "the parent's pixels at the button's place";
    ::SelectObject(mem, old);
    ::DeleteObject(canvas);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

TEST(ODButton, MaskWhiteWhereTheKeyIsAndKeyPixelsTurnBlack)
{
    constexpr COLORREF kKey = RGB(255, 0, 255);
    HBITMAP picture = kel::test::MakeDeviceBitmap(2, 1, [](int x, int) { return x == 0 ? kKey : RGB(40, 80, 120); });
    // CreateMask also changes the picture it is given. With black where the mask is white, the
    // picture can be combined with any background by an AND with the mask and an OR with the
    // picture.
    HBITMAP mask = CODButton::CreateMask(picture, 2, 1, kKey);
    ASSERT_NE(nullptr, mask);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, mask);
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(dc, 1, 0) & 0xFFFFFF);
    ::SelectObject(dc, picture);
    // Selecting the picture released the mask from the DC. The old bitmap goes back in before the
    // deletes, because a bitmap still selected into a DC cannot be deleted.
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(dc, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(RGB(40, 80, 120), ::GetPixel(dc, 1, 0) & 0xFFFFFF);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(mask);
    ::DeleteObject(picture);
    EXPECT_EQ(nullptr, CODButton::CreateMask(nullptr, 2, 1, kKey));
}

// Pictures of the resource module by type name or by the library's type
// index; the tooltip style reaches the tooltip.
TEST(ODButton, PicturesFromTypedResourcesAndTheTooltipStyle)
{
    Host host;
    CODButton button;
    host.Make(button, "", BS_PUSHBUTTON, CRect(10, 10, 50, 50), 263);
    // The resource library has to lie in the test program's folder.
    HMODULE res = ::LoadLibraryA((kel::test::ProgramFolder() + "\\ODCtrlRes.dll").c_str());
    ASSERT_NE(nullptr, res);
    // The handle is shared by the whole program, so the previous one is kept and put back before
    // the library is freed. Otherwise later lookups would use an unloaded module.
    HINSTANCE previous = SetODResourceHandle(res);
    EXPECT_EQ(CODButton::kOk, button.SetBitmapsFromResource(100, CODButton::kNoKey, CODButton::kDarkCopy, 0,
                                                            "QVImage", 0, 0));
    // The id is the one that just worked, so it is the type that makes this lookup fail. The next
    // call has the right type and an id that does not exist.
    EXPECT_EQ(CODButton::kBadImage, button.SetBitmapsFromResource(100, CODButton::kNoKey, 0, 0, nullptr,
                                                                  kODResPng, 0));
    EXPECT_EQ(CODButton::kBadImage, button.SetBitmapsFromResource(999, CODButton::kNoKey, 0, 0, "QVImage", 0, 0));
    SetODResourceHandle(previous);
    ::FreeLibrary(res);

    EXPECT_EQ(CODButton::kOk, button.SetTooltipStyle());
    button.SetTooltipText("tip");
    EXPECT_EQ(7u, button.GetTooltip().GetToolBehaviour());
}
