#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "odctrls/menu/BCMenuLook.h"
#include "odctrls/menu/win32/BCButtonMenu.h"
#include "odctrls/menu/win32/BCMenu.h"
#include "odctrls/menu/win32/BCMenuIconCache.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

using kel::test::PumpFor;
using kel::test::PumpUntil;

namespace {

// The fixture's resources (bc_menu.rc): menu 2001 holds one popup with
// Open, a separator, Paste, Locked (grayed), the More submenu with Deep,
// and Ticked (checked); toolbar 301 gives Open a red and Paste a green
// icon; toolbars 303 and 304 give command 1020 a red and a blue one.
constexpr UINT kMenu = 2001, kToolbar = 301, kRedToolbar = 303, kBlueToolbar = 304, kSwatch = 1020;
constexpr UINT kOpenId = 1001, kPasteId = 1002, kLockedId = 1003, kDeepId = 1004;
constexpr int kOpenRow = 0, kPasteRow = 2, kLockedRow = 3, kMoreRow = 4;
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);

COLORREF Sys(int index) { return ::GetSysColor(index); }

// Chooses a look for one test and puts the settings back after it.
class LookScope
{
public:
    explicit LookScope(bool xp) : m_bLuna(BCMenu::s_bXpLookLuna), m_bOther(BCMenu::s_bXpLookOther)
    {
        BCMenu::s_bXpLookLuna = BCMenu::s_bXpLookOther = xp ? TRUE : FALSE;
    }
    ~LookScope()
    {
        BCMenu::s_bXpLookLuna = m_bLuna;
        BCMenu::s_bXpLookOther = m_bOther;
    }

private:
    BOOL m_bLuna, m_bOther;
};

// Shows its menu's first popup on a right click and hands the menu the
// owner-draw messages, as a window that shows an icon menu must.
class CBCMenuOwner : public CWnd
{
public:
    BCMenu menu;
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (menu.HandleOwnerMessage(message, wParam, lParam, &result)) return result;
        if (message == WM_RBUTTONUP) {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ::ClientToScreen(m_hWnd, &at);
            if (BCMenu* popup = menu.GetSubMenuAt(0))
                popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const BOOL handled = CWnd::OnCommand(wParam, lParam); // a button's click is reflected to it
        if (lParam == 0) commands.push_back(LOWORD(wParam));
        return handled;
    }
};

struct BCMenuFixture
{
    CBCMenuOwner owner;

    BCMenuFixture()
    {
        owner.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0);
        TakeForeground();
        EXPECT_TRUE(owner.menu.LoadMenu(kMenu));
        owner.menu.SetBitmapBackground(kGrey);
        // The icon cache keeps the first look's images: take them with
        // their companions whichever test runs first.
        LookScope xp(true);
        EXPECT_TRUE(owner.menu.LoadToolbar(kToolbar));
        PumpFor(30);
    }
    ~BCMenuFixture() { owner.DestroyWindow(); }

    // Keys go to the foreground window: on a display where nothing was
    // clicked yet, or where another program's window came up since, a real
    // click on the owner makes it so, as a player's click would.
    void TakeForeground()
    {
        ::SetForegroundWindow(owner.GetSafeHwnd());
        if (::GetForegroundWindow() != owner.GetSafeHwnd()) {
            kel::test::RealClickAt(POINT{300, 380});
            PumpUntil([this] { return ::GetForegroundWindow() == owner.GetSafeHwnd(); }, 3000);
        }
    }

    BCMenu& Popup() { return *owner.menu.GetSubMenuAt(0); }
};

// --- the scripted hand, on its own thread while the menu loop runs -----------

bool WaitFor(const std::function<bool()>& done, int ms = 3000)
{
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        ::Sleep(10);
    }
    return done();
}

// The visible menu windows, the first opened first.
std::vector<HWND> MenuWindows()
{
    std::vector<HWND> shown;
    for (HWND w = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); w != nullptr;
         w = ::FindWindowExA(nullptr, w, "#32768", nullptr))
        if (::IsWindowVisible(w)) shown.insert(shown.begin(), w);
    return shown;
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = ::GetDC(nullptr);
    const COLORREF pixel = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return pixel;
}

// In screen coordinates; no window is named, so the menu's own window
// places it.
RECT ItemRect(HWND, HMENU menu, int position)
{
    RECT rect{};
    ::GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &rect);
    return rect;
}

// The text area at a row's right end, clear of text and frame.
COLORREF RowEndPixel(HWND owner, HMENU menu, int position)
{
    const RECT r = ItemRect(owner, menu, position);
    return ScreenPixel(r.right - 4, (r.top + r.bottom) / 2);
}

