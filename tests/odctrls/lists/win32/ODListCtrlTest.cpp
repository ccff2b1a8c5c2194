#include <gtest/gtest.h>

#include "odctrls/listctrl/win32/ODListNotifyRecords.h"
#include "odctrls/listctrl/win32/ODListProfile.h"
#include "odctrls/lists/win32/ODListColumnChooser.h"
#include "odctrls/lists/win32/ODListCtrl.h"
#include "odctrls/lists/win32/ODListEditHost.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

#include <memory>
#include <string>
#include <vector>

using kel::test::ClickAt;
using kel::test::MoveTo;
using kel::test::PressKey;
using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp theApp;

constexpr UINT kListId = 303;
constexpr int kLeft = 100;
constexpr int kTop = 100;

// A parent that records the grid's notices: code and item.
class CParent : public CWnd
{
public:
    std::vector<std::pair<int, int>> notices;
    LRESULT endEditAnswer = 0;
    LRESULT expandAnswer = 0;

    std::vector<int> Codes(int code) const
    {
        std::vector<int> items;
        for (const auto& n : notices)
            if (n.first == code)
                items.push_back(n.second);
        return items;
    }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->idFrom == kListId) {
            const auto* item = reinterpret_cast<const ODLCNMITEM*>(lParam);
            const int code = static_cast<int>(hdr->code);
            notices.emplace_back(code, code == ODLCN_GETITEMDATA   ? 0
                                       : code == ODLCN_HEADERRCLICK ? item->nInfo
                                                                    : item->iItem);
            if (code == ODLCN_GETITEMDATA) {
                auto* request = reinterpret_cast<ODLCNMITEMDATA*>(lParam);
                static char text[32];
                std::snprintf(text, sizeof(text), "row %d", request->item.iItem);
                request->item.pszText = text;
            }
            *pResult = code == ODLCN_ENDEDIT ? endEditAnswer : code == ODLCN_ITEMEXPANDING ? expandAnswer : 0;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

struct Host
{
    CParent frame;
    std::unique_ptr<CODListCtrl> list;

    explicit Host(bool fill = true, bool show = true)
    {
        MoveTo(900, 900);
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP, CRect(kLeft, kTop, kLeft + 400, kTop + 260), nullptr, 0);
        frame.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(frame.GetSafeHwnd());
        Recreate(fill, show);
    }
    // Columns are shown by the program only without a saved layout: one
    // read back shows them itself.
    void Recreate(bool fill, bool show)
    {
        if (list)
            list->DestroyWindow();
        list = std::make_unique<CODListCtrl>();
        list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 380, 250), &frame, kListId);
        for (const char* title : {"Name", "Score", "Seat"}) {
            ODLCCOLUMNDESC desc{0, 100, 30, 0, -1, title};
            const int column = list->InsertColumn(list->GetDefinedColumnCount(), &desc);
            if (show)
                list->ShowColumn(column, column);
        }
        if (fill) {
            const char* rows[][3] = {{"Lin", "300", "E"}, {"Chen", "100", "S"}, {"Wang", "200", "W"},
                                     {"Zhao", "400", "N"}, {"Liu", "250", "E"}};
            for (const auto& row : rows) {
                const int item = list->InsertItem(row[0]);
                list->SetItemText(item, 1, row[1]);
                list->SetItemText(item, 2, row[2]);
            }
        }
        list->SyncHeader();
        list->UpdateWindow();
        PumpFor(30);
    }
    ~Host()
    {
        list->DestroyWindow();
        frame.DestroyWindow();
    }

    int HeaderHeight()
    {
        RECT rect{};
        list->GetHeader().GetWindowRect(&rect);
        return rect.bottom - rect.top;
    }
    int RowY(int row) { return kTop + HeaderHeight() + row * list->GetRowHeight() + list->GetRowHeight() / 2; }
    void ClickRow(int row, std::initializer_list<WORD> held = {}) { ClickAt(kLeft + 150, RowY(row), held); }
    std::vector<int> Selected()
    {
        std::vector<int> items(16);
        items.resize(static_cast<std::size_t>(list->GetSelectedItems(items.data(), 16)));
        std::sort(items.begin(), items.end());
        return items;
    }
};

} // namespace

