/*
 * Drives the combo box and the combo with a list control in its drop-down through mouse and key
 * input, and checks the open state, text, selected index, focus and the order of the CBN notices.
 * ComboHost builds a parent window and a combo with four items; ListHost adds what the list
 * control variant needs to find its rows. Input takes effect only once messages are pumped, so
 * each step pumps before it checks. Notices pile up in frame.codes, and a test clears them before
 * the step it wants to look at. Further tests cover the replacing of dialog controls and a popup
 * used without a combo.
 */
#include <gtest/gtest.h>

#include "odctrls/lists/win32/ODComboBox.h"
#include "odctrls/listctrl/ODListDrawRules.h"
#include "odctrls/listctrl/ODListNotify.h"
#include "odctrls/listctrl/ODListRecords.h"
#include "odctrls/lists/win32/ODComboList.h"
#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODEdit.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/win32/ControlOwner.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

#include <algorithm>
#include <memory>
#include <vector>

using kel::test::ClickAt;
using kel::test::MoveTo;
using kel::test::PressKey;
using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
// MFC reaches the application through its one CWinApp object, so this global has to be built
// before any test makes a window.
CTestApp g_app;

constexpr UINT kComboId = 310;
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kComboX = 20;
constexpr int kComboY = 20;
constexpr int kComboWidth = 160;
// ItemPoint reckons with this row height, so it must match the height the drop list really uses.
constexpr int kItemHeight = 12;

// The set-up is the same for both combo classes, so the class is the parameter. The frame is
// declared before the combo and therefore outlives it as a member too.
template <class Combo>
struct ComboHost
{
    kel::test::CControlOwner frame{kComboId};
    Combo combo;

    explicit ComboHost(DWORD style = 0)
    {
        // This does what MFC's own message loop would do before dispatching: it offers the message
        // to PreTranslateMessage of the target window and its parents. The null stop window lets
        // the walk go all the way up.
        kel::test::SetPumpFilter([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE; });
        frame.Open(CRect(kLeft, kTop, kLeft + 400, kTop + 300));
        combo.Create(WS_CHILD | WS_VISIBLE | style, CRect(kComboX, kComboY, kComboX + kComboWidth, kComboY + 20),
                     &frame, kComboId);
        combo.SetDroppedHeight(100);
        for (const char* text : {"east", "south", "west", "north"})
            combo.AddString(text);
        PumpFor(30);
        // Notices from the set-up are dropped, so a test sees only those it causes.
        frame.codes.clear();
    }
    ~ComboHost()
    {
        // The combo goes first, because destroying the parent would take the child window with it.
        // The filter is not owned by the fixture and would stay set for later tests if it were not
        // taken off here.
        combo.DestroyWindow();
        frame.DestroyWindow();
        kel::test::SetPumpFilter(nullptr);
    }

    CRect ButtonRect()
    {
        CRect rect;
        combo.GetDropButton()->GetWindowRect(&rect);
        return rect;
    }
    void ClickButton()
    {
        const CRect rect = ButtonRect();
        ClickAt(rect.CenterPoint().x, rect.CenterPoint().y);
        PumpFor(30);
    }
    // Gives the middle of a row in screen coordinates, one pixel being allowed for the top edge.
    // Index 2 gives top + 1 + 24 + 6, that is top + 31. Scrolling is not reckoned with, so the
    // first item must be at the top.
    CPoint ItemPoint(int index)
    {
        CRect rect;
        combo.GetDropList()->GetWindowRect(&rect);
        return CPoint(rect.left + 30, rect.top + 1 + index * kItemHeight + kItemHeight / 2);
    }
    bool DropShown() { return combo.GetDropList()->IsWindowVisible() != FALSE; }
    // The notices that one key brings.
    std::vector<UINT> Press(WORD key)
    {
        // Clearing before the key and pumping after it ties the returned codes to that key alone.
        frame.codes.clear();
        PressKey(key);
        PumpFor(30);
        return frame.codes;
    }
};
using Host = ComboHost<CODComboBox>;