// The middle of the row's icon (XP look: a 23-pixel column, the 16x15
// icon centred in it less a pixel each side).
COLORREF IconPixel(HWND owner, HMENU menu, int position)
{
    const RECT r = ItemRect(owner, menu, position);
    const int top = r.top + 1 + ((r.bottom - r.top - 2) - 15) / 2;
    return ScreenPixel(r.left + 3 + 8, top + 7);
}

POINT RowCentre(HWND owner, HMENU menu, int position)
{
    const RECT r = ItemRect(owner, menu, position);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Clicks at a screen point (by default, right-clicks the owner) and runs
// `hand` on another thread while the menu loop runs; the hand closes the
// menu before it returns.
void OpenAndRun(const std::function<void()>& hand, POINT at = {150, 160}, DWORD down = MOUSEEVENTF_RIGHTDOWN,
                DWORD up = MOUSEEVENTF_RIGHTUP)
{
    std::atomic<bool> finished{false};
    std::thread script([&] {
        if (WaitFor([] { return !MenuWindows().empty(); })) hand();
        // Whatever happened, no menu stays open behind the test.
        while (!MenuWindows().empty()) {
            kel::test::RealKey(VK_ESCAPE);
            ::Sleep(50);
        }
        finished = true;
    });
    kel::test::RealMoveTo(at.x, at.y);
    kel::test::RealClick(down, up);
    PumpUntil([&] { return finished.load(); }, 15000);
    script.join();
    PumpFor(50);
}

// --- building and keeping the menu ----------------------------------------------

TEST(BCMenu, LoadedTemplateOwnerDrawsItsPopupsAndKeepsTheirStates)
{
    BCMenuFixture f;
    BCMenu& top = f.owner.menu;
    // The top level is plain text; only the popup levels are owner-drawn.
    EXPECT_FALSE(::GetMenuState(top, 0, MF_BYPOSITION) & MF_OWNERDRAW);
    ASSERT_NE(nullptr, top.GetSubMenuAt(0));
    BCMenu& popup = f.Popup();
    ASSERT_EQ(6, popup.GetRecordCount());
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(::GetMenuState(popup, i, MF_BYPOSITION) & MF_OWNERDRAW) << i;
    EXPECT_TRUE(popup.GetRecord(1)->IsSeparator());
    EXPECT_TRUE(::GetMenuState(popup, kLockedId, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(popup, 1005, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(BCMenu::IsMenu(popup.GetSafeHmenu()));
    ASSERT_NE(nullptr, popup.GetSubMenuAt(kMoreRow));
    EXPECT_EQ(kDeepId, ::GetMenuItemID(*popup.GetSubMenuAt(kMoreRow), 0));

    // The accelerators line up: both labels with a TAB were padded to the
    // same width, at least a space wider than the widest label.
    const std::wstring open = popup.GetRecord(kOpenRow)->m_szText;
    const std::wstring paste = popup.GetRecord(kPasteRow)->m_szText;
    EXPECT_EQ(L"\tCtrl+O", open.substr(open.find(L'\t')));
    EXPECT_EQ(L"&Locked", popup.GetRecord(kLockedRow)->m_szText);
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    kel::FontHandle font(::CreateFontIndirectA(&metrics.lfMenuFont));
    kel::WindowDC screen;
    kel::SelectGuard hold(screen.Get(), font.Get());
    auto width = [&](const std::wstring& text) {
        SIZE size{};
        ::GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    };
    const int openLabel = width(open.substr(0, open.find(L'\t')));
    const int pasteLabel = width(paste.substr(0, paste.find(L'\t')));
    EXPECT_GE(openLabel, width(L"&Paste "));
    EXPECT_LE(std::abs(openLabel - pasteLabel), width(L" "));

    CString text;
    EXPECT_TRUE(top.GetMenuText(kDeepId, text, MF_BYCOMMAND));
    EXPECT_STREQ("&Deep", text);
    EXPECT_FALSE(top.GetMenuText(4242, text, MF_BYCOMMAND));
}

TEST(BCMenu, AMissingTemplateOrToolbarLeavesTheMenuEmpty)
{
    BCMenu menu;
    EXPECT_FALSE(menu.LoadMenu(9999));
    EXPECT_EQ(nullptr, menu.GetSafeHmenu());
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    EXPECT_FALSE(menu.LoadToolbar(9998));
    const UINT some[] = {kToolbar, 9998};
    EXPECT_FALSE(menu.LoadToolbars(some, 2));
    EXPECT_TRUE(menu.LoadToolbars(some, 1));
    EXPECT_TRUE(menu.LoadToolbars(nullptr, 0));
}

TEST(BCMenu, DestroyingTheMenuForgetsItsPopups)
{
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    const HMENU popup = menu.GetSubMenuAt(0)->GetSafeHmenu();
    const HMENU more = menu.GetSubMenuAt(0)->GetSubMenuAt(kMoreRow)->GetSafeHmenu();
    EXPECT_TRUE(BCMenu::IsMenu(more));
    ASSERT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(BCMenu::IsMenu(popup));
    EXPECT_FALSE(BCMenu::IsMenu(more));
    EXPECT_FALSE(::IsMenu(more)); // destroyed once, with its object
    // Loading again replaces the contents.
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    EXPECT_EQ(1, ::GetMenuItemCount(menu));

    // Deleting a popup by position takes its handles out of the lists.
    BCMenu& level = *menu.GetSubMenuAt(0);
    const HMENU again = level.GetSubMenuAt(kMoreRow)->GetSafeHmenu();
    EXPECT_TRUE(level.DeleteMenu(kMoreRow, MF_BYPOSITION));
    EXPECT_FALSE(BCMenu::IsMenu(again));
    EXPECT_EQ(5, level.GetRecordCount());
    EXPECT_EQ(::GetMenuItemCount(level), level.GetRecordCount());
    // By command, the level that holds it.
    EXPECT_TRUE(menu.DeleteMenu(kPasteId, MF_BYCOMMAND));
    EXPECT_EQ(nullptr, menu.FindMenuItem(kPasteId));
    EXPECT_FALSE(menu.DeleteMenu(kPasteId, MF_BYCOMMAND));
}

TEST(BCMenu, ItemsAddedBehindItsBackAreTakenOnBeforeAShortcutIsLookedUp)
{
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    BCMenu& popup = *menu.GetSubMenuAt(0);
    ::AppendMenuA(popup, MF_STRING, 1010, "&Zoom");
    ::InsertMenuA(popup, 0, MF_BYPOSITION | MF_STRING, 1011, "Firs&t");
    struct Case
    {
        UINT nChar, nFlags;
        LRESULT expected;
    } cases[] = {
        {'z', MF_POPUP, MAKELRESULT(7, MNC_EXECUTE)},
        {'Z', MF_POPUP, MAKELRESULT(7, MNC_EXECUTE)},
        {'p', MF_POPUP, MAKELRESULT(kPasteRow + 1, MNC_EXECUTE)},
        {'t', MF_POPUP, MAKELRESULT(0, MNC_EXECUTE)}, // the first holder wins
        {'q', MF_POPUP, 0},
        {'z', MF_SYSMENU, 0}, // only popups
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, BCMenu::FindKeyboardShortcut(c.nChar, c.nFlags, &popup)) << char(c.nChar);
    // The records followed the menu: the plain items became owner-drawn
    // with their texts, the old records kept theirs.
    ASSERT_EQ(8, popup.GetRecordCount());
    EXPECT_EQ(L"Firs&t", popup.GetRecord(0)->m_szText);
    EXPECT_EQ(L"&Zoom", popup.GetRecord(7)->m_szText);
    EXPECT_EQ(L"&Locked", popup.GetRecord(kLockedRow + 1)->m_szText);
    EXPECT_TRUE(::GetMenuState(popup, 1010, MF_BYCOMMAND) & MF_OWNERDRAW);
    EXPECT_TRUE(::GetMenuState(popup, kLockedId, MF_BYCOMMAND) & MF_GRAYED);
}

// --- icons and sizes ------------------------------------------------------------

COLORREF ImagePixel(HIMAGELIST list, int index, int x, int y)
{
    kel::test::Canvas canvas(16, 15, RGB(1, 2, 3));
    ::ImageList_Draw(list, index, canvas.dc(), 0, 0, ILD_TRANSPARENT);
    return canvas.At(x, y);
}

TEST(BCMenu, ToolbarIconsGoToTheCacheOncePerCommandWithFadedAndShadowCompanions)
{
    BCMenuFixture f;
    kel::BCMenuIconCache& cache = kel::BCMenuIconCache::Get();
    const int open = cache.Lookup(kOpenId);
    const int paste = cache.Lookup(kPasteId);
    ASSERT_GE(open, 0);
    ASSERT_GE(paste, 0);
    EXPECT_NE(open, paste);
    EXPECT_EQ(open, f.owner.menu.FindMenuItem(kOpenId)->m_nGlobalImage);
    ASSERT_TRUE(cache.HasCompanions(open));
    EXPECT_EQ(kRed, ImagePixel(cache.List(), open, 8, 7));
    EXPECT_EQ(RGB(1, 2, 3), ImagePixel(cache.List(), open, 0, 0)); // the mask grey is transparent
    EXPECT_EQ(LightenColor(kRed, 0.3), ImagePixel(cache.List(), open + 1, 8, 7));
    const COLORREF shadow = BCMenu::IsLunaTheme() ? Sys(COLOR_BTNSHADOW) : LightenColor(Sys(COLOR_BTNSHADOW), 0.49);
    EXPECT_EQ(shadow, ImagePixel(cache.List(), open + 2, 8, 7));
    EXPECT_EQ(RGB(0, 160, 0), ImagePixel(cache.List(), paste, 8, 7)); // the button after the separator
    // Only the resource was read: no toolbar window was left anywhere.
    EXPECT_EQ(nullptr, ::FindWindowExA(nullptr, nullptr, TOOLBARCLASSNAMEA, nullptr));
    EXPECT_EQ(nullptr, ::FindWindowExA(f.owner.GetSafeHwnd(), nullptr, TOOLBARCLASSNAMEA, nullptr));
}

TEST(BCMenu, ACommandFromTwoToolbarsKeepsOneCacheEntryWithTheLaterImages)
{
    LookScope xp(true);
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.SetBitmapBackground(kGrey);
    ASSERT_TRUE(menu.AppendODMenu(L"Swatch", MF_OWNERDRAW, kSwatch, static_cast<int>(kRedToolbar)));
    kel::BCMenuIconCache& cache = kel::BCMenuIconCache::Get();
    const int entry = cache.Lookup(kSwatch);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(entry, menu.FindMenuItem(kSwatch)->m_nGlobalImage);
    EXPECT_EQ(kRed, ImagePixel(cache.List(), entry, 8, 7));
    const int count = ::ImageList_GetImageCount(cache.List());

    ASSERT_TRUE(menu.ModifyODMenu(static_cast<LPCWSTR>(nullptr), kSwatch, static_cast<int>(kBlueToolbar)));
    EXPECT_EQ(entry, cache.Lookup(kSwatch));
    EXPECT_EQ(count, ::ImageList_GetImageCount(cache.List()));
    EXPECT_EQ(RGB(0, 0, 255), ImagePixel(cache.List(), entry, 8, 7));
    EXPECT_EQ(LightenColor(RGB(0, 0, 255), 0.3), ImagePixel(cache.List(), entry + 1, 8, 7));
    EXPECT_EQ(L"Swatch", menu.FindMenuItem(kSwatch)->m_szText); // no text given, none changed
    // A later item for the command finds the cached icon without a toolbar.
    ASSERT_TRUE(menu.AppendODMenu(L"Again", MF_OWNERDRAW, kSwatch));
    EXPECT_EQ(entry, menu.GetRecord(1)->m_nGlobalImage);
}

TEST(BCMenu, ItemsTakeTheirOwnImagesFromABitmapOrAColourSwatch)
{
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.SetBitmapBackground(kGrey);
    CBitmap picture;
    picture.Attach(kel::test::MakeDeviceBitmap(16, 15, [](int x, int y) {
        return x >= 4 && x < 12 && y >= 4 && y < 11 ? kRed : kGrey;
    }));
    ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, 1030, L"Picture", &picture));
    ASSERT_TRUE(menu.InsertMenu(0, MF_OWNERDRAW, 1031, L"Swatch", static_cast<CBitmap*>(nullptr)));
    const BCMenuData* own = menu.FindMenuItem(1030);
    ASSERT_NE(nullptr, own);
    ASSERT_EQ(0, own->m_nOwnMarker);
    EXPECT_EQ(kRed, ImagePixel(own->m_OwnImages.Get(), 0, 8, 7));
    EXPECT_EQ(RGB(1, 2, 3), ImagePixel(own->m_OwnImages.Get(), 0, 0, 0)); // the background is masked
    EXPECT_EQ(-1, menu.FindMenuItem(1031)->m_nOwnMarker);                 // no bitmap, no image

    // A swatch: the fill inside a border of the border colour.
    ASSERT_TRUE(menu.ModifyODMenu(static_cast<LPCWSTR>(nullptr), 1031, RGB(0, 200, 0), RGB(0, 0, 0), -1, CSize(12, 11)));
    const BCMenuData* swatch = menu.FindMenuItem(1031);
    ASSERT_EQ(0, swatch->m_nOwnMarker);
    EXPECT_EQ(RGB(0, 200, 0), ImagePixel(swatch->m_OwnImages.Get(), 0, 8, 7));
    EXPECT_EQ(RGB(0, 0, 0), ImagePixel(swatch->m_OwnImages.Get(), 0, 2, 7));
    EXPECT_EQ(L"Swatch", swatch->m_szText);

    // Found by text, an item's bitmap is replaced, or dropped when it
    // cannot be loaded.
    ASSERT_TRUE(menu.ModifyODMenu(L"Renamed", L"Picture", 9997));
    EXPECT_EQ(-1, menu.FindMenuItem(L"Renamed")->m_nOwnMarker);
    EXPECT_FALSE(menu.ModifyODMenu(L"x", L"Picture", -1));
    EXPECT_TRUE(menu.RemoveMenu(L"Renamed"));
    EXPECT_EQ(1, menu.GetRecordCount());
    EXPECT_EQ(1, ::GetMenuItemCount(menu));
}

// The ANSI forms reach the same records as the wide ones; a null text
// changes none.
TEST(BCMenu, AnsiFormsConvertTheirTexts)
{
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, 1040, "First", -1));
    ASSERT_TRUE(menu.InsertODMenu(0, "Zero", MF_OWNERDRAW, 1041));
    BCMenu* sub = menu.AppendODPopupMenu("Sub");
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(sub, menu.GetSubBCMenu("Sub"));
    ASSERT_NE(nullptr, menu.FindMenuItem(L"Sub")); // a popup's record is found by its text too
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()), menu.FindMenuItem(L"Sub")->m_nID);
    EXPECT_EQ(0, menu.GetMenuPosition("Zero"));
    EXPECT_EQ(1, menu.GetMenuPosition("First"));

    EXPECT_TRUE(menu.SetMenuText(1040, "Renamed", MF_BYCOMMAND));
    EXPECT_EQ(L"Renamed", menu.FindMenuItem(1040)->m_szText);
    EXPECT_TRUE(menu.ModifyODMenu(static_cast<LPCSTR>(nullptr), 1040, RGB(0, 200, 0), RGB(0, 0, 0), -1, CSize(12, 11)));
    EXPECT_EQ(L"Renamed", menu.FindMenuItem(1040)->m_szText);
    EXPECT_EQ(0, menu.FindMenuItem(1040)->m_nOwnMarker);

    EXPECT_TRUE(menu.DeleteMenu("Zero"));
    EXPECT_EQ(-1, menu.GetMenuPosition("Zero"));
    EXPECT_EQ(2, menu.GetRecordCount());
    EXPECT_EQ(2, ::GetMenuItemCount(menu));
}