TEST(ODListCtrl, ClicksWithShiftAndCtrlSelectAndReachTheParent)
{
    Host host;
    host.ClickRow(1);
    host.ClickRow(3, {VK_SHIFT});
    EXPECT_EQ((std::vector<int>{1, 2, 3}), host.Selected());
    host.ClickRow(0, {VK_CONTROL});
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), host.Selected());
    host.ClickRow(2, {VK_CONTROL}); // toggles off
    EXPECT_EQ((std::vector<int>{0, 1, 3}), host.Selected());
    EXPECT_EQ((std::vector<int>{1, 3, 0, 2}), host.frame.Codes(ODLCN_CLICK));
    // Every change of an item's state was announced, the shift range's too.
    EXPECT_EQ(5u, host.frame.Codes(ODLCN_ITEMCHANGED).size());

    host.frame.notices.clear();
    PressKey(VK_DOWN);
    EXPECT_EQ((std::vector<int>{3}), host.Selected());
    PressKey(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ((std::vector<int>{3, 4}), host.Selected());
    PressKey(VK_HOME);
    EXPECT_EQ((std::vector<int>{0}), host.Selected());
}

TEST(ODListCtrl, AHeaderClickSortsAndASecondOneReverses)
{
    Host host;
    ClickAt(kLeft + 150, kTop + host.HeaderHeight() / 2); // "Score"
    EXPECT_EQ("100", host.list->GetItemText(host.list->OrderToIndex(0), 1));
    EXPECT_EQ("400", host.list->GetItemText(host.list->OrderToIndex(4), 1));
    ClickAt(kLeft + 150, kTop + host.HeaderHeight() / 2);
    EXPECT_EQ("400", host.list->GetItemText(host.list->OrderToIndex(0), 1));

    // A right click on the header names the column under it.
    host.list->GetHeader().SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(250, 5));
    host.list->GetHeader().SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(390, 5));
    EXPECT_EQ((std::vector<int>{2, -1}), host.frame.Codes(ODLCN_HEADERRCLICK));
}

TEST(ODListCtrl, AColumnMovedAndResizedIsSavedAndRestoredAfterRecreation)
{
    Host host;
    theApp.SetRegistryKey("KelmoraListWindowTest");
    const int y = kTop + host.HeaderHeight() / 2;
    kel::test::DragTo(kLeft + 50, y, kLeft + 290, y); // "Name" past "Seat"
    PumpFor(60);
    EXPECT_EQ(1, host.list->GetColumnIndex(0));
    EXPECT_EQ(2, host.list->GetColumnIndex(1));
    EXPECT_EQ(0, host.list->GetColumnIndex(2));
    // Widen "Score", now first, by its divider.
    kel::test::DragTo(kLeft + 99, y, kLeft + 139, y);
    PumpFor(60);
    EXPECT_NEAR(140, host.list->GetColumnWidth(1), 2);
    ASSERT_EQ(1, ODSaveColumnState(*host.list, "Lists", "Players"));

    host.Recreate(true, false);
    ASSERT_EQ(1, ODLoadColumnState(*host.list, "Lists", "Players"));
    host.list->SyncHeader();
    EXPECT_EQ(1, host.list->GetColumnIndex(0));
    EXPECT_EQ(0, host.list->GetColumnIndex(2));
    EXPECT_NEAR(140, host.list->GetColumnWidth(1), 2);
    RECT first{};
    host.list->GetHeader().GetItemRect(0, &first);
    EXPECT_NEAR(140, first.right - first.left, 2);
}

TEST(ODListCtrl, SelectedRowsShowTheSelectionColourOnlyWhileFocused)
{
    Host host;
    host.list->SetColor(2, RGB(200, 30, 30));
    host.list->SetColor(3, RGB(30, 200, 30));
    host.ClickRow(1);
    host.list->UpdateWindow();
    const HWND wnd = host.list->GetSafeHwnd();
    const int y = host.HeaderHeight() + host.list->GetRowHeight() + 1;
    EXPECT_EQ(RGB(200, 30, 30), kel::test::WindowPixel(wnd, 370, y));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 370, y - host.list->GetRowHeight()));
    host.frame.SetFocus();
    host.list->UpdateWindow();
    EXPECT_EQ(RGB(30, 200, 30), kel::test::WindowPixel(wnd, 370, y));
    EXPECT_FALSE(host.frame.Codes(ODLCN_KILLFOCUS).empty());
}