// DropShown hides the version in the template and does not override it, so it must be called on a
// ListHost. ClickButton is shared, as it needs only the drop button.
struct ListHost : ComboHost<CODComboList>
{
    CODListCtrl* List() { return combo.GetDropListCtrl()->GetListCtrl(); }
    bool DropShown() { return combo.GetDropListCtrl()->IsWindowVisible() != FALSE; }
    CPoint RowPoint(int row)
    {
        CRect list;
        List()->GetWindowRect(&list);
        int top = list.top;
        // Rows start below the header when one is showing, otherwise at the top of the list. The
        // row height is asked from the control, so row 1 is hit one and a half row heights below
        // that start.
        if (List()->GetHeader().GetSafeHwnd() != nullptr && List()->GetHeader().IsWindowVisible()) {
            CRect header;
            List()->GetHeader().GetWindowRect(&header);
            top = header.bottom;
        }
        const int height = List()->GetRowHeight();
        return CPoint(list.left + 30, top + row * height + height / 2);
    }
};

} // namespace

// Loading the skin runs the combo's and the combo list's loaders, so a
// combo is skinned from its first paint on, before any theme change.
TEST(ODComboBox, TheSkinLoadReadsTheComboSettings)
{
    // Only the entries in the loader table are compared; neither loader runs here.
    EXPECT_EQ(&CODComboBox::LoadTheme, ODGetThemeLoader(ODLoaderStep::ComboBox));
    EXPECT_EQ(&CODComboList::LoadTheme, ODGetThemeLoader(ODLoaderStep::ComboList));
}

TEST(ODComboBox, TheButtonOpensTheListAndClosesItWithoutAChoice)
{
    Host host;
    host.ClickButton();
    EXPECT_TRUE(host.DropShown());
    EXPECT_TRUE(host.combo.GetDroppedState());
    // The list opens below the combo, as wide as it.
    CRect combo;
    // Both rectangles are in screen coordinates, so edges of two different windows can be compared
    // directly.
    host.combo.GetWindowRect(&combo);
    CRect drop;
    host.combo.GetDropList()->GetWindowRect(&drop);
    EXPECT_EQ(combo.bottom, drop.top);
    EXPECT_EQ(combo.Width(), drop.Width());

    // A second press closes it and does not open it again.
    host.ClickButton();
    EXPECT_FALSE(host.DropShown());
    EXPECT_FALSE(host.combo.GetDroppedState());
    // The codes cover both presses. If the second press opened the list again, another
    // CBN_DROPDOWN would follow the CBN_CLOSEUP.
    EXPECT_EQ((std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}), host.frame.codes);
    EXPECT_EQ("", host.combo.GetText());
}

TEST(ODComboBox, AClickOnAnItemChoosesItAndReturnsTheFocusToTheField)
{
    Host host;
    host.ClickButton();
    host.frame.codes.clear();
    const CPoint item = host.ItemPoint(2);
    ClickAt(item.x, item.y);
    PumpFor(30);
    EXPECT_FALSE(host.DropShown());
    EXPECT_EQ("west", host.combo.GetText());
    EXPECT_EQ(2, host.combo.GetCurSel());
    // The standard message must give the same index as the member function.
    EXPECT_EQ(2, static_cast<int>(host.combo.SendMessage(CB_GETCURSEL)));
    // The order is part of the contract: the selection changes first, then the choice is
    // confirmed, and the list closes last.
    EXPECT_EQ((std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}), host.frame.codes);
    EXPECT_EQ(host.combo.GetEdit()->GetSafeHwnd(), ::GetFocus());
}

