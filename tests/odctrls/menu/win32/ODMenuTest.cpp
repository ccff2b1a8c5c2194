/*
 * These tests drive a custom-drawn popup menu and check it by window visibility, focus, row pixels
 * and the commands its owner receives. The earlier ones send real mouse and keyboard input through
 * a fixture that owns a visible window, a root menu and a submenu, then pump messages until the
 * effect shows. The later ones skip input and call the menu directly to check loading, rebuilding
 * and measuring. The input-driven tests share the desktop's pointer and keyboard focus, so another
 * program taking either can upset them.
 */
#include <gtest/gtest.h>

#include "odctrls/menu/win32/ODMenu.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

#include <vector>

using kel::test::PumpFor;
using kel::test::PumpUntil;

namespace {

class CTestApp : public CWinApp
{
};
// MFC looks up one global application object, which registers itself when constructed, so it has
// to exist before a test creates a window.
CTestApp g_app;

// COLORREF keeps blue in the high byte, so 0xAFD0E1 is red 225, green 208, blue 175.
constexpr COLORREF kNormalBk = 0xAFD0E1;
constexpr COLORREF kHighlightBk = 0x5D7D9C;
constexpr UINT kCopy = 501, kPaste = 502, kDeep = 503, kHidden = 504;

// The owner: opens its menu on a right click at the pointer and records
// the commands it hears.
class COwner : public CWnd
{
public:
    CODMenu* m_pMenu = nullptr;
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The command id is in the low word. Returning TRUE without calling the base class ends
        // the routing here.
        commands.push_back(LOWORD(wParam));
        EXPECT_EQ(0, lParam);
        return TRUE;
    }
    afx_msg void OnRButtonUp(UINT, CPoint point)
    {
        // The message gives client coordinates while the popup is placed in screen coordinates.
        ClientToScreen(&point);
        if (m_pMenu) m_pMenu->TrackPopup(0, point.x, point.y, this);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwner, CWnd)
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void Click(DWORD down, DWORD up)
{
    kel::test::RealClick(down, up);
    // Injected input reaches the windows only when this thread handles messages, so each input
    // helper pumps before it returns.
    PumpFor(60);
}

void Key(WORD vk)
{
    kel::test::RealKey(vk);
    PumpFor(60);
}

void MoveTo(int x, int y)
{
    kel::test::RealMoveTo(x, y);
    PumpFor(60);
}

// Builds an owner and a two-level menu, leaving the root closed until OpenAt. Both menus are
// auto-delete objects on the heap, so after the root's window closes neither menu nor sub may be
// dereferenced.
struct Fixture
{
    COwner owner;
    CODMenu* menu = new CODMenu(TRUE);
    CODMenu* sub = nullptr;

    Fixture()
    {
        ::SetCursorPos(900, 900);
        // A popup without a frame has its client area at the window's corner, so client (0, 0) is
        // screen (100, 100), which OpenAt relies on. The pointer was parked at (900, 900), outside
        // this window, so it hovers over nothing yet.
        owner.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 600, 500), nullptr, 0);
        ::SetForegroundWindow(owner.GetSafeHwnd());
        owner.SetFocus();
        EXPECT_TRUE(menu->Create(&owner, 1, TRUE));
        // The last argument is the column. Rows are numbered from 0 and the separator counts: Copy
        // 0, separator 1, Paste 2, More 3, Hidden 4. The tests use these indices.
        menu->AddItem("Copy", kCopy, "copy tip", FALSE, 0);
        menu->AddItem("", 0, "", FALSE, 0);
        menu->AddItem("Paste", kPaste, "", FALSE, 0);
        menu->AddItem("More", 0, "", FALSE, 0);
        menu->AddItem("Hidden", kHidden, "", FALSE, 0);
        menu->EnableItem(4, FALSE, 0);
        sub = new CODMenu(TRUE);
        EXPECT_TRUE(sub->Create(menu, 1, TRUE));
        sub->AddItem("Deep", kDeep, "", FALSE, 0);
        // Attaches the submenu to row 3, More. From then on the root deletes it.
        menu->SetSubMenu(3, sub, 0);
        owner.m_pMenu = menu;
        PumpFor(30);
    }
    ~Fixture()
    {
        // There are three cases. A live window is destroyed, which also deletes the menu; a root
        // that was never opened is deleted directly; and if the handle is set but its window is
        // gone, the menu has already deleted itself and must not be touched.
        if (::IsWindow(menuWnd)) menu->DestroyWindow(); // an auto-delete root deletes itself
        else if (!menuWnd) delete menu;
        owner.DestroyWindow();
    }

    // Kept apart from the menu pointer because it can still be tested with IsWindow after the menu
    // object is gone.
    HWND menuWnd = nullptr;

    // Right-clicks the owner at (x, y) of its client area.
    void OpenAt(int x, int y)
    {
        MoveTo(100 + x, 100 + y);
        Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        menuWnd = menu->GetSafeHwnd();
        // A failed ASSERT_TRUE leaves only this function, which must return void for the macro to
        // compile.
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(menuWnd) != FALSE; }, 2000));
    }

    // Screen centre of a row of a menu.
    static POINT RowCentre(CODMenu* m, int index)
    {
        CRect client;
        m->GetClientRect(&client);
        // The rows lie inside a one-pixel border, so the bounds are the client area shrunk by 1 on
        // each side.
        const kel::QVRect r = m->Model().RowRect(kel::QVRect{1, 1, client.right - 1, client.bottom - 1}, index, 0);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        m->ClientToScreen(&p);
        return p;
    }
    static COLORREF RowPixel(CODMenu* m, int index)
    {
        // Only the row's height position is needed, so the screen point is turned back into client
        // coordinates and its x is ignored.
        POINT p = RowCentre(m, index);
        m->ScreenToClient(&p);
        ::UpdateWindow(m->GetSafeHwnd());
        // Left of the text, inside the row's icon column.
        return kel::test::WindowPixel(m->GetSafeHwnd(), 4, p.y);
    }
};

} // namespace