TEST(BCMenu, RowsAreMeasuredForEachLook)
{
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    menu.SetIconSize(16, 24);
    BCMenu& popup = *menu.GetSubMenuAt(0);
    const int cyMenu = ::GetSystemMetrics(SM_CYMENU);
    struct Case
    {
        bool xp;
        int separator, item;
    } cases[] = {
        {true, std::max(cyMenu / 2, (24 + 7) / 2), std::max(cyMenu, 24 + 7)},
        {false, std::max(cyMenu / 2, (24 + 4) / 2), std::max(cyMenu, 24 + 4)},
    };
    for (const Case& c : cases) {
        LookScope look(c.xp);
        auto measure = [&](int position) {
            MEASUREITEMSTRUCT mis{};
            mis.CtlType = ODT_MENU;
            mis.itemData = reinterpret_cast<ULONG_PTR>(popup.GetRecord(position));
            LRESULT result = 0;
            EXPECT_TRUE(menu.HandleOwnerMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis), &result));
            return mis;
        };
        const MEASUREITEMSTRUCT separator = measure(1);
        EXPECT_EQ(0u, separator.itemWidth);
        EXPECT_EQ(static_cast<UINT>(c.separator), separator.itemHeight) << c.xp;
        const MEASUREITEMSTRUCT open = measure(kOpenRow);
        EXPECT_EQ(static_cast<UINT>(c.item), open.itemHeight) << c.xp;
        EXPECT_GT(open.itemWidth, 2u * 16u);
    }
    // Item data the menu did not make is left to the owner's default.
    BCMenuData stranger;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemData = reinterpret_cast<ULONG_PTR>(&stranger);
    EXPECT_FALSE(menu.HandleOwnerMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis), nullptr));
}