TEST(ODComboBox, KeysInTheOpenListStepChooseAndCancel)
{
    Host host;
    host.ClickButton();
    host.frame.codes.clear();
    // Nothing is selected at first, so the first Down takes item 0 and the second item 1. Each
    // step already updates the field and sends a notice while the list stays open.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PumpFor(30);
    EXPECT_TRUE(host.DropShown());
    EXPECT_EQ(1, host.combo.GetCurSel());
    EXPECT_EQ("south", host.combo.GetText());
    EXPECT_EQ((std::vector<UINT>{CBN_SELCHANGE, CBN_SELCHANGE}), host.frame.codes);

    // Enter sends CBN_SELCHANGE once more although the index stays 1, and then confirms and
    // closes.
    EXPECT_EQ((std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}), host.Press(VK_RETURN));
    EXPECT_FALSE(host.DropShown());
    EXPECT_EQ("south", host.combo.GetText());

    host.ClickButton();
    EXPECT_EQ((std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}), host.Press(VK_ESCAPE));
    EXPECT_FALSE(host.DropShown());
    EXPECT_EQ(host.combo.GetEdit()->GetSafeHwnd(), ::GetFocus());
}

TEST(ODComboBox, ProgramSelectionNotifiesOnceAndRefusesBadIndexes)
{
    Host host;
    // This fifth item has index 4 and no text; adding it brings no notice.
    host.combo.AddString("");
    EXPECT_EQ(3, host.combo.SetCurSel(3));
    EXPECT_EQ("north", host.combo.GetText());
    // A selection made by the program is announced here, whereas the native combo box sends
    // CBN_SELCHANGE only for the user's own changes.
    EXPECT_EQ((std::vector<UINT>{CBN_SELCHANGE}), host.frame.codes);

    // An item without text is selected but neither shown nor announced.
    host.frame.codes.clear();
    EXPECT_EQ(4, host.combo.SetCurSel(4));
    EXPECT_EQ(4, host.combo.GetCurSel());
    EXPECT_EQ("north", host.combo.GetText());
    EXPECT_TRUE(host.frame.codes.empty());

    // Outside the list: 0, and nothing changes.
    EXPECT_EQ(0, host.combo.SendMessage(CB_SETCURSEL, 9));
    // In the native control -1 clears the selection; here it is refused like any other index
    // outside the list, and item 4 stays selected.
    EXPECT_EQ(0, host.combo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1)));
    EXPECT_EQ(4, host.combo.GetCurSel());
    EXPECT_EQ(1, host.combo.SendMessage(CB_SETCURSEL, 1));
    EXPECT_EQ("south", host.combo.GetText());

    host.frame.codes.clear();
    EXPECT_EQ(2, host.combo.SelectString(-1, "west"));
    EXPECT_EQ(2, host.combo.GetCurSel());
    EXPECT_EQ("west", host.combo.GetText());
    EXPECT_EQ((std::vector<UINT>{CBN_SELCHANGE}), host.frame.codes);
}