TEST(ODListCtrl, AVirtualListAsksItsParentOnlyForTheRowsItShows)
{
    Host host(false);
    host.list->SetOwnStyle(host.list->GetOwnStyle() | ODLCS_VIRTUAL);
    host.list->SetItemCountEx(100000);
    host.list->SyncHeader();
    host.frame.notices.clear();
    host.list->SendMessage(WM_VSCROLL, SB_BOTTOM);
    host.list->UpdateWindow();
    const int page = host.list->RowsPerPage();
    EXPECT_EQ(100000 - page, host.list->GetTopRow());
    const std::size_t asked = host.frame.Codes(ODLCN_GETITEMDATA).size();
    EXPECT_GT(asked, 0u);
    EXPECT_LE(asked, static_cast<std::size_t>(3 * (page + 1) * 3));
    EXPECT_EQ("row 99999", host.list->GetItemText(99999, 0));
}

TEST(ODListCtrl, AnInPlaceEditIsStoredOnEnterAndDroppedOnEscOrAVeto)
{
    Host host;
    const int x = kLeft + 150; // "Score"
    ClickAt(x, host.RowY(1));
    EXPECT_EQ(nullptr, host.list->GetEditWindow());
    PumpFor(::GetDoubleClickTime() + 50); // a second click, not a double click
    ClickAt(x, host.RowY(1)); // the focused cell again: an edit, caret at the end
    ASSERT_NE(nullptr, host.list->GetEditWindow());
    PressKey('5');
    PressKey(VK_RETURN);
    PumpFor(60);
    EXPECT_EQ(nullptr, host.list->GetEditWindow());
    EXPECT_EQ("1005", host.list->GetItemText(1, 1));
    EXPECT_EQ(1u, host.frame.Codes(ODLCN_BEGINEDIT).size());
    EXPECT_EQ(1u, host.frame.Codes(ODLCN_ENDEDIT).size());

    // Typing on the focused cell replaces its text; Esc throws it away.
    PressKey('7');
    ASSERT_NE(nullptr, host.list->GetEditWindow());
    char typed[16] = {};
    ::GetWindowTextA(host.list->GetEditWindow(), typed, sizeof(typed));
    EXPECT_STREQ("7", typed);
    PressKey(VK_ESCAPE);
    PumpFor(60);
    EXPECT_EQ("1005", host.list->GetItemText(1, 1));

    // Tab stores, unless the parent vetoes the end.
    host.frame.endEditAnswer = 1;
    PressKey('8');
    PressKey(VK_TAB);
    PumpFor(60);
    EXPECT_EQ("1005", host.list->GetItemText(1, 1));
    host.frame.endEditAnswer = 0;
    PressKey('9');
    PressKey(VK_TAB);
    PumpFor(60);
    EXPECT_EQ("9", host.list->GetItemText(1, 1));
    EXPECT_EQ(nullptr, ::FindWindowExA(host.list->GetSafeHwnd(), nullptr, "Edit", nullptr));
}