// A checked row without an icon: the check images when the menu has them,
// else a tick in a light box.
TEST(BCMenu, ACheckedRowShowsTheCheckImageOrATickBox)
{
    LookScope xp(true);
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    menu.SetBitmapBackground(kGrey);
    BCMenu& popup = *menu.GetSubMenuAt(0);
    const BCMenuData* ticked = popup.FindMenuItem(1005);
    ASSERT_NE(nullptr, ticked);
    auto draw = [&](UINT state) {
        auto canvas = std::make_unique<kel::test::Canvas>(120, 22, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = 1005;
        dis.itemState = state;
        dis.hwndItem = reinterpret_cast<HWND>(popup.GetSafeHmenu());
        dis.hDC = canvas->dc();
        dis.rcItem = RECT{0, 0, 120, 22};
        dis.itemData = reinterpret_cast<ULONG_PTR>(ticked);
        EXPECT_TRUE(menu.HandleOwnerMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis), nullptr));
        return canvas;
    };
    const COLORREF box = LightenColor(Sys(COLOR_HIGHLIGHT), 0.85);
    {
        // A 16x16 box centred in the 23-pixel icon column, the tick's
        // lowest stroke at the box's left + 7.
        auto canvas = draw(ODS_CHECKED);
        EXPECT_EQ(Sys(COLOR_HIGHLIGHT), canvas->At(3, 3));
        EXPECT_EQ(box, canvas->At(5, 5));
        EXPECT_EQ(Sys(COLOR_MENUTEXT), canvas->At(3 + 5 + 2, 3 + 4 + 4 + 1));
        EXPECT_EQ(Sys(COLOR_WINDOW), canvas->At(110, 3)); // the text area
    }
    popup.SetCheckImages(kRedToolbar, 9999); // one of them is missing: no images
    EXPECT_EQ(box, draw(ODS_CHECKED)->At(5, 5));
    menu.SetCheckImages(kRedToolbar, kBlueToolbar);
    EXPECT_EQ(kRed, draw(ODS_CHECKED)->At(11, 10));
    EXPECT_EQ(RGB(0, 0, 255), draw(ODS_CHECKED | ODS_SELECTED)->At(11, 10));
}