TEST(ODMenu, RightClickOpensAtThePointerAndKeysChooseACommand)
{
    Fixture f;
    f.OpenAt(50, 60);
    CRect window;
    f.menu->GetWindowRect(&window);
    // The owner sits at (100, 100), so a click at (50, 60) in it lands at (150, 160).
    EXPECT_EQ(CPoint(150, 160), window.TopLeft());
    EXPECT_EQ(f.menuWnd, ::GetFocus());
    EXPECT_EQ(kNormalBk, Fixture::RowPixel(f.menu, 0));

    Key(VK_DOWN);
    EXPECT_EQ(kHighlightBk, Fixture::RowPixel(f.menu, 0));
    Key(VK_DOWN); // over the separator to Paste
    EXPECT_EQ(kNormalBk, Fixture::RowPixel(f.menu, 0));
    EXPECT_EQ(kHighlightBk, Fixture::RowPixel(f.menu, 2));
    Key(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !f.owner.commands.empty(); }, 2000));
    // Comparing the whole list also catches a command that was sent twice by this point.
    EXPECT_EQ(std::vector<UINT>{kPaste}, f.owner.commands);
    // The root is gone, and with it its auto-delete submenu.
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(f.menuWnd); }, 2000));
}

TEST(ODMenu, PointerHighlightsAndClicksButNotDisabledRows)
{
    Fixture f;
    f.OpenAt(50, 60);
    const POINT copy = Fixture::RowCentre(f.menu, 0);
    MoveTo(copy.x, copy.y);
    EXPECT_EQ(kHighlightBk, Fixture::RowPixel(f.menu, 0));

    // Moving onto a disabled row takes the highlight off the previous row without gaining one
    // itself.
    const POINT hidden = Fixture::RowCentre(f.menu, 4);
    MoveTo(hidden.x, hidden.y);
    EXPECT_EQ(kNormalBk, Fixture::RowPixel(f.menu, 0));
    EXPECT_NE(kHighlightBk, Fixture::RowPixel(f.menu, 4));
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    // Gives a wrongly sent command time to arrive before the test checks that there was none.
    PumpFor(100);
    EXPECT_TRUE(f.owner.commands.empty()); // a disabled row does nothing
    EXPECT_TRUE(::IsWindowVisible(f.menuWnd));

    MoveTo(copy.x, copy.y);
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return !f.owner.commands.empty(); }, 2000));
    EXPECT_EQ(std::vector<UINT>{kCopy}, f.owner.commands);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(f.menuWnd); }, 2000));
}