TEST(ODComboBox, FocusTypingAndTheTextMessages)
{
    Host host;
    // The combo hands the focus on to its field, and tells both steps, as
    // often as it gets the focus.
    for (int round = 0; round < 2; ++round) {
        host.frame.codes.clear();
        // The focus must leave the field first, or the second round would not move it. The codes
        // were cleared before this, so the expected pair also shows that the field losing the
        // focus adds no notice.
        host.frame.SetFocus();
        host.combo.SetFocus();
        PumpFor(30);
        EXPECT_EQ(host.combo.GetEdit()->GetSafeHwnd(), ::GetFocus());
        EXPECT_EQ((std::vector<UINT>{CBN_SETFOCUS, CBN_KILLFOCUS}), host.frame.codes) << round;
    }

    host.frame.codes.clear();
    // The keys are pressed without Shift, so the field receives small letters, with one
    // CBN_EDITCHANGE for each.
    PressKey('A');
    PressKey('B');
    PumpFor(30);
    EXPECT_EQ("ab", host.combo.GetText());
    EXPECT_EQ((std::vector<UINT>{CBN_EDITCHANGE, CBN_EDITCHANGE}), host.frame.codes);

    char buffer[8] = {};
    EXPECT_EQ(2, host.combo.SendMessage(WM_GETTEXTLENGTH));
    // The size counts the terminating null, so a size of 2 copies one character and returns 1.
    EXPECT_EQ(1, host.combo.SendMessage(WM_GETTEXT, 2, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_STREQ("a", buffer);
    EXPECT_EQ(1, host.combo.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("south")));
    EXPECT_EQ("south", host.combo.GetText());
}

TEST(ODComboBox, ADropListBoxOpensOnAClickAnywhereAndAResizeResetsTheDropWidth)
{
    Host host(CBS_DROPDOWNLIST);
    EXPECT_FALSE(host.combo.GetEdit()->IsWindowVisible());
    CRect combo;
    host.combo.GetWindowRect(&combo);
    // The click goes near the left end of the combo, away from its drop button, since this kind
    // has no visible field to take it.
    ClickAt(combo.left + 20, combo.CenterPoint().y);
    PumpFor(30);
    EXPECT_TRUE(host.DropShown());
    // The fallback 0 keeps front() from being called on an empty vector and makes the check fail
    // plainly.
    EXPECT_EQ(CBN_DROPDOWN, host.frame.codes.empty() ? 0u : host.frame.codes.front());
    PressKey(VK_ESCAPE);
    PumpFor(30);

    host.combo.SetDroppedWidth(300);
    EXPECT_EQ(300, host.combo.GetDroppedWidth());
    // The width of 300 set by the program lasts until the combo is resized; then the drop width
    // follows the new 120. SWP_NOMOVE makes the two zero coordinates count for nothing.
    host.combo.SetWindowPos(nullptr, 0, 0, 120, combo.Height(), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(120, host.combo.GetDroppedWidth());
}

TEST(ODComboBox, ReplacingADialogComboKeepsItsKindItemsDataAndSelection)
{
    Host host;
    // This is a native combo box as a dialog template would make it; for a child window the menu
    // argument carries the control id, 320.
    const HWND old = ::CreateWindowExA(0, "COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 20, 80, 160,
                                       120, host.frame.GetSafeHwnd(), reinterpret_cast<HMENU>(320), nullptr, nullptr);
    ASSERT_NE(nullptr, old);
    for (const char* text : {"red", "green", "blue"})
        ::SendMessageA(old, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ::SendMessageA(old, CB_SETITEMDATA, 1, 77);
    ::SendMessageA(old, CB_SETCURSEL, 2, 0);

    CODComboBox combo;
    ASSERT_TRUE(combo.ReplaceWindow(old));
    EXPECT_FALSE(::IsWindow(old));
    EXPECT_EQ(320, combo.GetDlgCtrlID());
    // The low two bits of the style hold the combo kind, so the mask leaves out the other style
    // bits.
    EXPECT_EQ(static_cast<DWORD>(CBS_DROPDOWNLIST), combo.GetStyle() & 3);
    EXPECT_EQ(3, combo.GetCount());
    EXPECT_EQ(77u, combo.GetItemData(1));
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ("blue", combo.GetText());
    // This combo is outside the fixture, so its window is destroyed here while the parent still
    // exists.
    combo.DestroyWindow();
}

namespace {

// An edit whose replacement always fails; it reports the edit's run-time
// class.
class CRefusingEdit : public CODEdit
{
public:
    // Returning FALSE with the placeholder untouched leads DDX_ODControl into its failure path.
    BOOL ReplaceWindow(HWND) override { return FALSE; }
};

// Makes a native control to be replaced later. The id is widened to INT_PTR first, because the
// menu argument that carries it has the size of a pointer.
HWND Placeholder(CWnd& dialog, const char* kind, int id, int y)
{
    return ::CreateWindowExA(0, kind, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 20, y, 160, 20,
                             dialog.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                             nullptr);
}

} // namespace

TEST(DDXODControl, LibraryControlsTakeThePlaceholdersPlaceOthersAreLeftAlone)
{
    Host host;
    // FALSE selects the direction from data to controls, the one a dialog uses when it is set up.
    CDataExchange dx(&host.frame, FALSE);
    const HWND comboSpot = Placeholder(host.frame, "COMBOBOX", 330, 60);
    const HWND editSpot = Placeholder(host.frame, "EDIT", 331, 90);
    const HWND otherSpot = Placeholder(host.frame, "EDIT", 332, 120);
    const HWND refusedSpot = Placeholder(host.frame, "EDIT", 333, 150);

    CODComboBox combo;
    DDX_ODControl(&dx, 330, &combo);
    EXPECT_FALSE(::IsWindow(comboSpot));
    EXPECT_EQ(330, combo.GetDlgCtrlID());
    CODEdit edit;
    DDX_ODControl(&dx, 331, &edit);
    EXPECT_FALSE(::IsWindow(editSpot));
    EXPECT_EQ(331, edit.GetDlgCtrlID());

    // A control that has its window already is not made again.
    const HWND made = combo.GetSafeHwnd();
    // A dialog runs its data exchange many times, so a repeated call has to leave the window
    // handle as it is.
    DDX_ODControl(&dx, 330, &combo);
    EXPECT_EQ(made, combo.GetSafeHwnd());

    // Another class keeps the dialog's own control.
    CWnd other;
    DDX_ODControl(&dx, 332, &other);
    EXPECT_EQ(nullptr, other.GetSafeHwnd());
    EXPECT_TRUE(::IsWindow(otherSpot));

    // A replacement that fails is not passed over quietly.
    CRefusingEdit refusing;
    bool thrown = false;
    try {
        DDX_ODControl(&dx, 333, &refusing);
    } catch (CNotSupportedException* e) {
        thrown = true;
        // MFC throws its exceptions as pointers, and the handler that keeps one must release it
        // with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(::IsWindow(refusedSpot));
    edit.DestroyWindow();
    combo.DestroyWindow();
}

TEST(ODComboList, AClickOnARowChoosesItOnceAndTheFieldGetsTheFocus)
{
    ListHost host;
    host.ClickButton();
    EXPECT_TRUE(host.DropShown());
    // While this list is open its list control holds the focus; the field gets it back on closing.
    EXPECT_EQ(host.List()->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ((std::vector<UINT>{CBN_DROPDOWN}), host.frame.codes);

    host.frame.codes.clear();
    const CPoint row = host.RowPoint(1);
    ClickAt(row.x, row.y);
    PumpFor(30);
    EXPECT_FALSE(host.DropShown());
    EXPECT_EQ("south", host.combo.GetText());
    EXPECT_EQ(1, host.combo.GetCurSel());
    EXPECT_EQ(host.combo.GetEdit()->GetSafeHwnd(), ::GetFocus());
    // The row's selection change and the click both reach the field; the
    // list closes once, with a choice.
    ASSERT_FALSE(host.frame.codes.empty());
    EXPECT_EQ((std::vector<UINT>{CBN_SELENDOK, CBN_CLOSEUP}),
              std::vector<UINT>(host.frame.codes.end() - 2, host.frame.codes.end()));
    // The number of CBN_SELCHANGE notices before the closing pair is left open. Writing i + 2 on
    // the left avoids subtracting from an unsigned size, which would wrap for a size below 2.
    for (std::size_t i = 0; i + 2 < host.frame.codes.size(); ++i)
        EXPECT_EQ(static_cast<UINT>(CBN_SELCHANGE), host.frame.codes[i]);
}

TEST(ODComboList, ArrowsFollowInTheFieldEnterChoosesEscapeCancels)
{
    ListHost host;
    // Starting at 0, two Downs reach 2.
    host.combo.SetCurSel(0);
    host.ClickButton();
    host.frame.codes.clear();
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PumpFor(30);
    EXPECT_TRUE(host.DropShown());
    EXPECT_EQ(2, host.combo.GetCurSel());
    EXPECT_EQ("west", host.combo.GetText());
    ASSERT_FALSE(host.frame.codes.empty());
    for (UINT code : host.frame.codes)
        EXPECT_EQ(static_cast<UINT>(CBN_SELCHANGE), code);

    // The popup closes the list first; the list control's own Enter notice
    // then takes the row.
    EXPECT_EQ((std::vector<UINT>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}), host.Press(VK_RETURN));
    EXPECT_FALSE(host.DropShown());
    EXPECT_FALSE(host.combo.GetDroppedState());
    EXPECT_EQ("west", host.combo.GetText());
    EXPECT_EQ(host.combo.GetEdit()->GetSafeHwnd(), ::GetFocus());

    host.ClickButton();
    EXPECT_EQ((std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}), host.Press(VK_ESCAPE));
    EXPECT_FALSE(host.DropShown());
}

TEST(ODComboList, TheDropListHoldsOneChosenRow)
{
    ListHost host;
    EXPECT_EQ(static_cast<DWORD>(ODLCS_SINGLESEL | ODLCS_SELNOFOCUS),
              host.List()->GetStyle() & (ODLCS_SINGLESEL | ODLCS_SELNOFOCUS));
    host.combo.SetCurSel(1);
    host.combo.SetCurSel(3);
    // Positions in the combo are turned into the list's own indexes by OrderToIndex before they
    // are compared.
    EXPECT_EQ(host.List()->OrderToIndex(3), host.List()->GetFirstSelectedItem());
    // GetNextSelectedItem answers -2 when no further row is selected, so this shows that choosing
    // 3 released 1.
    EXPECT_EQ(-2, host.List()->GetNextSelectedItem(host.List()->GetFirstSelectedItem()));

    host.ClickButton();
    const CPoint row = host.RowPoint(0);
    ClickAt(row.x, row.y);
    PumpFor(30);
    EXPECT_EQ(host.List()->OrderToIndex(0), host.List()->GetFirstSelectedItem());
    EXPECT_EQ(-2, host.List()->GetNextSelectedItem(host.List()->GetFirstSelectedItem()));
}

TEST(ODComboList, SearchingSelectingAndEmptyingWork)
{
    ListHost host;
    EXPECT_EQ(4, host.combo.GetCount());
    // The exact search ignores case but wants the whole text, so "we" finds nothing. SelectString
    // is content with a beginning: "no" selects "north" at 3.
    EXPECT_EQ(2, host.combo.FindStringExact(-1, "WEST"));
    EXPECT_EQ(-1, host.combo.FindStringExact(-1, "we"));
    EXPECT_EQ(3, host.combo.SelectString(-1, "no"));
    EXPECT_EQ(3, host.combo.GetCurSel());
    EXPECT_EQ("north", host.combo.GetText());
    // Only SelectString has sent a notice; the searches before it sent none.
    EXPECT_EQ((std::vector<UINT>{CBN_SELCHANGE}), host.frame.codes);
    EXPECT_GT(host.combo.GetItemHeight(0), 0);
    host.combo.ResetContent();
    EXPECT_EQ(0, host.combo.GetCount());
    EXPECT_EQ(-1, host.combo.FindStringExact(-1, "west"));
}

// A drop-down made on its own, with no combo to serve, hands the list
// control's notices to its own parent.
TEST(ODComboList, APopupWithoutAComboPassesNoticesToItsParent)
{
    struct CRecorder : CWnd
    {
        std::vector<std::int32_t> codes;
        // Records each WM_NOTIFY code before MFC handles the message, and then passes everything
        // on unchanged.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_NOTIFY && lParam != 0)
                codes.push_back(static_cast<std::int32_t>(reinterpret_cast<const NMHDR*>(lParam)->code));
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CODComboLC popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_BORDER, CRect(0, 0, 120, 100), &parent, 0));
    ASSERT_NE(nullptr, popup.GetListCtrl());
    // The key is sent straight to the list control, so neither focus nor pumping is needed.
    popup.GetListCtrl()->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // The code is searched for, since other notices may come along with it.
    EXPECT_NE(parent.codes.end(), std::find(parent.codes.begin(), parent.codes.end(), ODLCN_KEYDOWN));
    popup.DestroyWindow();
    parent.DestroyWindow();
}