// The text after a TAB is drawn against the right edge, an icon width in;
// a text without a TAB is drawn whole from the left.
TEST(BCMenu, AnAcceleratorIsDrawnRightAligned)
{
    LookScope xp(true);
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendODMenu(L"Go\tWWWW", MF_OWNERDRAW, 1050));
    ASSERT_TRUE(menu.AppendODMenu(L"Go WWWW", MF_OWNERDRAW, 1051));
    constexpr int kWidth = 240, kHeight = 22;
    auto draw = [&](UINT id) {
        auto canvas = std::make_unique<kel::test::Canvas>(kWidth, kHeight, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = id;
        dis.hwndItem = reinterpret_cast<HWND>(menu.GetSafeHmenu());
        dis.hDC = canvas->dc();
        dis.rcItem = RECT{0, 0, kWidth, kHeight};
        dis.itemData = reinterpret_cast<ULONG_PTR>(menu.FindMenuItem(id));
        EXPECT_TRUE(menu.HandleOwnerMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis), nullptr));
        return canvas;
    };
    auto inked = [](const kel::test::Canvas& canvas, int left, int right) {
        for (int x = left; x < right; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (canvas.At(x, y) == Sys(COLOR_MENUTEXT)) return true;
        return false;
    };
    const int iconRight = kWidth - menu.IconWidth();
    const int columnText = menu.IconWidth() + 7 + 8;
    auto tabbed = draw(1050);
    EXPECT_TRUE(inked(*tabbed, columnText, columnText + 12));   // the label
    EXPECT_TRUE(inked(*tabbed, iconRight - 12, iconRight));     // the accelerator, against the edge
    EXPECT_FALSE(inked(*tabbed, iconRight, kWidth));
    EXPECT_FALSE(inked(*tabbed, columnText + 20, iconRight - 60)); // nothing between them
    auto whole = draw(1051);
    EXPECT_TRUE(inked(*whole, columnText, columnText + 12));
    EXPECT_FALSE(inked(*whole, iconRight - 40, kWidth));
}