TEST(ODMenu, HoverOpensTheSubmenuAfterTheDelayAndItsCommandReachesTheOwner)
{
    Fixture f;
    f.OpenAt(50, 60);
    const POINT moreCentre = Fixture::RowCentre(f.menu, 3);
    MoveTo(moreCentre.x, moreCentre.y);
    // A click on a row with a submenu runs nothing and opens nothing.
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(f.owner.commands.empty());
    // MoveTo and Click have already pumped 60 each, so 60 + 60 + 250 = 370 has been pumped since
    // the pointer moved, and the submenu must still be hidden.
    PumpFor(250);
    EXPECT_FALSE(::IsWindowVisible(f.sub->GetSafeHwnd())); // not before the delay
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(f.sub->GetSafeHwnd()) != FALSE; }, 2000));
    CRect parent, child;
    f.menu->GetWindowRect(&parent);
    f.sub->GetWindowRect(&child);
    // Opens at the column's right edge, over the parent's two borders.
    EXPECT_EQ(parent.right - 2, child.left);
    // Only the top is used, so the bounds need the right origin, just inside the border, but not
    // the real size.
    const kel::QVRect more = f.menu->Model().RowRect(kel::QVRect{1, 1, 2, 2}, 3, 0);
    EXPECT_EQ(parent.top + more.top, child.top); // level with its row
    EXPECT_EQ(f.sub->GetSafeHwnd(), ::GetFocus());

    // Focus on the submenu keeps the root open.
    EXPECT_TRUE(::IsWindowVisible(f.menuWnd));
    const POINT deep = Fixture::RowCentre(f.sub, 0);
    MoveTo(deep.x, deep.y);
    EXPECT_EQ(kHighlightBk, Fixture::RowPixel(f.sub, 0));
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return !f.owner.commands.empty(); }, 2000));
    EXPECT_EQ(std::vector<UINT>{kDeep}, f.owner.commands);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(f.menuWnd); }, 2000));
}

TEST(ODMenu, LeavingTheSubmenusRowClosesItAfterTheDelayUnlessThePointerComesBack)
{
    Fixture f;
    f.OpenAt(50, 60);
    // The submenu's window exists, hidden, from its Create call on, so the handle can be read
    // before it opens.
    const HWND sub = f.sub->GetSafeHwnd();
    const POINT more = Fixture::RowCentre(f.menu, 3);
    const POINT paste = Fixture::RowCentre(f.menu, 2);
    MoveTo(more.x, more.y);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(sub) != FALSE; }, 2000));

    // Away and back within the delay: the submenu stays.
    MoveTo(paste.x, paste.y);
    MoveTo(more.x, more.y);
    // The long wait gives a pending close that was not cancelled time to show itself.
    PumpFor(900);
    EXPECT_TRUE(::IsWindowVisible(sub));

    // Away for good: it stays for the delay, then only it closes.
    MoveTo(paste.x, paste.y);
    PumpFor(200);
    EXPECT_TRUE(::IsWindowVisible(sub));
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(sub); }, 2000));
    EXPECT_TRUE(::IsWindowVisible(f.menuWnd));
    // Focus has to return to the root, or the Escape below would not reach it.
    EXPECT_EQ(f.menuWnd, ::GetFocus());
    Key(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(f.menuWnd); }, 2000));
}

TEST(ODMenu, RightKeyOpensTheSubmenuLeftAndEscapeClose)
{
    Fixture f;
    f.OpenAt(50, 60);
    // Unlike a separator, a disabled row can be selected with the keys: End stops at row 4, so a
    // single Up reaches row 3.
    Key(VK_END); // the disabled last row
    Key(VK_UP);  // More
    Key(VK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(f.sub->GetSafeHwnd()) != FALSE; }, 1000));
    EXPECT_EQ(kHighlightBk, Fixture::RowPixel(f.sub, 0)); // its first row is taken
    Key(VK_LEFT);
    // Checked without further waiting: closing by key does not go through the hover delay.
    EXPECT_FALSE(::IsWindowVisible(f.sub->GetSafeHwnd()));
    EXPECT_EQ(f.menuWnd, ::GetFocus());
    Key(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(f.menuWnd); }, 2000));
    EXPECT_TRUE(f.owner.commands.empty());
}

TEST(ODMenu, FocusLeavingTheTreeClosesIt)
{
    Fixture f;
    f.OpenAt(50, 60);
    // The owner is outside the menu tree, unlike the submenu, whose taking focus leaves the root
    // open.
    f.owner.SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(f.menuWnd); }, 2000));
}