TEST(ODListCtrl, ATreeNodeOpensByItsBoxAndByTheArrowKeys)
{
    Host host(false);
    host.list->SetOwnStyle(host.list->GetOwnStyle() | ODLCS_TREE);
    ODLCNODE* const root = ODNodeHandle(ODLC_HROOT);
    ODLCNODE* const last = ODNodeHandle(ODLC_HLAST);
    ODLCNODE* east = host.list->InsertTreeItem("East", -1, -1, -1, root, last);
    host.list->InsertTreeItem("East 1", -1, -1, -1, east, last);
    host.list->InsertTreeItem("East 2", -1, -1, -1, east, last);
    host.list->InsertTreeItem("South", -1, -1, -1, root, last);
    host.list->Expand(east, 0);
    host.list->SyncHeader();
    host.list->UpdateWindow();
    ASSERT_EQ(2, host.list->GetRowCount());

    // The box sits in the square left of the text, one row height wide.
    const int boxX = kLeft + host.list->GetRowHeight() / 2;
    ClickAt(boxX, host.RowY(0));
    EXPECT_EQ(4, host.list->GetRowCount());
    EXPECT_EQ((std::vector<int>{0}), host.frame.Codes(ODLCN_ITEMEXPANDING));
    EXPECT_EQ((std::vector<int>{0}), host.frame.Codes(ODLCN_ITEMEXPANDED));

    // Refused by the parent, the press is a plain click on the row.
    host.frame.expandAnswer = 1;
    PumpFor(::GetDoubleClickTime() + 50);
    ClickAt(boxX, host.RowY(0));
    EXPECT_EQ(4, host.list->GetRowCount());
    EXPECT_EQ((std::vector<int>{0}), host.Selected());
    host.frame.expandAnswer = 0;

    PressKey(VK_LEFT); // open node: closes
    EXPECT_EQ(2, host.list->GetRowCount());
    PressKey(VK_RIGHT); // closed node: opens
    EXPECT_EQ(4, host.list->GetRowCount());
    PressKey(VK_RIGHT); // open node: to its first child
    EXPECT_EQ(1, host.list->GetFocusCell(nullptr));
    PressKey(VK_LEFT); // a child: back to its parent
    EXPECT_EQ(0, host.list->GetFocusCell(nullptr));
    EXPECT_EQ((std::vector<int>{0}), host.Selected());
}

namespace {

// The chooser in a window of its own below the grid.
struct Chooser
{
    CWnd frame;
    CODListColumnChooser box;

    explicit Chooser(CODListCtrl* list)
    {
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "chooser", WS_POPUP, CRect(kLeft, kTop + 300, kLeft + 150, kTop + 400), nullptr, 0);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_BORDER, CRect(0, 0, 150, 100), &frame, 400);
        box.SetListCtrl(list);
        box.Fill();
        PumpFor(30);
    }
    ~Chooser()
    {
        box.DestroyWindow();
        frame.DestroyWindow();
    }
    int ItemY(int index) { return kTop + 300 + index * box.GetItemHeight(0) + box.GetItemHeight(0) / 2 + 1; }
};

} // namespace

TEST(ODListCtrl, AHiddenColumnDraggedFromTheChooserShowsWhereItIsDropped)
{
    Host host;
    host.list->HideColumn(0); // "Name"
    host.list->SyncHeader();
    Chooser chooser(host.list.get());
    ASSERT_EQ(1, chooser.box.GetCount());
    CString text;
    chooser.box.GetText(0, text);
    EXPECT_STREQ("Name", static_cast<const char*>(text));

    // Onto the right half of "Score", the first shown column: after it.
    const int headerY = kTop + host.HeaderHeight() / 2;
    kel::test::DragTo(kLeft + 40, chooser.ItemY(0), kLeft + 80, headerY, 12);
    PumpFor(60);
    EXPECT_EQ(3, host.list->GetColumnCount());
    EXPECT_EQ(1, host.list->GetColumnIndex(0));
    EXPECT_EQ(0, host.list->GetColumnIndex(1));
    EXPECT_EQ(0, chooser.box.GetCount());
    EXPECT_EQ(3, host.list->GetHeader().GetItemCount());
    EXPECT_EQ(nullptr, ::FindWindowA("MFCODFHDropWnd", nullptr));
}

TEST(ODListCtrl, WithNoColumnShownADroppedColumnBecomesTheFirst)
{
    Host host;
    host.list->HideAllColumns();
    host.list->SyncHeader();
    Chooser chooser(host.list.get());
    ASSERT_EQ(3, chooser.box.GetCount());
    // The empty header has no dividers to aim at: anywhere in it will do.
    const int headerY = kTop + 2;
    kel::test::DragTo(kLeft + 40, chooser.ItemY(2), kLeft + 200, headerY, 12);
    PumpFor(60);
    EXPECT_EQ(1, host.list->GetColumnCount());
    EXPECT_EQ(2, host.list->GetColumnIndex(0));
}