// The classic look frames an icon's square: sunken when checked, raised
// when highlighted, a disabled row included (it may show the highlight).
TEST(BCMenu, ClassicIconSquaresAreSunkenWhenCheckedAndRaisedWhenHighlighted)
{
    BCMenuFixture f;
    LookScope classic(false);
    BCMenu& popup = f.Popup();
    const BCMenuData* open = popup.GetRecord(kOpenRow);
    ASSERT_NE(nullptr, open);
    const COLORREF menuColor = Sys(BCMenu::IsLunaTheme() ? COLOR_BTNFACE : COLOR_MENU);
    ASSERT_NE(menuColor, Sys(COLOR_BTNSHADOW));
    struct Case
    {
        const char* name;
        UINT state;
        COLORREF topLeft, bottomRight;
    } cases[] = {
        {"idle", 0, menuColor, menuColor},
        {"checked", ODS_CHECKED, Sys(COLOR_BTNSHADOW), Sys(COLOR_3DHILIGHT)},
        {"highlighted", ODS_SELECTED, Sys(COLOR_3DHILIGHT), Sys(COLOR_BTNSHADOW)},
        {"highlighted and disabled", ODS_SELECTED | ODS_GRAYED, Sys(COLOR_3DHILIGHT), Sys(COLOR_BTNSHADOW)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kel::test::Canvas canvas(120, 22, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = kOpenId;
        dis.itemState = c.state;
        dis.hwndItem = reinterpret_cast<HWND>(popup.GetSafeHmenu());
        dis.hDC = canvas.dc();
        dis.rcItem = RECT{0, 0, 120, 22};
        dis.itemData = reinterpret_cast<ULONG_PTR>(open);
        ASSERT_TRUE(f.owner.menu.HandleOwnerMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis), nullptr));
        // The square is icon width + 4 = 20 wide, centred in the 22 rows.
        EXPECT_EQ(c.topLeft, canvas.At(0, 1));
        EXPECT_EQ(c.bottomRight, canvas.At(19, 20));
    }
}