TEST(ODMenu, LoadedRowsKeepTheirStatesAndPopupsBecomeSubmenus)
{
    CMenu source;
    source.CreatePopupMenu();
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 701, "Inner");
    source.AppendMenu(MF_STRING | MF_CHECKED, 601, "Checked");
    source.AppendMenu(MF_STRING, 602, "Plain");
    source.AppendMenu(MF_SEPARATOR);
    source.AppendMenu(MF_STRING | MF_GRAYED, 603, "Greyed");
    // Detach hands the popup to the source menu, which destroys it along with itself. Otherwise
    // both CMenu destructors would destroy the same handle.
    source.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Popup");

    COwner owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    CODMenu menu;
    ASSERT_TRUE(menu.Create(&owner, 1, FALSE));
    menu.LoadMenu(&source, 0);
    ASSERT_EQ(5, menu.Model().RowCount(0));
    EXPECT_EQ(ODMenuRowChecked, menu.GetRow(0)->nState);
    EXPECT_EQ(ODMenuRowNormal, menu.GetRow(1)->nState);
    // A separator counts as a row but has no row data, so callers of GetRow must expect null.
    EXPECT_EQ(nullptr, menu.GetRow(2));
    EXPECT_FALSE(menu.GetRow(3)->bEnabled); // a greyed command cannot run
    CODMenu* child = menu.GetSubMenu(4);
    ASSERT_NE(nullptr, child);
    EXPECT_FALSE(child->IsRoot());
    EXPECT_EQ(&menu, child->GetParentMenu());
    EXPECT_EQ(701u, child->GetRow(0)->nCommandId);
    // The menu was created with one column, so column 3 does not exist and the add is refused with
    // -1.
    EXPECT_EQ(-1, menu.AddItem("x", 1, "", FALSE, 3));
    menu.DestroyWindow(); // deletes the loaded child
    // This menu is on the stack and not auto-delete, so it can still be read after its window is
    // destroyed.
    EXPECT_EQ(0, menu.Model().ColumnCount());
    owner.DestroyWindow();
}

namespace {

// A menu that counts its deletions.
class CCountedMenu : public CODMenu
{
public:
    // Reports through a pointer because the object is gone when the test reads the count. The
    // counter must outlive the menu.
    explicit CCountedMenu(int* deleted) : CODMenu(TRUE), m_pDeleted(deleted) {}
    ~CCountedMenu() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

} // namespace

TEST(ODMenu, BuildingAnAutoDeleteRootAgainKeepsItUntilItsWindowCloses)
{
    COwner owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    int deleted = 0;
    CODMenu* menu = new CCountedMenu(&deleted);
    ASSERT_TRUE(menu->Create(&owner, 1, FALSE));
    menu->AddItem("Old", 1, "", FALSE, 0);
    // The rows of the previous showing go with its window, the object stays.
    ASSERT_TRUE(menu->Create(&owner, 2, FALSE));
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(2, menu->Model().ColumnCount());
    EXPECT_EQ(0, menu->Model().RowCount(0));
    // Row indices start at 0 in each column, so the first row of column 1 gets 0.
    EXPECT_EQ(0, menu->AddItem("New", 2, "", FALSE, 1));
    menu->DestroyWindow();
    // No messages are pumped in between: the deletion happens within DestroyWindow.
    EXPECT_EQ(1, deleted);
    owner.DestroyWindow();
}

TEST(ODMenu, AnImageListKeepsRoomForItsPicturesInEveryRow)
{
    COwner owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    CODImageList list;
    ASSERT_TRUE(list.Create(20, 18, 2, 2));
    struct Case
    {
        bool withList;
        // The widths are compared exactly, while the height is only a lower bound: with this list,
        // rows must be at least 18 + 2 + 2 = 22 high.
        int iconWidth, rightWidth, minItemHeight;
    } cases[] = {
        {false, 8, 16, 20},         // no pictures: the narrow icon column
        {true, 21, 21, 18 + 2 + 2}, // the list's size, though no row has an index
    };
    for (const Case& c : cases) {
        // A new menu for each case keeps one case's metrics out of the next. The list is declared
        // outside the loop and outlives them all.
        CODMenu menu;
        ASSERT_TRUE(menu.Create(&owner, 1, FALSE));
        if (c.withList) menu.SetImageList(&list);
        menu.AddItem("Plain", 1, "", FALSE, 0);
        menu.AddItem("", 0, "", FALSE, 0);
        menu.AddItem("Other", 2, "", FALSE, 0);
        // The metrics are read only after this call, once the list and all rows are in place.
        menu.MeasureItems();
        const ODMenuMetrics& m = menu.Model().Metrics();
        EXPECT_EQ(c.iconWidth, m.nIconWidth) << c.withList;
        EXPECT_EQ(c.rightWidth, m.nRightWidth) << c.withList;
        EXPECT_LE(c.minItemHeight, m.nItemHeight) << c.withList;
        menu.DestroyWindow();
    }
    owner.DestroyWindow();
}