// --- real input -------------------------------------------------------------------

TEST(BCMenu, KeysWalkPastTheSeparatorIntoTheSubmenuAndChooseACommand)
{
    LookScope xp(true);
    BCMenuFixture f;
    const HWND owner = f.owner.GetSafeHwnd();
    const HMENU popup = f.Popup();
    const COLORREF fill = LightenColor(Sys(COLOR_HIGHLIGHT), BCMenu::IsLunaTheme() ? 0.7 : 0.85);
    COLORREF idleIcon = 0, litIcon = 0, litRow = 0, pasteRow = 0, lockedRow = 0;
    bool submenuOpened = false;
    bool firstKeyTaken = false;
    auto walk = [&] {
        // Keys wait until the menu has painted.
        WaitFor([&] { return IconPixel(owner, popup, kOpenRow) == LightenColor(kRed, 0.3); });
        idleIcon = IconPixel(owner, popup, kOpenRow);
        kel::test::RealKey(VK_DOWN);
        firstKeyTaken = WaitFor([&] { return RowEndPixel(owner, popup, kOpenRow) == fill; });
        litRow = RowEndPixel(owner, popup, kOpenRow);
        litIcon = IconPixel(owner, popup, kOpenRow);
        if (!firstKeyTaken)
            return;
        kel::test::RealKey(VK_DOWN); // over the separator
        WaitFor([&] { return RowEndPixel(owner, popup, kPasteRow) == fill; });
        pasteRow = RowEndPixel(owner, popup, kPasteRow);
        kel::test::RealKey(VK_DOWN); // the disabled row takes the key but no highlight
        WaitFor([&] { return RowEndPixel(owner, popup, kPasteRow) != fill; });
        ::Sleep(100);
        lockedRow = RowEndPixel(owner, popup, kLockedRow);
        kel::test::RealKey(VK_DOWN);
        kel::test::RealKey(VK_RIGHT);
        submenuOpened = WaitFor([] { return MenuWindows().size() == 2; });
        kel::test::RealKey(VK_RETURN);
        WaitFor([] { return MenuWindows().empty(); });
    };
    OpenAndRun(walk);
    if (!firstKeyTaken && f.owner.commands.empty()) {
        // Not one key reached the menu: another program's window held the
        // shared display's foreground. The owner takes it and the walk
        // starts again.
        f.TakeForeground();
        OpenAndRun(walk);
    }
    EXPECT_EQ(LightenColor(kRed, 0.3), idleIcon); // the faded companion
    EXPECT_EQ(fill, litRow);
    EXPECT_EQ(kRed, litIcon); // raised over its shadow
    EXPECT_EQ(fill, pasteRow);
    EXPECT_EQ(Sys(COLOR_WINDOW), lockedRow);
    EXPECT_TRUE(submenuOpened);
    EXPECT_EQ(std::vector<UINT>{kDeepId}, f.owner.commands);
}

TEST(BCMenu, APointerOpensTheSubmenuAndClicksItsCommandButNotADisabledOne)
{
    LookScope classic(false);
    BCMenuFixture f;
    const HWND owner = f.owner.GetSafeHwnd();
    const HMENU popup = f.Popup();
    const HMENU more = *f.Popup().GetSubMenuAt(kMoreRow);
    COLORREF litRow = 0, litIconSide = 0;
    bool submenuOpened = false;
    OpenAndRun([&] {
        WaitFor([&] { return RowEndPixel(owner, popup, kOpenRow) == Sys(BCMenu::IsLunaTheme() ? COLOR_BTNFACE : COLOR_MENU); });
        const POINT paste = RowCentre(owner, popup, kPasteRow);
        kel::test::RealMoveTo(paste.x, paste.y);
        WaitFor([&] { return RowEndPixel(owner, popup, kPasteRow) == Sys(COLOR_HIGHLIGHT); });
        litRow = RowEndPixel(owner, popup, kPasteRow);
        // With an icon the band starts right of the icon square.
        const RECT r = ItemRect(owner, popup, kPasteRow);
        litIconSide = ScreenPixel(r.left + 1, r.top + 1);
        const POINT locked = RowCentre(owner, popup, kLockedRow);
        kel::test::RealMoveTo(locked.x, locked.y);
        ::Sleep(100);
        kel::test::RealClick();
        ::Sleep(150);
        const POINT moreRow = RowCentre(owner, popup, kMoreRow);
        kel::test::RealMoveTo(moreRow.x, moreRow.y);
        submenuOpened = WaitFor([] { return MenuWindows().size() == 2; });
        const POINT deep = RowCentre(owner, more, 0);
        kel::test::RealMoveTo(deep.x, deep.y);
        ::Sleep(100);
        kel::test::RealClick();
        WaitFor([] { return MenuWindows().empty(); });
    });
    EXPECT_EQ(Sys(COLOR_HIGHLIGHT), litRow);
    EXPECT_NE(Sys(COLOR_HIGHLIGHT), litIconSide);
    EXPECT_TRUE(submenuOpened);
    EXPECT_EQ(std::vector<UINT>{kDeepId}, f.owner.commands); // Locked gave nothing
}

TEST(BCMenu, AMnemonicKeyReachesTheOwnerThroughMenuChar)
{
    LookScope xp(true);
    BCMenuFixture f;
    const HWND owner = f.owner.GetSafeHwnd();
    const HMENU popup = f.Popup();
    OpenAndRun([&] {
        WaitFor([&] { return IconPixel(owner, popup, kOpenRow) == LightenColor(kRed, 0.3); });
        kel::test::RealKey('P');
        WaitFor([] { return MenuWindows().empty(); });
    });
    EXPECT_EQ(std::vector<UINT>{kPasteId}, f.owner.commands);
}

TEST(BCMenu, AButtonsDropMenuIsDrawnThroughTheButtonAndItsCommandReachesTheOwner)
{
    BCMenuFixture f;
    LookScope keep(false);
    EXPECT_EQ(nullptr, kel::BCButtonMenu::Load({9999}));
    auto loaded = kel::BCButtonMenu::Load({kMenu, TRUE, 16, 15, kGrey, kToolbar});
    ASSERT_NE(nullptr, loaded);
    EXPECT_TRUE(BCMenu::s_bXpLookOther); // the button chose the XP look
    BCMenu& menu = loaded->Menu();
    const HMENU popup = *menu.GetSubMenuAt(0);
    CODButton button;
    ASSERT_TRUE(button.Create("menu", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &f.owner, 77));
    button.SetDropMenu(std::move(loaded), f.owner.GetSafeHwnd());
    PumpFor(30);
    const HWND owner = f.owner.GetSafeHwnd();
    COLORREF idleIcon = 0;
    OpenAndRun([&] {
        WaitFor([&] { return IconPixel(owner, popup, kOpenRow) == LightenColor(kRed, 0.3); });
        idleIcon = IconPixel(owner, popup, kOpenRow);
        kel::test::RealKey('P');
        WaitFor([] { return MenuWindows().empty(); });
    }, POINT{100 + 60, 100 + 25}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    auto chosen = [&] {
        return std::find(f.owner.commands.begin(), f.owner.commands.end(), kPasteId) != f.owner.commands.end();
    };
    EXPECT_TRUE(PumpUntil(chosen, 2000));
    EXPECT_EQ(LightenColor(kRed, 0.3), idleIcon);
}

} // namespace
