/*
 * Works a real CODListCtrl window inside a recording parent and checks its cells, selection,
 * layout, notices and painted pixels. Host opens the parent, creates the grid at its top left
 * corner and defines three 100-pixel columns and, by default, five rows. Input goes in as screen
 * clicks, keys or window messages; the grid reports through WM_NOTIFY to CParent, and a test
 * compares that record and the grid's getters with what it expects. Rows count display order and
 * items count storage order, with OrderToIndex leading from row to item. Painting and posted
 * messages need UpdateWindow or a pumped wait before a check.
 */
#include <gtest/gtest.h>

// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/listctrl/win32/ODListNotifyRecords.h"
#include "odctrls/listctrl/win32/ODListProfile.h"
#include "odctrls/listctrl/win32/ODListSystem.h"
#include "odctrls/lists/win32/ODListColumnChooser.h"
#include "odctrls/lists/win32/ODListCtrl.h"
#include "odctrls/lists/win32/ODListCombo.h"
#include "odctrls/lists/win32/ODListEditHost.h"
#include "odctrls/lists/win32/ODListTipCtrl.h"
#include "odctrls/lists/win32/ODListView.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/Clipboard.h"
#include "tests/support/win32/ControlOwner.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kel::test::ClickAt;
using kel::test::MoveTo;
using kel::test::PressKey;
using kel::test::PumpFor;
using kel::test::PumpUntil;

namespace {

class CTestApp : public CWinApp
{
};
// MFC expects one application object to exist before windows are made. The column layout test also
// sets the registry key on it.
CTestApp theApp;

constexpr UINT kListId = 303;
// The parent's top left corner on the screen. Host's grid sits at 0, 0 inside it, so the grid's
// client point x, y is screen point kLeft + x, kTop + y.
constexpr int kLeft = 100;
constexpr int kTop = 100;

// A parent that records the grid's notices: code and item.
class CParent : public kel::test::CControlOwner
{
public:
    // Kept in order of arrival. The second number is a column for the two header codes and a fixed
    // 0 for data requests, which arrive in a different record.
    std::vector<std::pair<int, int>> notices;
    // What the parent returns for each kind of notice. 0 lets the grid go on, and the tests set 1
    // to refuse a step or take it over. browseAnswer works the other way round: 1 accepts the text
    // put into the buffer and 0 leaves the editor's text alone.
    LRESULT endEditAnswer = 0;
    LRESULT expandAnswer = 0;
    LRESULT dividerAnswer = 0;
    LRESULT browseAnswer = 0;
    LRESULT keyAnswer = 0;
    LRESULT dblClickAnswer = 0;
    // Stored as copies, because the record behind lParam belongs to the sender and the tests look
    // at it after the notice has returned.
    ODLCNMITEM lastKey{};
    ODLCNMITEM lastRClick{};
    // The editor's text as it came with the browse notice, saved before OnNotify writes its own
    // text into the same buffer.
    std::string browsedFrom;
    // A window of the parent's that edits cells in place of the grid's.
    HWND ownEditor = nullptr;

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
        // NMHDR is the common start of the notice records, so sender and code can be read before
        // it is known which larger record lies behind the pointer.
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->idFrom == kListId) {
            const auto* item = reinterpret_cast<const ODLCNMITEM*>(lParam);
            const int code = static_cast<int>(hdr->code);
            notices.emplace_back(code, code == ODLCN_GETITEMDATA                                   ? 0
                                       : code == ODLCN_HEADERRCLICK || code == ODLCN_DIVIDERDBLCLICK ? item->nInfo
                                                                                                    : item->iItem);
            if (code == ODLCN_KEYDOWN)
                lastKey = *item;
            if (code == ODLCN_RCLICK)
                lastRClick = *item;
            // The buffer is read first and then overwritten in place. "picked" goes in whatever
            // browseAnswer is, so with 0 the editor has to ignore it.
            if (code == ODLCN_BROWSE) {
                auto* edit = reinterpret_cast<ODLCNMEDIT*>(lParam);
                browsedFrom = edit->pszText;
                std::snprintf(edit->pszText, 256, "%s", "picked");
            }
            // Handing over a window goes together with the answer 1 chosen further down; the
            // window then serves as the cell's editor.
            if (code == ODLCN_BEGINEDIT && ownEditor != nullptr)
                reinterpret_cast<ODLCNMEDIT*>(lParam)->hwndEdit = ownEditor;
            if (code == ODLCN_GETITEMDATA) {
                auto* request = reinterpret_cast<ODLCNMITEMDATA*>(lParam);
                // Static, because the grid reads the text after this handler has returned. The
                // next request overwrites it.
                static char text[32];
                std::snprintf(text, sizeof(text), "row %d", request->item.iItem);
                request->item.pszText = text;
            }
            *pResult = code == ODLCN_ENDEDIT           ? endEditAnswer
                       : code == ODLCN_ITEMEXPANDING   ? expandAnswer
                       : code == ODLCN_DIVIDERDBLCLICK ? dividerAnswer
                       : code == ODLCN_BROWSE          ? browseAnswer
                       : code == ODLCN_KEYDOWN         ? keyAnswer
                       : code == ODLCN_DBLCLICK        ? dblClickAnswer
                       : code == ODLCN_BEGINEDIT       ? (ownEditor != nullptr ? 1 : 0)
                                                       : 0;
            // TRUE tells MFC that the notice is handled, which is what sends *pResult back to the
            // grid.
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Takes over from the base class just while font is set, so a Host without it keeps the
        // usual answer.
        if (message == WM_GETFONT && font != nullptr)
            return reinterpret_cast<LRESULT>(font);
        return CControlOwner::WindowProc(message, wParam, lParam);
    }

public:
    // Answered to WM_GETFONT when set.
    HFONT font = nullptr;
};

struct Host
{
    CParent frame;
    std::unique_ptr<CODListCtrl> list;

    // With fill false the grid has no rows. With show false the columns are defined but none is
    // shown, for tests that place columns themselves or load a saved layout.
    explicit Host(bool fill = true, bool show = true)
    {
        frame.Open(CRect(kLeft, kTop, kLeft + 400, kTop + 260), POINT{900, 900});
        Recreate(fill, show);
    }
    // Columns are shown by the program only without a saved layout: one
    // read back shows them itself.
    void Recreate(bool fill, bool show)
    {
        // Assigning a new list destroys the old object, so its window is closed first, while the
        // object can still handle the messages that closing brings.
        if (list)
            list->DestroyWindow();
        list = std::make_unique<CODListCtrl>();
        list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ODLCS_CELLFOCUS, CRect(0, 0, 380, 250), &frame, kListId);
        for (const char* title : {"Name", "Score", "Seat"}) {
            ODLCCOLUMNDESC desc{0, 100, 30, 0, -1, title};
            // Appending gives the columns the indexes 0, 1 and 2. Shown, they take the same
            // positions: Name covers x 0 to 99, Score 100 to 199 and Seat 200 to 299.
            const int column = list->InsertColumn(list->GetDefinedColumnCount(), &desc);
            if (show)
                list->ShowColumn(column, column);
        }
        if (fill) {
            // By rising score the items run 1, 2, 4, 0, 3: Chen 100, Wang 200, Liu 250, Lin 300,
            // Zhao 400. The sorting checks rely on this order differing from the stored one.
            const char* rows[][3] = {{"Lin", "300", "E"}, {"Chen", "100", "S"}, {"Wang", "200", "W"},
                                     {"Zhao", "400", "N"}, {"Liu", "250", "E"}};
            for (const auto& row : rows) {
                const int item = list->InsertItem(row[0]);
                list->SetItemText(item, 1, row[1]);
                list->SetItemText(item, 2, row[2]);
            }
        }
        // The header is brought in line first, since HeaderHeight and clicks on titles depend on
        // its window; the pump lets waiting messages run before the test begins.
        list->SyncHeader();
        list->UpdateWindow();
        PumpFor(30);
    }
    ~Host()
    {
        // The grid goes before the parent, so the deletion notices sent on closing still have a
        // window to arrive at.
        list->DestroyWindow();
        frame.DestroyWindow();
    }

    // Measured from the header window, so the row positions stay right whatever font the grid has
    // taken.
    int HeaderHeight()
    {
        RECT rect{};
        list->GetHeader().GetWindowRect(&rect);
        return rect.bottom - rect.top;
    }
    // Holds while row 0 is at the top, the rows are equally high and no fixed row lies under the
    // header. With a 20-pixel header and 18-pixel rows, row 2 gives 100 + 20 + 36 + 9 = 165.
    int RowY(int row) { return kTop + HeaderHeight() + row * list->GetRowHeight() + list->GetRowHeight() / 2; }
    // x 150 lies in the second column, so a click here also puts the cell focus into Score while
    // that column takes it.
    void ClickRow(int row, std::initializer_list<WORD> held = {}) { ClickAt(kLeft + 150, RowY(row), held); }
    std::vector<int> Selected()
    {
        // There is room for 16 items. Sorting makes the result independent of the order in which
        // the grid lists its selection.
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
    // The last Ctrl click took row 2 out of the selection but left the focus there, so Down goes
    // to row 3 and selects it alone.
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
    // Items keep their indexes when sorted, so the row has to be translated: row 0 now leads to
    // item 1, Chen.
    EXPECT_EQ("100", host.list->GetItemText(host.list->OrderToIndex(0), 1));
    EXPECT_EQ("400", host.list->GetItemText(host.list->OrderToIndex(4), 1));
    ClickAt(kLeft + 150, kTop + host.HeaderHeight() / 2);
    EXPECT_EQ("400", host.list->GetItemText(host.list->OrderToIndex(0), 1));

    // A right click on the header names the column under it.
    host.list->GetHeader().SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(250, 5));
    host.list->GetHeader().SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(390, 5));
    EXPECT_EQ((std::vector<int>{2, -1}), host.frame.Codes(ODLCN_HEADERRCLICK));

    // With the no-sorting style the parent still hears of the click, but
    // the rows stay where they are.
    host.list->SetOwnStyle(host.list->GetOwnStyle() | ODLCS_NOSORT);
    ClickAt(kLeft + 150, kTop + host.HeaderHeight() / 2);
    EXPECT_EQ("400", host.list->GetItemText(host.list->OrderToIndex(0), 1));
    // The two sorting clicks and this one make three notices, while row 0 still holds the 400 of
    // the descending order.
    EXPECT_EQ(3u, host.frame.Codes(ODLCN_COLUMNCLICK).size());
}

TEST(ODListCtrl, AColumnMovedAndResizedIsSavedAndRestoredAfterRecreation)
{
    Host host;
    // From here on MFC keeps profile data in the registry under this key instead of an .ini file,
    // so it is set before the layout is saved.
    theApp.SetRegistryKey("KelmoraListWindowTest");
    const int y = kTop + host.HeaderHeight() / 2;
    // x 290 is in the right half of Seat, so Name lands behind it. By position the columns are
    // then Score, Seat, Name, that is 1, 2, 0.
    kel::test::DragTo(kLeft + 50, y, kLeft + 290, y); // "Name" past "Seat"
    PumpFor(60);
    EXPECT_EQ(1, host.list->GetColumnIndex(0));
    EXPECT_EQ(2, host.list->GetColumnIndex(1));
    EXPECT_EQ(0, host.list->GetColumnIndex(2));
    // Widen "Score", now first, by its divider.
    kel::test::DragTo(kLeft + 99, y, kLeft + 139, y);
    PumpFor(60);
    // Score ends at x 100; its divider is taken at 99 and pulled to 139, so 40 pixels are added to
    // the width of 100.
    EXPECT_NEAR(140, host.list->GetColumnWidth(1), 2);
    ASSERT_EQ(1, host.list->SaveColumnState("Lists", "Players"));

    // The new grid defines the columns but shows none, so the order and widths seen afterwards can
    // come only from the saved layout.
    host.Recreate(true, false);
    ASSERT_EQ(1, host.list->LoadColumnState("Lists", "Players"));
    host.list->SyncHeader();
    EXPECT_EQ(1, host.list->GetColumnIndex(0));
    EXPECT_EQ(0, host.list->GetColumnIndex(2));
    EXPECT_NEAR(140, host.list->GetColumnWidth(1), 2);
    // The header window has to agree with the grid's own record: its first item is Score with the
    // restored width.
    RECT first{};
    host.list->GetHeader().GetItemRect(0, &first);
    EXPECT_NEAR(140, first.right - first.left, 2);
}

// Colour 2 fills a selected row while the grid has the focus, colour 3 one while it has not.
TEST(ODListCtrl, SelectedRowsShowTheSelectionColourOnlyWhileFocused)
{
    Host host;
    host.list->SetColor(2, RGB(200, 30, 30));
    host.list->SetColor(3, RGB(30, 200, 30));
    host.ClickRow(1);
    host.list->UpdateWindow();
    const HWND wnd = host.list->GetSafeHwnd();
    // One pixel into row 1. x 290 is in Seat, right of its one-letter text and away from the
    // focused Score cell, which keeps the normal background.
    const int y = host.HeaderHeight() + host.list->GetRowHeight() + 1;
    // Rows are as wide as their columns (300 pixels).
    EXPECT_EQ(RGB(200, 30, 30), kel::test::WindowPixel(wnd, 290, y));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 290, y - host.list->GetRowHeight()));
    host.frame.SetFocus();
    host.list->UpdateWindow();
    // Without the keep-selection style an unfocused selection looks plain.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 290, y));
    host.list->SetOwnStyle(host.list->GetOwnStyle() | ODLCS_SELNOFOCUS);
    host.list->Invalidate(FALSE);
    host.list->UpdateWindow();
    EXPECT_EQ(RGB(30, 200, 30), kel::test::WindowPixel(wnd, 290, y));
    EXPECT_FALSE(host.frame.Codes(ODLCN_KILLFOCUS).empty());
}

TEST(ODListCtrl, TheSelectionKeepsItsFocusedColourWhileACellIsEdited)
{
    Host host;
    host.list->SetColor(2, RGB(200, 30, 30));
    host.ClickRow(1);
    // The editor now holds the keyboard focus, not the grid window, yet the selection has to be
    // painted as focused.
    ASSERT_EQ(1, host.list->EditLabel(1, 1, 1));
    ASSERT_EQ(host.list->GetEditWindow(), ::GetFocus());
    host.list->Invalidate(FALSE);
    host.list->UpdateWindow();
    const int y = host.HeaderHeight() + host.list->GetRowHeight() + 1;
    EXPECT_EQ(RGB(200, 30, 30), kel::test::WindowPixel(host.list->GetSafeHwnd(), 290, y));
    // Without the editor, focus on the parent counts as lost again, and the selection turns plain
    // because the keep-selection style is not set.
    host.list->EndEditLabel(FALSE, nullptr);
    host.frame.SetFocus();
    host.list->UpdateWindow();
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(host.list->GetSafeHwnd(), 290, y));
}

// The row height already includes the line that ODLCS_GRIDOFFSET adds below a row, so the line
// under row 0 is at top + row - 1. The vertical line of the first column is its last pixel, x 99.
TEST(ODListCtrl, GridLinesOddRowsAndCheckBoxesArePainted)
{
    Host host;
    CODListCtrl& list = *host.list;
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_GRIDOFFSET | ODLCS_VGRID | ODLCS_ODDROWS);
    list.SetColor(7, RGB(255, 0, 255));
    // Palette entry 0 colours the odd rows. Rows count from 0, so row 1 is tinted and row 2 is
    // not.
    EXPECT_EQ(0, list.InsertPaletteColor(0, RGB(0, 128, 255)));
    list.SetItemStateImage(0, 0, 3); // checked, with the red cross
    list.SetItemStateImage(2, 0, 1); // checked
    list.Invalidate(FALSE);
    list.UpdateWindow();
    const HWND wnd = list.GetSafeHwnd();
    const int top = host.HeaderHeight();
    const int row = list.GetRowHeight();
    EXPECT_EQ(RGB(255, 0, 255), kel::test::WindowPixel(wnd, 150, top + row - 1));  // under row 0
    EXPECT_EQ(RGB(255, 0, 255), kel::test::WindowPixel(wnd, 99, top + 2 * row + 3)); // column 0's right edge
    EXPECT_EQ(RGB(0, 128, 255), kel::test::WindowPixel(wnd, 290, top + row + 3));   // odd row 1
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 290, top + 2 * row + 3));
    // The state box sits at the cell's margin; only row 0 carries red.
    const int box = list.GetStateImageWidth();
    // Counts pure red in the strip where the state box of row r is drawn. The magenta grid lines
    // do not match and leave the count alone.
    auto redIn = [&](int r) {
        int red = 0;
        for (int x = 6; x < 6 + box; ++x)
            for (int y = top + r * row; y < top + (r + 1) * row; ++y)
                red += kel::test::WindowPixel(wnd, x, y) == RGB(255, 0, 0) ? 1 : 0;
        return red;
    };
    EXPECT_GT(redIn(0), 3);
    EXPECT_EQ(0, redIn(2));
    // Text moves right of the box.
    ODLCITEM cell{};
    cell.mask = ODLCIF_STATEIMAGE;
    cell.iStateImage = 9;
    // The rectangle is exactly as wide as the image, which is not enough room; 0 is answered when
    // nothing is drawn.
    EXPECT_EQ(0, list.DrawStateImage(::GetDC(nullptr), RECT{0, 0, box, 10}, &cell)); // too narrow
}

TEST(ODListCtrl, TheSkinPictureShowsThroughNormalRowsUnderTheEdgePictures)
{
    Host host;
    CODListCtrl& list = *host.list;
    const COLORREF blue = RGB(0, 0, 255);
    const COLORREF yellow = RGB(255, 255, 0);
    list.SetBkBitmap(kel::test::MakeBitmap(4, 4, std::vector<COLORREF>(16, blue)));
    // The yellow picture is 5 pixels wide and goes to the left edge, so x 2 is yellow while x 6
    // already shows the blue background.
    list.SetThemeImages(TRUE, nullptr, kel::test::MakeBitmap(5, 2, std::vector<COLORREF>(10, yellow)), nullptr);
    list.SetColor(2, RGB(200, 30, 30));
    host.ClickRow(1);
    list.UpdateWindow();
    const HWND wnd = list.GetSafeHwnd();
    const int top = host.HeaderHeight();
    const int row = list.GetRowHeight();
    EXPECT_EQ(blue, kel::test::WindowPixel(wnd, 290, top + 3));             // row 0 shows the picture
    // The columns end at x 300 and the five rows at top + 5 * row, so this point is outside both.
    EXPECT_EQ(blue, kel::test::WindowPixel(wnd, 370, top + 7 * row));       // so does the space below
    EXPECT_EQ(RGB(200, 30, 30), kel::test::WindowPixel(wnd, 290, top + row + 3)); // the selected row is filled
    EXPECT_EQ(yellow, kel::test::WindowPixel(wnd, 2, top + 6 * row));       // the left edge picture
    EXPECT_EQ(blue, kel::test::WindowPixel(wnd, 6, top + 6 * row));
    EXPECT_EQ(0, list.SetBkBitmap(nullptr));
    list.UpdateWindow();
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 370, top + 7 * row));
}

namespace {

// Counts exact matches, with the right and bottom edges left out as usual for a RECT. Smoothed
// text pixels have blended colours and are missed, so callers ask for just a few hits.
int CountColor(HWND wnd, const RECT& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += kel::test::WindowPixel(wnd, x, y) == color ? 1 : 0;
    return count;
}

// UpdateWindow paints nothing unless something is marked invalid, so the whole client area is
// marked first.
void Repaint(CWnd& wnd)
{
    wnd.Invalidate(FALSE);
    wnd.UpdateWindow();
}

} // namespace

TEST(ODListCtrl, TheFocusCellIsFramedAndStandsOutOnlyWhileTheListHasTheFocusAndNoEditorIsOpen)
{
    Host host;
    CODListCtrl& list = *host.list;
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF selected = RGB(200, 30, 30);
    list.SetColor(2, selected);
    list.SetFocusFrame(red, PS_SOLID);
    host.ClickRow(1); // in the second column
    Repaint(list);
    const HWND wnd = list.GetSafeHwnd();
    // The middle of row 1, away from the frame's horizontal edges. x 100 and 199 are the first and
    // last pixels of Score; x 0 would be red if the whole row were framed.
    const int y = host.HeaderHeight() + list.GetRowHeight() + list.GetRowHeight() / 2;
    EXPECT_EQ(red, kel::test::WindowPixel(wnd, 100, y));
    EXPECT_EQ(red, kel::test::WindowPixel(wnd, 199, y));
    EXPECT_NE(red, kel::test::WindowPixel(wnd, 0, y));
    // The focused cell keeps the normal background inside the selected row.
    EXPECT_EQ(selected, kel::test::WindowPixel(wnd, 50, y + 2));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 190, y + 2));

    host.frame.SetFocus();
    list.UpdateWindow();
    EXPECT_NE(red, kel::test::WindowPixel(wnd, 100, y));

    // The grid gets the focus back first, so that the frame missing below is due to the open
    // editor and not to the lost focus.
    list.SetFocus();
    ASSERT_EQ(1, list.EditLabel(1, 1, 1));
    Repaint(list);
    EXPECT_NE(red, kel::test::WindowPixel(wnd, 100, y));
    list.EndEditLabel(FALSE, nullptr);
    // The window that had the focus is gone with the editor, so the grid is focused again before
    // the frame is expected back.
    list.SetFocus();
    list.UpdateWindow();
    EXPECT_EQ(red, kel::test::WindowPixel(wnd, 100, y));
    // A null pen draws no frame.
    list.SetFocusFrame(red, PS_NULL);
    Repaint(list);
    EXPECT_NE(red, kel::test::WindowPixel(wnd, 100, y));
}

TEST(ODListCtrl, AnEmptyListShowsItsTextOrOnlyTheBackgroundOfItsLook)
{
    Host host(false);
    CODListCtrl& list = *host.list;
    const COLORREF ink = RGB(0, 120, 0);
    list.SetColor(4, ink);
    const HWND wnd = list.GetSafeHwnd();
    const int top = host.HeaderHeight();
    const RECT firstRow{0, top, 300, top + list.GetRowHeight() + 2};
    // Option 3 takes a text pointer passed as an integer: the text to show while there are no
    // rows.
    ASSERT_EQ(1, list.SetOption(3, reinterpret_cast<std::uintptr_t>("No players")));
    Repaint(list);
    EXPECT_GT(CountColor(wnd, firstRow, ink), 5);
    // The text is centred over the columns' 300 pixels.
    EXPECT_EQ(0, CountColor(wnd, RECT{0, top, 100, firstRow.bottom}, ink));
    ASSERT_EQ(1, list.SetOption(3, reinterpret_cast<std::uintptr_t>("")));
    Repaint(list);
    EXPECT_EQ(0, CountColor(wnd, firstRow, ink));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 150, top + 3));
    // The 3D-face look of a disabled grid.
    list.ModifyStyle(0, ODLCS_3DFACE);
    Repaint(list);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), kel::test::WindowPixel(wnd, 150, top + 3));
}

TEST(ODListCtrl, ParentDrawnCellsAreLeftToTheParentAndTheirGridLinesRunOnBelowTheRows)
{
    Host host;
    CODListCtrl& list = *host.list;
    const COLORREF grid = RGB(255, 0, 255);
    const COLORREF ink = RGB(0, 120, 0);
    list.SetColor(7, grid);
    list.SetColor(4, ink);
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_GRIDOFFSET);
    Repaint(list);
    const HWND wnd = list.GetSafeHwnd();
    const int top = host.HeaderHeight();
    const int row = list.GetRowHeight();
    // Ends one pixel short of the row, which keeps the grid line out of the text count.
    const RECT firstRow{0, top, 300, top + row - 1};
    EXPECT_GT(CountColor(wnd, firstRow, ink), 5); // the grid's own text
    // The seventh row height lies below the five filled rows, where no line is drawn as long as
    // the grid paints its own cells.
    EXPECT_NE(grid, kel::test::WindowPixel(wnd, 150, top + 7 * row - 1));
    EXPECT_TRUE(host.frame.Codes(ODLCN_DRAWCELL).empty());

    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_OWNERCELLS);
    Repaint(list);
    EXPECT_GE(host.frame.Codes(ODLCN_DRAWCELL).size(), 15u); // five rows of three cells
    // The parent answers the draw notices with 0 and paints nothing, so any ink found here would
    // be the grid's own text.
    EXPECT_EQ(0, CountColor(wnd, firstRow, ink));
    EXPECT_EQ(grid, kel::test::WindowPixel(wnd, 150, top + 5 * row - 1)); // under the last row
    EXPECT_EQ(grid, kel::test::WindowPixel(wnd, 150, top + 6 * row - 1));
    EXPECT_EQ(grid, kel::test::WindowPixel(wnd, 150, top + 7 * row - 1));
}

TEST(ODListCtrl, ARowRepaintCountsTheExtraHeightOfTheRowsAbove)
{
    Host host;
    CODListCtrl& list = *host.list;
    ODLCITEM tall{};
    tall.mask = ODLCIF_EXTRA;
    tall.iItem = 0;
    tall.cyExtra = 12;
    list.SetItem(&tall);
    list.UpdateWindow();
    const HWND wnd = list.GetSafeHwnd();
    const int top = host.HeaderHeight();
    const int row = list.GetRowHeight();
    RECT client{};
    list.GetClientRect(&client);
    // Clears what is waiting to be painted, makes the change and reads the area it marked before a
    // message can paint it. If nothing was marked the rectangle is 0, 0.
    auto dirtyAfter = [&](auto change) {
        ::ValidateRect(wnd, nullptr);
        change();
        RECT dirty{};
        ::GetUpdateRect(wnd, &dirty, FALSE);
        return std::make_pair(static_cast<int>(dirty.top), static_cast<int>(dirty.bottom));
    };
    struct Case {
        int first;
        int last;
        std::pair<int, int> band;
        const char* what;
    };
    // With 20-pixel rows, row 2 runs from top + 52 to top + 72 because of the 12 extra pixels of
    // row 0. A last of -2 limits the call to the first row given; -2 for both names no row.
    const Case cases[] = {
        {2, 2, {top + 2 * row + 12, top + 3 * row + 12}, "a row below the tall one"},
        {0, -2, {top, top + row + 12}, "the tall row with its extra band"},
        {1, 3, {top, static_cast<int>(client.bottom)}, "a range: the whole items area"},
        {-2, -2, {0, 0}, "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.band, dirtyAfter([&] { list.InvalidateItems(c.first, c.last, FALSE); })) << c.what;
    // A selection change repaints the row where it is drawn, down to its
    // last pixel.
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_SELNOFOCUS);
    // The grid has not been given the focus, so its selection is painted in colour 3 and needs the
    // keep-selection style to show.
    list.SetColor(3, RGB(200, 30, 30), FALSE);
    list.UpdateWindow();
    list.SelectItem(2, false);
    // Row 2 ends at top + 3 * row + 12. A repaint that left out the 12 would stop short of this
    // pixel.
    EXPECT_EQ(RGB(200, 30, 30), kel::test::WindowPixel(wnd, 290, top + 3 * row + 12 - 2));
}

TEST(ODListCtrl, RowsAddedWhileRedrawIsOffShowAtOnceWhenItIsTurnedOn)
{
    Host host(false);
    CODListCtrl& list = *host.list;
    // Row 1 is odd and takes the palette colour when painted, so its colour tells whether the new
    // rows have been drawn.
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_ODDROWS);
    list.InsertPaletteColor(0, RGB(0, 128, 255));
    list.UpdateWindow();
    list.SetRedraw(FALSE);
    EXPECT_FALSE(list.GetRedraw());
    for (const char* name : {"Lin", "Chen", "Wang"})
        list.InsertItem(name);
    list.UpdateWindow();
    RECT window{};
    list.GetWindowRect(&window);
    const int y = host.HeaderHeight() + list.GetRowHeight() + 3;
    // Read from the screen itself, which keeps showing the old picture while redraw is off.
    const HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), ::GetPixel(screen, window.left + 290, window.top + y));
    ::ReleaseDC(nullptr, screen);
    list.SetRedraw(TRUE);
    // No message pumped: turning redraw on paints.
    EXPECT_EQ(RGB(0, 128, 255), kel::test::WindowPixel(list.GetSafeHwnd(), 290, y));
}

TEST(ODListCtrl, ABorderedGridShowsASunkenEdgeAndKeepsRoomForItsOwnBar)
{
    Host host(false);
    CODListCtrl bordered;
    bordered.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 300, 200), &host.frame, kListId + 1);
    ODLCCOLUMNDESC desc{0, 100, 30, 0, -1, "Name"};
    bordered.ShowColumn(bordered.InsertColumn(0, &desc), 0);
    // Forty rows are more than 200 pixels can hold, so the grid needs a vertical bar although
    // WS_VSCROLL was not passed.
    for (int i = 0; i < 40; ++i)
        bordered.InsertItem("row");
    bordered.SyncHeader();
    bordered.UpdateWindow();
    PumpFor(30);
    RECT client{};
    bordered.GetClientRect(&client);
    // With 2-pixel edges and a 17-pixel bar, for example, the client area is 300 - 4 - 17 = 279
    // wide and 200 - 4 = 196 high.
    EXPECT_EQ(300 - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL), client.right);
    EXPECT_EQ(200 - 2 * ::GetSystemMetrics(SM_CYEDGE), client.bottom);
    RECT window{};
    bordered.GetWindowRect(&window);
    const HDC screen = ::GetDC(nullptr);
    // The left side of a sunken edge is two pixels deep: the button shadow outside and the darker
    // shadow next to it.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), ::GetPixel(screen, window.left, window.top + 100));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), ::GetPixel(screen, window.left + 1, window.top + 100));
    ::ReleaseDC(nullptr, screen);
    bordered.DestroyWindow();
}

TEST(ODListCtrl, CellTextAnswersItsWidthWithinTheCell)
{
    Host host(false);
    CODListCtrl& list = *host.list;
    ODLCCOLUMNDESC quietDesc{3, 100, 30, 0, -1, "Quiet"}; // alignment 3 shows no text
    // The column is defined but not shown; DrawText is told of it through iSubItem in the record.
    const int quiet = list.InsertColumn(list.GetDefinedColumnCount(), &quietDesc);
    const COLORREF white = RGB(255, 255, 255);
    kel::test::Canvas canvas(200, 20, white);
    // Measured on the device context that DrawText is given as well, so both work with the font
    // selected in it.
    SIZE extent{};
    ::GetTextExtentPoint32A(canvas.dc(), "Lin", 3, &extent);
    struct Case {
        int column;
        const char* text;
        int width;
        int expected;
        bool drawn;
        const char* what;
    };
    // The answer is the text's width, cut to the cell: 5 for "Lin" in a 5-pixel cell. Alignment 3
    // still answers the full width although no ink appears.
    const Case cases[] = {
        {0, "Lin", 200, static_cast<int>(extent.cx), true, "fits"},
        {0, "Lin", 5, 5, true, "cut to the cell"},
        {0, "", 200, 0, false, "empty text"},
        {0, "Lin", 0, 0, false, "empty cell"},
        {quiet, "Lin", 200, static_cast<int>(extent.cx), false, "alignment 3 measures without drawing"},
    };
    for (const Case& c : cases) {
        // Wiped for each case, because any pixel that is not white counts as ink below.
        canvas.Fill(white);
        char text[16] = {};
        // pszText points to writable text, so the literal is copied into a buffer first.
        std::snprintf(text, sizeof text, "%s", c.text);
        ODLCITEM cell{};
        cell.mask = ODLCIF_TEXT;
        cell.iSubItem = c.column;
        cell.pszText = text;
        EXPECT_EQ(c.expected, list.DrawText(canvas.dc(), RECT{0, 0, c.width, 20}, &cell)) << c.what;
        bool inked = false;
        for (int y = 0; y < 20 && !inked; ++y)
            for (int x = 0; x < 200 && !inked; ++x)
                inked = canvas.At(x, y) != white;
        EXPECT_EQ(c.drawn, inked) << c.what;
    }
}

TEST(ODListCtrl, AnEditorOfTheParentsOwnIsNotPaintedOver)
{
    Host host;
    CODListCtrl& list = *host.list;
    const COLORREF magenta = RGB(255, 0, 255);
    CWnd editor;
    // A sibling of the grid, placed above it and covering x 110 to 189 and y 40 to 59, so the
    // probe at 150, 50 lies inside it.
    editor.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::CreateSolidBrush(magenta), nullptr), "", WS_CHILD,
                    CRect(110, 40, 190, 60), &host.frame, 0);
    editor.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    editor.UpdateWindow();
    const HWND wnd = list.GetSafeHwnd();
    // The grid draws over a window of its parent's that lies on it...
    list.Invalidate(FALSE);
    list.UpdateWindow();
    EXPECT_NE(magenta, kel::test::WindowPixel(wnd, 150, 50));
    // Brings the magenta back after the grid has painted over it; otherwise the last check would
    // start from a covered window.
    editor.Invalidate();
    editor.UpdateWindow();
    ASSERT_EQ(magenta, kel::test::WindowPixel(wnd, 150, 50));
    // ...but not while that window edits one of its cells.
    host.frame.ownEditor = editor.GetSafeHwnd();
    // The parent answers the begin-edit notice with its own window, and from then on the grid has
    // to leave that area out of its painting.
    ASSERT_EQ(1, list.EditLabel(1, 1, 1));
    list.Invalidate(FALSE);
    list.UpdateWindow();
    EXPECT_EQ(magenta, kel::test::WindowPixel(wnd, 150, 50));
    list.EndEditLabel(FALSE, nullptr);
    PumpFor(30);
}

TEST(ODListCtrl, ListViewMessagesFindReadAndWriteCells)
{
    Host host;
    CODListCtrl& list = *host.list;
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = "Wang";
    // A start of -1 searches from the first item. A real start item is passed over: from 2 the
    // search begins at 3 and misses Wang, and LVFI_WRAP is needed to find it from 3.
    EXPECT_EQ(2, list.SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    EXPECT_EQ(-1, list.SendMessage(LVM_FINDITEMA, 2, reinterpret_cast<LPARAM>(&find)));
    find.flags |= LVFI_WRAP;
    EXPECT_EQ(2, list.SendMessage(LVM_FINDITEMA, 3, reinterpret_cast<LPARAM>(&find)));
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = "Zh";
    EXPECT_EQ(3, list.SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    list.SetItemData(4, 77);
    find.flags = LVFI_PARAM;
    find.lParam = 77;
    EXPECT_EQ(4, list.SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    // A null search record finds nothing and answers -1.
    EXPECT_EQ(-1, list.SendMessage(LVM_FINDITEMA, 0, 0));

    char buffer[16] = "xx";
    LVITEMA item{};
    item.iSubItem = 1;
    item.pszText = buffer;
    // The size counts the closing zero. 16 has room for "300" and the answer is its length, 3; a
    // size of 1 holds just the zero and the answer is 0.
    item.cchTextMax = sizeof buffer;
    EXPECT_EQ(3, list.SendMessage(LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ("300", buffer);
    item.cchTextMax = 1;
    EXPECT_EQ(0, list.SendMessage(LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ("", buffer);
    // A negative column, and after it a negative row, names no cell to read, so 0 is answered.
    item.iSubItem = -1;
    EXPECT_EQ(0, list.SendMessage(LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(0, list.SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item)));

    char text[] = "999";
    item.iSubItem = 1;
    item.pszText = text;
    EXPECT_NE(0, list.SendMessage(LVM_SETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ("999", list.GetItemText(1, 1));
    item.pszText = nullptr;
    EXPECT_EQ(0, list.SendMessage(LVM_SETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item)));

    // A buffer that ends inside a two-byte character gets the whole ones
    // before it.
    ASSERT_EQ(1, list.SetItemText(1, 1, "王五"));
    item.pszText = buffer;
    item.cchTextMax = 4;
    // Four bytes less the closing zero leave three. The first character takes two, and the third
    // byte would be half of the second character, so it is left out and 2 is the length.
    EXPECT_EQ(2, list.SendMessage(LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ("王", buffer);
}

TEST(ODListCtrl, AListViewFindNeverAnswersWithTheDefaultRecord)
{
    Host host;
    CODListCtrl& list = *host.list;
    // Row -1 holds data 0 like every new item, and here a text of its own.
    ASSERT_EQ(1, list.SetItemText(-1, 0, "Wang"));
    struct Case {
        UINT flags;
        const char* text;
        int start;
        int expected;
        const char* what;
    };
    // From item 4 a wrapped search goes on at 0 without looking at row -1. From 2 it stops before
    // coming back to its start, so "Wang" is not found although both item 2 and row -1 carry it.
    const Case cases[] = {
        {LVFI_PARAM, nullptr, -1, 0, "data 0 from the top"},
        {LVFI_PARAM | LVFI_WRAP, nullptr, 3, 4, "data 0 after item 3"},
        {LVFI_PARAM | LVFI_WRAP, nullptr, 4, 0, "data 0 wrapping past row -1"},
        {LVFI_STRING, "Wang", -1, 2, "text from the top"},
        {LVFI_STRING | LVFI_WRAP, "Wang", 2, -1, "only the start item has the text"},
        {LVFI_STRING | LVFI_WRAP, "Lin", 2, 0, "text wrapping past row -1"},
    };
    for (const Case& c : cases) {
        LVFINDINFOA find{};
        // lParam stays 0 from the initialisation, which is the value the LVFI_PARAM cases search
        // for.
        find.flags = c.flags;
        find.psz = c.text;
        EXPECT_EQ(c.expected, list.SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(c.start),
                                               reinterpret_cast<LPARAM>(&find)))
            << c.what;
    }
}

TEST(ODListCtrl, ShowingHidingAndSizingColumnsBringTheHeaderAlong)
{
    Host host(true, false);
    CODListCtrl& list = *host.list;
    CODListHeader& header = list.GetHeader();
    // Columns that are defined but not shown have no item in the header.
    ASSERT_EQ(0, header.GetItemCount());
    // Reads the titles from left to right. HDM_ORDERTOINDEX turns a position into the header's
    // item index, and the two can differ once columns are moved.
    const auto titles = [&header] {
        std::vector<std::string> out;
        for (int position = 0; position < header.GetItemCount(); ++position) {
            char text[32] = {};
            HDITEMA item{};
            item.mask = HDI_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            header.GetItem(static_cast<int>(header.SendMessage(HDM_ORDERTOINDEX, position)), &item);
            out.emplace_back(text);
        }
        return out;
    };
    // Positions count the columns shown at that moment: Seat comes first, then Name goes in front
    // of it and Score behind both.
    list.ShowColumn(2, 0);
    list.ShowColumn(0, 0);
    list.ShowColumn(1, 2);
    EXPECT_EQ((std::vector<std::string>{"Name", "Seat", "Score"}), titles());

    // The mark stays on its column while a column before it goes, and goes
    // with its own column.
    header.SetSortColumn(1, FALSE);
    list.HideColumn(0);
    EXPECT_EQ((std::vector<std::string>{"Seat", "Score"}), titles());
    BOOL ascending = TRUE;
    EXPECT_EQ(0, header.GetSortColumn(&ascending));
    EXPECT_FALSE(ascending);
    list.HideColumn(2);
    EXPECT_EQ(std::vector<std::string>{"Score"}, titles());
    EXPECT_EQ(-1, header.GetSortColumn(nullptr));

    // Score is the one column left, so its width is also the total.
    list.SetColumnWidth(1, 150);
    RECT rect{};
    header.GetItemRect(0, &rect);
    EXPECT_EQ(150, rect.right - rect.left);
    EXPECT_EQ(150, list.GetTotalWidth());

    // A column that asks for the sort tip gets it with its title; its
    // alignment carries over and the title still shows.
    ODLCCOLUMNDESC desc{0x00080000u | HDF_RIGHT, 90, 30, 0, -1, "Wind"};
    list.ShowColumn(list.InsertColumn(list.GetDefinedColumnCount(), &desc), 1);
    ODHDCOLUMN record;
    ASSERT_TRUE(header.GetColumnInfo(1, &record));
    EXPECT_EQ("Sort by: Wind", record.strTip);
    // The request sits in the column's format as 0x00080000 and arrives in the header's record as
    // 0x08.
    EXPECT_EQ(0x08u, record.dwFlags);
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(header.GetItem(1, &item));
    EXPECT_EQ(HDF_STRING | HDF_RIGHT, item.fmt & (HDF_STRING | HDF_JUSTIFYMASK));
}

TEST(ODListCtrl, AStyleChangedAfterCreationReachesTheGrid)
{
    Host host;
    CODListCtrl& list = *host.list;
    const int rowHeight = list.GetRowHeight();
    ASSERT_EQ(0u, list.GetOwnStyle() & ODLCS_GRIDOFFSET);
    EXPECT_TRUE(list.ModifyStyle(0, ODLCS_GRIDOFFSET));
    EXPECT_NE(0u, list.GetOwnStyle() & ODLCS_GRIDOFFSET);
    // The line below a row counts as part of the row, hence one pixel more.
    EXPECT_EQ(rowHeight + 1, list.GetRowHeight());
    // CWnd::ModifyStyle itself answers FALSE when no bit changes. Here TRUE is expected, and the
    // height must not grow by another pixel.
    EXPECT_TRUE(list.ModifyStyle(0, ODLCS_GRIDOFFSET)); // already so: no refusal
    EXPECT_EQ(rowHeight + 1, list.GetRowHeight());
    EXPECT_TRUE(list.ModifyStyle(ODLCS_GRIDOFFSET, 0));
    EXPECT_EQ(rowHeight, list.GetRowHeight());

    // An open edit is ended and kept before the style changes; cell focus
    // switched on again starts with no focused column.
    list.SetFocusCell(1, 1);
    std::int32_t column = -1;
    list.GetFocusCell(&column);
    ASSERT_EQ(1, column);
    ASSERT_EQ(1, list.EditLabel(1, 0, 1));
    ::SetWindowTextA(list.GetEditWindow(), "Qian");
    EXPECT_TRUE(list.ModifyStyle(ODLCS_CELLFOCUS, 0));
    EXPECT_EQ(nullptr, list.GetEditWindow());
    // The edit was opened on row 1, so its text belongs to the item that OrderToIndex(1) names.
    EXPECT_EQ("Qian", list.GetItemText(list.OrderToIndex(1), 0));
    EXPECT_TRUE(list.ModifyStyle(0, ODLCS_CELLFOCUS));
    list.GetFocusCell(&column);
    EXPECT_EQ(-1, column);

    // The window style set another way reaches the grid too; own bits set
    // on the grid alone stay.
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_NOSORT);
    ::SetWindowLongPtrA(list.GetSafeHwnd(), GWL_STYLE, static_cast<LONG_PTR>(list.GetStyle() | ODLCS_SINGLESEL));
    // ODLCS_NOSORT was set on the grid and is missing from the window style. Copying all of the
    // window's bits would wipe it out, so the grid may take over just the bit that changed.
    EXPECT_EQ(ODLCS_CELLFOCUS | ODLCS_NOSORT | ODLCS_SINGLESEL, list.GetOwnStyle());
    PumpFor(30);
}

TEST(ODListCtrl, ColoursFollowTheThemeUnlessTheProgramSetThem)
{
    Host host;
    CODListCtrl& list = *host.list;
    EXPECT_EQ(static_cast<COLORREF>(9), list.SetColor(9, RGB(1, 2, 3)));
    EXPECT_EQ(static_cast<COLORREF>(-1), list.GetColor(0));
    EXPECT_EQ(RGB(0, 0, 0), list.GetColor(8)); // the tree lines start black
    // Colours 8 and 1 are now the program's and colour 4 is not. A theme change must leave the
    // first two alone; ResetColors afterwards drops the program's choice.
    list.SetColor(8, RGB(9, 9, 9));
    list.SetColor(1, RGB(10, 20, 30));
    const COLORREF text = list.GetColor(4);
    list.ApplyTheme();
    EXPECT_EQ(RGB(10, 20, 30), list.GetColor(1));
    EXPECT_EQ(RGB(9, 9, 9), list.GetColor(8));
    EXPECT_EQ(text, list.GetColor(4));
    list.ResetColors();
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), list.GetColor(1));
    // No program colours and no picture: no palette.
    EXPECT_EQ(nullptr, list.GetPalette());
    // The answer is the index of the entry, and the first entry brings the palette into being. A
    // negative index is refused with -1.
    EXPECT_EQ(0, list.InsertPaletteColor(0, RGB(1, 1, 1)));
    EXPECT_NE(nullptr, list.GetPalette());
    EXPECT_EQ(-1, list.InsertPaletteColor(-3, RGB(1, 1, 1)));
    // Past the end the table grows with black up to the index asked for.
    EXPECT_EQ(3, list.InsertPaletteColor(3, RGB(7, 7, 7)));
    // The table held one entry, so asking for index 3 made it four long, with 1 and 2 filled in
    // black and 4 still outside.
    EXPECT_EQ(RGB(7, 7, 7), list.GetPaletteColor(3));
    EXPECT_EQ(RGB(0, 0, 0), list.GetPaletteColor(2));
    EXPECT_EQ(static_cast<COLORREF>(-1), list.GetPaletteColor(4));
    EXPECT_EQ(0, list.RemovePaletteColor(5));
    EXPECT_EQ(0, list.RemoveAllPaletteColors());
    EXPECT_EQ(nullptr, list.GetPalette());
}

TEST(ODListCtrl, WideColumnsScrollSidewaysWithTheHeader)
{
    Host host;
    CODListCtrl& list = *host.list;
    list.SetColumnWidth(1, 300);
    list.SyncHeader();
    // 100 + 300 + 100 = 500 pixels of columns in a 380-pixel window leave 120 to scroll. That is
    // maxX, and a page step to the right has to stop there.
    ASSERT_GT(list.GetTotalWidth(), 380);
    list.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
    const int maxX = list.GetTotalWidth() - 380;
    EXPECT_EQ(maxX, list.GetScrollX());
    RECT header{};
    list.GetHeader().GetWindowRect(&header);
    list.ScreenToClient(&header);
    // The header window moves left by the scrolled amount, which keeps the titles above their
    // columns.
    EXPECT_EQ(-maxX, header.left);
    // A click lands in the column now under the pointer.
    host.ClickRow(2);
    // The click is at x 150 with 120 pixels scrolled away, so it hits 270 within the columns,
    // where Score now covers 100 to 399.
    std::int32_t column = -1;
    EXPECT_EQ(2, list.GetFocusCell(&column));
    EXPECT_EQ(1, column);
    list.SendMessage(WM_HSCROLL, SB_LINELEFT);
    // A line step is an eighth of the window's width: 380 / 8 = 47, which leaves 120 - 47 = 73.
    EXPECT_EQ(maxX - 380 / 8, list.GetScrollX());
    list.EnsureColumnVisible(0);
    EXPECT_EQ(0, list.GetScrollX());

    // Without a focused column the side arrows scroll by one eighth, within
    // the columns' span.
    list.SetOwnStyle(list.GetOwnStyle() & ~ODLCS_CELLFOCUS);
    // Already at the left end, so nothing moves; further down Right at maxX is held in the same
    // way.
    list.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(0, list.GetScrollX());
    list.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(380 / 8, list.GetScrollX());
    list.SendMessage(WM_HSCROLL, SB_BOTTOM);
    list.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(maxX, list.GetScrollX());
    list.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(maxX - 380 / 8, list.GetScrollX());
}

TEST(ODListCtrl, RowsSortedByTheProgramAreMarkedInTheHeaderAndCopiedInTheirOrder)
{
    Host host;
    CODListCtrl& list = *host.list;
    // In item order Chen (1) comes before Zhao (3). Sorted by falling score Zhao is row 0 and Chen
    // row 4, and the copied text has to follow the rows.
    list.SetItemState(3, ODLCIS_SELECTED, ODLCIS_SELECTED); // Zhao 400
    list.SetItemState(1, ODLCIS_SELECTED, ODLCIS_SELECTED); // Chen 100
    ASSERT_EQ(1, list.SortItems(1, false));
    BOOL ascending = TRUE;
    EXPECT_EQ(1, list.GetHeader().GetSortColumn(&ascending));
    EXPECT_FALSE(ascending);
    list.CopyToClipboard();
    // Tabs part the cells, and each row ends in a line feed, the last one included.
    EXPECT_EQ("Zhao\t400\tN\nChen\t100\tS\n", kel::test::ClipboardText());

    // The mark stays on its column when the header is built anew, and goes
    // with it.
    list.HideColumn(0);
    // With Name hidden Score moves from position 1 to 0 and takes the mark along. Once Score is
    // hidden too, no column is marked and SortByHeader answers 0.
    EXPECT_EQ(0, list.GetHeader().GetSortColumn(nullptr));
    list.HideColumn(1);
    EXPECT_EQ(-1, list.GetHeader().GetSortColumn(nullptr));
    EXPECT_EQ(0, list.SortByHeader());
}

TEST(ODListCtrl, RowAndCellRectanglesFollowTheTopRowAndEachRowsHeight)
{
    Host host;
    CODListCtrl& list = *host.list;
    const int top = host.HeaderHeight();
    const int h = list.GetRowHeight();
    const int m = list.GetCellMargin();
    ODLCITEM tall{};
    tall.mask = ODLCIF_EXTRA;
    tall.iItem = 0;
    // Ten pixels of extra space below row 0, which push the rows after it down.
    tall.cyExtra = 10;
    list.SetItem(&tall);
    RECT client{};
    list.GetClientRect(&client);

    struct Case {
        int row, position, code;
        RECT want;
    };
    // The position counts shown columns, and -1 takes the full client width. Code 4 gives the row
    // across its 300 pixels of columns. The cell in row 0 keeps the height h: the extra band is
    // not part of it.
    const Case cases[] = {
        {0, 0, 0, {0, top, 100, top + h}},
        {2, 1, 0, {100, top + 2 * h + 10, 200, top + 3 * h + 10}},
        {1, 0, 4, {0, top + h + 10, 300, top + 2 * h + 10}},
        {1, -1, 0, {0, top + h + 10, client.right, top + 2 * h + 10}},
    };
    for (const Case& c : cases) {
        RECT got{};
        ASSERT_TRUE(list.GetItemRectEx(c.row, c.position, &got, c.code)) << c.row << "," << c.position;
        EXPECT_TRUE(::EqualRect(&got, &c.want)) << c.row << "," << c.position << " code " << c.code << ": "
                                                << got.left << " " << got.top << " " << got.right << " "
                                                << got.bottom;
    }
    RECT rect{};
    // The five rows are 0 to 4, so row 5 has no rectangle. Nor has code 3, the text part, when no
    // column is given.
    EXPECT_FALSE(list.GetItemRectEx(5, 0, &rect, 0));
    EXPECT_FALSE(list.GetItemRectEx(1, -1, &rect, 3));

    // The text part of a cell keeps the margins; the state image comes first.
    list.SetItemStateImage(list.OrderToIndex(2), 1, 1);
    ASSERT_TRUE(list.GetSubItemRect(list.OrderToIndex(2), 1, &rect, 3));
    // With a 4-pixel margin and a 13-pixel image, for example, the text starts at 100 + 4 + 13 + 4
    // = 121 and stops at 196.
    EXPECT_EQ(100 + m + list.GetStateImageWidth() + m, rect.left);
    EXPECT_EQ(200 - m, rect.right);
    EXPECT_FALSE(list.GetSubItemRect(list.OrderToIndex(2), 1, &rect, 1)); // no image

    // The point over that state image hits it on the right row and column.
    ODLCHITTEST hit{};
    // One pixel past the cell's left margin and half way down row 2, with the ten extra pixels of
    // row 0 counted in.
    hit.x = 100 + m + 1;
    hit.y = top + 2 * h + 10 + h / 2;
    EXPECT_EQ(list.OrderToIndex(2), list.HitTest(&hit));
    EXPECT_EQ(1, hit.iSubItem);
    EXPECT_EQ(ODLCHT_STATEIMAGE, hit.flags);

    // A cell's content: margin, state image, margin, text, margin.
    RECT full{};
    RECT textOnly{};
    ASSERT_TRUE(list.MeasureCell(list.OrderToIndex(2), 1, &full, FALSE));
    ASSERT_TRUE(list.MeasureCell(list.OrderToIndex(2), 1, &textOnly, TRUE));
    // Both widths hold the text and its own margins, so the difference is the image and the margin
    // that parts it from the text.
    EXPECT_EQ(list.GetStateImageWidth() + m, full.right - textOnly.right);
    EXPECT_GT(textOnly.right, 2 * m);
    ASSERT_TRUE(list.MeasureCell(0, -1, &rect, FALSE));
    // Column -1 names no cell to measure; the default column width and the plain row height are
    // answered instead.
    EXPECT_EQ(list.GetDefaultColumnWidth(), rect.right);
    EXPECT_EQ(h, rect.bottom);

    // Row -1 lies in the band under the header; the rows follow below it.
    list.ModifyStyle(0, ODLCS_DEFAULTROW);
    ASSERT_TRUE(list.GetItemRectEx(-1, 1, &rect, 0));
    EXPECT_EQ(top, rect.top);
    EXPECT_EQ(100, rect.left);
    // One row height plus twice the thickness of a fixed frame: 18 + 2 * 3 = 24 for an 18-pixel
    // row and a 3-pixel frame.
    const int band = h + 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME);
    ASSERT_TRUE(list.GetItemRectEx(0, 0, &rect, 0));
    EXPECT_EQ(top + band, rect.top);
}

TEST(ODListCtrl, APageHoldsTheWholeRowsAndPagingMovesByIt)
{
    Host host;
    CODListCtrl& list = *host.list;
    for (int i = 0; i < 40; ++i)
        list.InsertItem("more");
    RECT client{};
    list.GetClientRect(&client);
    const int area = client.bottom - host.HeaderHeight();
    const int h = list.GetRowHeight();
    // A row that ends exactly on the bottom edge does not count as whole.
    const int whole = (area - 1) / h;
    // With 200 pixels and 20-pixel rows, (200 - 1) / 20 gives 9 whole rows and (200 + 19) / 20
    // gives 10 that show at least in part.
    const int partial = (area + h - 1) / h;
    EXPECT_EQ(whole, list.GetCountPerPage(TRUE));
    EXPECT_EQ(partial, list.GetCountPerPage(FALSE));
    // Rows count from 0, so the last whole one is whole - 1 and the next one is cut off or ends on
    // the edge.
    EXPECT_TRUE(list.IsItemVisible(list.OrderToIndex(whole - 1), TRUE));
    EXPECT_FALSE(list.IsItemVisible(list.OrderToIndex(whole), TRUE));
    EXPECT_EQ(partial > whole, list.IsItemVisible(list.OrderToIndex(whole), FALSE) != FALSE);

    list.PageDown();
    // Paging down brings the first row that was not whole to the top, so no row is skipped.
    EXPECT_EQ(whole, list.GetTopRow());
    EXPECT_FALSE(list.IsItemVisible(list.OrderToIndex(0), FALSE));
    // Rows scrolled off the top lie above the items area.
    RECT rect{};
    ASSERT_TRUE(list.GetItemRectEx(0, 0, &rect, 0));
    // A row out of view still gets its rectangle, worked out above the area.
    EXPECT_EQ(host.HeaderHeight() - whole * h, rect.top);
    list.PageUp();
    // The first page up is back at row 0 already; the second must stay there.
    list.PageUp();
    EXPECT_EQ(0, list.GetTopRow());
}

TEST(ODListCtrl, WithoutAHeaderTheRowsStartAtTheTop)
{
    Host host;
    CODListCtrl& list = *host.list;
    list.ModifyStyle(0, ODLCS_NOHEADER);
    EXPECT_FALSE(list.GetHeader().IsWindowVisible());
    RECT rect{};
    ASSERT_TRUE(list.GetItemRectEx(0, 0, &rect, 0));
    EXPECT_EQ(0, rect.top);
    ODLCHITTEST hit{};
    // y 2 would hit the header if it still took up space; without it the point belongs to row 0.
    hit.x = 150;
    hit.y = 2;
    EXPECT_EQ(list.OrderToIndex(0), list.HitTest(&hit));
    PumpFor(30);
    // Aimed without RowY, which would add the header's height.
    ClickAt(kLeft + 150, kTop + list.GetRowHeight() / 2);
    EXPECT_EQ((std::vector<int>{0}), host.Selected());
    list.ModifyStyle(ODLCS_NOHEADER, 0);
    PumpFor(30);
    EXPECT_TRUE(list.GetHeader().IsWindowVisible());
    EXPECT_GT(host.HeaderHeight(), 0);
}

TEST(ODListCtrl, TheStretchWidensTheFirstHeaderItemButNotTheSavedLayout)
{
    Host host;
    CODListCtrl& list = *host.list;
    // The first shown column is drawn 40 pixels wider while its own width stays: 140 in the header
    // and 340 in total, but still 100 in the saved text.
    list.SetStretchWidth(40);
    RECT first{};
    list.GetHeader().GetItemRect(0, &first);
    EXPECT_EQ(140, first.right - first.left);
    EXPECT_EQ(340, list.GetTotalWidth());
    // The three widths are followed by the column at each position.
    EXPECT_EQ("(3,3) 100 100 100 0 1 2", list.SaveColumnState());
    list.SetStretchWidth(0);
    list.GetHeader().GetItemRect(0, &first);
    EXPECT_EQ(100, first.right - first.left);
}

TEST(ODListCtrl, TheStretchGutterShowsOnlyWhileAStretchIsSet)
{
    Host host;
    CODListCtrl& list = *host.list;
    // The 3D-face colour of the skin, which the system's follows here.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // If the two colours were equal the pixel checks below could not tell the gutter from the
    // background, so the test stops here.
    ASSERT_NE(face, ::GetSysColor(COLOR_WINDOW));
    list.SetStretchGutter(true);
    const HWND wnd = list.GetSafeHwnd();
    // Two row heights below the last filled row, where no row covers the gutter.
    const int below = host.HeaderHeight() + 7 * list.GetRowHeight();
    Repaint(list);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 2, below));
    list.SetStretchWidth(40);
    Repaint(list);
    EXPECT_EQ(face, kel::test::WindowPixel(wnd, 2, below));
    // The gutter is as wide as a row is high, so its last pixel is at GetRowHeight() - 1.
    EXPECT_EQ(face, kel::test::WindowPixel(wnd, list.GetRowHeight() - 1, below));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, list.GetRowHeight(), below));
    // The rows paint over it.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 2, host.HeaderHeight() + 1));
    list.SetStretchGutter(false);
    Repaint(list);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 2, below));
}

TEST(ODListCtrl, ADividerDoubleClickFitsTheColumnUnlessTheParentRefuses)
{
    Host host;
    CODListCtrl& list = *host.list;
    list.SetItemText(1, 0, "A much longer name than any other");
    // Name is 100 pixels wide, which puts its right divider at x 100. Two clicks there in quick
    // succession make the double click.
    const int divider = kLeft + 100;
    const int y = kTop + host.HeaderHeight() / 2;
    host.frame.dividerAnswer = 1;
    ClickAt(divider, y);
    ClickAt(divider, y);
    PumpUntil([&] { return !host.frame.Codes(ODLCN_DIVIDERDBLCLICK).empty(); });
    // For this notice the parent records the column of the divider, here 0. Its answer 1 keeps the
    // width as it was.
    EXPECT_EQ(std::vector<int>{0}, host.frame.Codes(ODLCN_DIVIDERDBLCLICK));
    EXPECT_EQ(100, list.GetColumnWidth(0));
    host.frame.dividerAnswer = 0;
    ClickAt(divider, y);
    ClickAt(divider, y);
    PumpUntil([&] { return list.GetColumnWidth(0) > 150; });
    const int normalFit = list.GetColumnWidth(0);
    EXPECT_GT(normalFit, 150);
    // A bold row is drawn wider, so the fit measures it in the bold font.
    list.SetItemState(1, ODLCIS_BOLD, ODLCIS_BOLD);
    // The divider moved with the fitted column, so the next double click has to aim at its new
    // place.
    const int boldDivider = kLeft + normalFit;
    ClickAt(boldDivider, y);
    ClickAt(boldDivider, y);
    PumpUntil([&] { return list.GetColumnWidth(0) > normalFit; });
    EXPECT_GT(list.GetColumnWidth(0), normalFit);
}

TEST(ODListCtrl, AVirtualListAsksItsParentOnlyForTheRowsItShows)
{
    Host host(false);
    host.list->SetOwnStyle(host.list->GetOwnStyle() | ODLCS_VIRTUAL);
    // Only the count is given; the texts are made up by CParent as "row n" when the grid asks.
    host.list->SetItemCountEx(100000);
    host.list->SyncHeader();
    // Cleared so that the requests counted below come from the scroll and the painting after it.
    host.frame.notices.clear();
    host.list->SendMessage(WM_VSCROLL, SB_BOTTOM);
    host.list->UpdateWindow();
    const int page = host.list->RowsPerPage();
    // The last page is a full one: with 10 rows to a page the top row is 99990.
    EXPECT_EQ(100000 - page, host.list->GetTopRow());
    const std::size_t asked = host.frame.Codes(ODLCN_GETITEMDATA).size();
    EXPECT_GT(asked, 0u);
    // Leaves room for asking three times for each of three columns in page + 1 rows. With 10 rows
    // to a page that is 99 requests, nowhere near one for each of the 100000 rows.
    EXPECT_LE(asked, static_cast<std::size_t>(3 * (page + 1) * 3));
    EXPECT_EQ("row 99999", host.list->GetItemText(99999, 0));

    // A wheel notch up scrolls by the user's wheel lines, or a page for -1.
    const int lines = ODGetWheelScrollLines();
    host.list->SendMessage(WM_SETTINGCHANGE);
    EXPECT_EQ(1, host.list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0));
    // With 10 rows to a page and 3 wheel lines the new top row is 99990 - 3 = 99987.
    const int top = 100000 - page - (lines == -1 ? page : lines);
    EXPECT_TRUE(PumpUntil([&] { return host.list->GetTopRow() == top; }, 2000)) << host.list->GetTopRow();
}

TEST(ODListCtrl, AnInPlaceEditIsStoredOnEnterAndDroppedOnEscOrAVeto)
{
    Host host;
    const int x = kLeft + 150; // "Score"
    // The first click just moves the focus into the cell; no editor opens yet.
    ClickAt(x, host.RowY(1));
    EXPECT_EQ(nullptr, host.list->GetEditWindow());
    PumpFor(::GetDoubleClickTime() + 50); // a second click, not a double click
    ClickAt(x, host.RowY(1)); // the focused cell again: an edit, caret at the end
    ASSERT_NE(nullptr, host.list->GetEditWindow());
    // The caret stands at the end, so 100 becomes 1005.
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
    // Had the vetoed editor stayed open, this key would be added to its 8. Storing a plain 9 shows
    // that it was closed and a new edit began.
    PressKey('9');
    PressKey(VK_TAB);
    PumpFor(60);
    EXPECT_EQ("9", host.list->GetItemText(1, 1));
    EXPECT_EQ(nullptr, ::FindWindowExA(host.list->GetSafeHwnd(), nullptr, "Edit", nullptr));

    // A read-only row opens no editor and asks nothing of the parent.
    const std::size_t begun = host.frame.Codes(ODLCN_BEGINEDIT).size();
    host.list->SetItemState(host.list->OrderToIndex(1), ODLCIS_READONLY, ODLCIS_READONLY);
    EXPECT_EQ(0, host.list->EditLabel(1, 1, 1));
    EXPECT_EQ(nullptr, host.list->GetEditWindow());
    EXPECT_EQ(begun, host.frame.Codes(ODLCN_BEGINEDIT).size());
}

TEST(ODListCtrl, ScrollingSizingOrTheHeaderEndAnEditAndKeepItsTextEvenWhenEmptied)
{
    // Each way ends the open edit first and stores what the editor holds,
    // an emptied cell too, whatever error an earlier call left behind; the
    // wheel scrolls through WM_VSCROLL, so the editor does not stay behind
    // over rows that moved.
    Host host;
    CODListCtrl& list = *host.list;
    // Five rows fit into the window and could not scroll; thirty more make the scrolling cases
    // possible.
    for (int i = 0; i < 30; ++i)
        list.InsertItem(("more " + std::to_string(i)).c_str());
    list.SyncHeader();
    const int lines = ODGetWheelScrollLines();
    struct Case {
        const char* how;
        std::function<void()> end;
        bool scrolls;
    } cases[] = {
        {"scroll bar", [&] { list.SendMessage(WM_VSCROLL, SB_LINEDOWN); }, true},
        {"wheel", [&] { list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0); }, lines != 0},
        {"size", [&] { list.SetWindowPos(nullptr, 0, 0, 370, 240, SWP_NOMOVE | SWP_NOZORDER); }, false},
        {"header", [&] {
             // Sent directly instead of by a drag, with the header as sender and the code that
             // announces a drag.
             NMHEADERA nm{};
             nm.hdr.hwndFrom = list.GetHeader().GetSafeHwnd();
             nm.hdr.code = HDN_BEGINDRAG;
             list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
         }, false},
    };
    for (const Case& c : cases) {
        // An earlier case may have scrolled, so row 1 is brought back into view. The cell then
        // gets a text that would remain if the emptied editor were not stored.
        list.SendMessage(WM_VSCROLL, SB_TOP);
        const int item = list.OrderToIndex(1);
        list.SetItemText(item, 1, "100");
        ASSERT_EQ(1, list.EditLabel(1, 1, 1)) << c.how;
        ::SetWindowTextA(list.GetEditWindow(), "");
        ::SetLastError(ERROR_INVALID_PARAMETER);
        // Win32 answers a length of 0 both for an empty window text and for a failure, told apart
        // by the last error. An old error left standing could make the emptied editor look like a
        // failed read.
        c.end();
        ASSERT_TRUE(PumpUntil([&] { return list.GetEditWindow() == nullptr; }, 2000)) << c.how;
        EXPECT_EQ("", list.GetItemText(item, 1)) << c.how;
        if (c.scrolls)
            EXPECT_TRUE(PumpUntil([&] { return list.GetTopRow() > 0; }, 2000)) << c.how;
    }
}

TEST(ODListCtrl, TheEditorsBrowseButtonAsksTheParentWithoutEndingTheEdit)
{
    Host host;
    auto* narrow = new CODListEditHost(1, 0, true); // deletes itself
    // The cell is 30 wide and 20 high. A button needs more than 20 + 10 pixels, and 30 is not
    // more.
    ASSERT_TRUE(narrow->CreateOver(host.list.get(), RECT{10, 40, 40, 60}, "x", nullptr));
    EXPECT_FALSE(narrow->HasButton()); // not wider than high + 10
    narrow->DestroyWindow();

    auto* editor = new CODListEditHost(1, 0, true);
    ASSERT_TRUE(editor->CreateOver(host.list.get(), RECT{10, 40, 200, 60}, "Chen", nullptr));
    ASSERT_TRUE(editor->HasButton());
    // The handles are kept because the editor object deletes itself when the edit ends, and the
    // last checks come after that.
    const HWND edit = editor->GetSafeHwnd();
    const HWND button = editor->GetButton().GetSafeHwnd();
    RECT place{};
    ::GetWindowRect(edit, &place);
    // The cell is 190 pixels wide and 20 high; the square button takes 20, which leaves 170 for
    // the text.
    EXPECT_EQ(170, place.right - place.left);
    editor->SetFocus();
    RECT square{};
    ::GetWindowRect(button, &square);
    EXPECT_EQ(20, square.right - square.left);

    // The parent writes "picked" into the buffer here as well, but its answer is 0, so the editor
    // must not take it over.
    ClickAt((square.left + square.right) / 2, (square.top + square.bottom) / 2); // refused: the text stays
    EXPECT_EQ("Chen", host.frame.browsedFrom);
    char text[32] = {};
    ::GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ("Chen", text);
    host.frame.browseAnswer = 1;
    ClickAt((square.left + square.right) / 2, (square.top + square.bottom) / 2);
    ::GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ("picked", text);
    // The mouse went down on the button, yet the focus has to end up in the editor, because the
    // edit goes on.
    EXPECT_EQ(edit, ::GetFocus());
    EXPECT_EQ(2u, host.frame.Codes(ODLCN_BROWSE).size());
    EXPECT_TRUE(host.frame.Codes(ODLCN_ENDEDIT).empty());

    PressKey(VK_RETURN); // ends the edit; the button goes with the editor
    PumpFor(30);
    EXPECT_FALSE(::IsWindow(edit));
    EXPECT_FALSE(::IsWindow(button));
}

TEST(ODListCtrl, TheInPlaceComboEndsOnTabOnceAndClosesItself)
{
    Host host;
    auto* combo = new CODListCombo(2, 1); // deletes itself
    ASSERT_TRUE(combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 40, 200, 160), &host.frame,
                              kListId));
    for (const char* seat : {"E", "S", "W", "N"})
        combo->AddString(seat);
    combo->SetCurSel(0);
    combo->StartEdit(1);
    combo->SetFocus();
    // Taken while the object exists; by the time it is checked the combo has deleted itself.
    const HWND wnd = combo->GetSafeHwnd();
    PressKey(VK_TAB);
    PumpFor(30);
    // Closing takes the focus away from the combo too, and that must not be reported as a second
    // end.
    EXPECT_EQ(1u, host.frame.Codes(ODLCN_ENDEDIT).size());
    EXPECT_FALSE(::IsWindow(wnd));
}

TEST(ODListCtrl, TheCellTipShowsOnlyCutOffTextAndFadesIn)
{
    Host host;
    host.list->SetFocus();
    CODListTipCtrl tip;
    ASSERT_TRUE(tip.Create(host.list.get()));
    const RECT cell{0, 30, 60, 46};
    // "Lin" fits into 60 pixels, so there is nothing cut off to show.
    EXPECT_FALSE(tip.Show(cell, "Lin", nullptr));
    EXPECT_FALSE(tip.IsWindowVisible());
    PumpFor(150); // a hidden tip's alpha starts again from 0
    const RECT other{0, 50, 60, 66};
    ASSERT_TRUE(tip.Show(other, "A name far too long for its cell", nullptr));
    EXPECT_TRUE(tip.IsWindowVisible());
    RECT shown{};
    tip.GetWindowRect(&shown);
    // Wider than the cell and both margins, since the full text is shown. The top lines up with
    // the cell, 50 pixels below the top of the grid.
    EXPECT_GT(shown.right - shown.left, 60 + 2 * host.list->GetCellMargin());
    EXPECT_EQ(kTop + 50, shown.top);
    EXPECT_EQ(0u, tip.GetAlpha());
    PumpFor(100);
    EXPECT_GT(tip.GetAlpha(), 0u);
    EXPECT_LT(tip.GetAlpha(), 255u);
    // Time for 26 fading steps and 400 milliseconds of slack, enough for the alpha value to reach
    // its full 255.
    PumpFor(26 * CODListTipCtrl::kFadeStepMs + 400);
    EXPECT_EQ(255u, tip.GetAlpha());
    EXPECT_TRUE(tip.Show(other, "A name far too long for its cell", nullptr)); // the same cell: unchanged
    tip.Hide();
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.DestroyWindow();
}

TEST(ODListCtrl, ATreeNodeOpensByItsBoxAndByTheArrowKeys)
{
    Host host(false);
    host.list->SetOwnStyle(host.list->GetOwnStyle() | ODLCS_TREE);
    // Special handles, not nodes: root as the parent puts a node on the top level, and last
    // appends it behind its siblings.
    ODLCNODE* const root = ODNodeHandle(ODLC_HROOT);
    ODLCNODE* const last = ODNodeHandle(ODLC_HLAST);
    ODLCNODE* east = host.list->InsertTreeItem("East", -1, -1, -1, root, last);
    host.list->InsertTreeItem("East 1", -1, -1, -1, east, last);
    host.list->InsertTreeItem("East 2", -1, -1, -1, east, last);
    host.list->InsertTreeItem("South", -1, -1, -1, root, last);
    // 0 closes the node, so of the four items just East and South remain as rows.
    host.list->Expand(east, 0);
    host.list->SyncHeader();
    host.list->UpdateWindow();
    ASSERT_EQ(2, host.list->GetRowCount());

    // The box sits in the square left of the text, one row height wide.
    const int boxX = kLeft + host.list->GetRowHeight() / 2;
    ClickAt(boxX, host.RowY(0));
    EXPECT_EQ(4, host.list->GetRowCount());
    // The parent is asked with the expanding notice first and told with the expanded notice once
    // the node is open.
    EXPECT_EQ((std::vector<int>{0}), host.frame.Codes(ODLCN_ITEMEXPANDING));
    EXPECT_EQ((std::vector<int>{0}), host.frame.Codes(ODLCN_ITEMEXPANDED));

    // Refused by the parent, the press is a plain click on the row.
    host.frame.expandAnswer = 1;
    // Waits out the double-click time, so the next press counts as a new single click.
    PumpFor(::GetDoubleClickTime() + 50);
    ClickAt(boxX, host.RowY(0));
    EXPECT_EQ(4, host.list->GetRowCount());
    EXPECT_EQ((std::vector<int>{0}), host.Selected());
    host.frame.expandAnswer = 0;

    // The click focused the tree's column: Left gives the focus back to the
    // row before the keys walk the tree.
    std::int32_t column = 5;
    EXPECT_EQ(0, host.list->GetFocusCell(&column));
    EXPECT_EQ(0, column);
    PressKey(VK_LEFT);
    host.list->GetFocusCell(&column);
    EXPECT_EQ(-1, column);
    EXPECT_EQ(4, host.list->GetRowCount());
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

std::int32_t FocusColumn(CODListCtrl& list)
{
    // Starts at a value the tests never expect (-1 stands for the whole row), so a call that wrote
    // nothing would be noticed.
    std::int32_t column = -3;
    list.GetFocusCell(&column);
    return column;
}

} // namespace

TEST(ODListCtrl, AKeyReachesTheParentWithTheFocusItemAndCellAndItsVetoStopsIt)
{
    Host host;
    CODListCtrl& list = *host.list;
    list.SetItemData(1, 77);
    // Rising score puts item 1 in row 0 and item 2, Wang, in row 1, so the checks can tell items
    // from rows.
    list.SortItems(1, true); // by score: "Chen" (item 1) is row 0
    list.UpdateWindow();
    host.ClickRow(0); // in the second column
    PressKey(VK_DOWN);
    // Refers to the parent's latest key record, which the next key overwrites, so it is checked
    // before another key is pressed.
    const ODLCNMITEM& key = host.frame.lastKey;
    EXPECT_EQ(VK_DOWN, key.nInfo);
    // The key is reported before it acts: item, cell and item data are those that had the focus
    // when Down was pressed.
    EXPECT_EQ(1, key.iItem);
    EXPECT_EQ(1, key.iSubItem);
    EXPECT_EQ(77, key.nValue2);
    EXPECT_EQ(1, key.hit[2] & 0xFFFF); // the key data's repeat count
    // This answer is the row, 1, while the selection checked at the end names the item in it, 2.
    EXPECT_EQ(1, list.GetFocusCell(nullptr));
    host.frame.keyAnswer = 1;
    PressKey(VK_DOWN);
    PressKey(VK_HOME);
    EXPECT_EQ(1, list.GetFocusCell(nullptr));
    EXPECT_EQ((std::vector<int>{2}), host.Selected());
}

TEST(ODListCtrl, UpAndDownReachTheFixedTopRowOnlyWithItsStyle)
{
    struct Case {
        bool topRow;
        std::vector<WORD> keys;
        int focus;
    };
    // The last field is the expected focus row, where -1 is the fixed top row.
    const Case cases[] = {
        {false, {VK_DOWN}, 0},                  // no focus: the first row
        {true, {VK_DOWN}, -1},                  // no focus: the top row first
        {true, {VK_DOWN, VK_DOWN}, 0},
        {true, {VK_DOWN, VK_DOWN, VK_UP}, -1},
        {true, {VK_DOWN, VK_UP, VK_UP}, -1},    // nothing above the top row
        {false, {VK_DOWN, VK_UP}, 0},           // nothing above row 0
    };
    for (const Case& c : cases) {
        // A fresh grid for each case, so neither focus nor selection is carried over from the one
        // before.
        Host host;
        CODListCtrl& list = *host.list;
        if (c.topRow)
            list.SetOwnStyle(list.GetOwnStyle() | ODLCS_DEFAULTROW);
        ASSERT_EQ(1, list.SetFocusCell(-2, -1)); // no focus row
        list.SetFocus();
        for (WORD key : c.keys)
            PressKey(key);
        EXPECT_EQ(c.focus, list.GetFocusCell(nullptr)) << c.topRow << " after " << c.keys.size() << " keys";
        // The top row takes the focus without a selection.
        if (c.focus == -1 && c.keys.size() == 1) {
            EXPECT_TRUE(host.Selected().empty());
        }
    }
}

TEST(ODListCtrl, LeftAndRightMoveTheCellFocusOverColumnsThatTakeIt)
{
    Host host;
    CODListCtrl& list = *host.list;
    host.ClickRow(1); // the second column
    ASSERT_EQ(1, FocusColumn(list));
    PressKey(VK_RIGHT);
    EXPECT_EQ(2, FocusColumn(list));
    PressKey(VK_RIGHT); // past the last: stays
    EXPECT_EQ(2, FocusColumn(list));
    PressKey(VK_LEFT);
    PressKey(VK_LEFT);
    EXPECT_EQ(0, FocusColumn(list));
    PressKey(VK_LEFT); // before the first: the whole row
    EXPECT_EQ(-1, FocusColumn(list));
    EXPECT_EQ(1, list.GetFocusCell(nullptr));
    // Left at the first column gives up the cell and does not scroll.
    EXPECT_EQ(0, list.GetScrollX());

    // A column that takes no focus is stepped over.
    ODLCCOLUMNDESC locked{ODLCCF_NOFOCUS, 100, 30, 0, -1, "Score"};
    ASSERT_NE(0, list.SetColumn(1, &locked));
    // The focus is on the whole row here, so Right enters column 0 first and then jumps to 2; Left
    // comes back the same way.
    PressKey(VK_RIGHT);
    EXPECT_EQ(0, FocusColumn(list));
    PressKey(VK_RIGHT);
    EXPECT_EQ(2, FocusColumn(list));
    PressKey(VK_LEFT);
    EXPECT_EQ(0, FocusColumn(list));
    // A click on it focuses the whole row.
    host.ClickRow(2);
    EXPECT_EQ(2, list.GetFocusCell(nullptr));
    EXPECT_EQ(-1, FocusColumn(list));
}

TEST(ODListCtrl, ARightClickSelectsAnUnselectedRowAloneAndReachesTheParent)
{
    Host host;
    host.ClickRow(1);
    host.ClickRow(3, {VK_CONTROL});
    ASSERT_EQ((std::vector<int>{1, 3}), host.Selected());
    // Presses the real right button over the Score cell of the row and leaves time for the notice
    // to arrive.
    auto rightClick = [&](int row) {
        kel::test::RealMoveTo(kLeft + 150, host.RowY(row));
        kel::test::RealClick(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        PumpFor(60);
    };
    rightClick(3); // selected already: the selection stays
    EXPECT_EQ((std::vector<int>{1, 3}), host.Selected());
    EXPECT_EQ(3, host.frame.lastRClick.iItem);
    rightClick(4);
    EXPECT_EQ((std::vector<int>{4}), host.Selected());
    EXPECT_EQ(4, host.frame.lastRClick.iItem);
    EXPECT_EQ(2u, host.frame.Codes(ODLCN_RCLICK).size());
    EXPECT_NE(0, host.frame.lastRClick.nInfo & MK_RBUTTON);
}

TEST(ODListCtrl, ADoubleClickOpensATreeNodeUnlessTheParentTakesIt)
{
    Host host(false);
    CODListCtrl& list = *host.list;
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_TREE);
    ODLCNODE* const root = ODNodeHandle(ODLC_HROOT);
    ODLCNODE* const last = ODNodeHandle(ODLC_HLAST);
    ODLCNODE* east = list.InsertTreeItem("East", -1, -1, -1, root, last);
    list.InsertTreeItem("East 1", -1, -1, -1, east, last);
    list.InsertTreeItem("South", -1, -1, -1, root, last);
    // Closed, East and South are rows 0 and 1. Once East is open its child comes between them and
    // South is row 2.
    list.Expand(east, 0);
    list.SyncHeader();
    list.UpdateWindow();
    ASSERT_EQ(2, list.GetRowCount());
    auto doubleClick = [&](int row) {
        // Waiting first keeps the last click of an earlier pair from combining with the first one
        // of this pair.
        PumpFor(::GetDoubleClickTime() + 50);
        // The open box takes the first square, one row height wide, so the point is kept clear of
        // it.
        const int x = kLeft + list.GetRowHeight() + 40; // on the text
        ClickAt(x, host.RowY(row));
        ClickAt(x, host.RowY(row));
        PumpFor(60);
    };
    doubleClick(0);
    EXPECT_EQ(3, list.GetRowCount());
    EXPECT_EQ((std::vector<int>{0}), host.frame.Codes(ODLCN_DBLCLICK));
    EXPECT_EQ((std::vector<int>{0}), host.frame.Codes(ODLCN_ITEMEXPANDED));
    // Opening by double click does not ask with the expanding notice as a press on the box does.
    // The parent can stop it through its answer to the double-click notice.
    EXPECT_TRUE(host.frame.Codes(ODLCN_ITEMEXPANDING).empty());
    doubleClick(2); // a leaf: nothing to open
    EXPECT_EQ(3, list.GetRowCount());
    host.frame.dblClickAnswer = 1;
    doubleClick(0);
    EXPECT_EQ(3, list.GetRowCount());
    EXPECT_EQ(1u, host.frame.Codes(ODLCN_ITEMEXPANDED).size());
}

namespace {

// A grid that counts its hover hook's calls.
class CHoverList : public CODListCtrl
{
public:
    std::vector<std::string> hovered;
    RECT lastText{};

protected:
    void OnHoverCell(ODLCITEM* pItem, const RECT& rcText) override
    {
        // A null text is stored as an empty string, so the call is counted either way.
        hovered.emplace_back(pItem->pszText != nullptr ? pItem->pszText : "");
        lastText = rcText;
    }
};

} // namespace

TEST(ODListCtrl, TheHoverHookHearsOfTheTextUnderTheMouseOnlyWithItsStyleAndTheFocus)
{
    Host host(false);
    CHoverList hover;
    ASSERT_TRUE(hover.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 250), &host.frame, kListId + 1));
    ODLCCOLUMNDESC desc{0, 150, 30, 0, -1, "Name"};
    hover.ShowColumn(hover.InsertColumn(0, &desc), 0);
    hover.InsertItem("Lin");
    hover.InsertItem("");
    hover.SyncHeader();
    // Both grids lie at the same place in the parent; the first is hidden so that the mouse
    // reaches the other.
    host.list->ShowWindow(SW_HIDE);
    hover.SetFocus();
    const int x = kLeft + 10;
    // Starts at x 200, past the 150-pixel column, so that the second move is a real change of
    // place even if the pointer was over the cell before. RowY measures the hidden grid and holds
    // here because both grids have the same row and header heights.
    auto moveOver = [&](int row) {
        MoveTo(kLeft + 200, host.RowY(row));
        MoveTo(x, host.RowY(row));
        PumpFor(40);
    };
    moveOver(0);
    EXPECT_TRUE(hover.hovered.empty()); // no hover style
    hover.SetOwnStyle(hover.GetOwnStyle() | ODLCS_HOVERHOOK);
    moveOver(0);
    ASSERT_FALSE(hover.hovered.empty());
    EXPECT_EQ("Lin", hover.hovered.back());
    // The text rectangle is in the grid's client coordinates, where the pointer stands at x 10.
    EXPECT_LE(hover.lastText.left, x - kLeft);
    EXPECT_GT(hover.lastText.right, x - kLeft);
    // From here on the count must not change, first over the empty cell and then over "Lin" with
    // the focus on the parent.
    const std::size_t calls = hover.hovered.size();
    moveOver(1); // an empty cell
    EXPECT_EQ(calls, hover.hovered.size());
    host.frame.SetFocus();
    moveOver(0);
    EXPECT_EQ(calls, hover.hovered.size());
    hover.DestroyWindow();
}

TEST(ODListCtrl, AColumnDroppedOutsideTheHeaderIsHiddenOnlyWithItsStyle)
{
    for (const bool hide : {false, true}) {
        Host host;
        CODListCtrl& list = *host.list;
        if (hide)
            list.SetOwnStyle(list.GetOwnStyle() | ODLCS_DRAGHIDE);
        const int y = kTop + host.HeaderHeight() / 2;
        // 330 pixels further down is below the grid's 250 and the parent's 260, so the drop lands
        // on neither.
        kel::test::DragTo(kLeft + 150, y, kLeft + 150, y + 330); // "Score" far below the list
        PumpFor(60);
        ASSERT_EQ(hide ? 2 : 3, list.GetColumnCount()) << hide;
        // Kept, it keeps its place: a drop outside is no move.
        EXPECT_EQ(0, list.GetColumnIndex(0));
        // With Score hidden Seat moves up to position 1.
        EXPECT_EQ(hide ? 2 : 1, list.GetColumnIndex(1));
        if (!hide) {
            EXPECT_EQ(2, list.GetColumnIndex(2));
        }
        EXPECT_EQ(list.GetColumnCount(), list.GetHeader().GetItemCount());
    }
}

TEST(ODListCtrl, AHeaderFormatChangeReachesTheColumnsTextAlignment)
{
    Host host;
    CODListCtrl& list = *host.list;
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    item.fmt = HDF_STRING | HDF_RIGHT;
    // Changed on the header directly; the grid learns of it through the notice the header sends
    // its parent.
    ASSERT_TRUE(list.GetHeader().SetItem(1, &item));
    PumpFor(30);
    // The low two bits of a header format hold the justification.
    EXPECT_EQ(static_cast<std::uint32_t>(HDF_RIGHT), list.GetColumn(1)->nFormat & 3u);
    EXPECT_EQ(0u, list.GetColumn(0)->nFormat & 3u);
    EXPECT_FALSE(host.frame.Codes(ODLCN_COLUMNCHANGED).empty());
}

TEST(ODListCtrl, PageUpTurnsBackAWholePageOfRowsOfTheirOwnHeights)
{
    Host host;
    CODListCtrl& list = *host.list;
    // With the first five this makes sixty rows, and items 20 to 29 are made twice as high below.
    for (int n = 0; n < 55; ++n)
        list.InsertItem("more");
    for (int item = 20; item < 30; ++item) {
        ODLCITEM tall{};
        tall.mask = ODLCIF_EXTRA;
        tall.iItem = item;
        tall.cyExtra = list.GetRowHeight();
        list.SetItem(&tall);
    }
    list.UpdateWindow();
    list.ScrollToRow(30);
    ASSERT_EQ(30, list.GetTopRow());
    // With 20-pixel rows and a 200-pixel area, row 30 takes 20 and a tall row 40. Rows 26 to 30
    // make 180, and row 25 would bring them to 220, so the new top is 25, not a fixed number of
    // rows back.
    list.SendMessage(WM_VSCROLL, SB_PAGEUP);
    const int top = list.GetTopRow();
    RECT client{};
    list.GetClientRect(&client);
    const int height = client.bottom - host.HeaderHeight();
    // The rows from the new top's next one down to the old top fill the
    // area without the new top's row fitting too.
    int rows = 0;
    for (int row = top + 1; row <= 30; ++row)
        rows += list.GetRowExtent(row);
    EXPECT_LT(rows, height) << top;
    EXPECT_GE(rows + list.GetRowExtent(top), height) << top;
    list.SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(list.LastTopRow(), list.GetTopRow());
}

TEST(ODListCtrl, TheScrollBarsCanBeReadSetAndTheHorizontalOneSwitchedOff)
{
    Host host;
    CODListCtrl& list = *host.list;
    for (int n = 0; n < 30; ++n)
        list.InsertItem("more");
    list.UpdateWindow();
    // The answer is the position before the change.
    EXPECT_EQ(0, list.SetScrollPos(SB_VERT, 3));
    EXPECT_EQ(3, list.GetScrollPos(SB_VERT));
    EXPECT_EQ(0, list.GetTopRow()); // the bar alone moved
    // 500 + 100 + 100 = 700 pixels do not fit into 380, so the horizontal bar appears.
    list.SetColumnWidth(0, 500);
    list.SyncHeader();
    EXPECT_NE(0u, list.GetStyle() & WS_HSCROLL);
    list.SetHorzScroll(FALSE);
    EXPECT_EQ(0u, list.GetStyle() & WS_HSCROLL);
    list.SetHorzScroll(TRUE);
    EXPECT_NE(0u, list.GetStyle() & WS_HSCROLL);
}

TEST(ODListCtrl, ScrollingSidewaysRepaintsTheFixedTopRow)
{
    Host host;
    CODListCtrl& list = *host.list;
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_DEFAULTROW);
    // 400 + 100 + 100 = 600 pixels in a 380-pixel window leave 220 to scroll, so 60 is within the
    // range.
    list.SetColumnWidth(0, 400);
    list.SyncHeader();
    list.UpdateWindow();
    list.ScrollToX(60);
    ASSERT_EQ(60, list.GetScrollX());
    RECT dirty{};
    // Read before anything paints, or the area would be empty. The fixed row begins right under
    // the header, so an area that starts no lower takes it in.
    ASSERT_TRUE(::GetUpdateRect(list.GetSafeHwnd(), &dirty, FALSE));
    EXPECT_LE(dirty.top, host.HeaderHeight());
    list.UpdateWindow();
}

TEST(ODListCtrl, TheGridsEditorTakesTheTopRowAndBoldRowsButNoCellWithoutText)
{
    Host host;
    CODListCtrl& list = *host.list;
    // Item 5 gets just a name, so its Score cell has no text and EditLabel answers 0 for it.
    const int bare = list.InsertItem("Sun"); // no score, no seat
    list.SetItemState(bare, ODLCIS_BOLD, ODLCIS_BOLD);
    list.UpdateWindow();
    list.SetFocus();
    EXPECT_EQ(0, list.EditLabel(5, 1, 1));
    EXPECT_EQ(nullptr, list.GetEditWindow());
    ASSERT_EQ(1, list.EditLabel(5, 0, 1));
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(list.GetEditWindow(), WM_GETFONT, 0, 0)), sizeof font, &font);
    // The editor uses the font its row is drawn in.
    EXPECT_EQ(FW_BOLD, font.lfWeight);
    list.EndEditLabel(FALSE, nullptr);

    EXPECT_EQ(0, list.EditLabel(-1, 0, 1)); // no top row
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_DEFAULTROW);
    list.Invalidate(FALSE);
    list.SetItemText(-1, 0, "all");
    ASSERT_EQ(1, list.EditLabel(-1, 0, 1));
    RECT place{};
    ::GetWindowRect(list.GetEditWindow(), &place);
    // The editor starts less than one row height below the header, which places it in the fixed
    // band and not over row 0.
    EXPECT_LT(place.top, kTop + host.HeaderHeight() + list.GetRowHeight());
    ::SetWindowTextA(list.GetEditWindow(), "every seat");
    list.EndEditLabel(TRUE, nullptr);
    EXPECT_EQ("every seat", list.GetItemText(-1, 0));
}

namespace {

// The chooser in a window of its own below the grid.
struct Chooser
{
    CWnd frame;
    CODListColumnChooser box;

    explicit Chooser(CODListCtrl* list)
    {
        // Opens 300 pixels below kTop, clear of the 260-pixel parent, so neither window covers the
        // other during a drag.
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "chooser", WS_POPUP, CRect(kLeft, kTop + 300, kLeft + 150, kTop + 400), nullptr, 0);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_BORDER, CRect(0, 0, 150, 100), &frame, 400);
        // The box has to know its grid before Fill can list the columns hidden there.
        box.SetListCtrl(list);
        box.Fill();
        PumpFor(30);
    }
    ~Chooser()
    {
        box.DestroyWindow();
        frame.DestroyWindow();
    }
    // The extra pixel is the border that WS_BORDER puts above the first entry.
    int ItemY(int index) { return kTop + 300 + index * box.GetItemHeight(0) + box.GetItemHeight(0) / 2 + 1; }
};

} // namespace

namespace {

// A tree of two nodes, "East" opened over its children and "South", whose
// lines are drawn red.
void OpenEastAndSouth(CODListCtrl& list, int children)
{
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_TREE);
    ODLCNODE* const root = ODNodeHandle(ODLC_HROOT);
    ODLCNODE* const last = ODNodeHandle(ODLC_HLAST);
    ODLCNODE* east = list.InsertTreeItem("East", -1, -1, -1, root, last);
    for (int i = 0; i < children; ++i)
        list.InsertTreeItem("Seat", -1, -1, -1, east, last);
    list.InsertTreeItem("South", -1, -1, -1, root, last);
    // 1 opens the node, so two children make four rows and twenty make 22.
    list.Expand(east, 1);
    list.SyncHeader();
    list.SetColor(8, RGB(255, 0, 0));
}

} // namespace

TEST(ODListCtrl, DottedTreeLinesJoinTheNodesWhenSwitchedOn)
{
    Host host(false);
    CODListCtrl& list = *host.list;
    OpenEastAndSouth(list, 2);
    const HWND wnd = list.GetSafeHwnd();
    // Looks at the four rows and the three leftmost squares, each as wide as a row is high, which
    // cover the lines of a tree two levels deep.
    auto redDots = [&] {
        list.Invalidate(FALSE);
        list.UpdateWindow();
        int red = 0;
        const int top = host.HeaderHeight();
        for (int y = top; y < top + 4 * list.GetRowHeight(); ++y)
            for (int x = 0; x < 3 * list.GetRowHeight(); ++x)
                red += kel::test::WindowPixel(wnd, x, y) == RGB(255, 0, 0) ? 1 : 0;
        return red;
    };
    EXPECT_EQ(0, redDots());
    // The answer is the setting before the call, which was off.
    EXPECT_FALSE(list.SetTreeLines(TRUE));
    EXPECT_GT(redDots(), 8);
}

TEST(ODListCtrl, TheTreeLineOfANodeScrolledOffTheTopStillRunsDown)
{
    Host host(false);
    CODListCtrl& list = *host.list;
    // East is row 0, its children are rows 1 to 20 and South is row 21. Scrolled to row 5, East is
    // out of view while its line still has to pass through.
    OpenEastAndSouth(list, 20);
    list.SetTreeLines(TRUE);
    list.ScrollToRow(5);
    ASSERT_EQ(5, list.GetTopRow());
    list.Invalidate(FALSE);
    list.UpdateWindow();
    // East's line down to South passes left of its children's lines.
    const HWND wnd = list.GetSafeHwnd();
    const int size = list.GetRowHeight();
    const int top = host.HeaderHeight();
    int red = 0;
    for (int y = top; y < top + 3 * size; ++y)
        for (int x = 0; x < size; ++x)
            red += kel::test::WindowPixel(wnd, x, y) == RGB(255, 0, 0) ? 1 : 0;
    // If every second pixel of a dotted line is set, three rows give about 1.5 * size dots, which
    // is above the limit.
    EXPECT_GT(red, size);
}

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
    // By position the columns are now Score (1), Name (0) and Seat (2).
    EXPECT_EQ(1, host.list->GetColumnIndex(0));
    EXPECT_EQ(0, host.list->GetColumnIndex(1));
    EXPECT_EQ(0, chooser.box.GetCount());
    EXPECT_EQ(3, host.list->GetHeader().GetItemCount());
    EXPECT_EQ(nullptr, ::FindWindowA("MFCODFHDropWnd", nullptr));

    // Attached, the chooser is where the header's columns can be dropped.
    host.list->AttachColumnChooser(&chooser.box);
    // Takes Name by its title, now at x 100 to 199, and lets go inside the chooser, 40 pixels
    // below its top.
    kel::test::DragTo(kLeft + 150, headerY, kLeft + 60, kTop + 340, 12);
    PumpFor(60);
    EXPECT_EQ(CODHeaderCtrl::kDropOnTarget, host.list->GetHeader().GetDropKind());
}

TEST(ODListCtrl, AnAttachedChooserFollowsColumnsDefinedAndDeletedAndLetsGoWhenReplaced)
{
    Host host;
    CODListCtrl& list = *host.list;
    // On the heap, so it can be taken down while the grid and the second chooser go on.
    auto first = std::make_unique<Chooser>(&list);
    first->box.SetListCtrl(nullptr); // refused: the list stays
    ASSERT_EQ(&list, first->box.GetListCtrl());
    EXPECT_EQ(1, list.AttachColumnChooser(&first->box));
    EXPECT_EQ(&first->box, list.GetColumnChooser());
    EXPECT_EQ(0, first->box.GetCount());

    // A new column starts hidden: the chooser lists it when told to.
    ODLCCOLUMNDESC desc{0, 100, 30, 0, -1, "Wind"};
    list.InsertColumn(3, &desc);
    EXPECT_EQ(0, first->box.GetCount());
    list.InsertColumn(4, &desc, true);
    // The second insert refills the box, which then finds both hidden columns, including the one
    // it was not told of.
    ASSERT_EQ(2, first->box.GetCount());
    list.DeleteColumn(3);
    EXPECT_EQ(1, first->box.GetCount());
    // A shown column deleted takes its place in no list.
    list.DeleteColumn(0);
    // Deleting Name moves the others down: Score is now column 0, Seat 1 and the remaining Wind 2.
    EXPECT_EQ(1, first->box.GetCount());

    // A second chooser takes over: the first one no longer names the list.
    Chooser second(&list);
    list.AttachColumnChooser(&second.box);
    EXPECT_EQ(nullptr, first->box.GetListCtrl());
    EXPECT_EQ(&list, second.box.GetListCtrl());
    // Removes Wind, and the attached box drops it. The first box keeps its old entry because it no
    // longer follows the grid.
    list.DeleteColumn(2);
    EXPECT_EQ(0, second.box.GetCount());
    EXPECT_EQ(1, first->box.GetCount());
    // Taking down the replaced chooser must not detach its successor.
    first.reset();
    EXPECT_EQ(&second.box, list.GetColumnChooser());
}

TEST(ODListCtrl, AChooserThatGoesFirstLeavesTheListWithout)
{
    Host host;
    {
        // The chooser is destroyed at the end of the block while still attached. That has to clear
        // the grid's pointer, or deleting a column below would reach a box that is gone.
        Chooser chooser(host.list.get());
        host.list->AttachColumnChooser(&chooser.box);
    }
    EXPECT_EQ(nullptr, host.list->GetColumnChooser());
    host.list->DeleteColumn(0); // nothing left to refill
    EXPECT_EQ(2, host.list->GetColumnCount());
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
    // The third entry is Seat, column 2. As the one shown column it takes position 0.
    kel::test::DragTo(kLeft + 40, chooser.ItemY(2), kLeft + 200, headerY, 12);
    PumpFor(60);
    EXPECT_EQ(1, host.list->GetColumnCount());
    EXPECT_EQ(2, host.list->GetColumnIndex(0));
}

namespace {

// A chooser that leaves out column 1 and keeps column 2 where it is.
class CPickyChooser : public CODListColumnChooser
{
public:
    // An answer of 0 keeps the column off the list.
    int IncludeColumn(int column) override { return column != 1 ? 1 : 0; }
    // An answer of 1 leaves the entry in the list but makes BeginDrag refuse it.
    int IsColumnLocked(int column) override { return column == 2 ? 1 : 0; }
};

} // namespace

TEST(ODListCtrl, TheChooserListsOnlyIncludedColumnsAndDragsNoLockedOne)
{
    Host host;
    host.list->HideAllColumns();
    host.list->SyncHeader();
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "chooser", WS_POPUP, CRect(kLeft, kTop + 300, kLeft + 150, kTop + 400),
                   nullptr, 0);
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    CPickyChooser box;
    box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 150, 100), &frame, 400);
    box.SetListCtrl(host.list.get());
    box.Fill();
    ASSERT_EQ(2, box.GetCount());
    // The item data of an entry is its column index. With column 1 left out, entry 1 stands for
    // column 2.
    EXPECT_EQ(0u, box.GetItemData(0));
    EXPECT_EQ(2u, box.GetItemData(1));
    // The drag calls take screen points, so the middle of the entry is converted from the box's
    // coordinates.
    auto itemPoint = [&](int index) {
        CPoint at(5, index * box.GetItemHeight(0) + box.GetItemHeight(0) / 2);
        box.ClientToScreen(&at);
        return at;
    };
    // Entry 1 is the locked column 2: no drag starts and no picture is made.
    EXPECT_FALSE(box.BeginDrag(itemPoint(1)));
    EXPECT_EQ(nullptr, box.GetDragWindow());
    EXPECT_TRUE(box.BeginDrag(itemPoint(0)));
    // The dragged entry follows the cursor as a header item as wide as the
    // box, one entry high.
    CWnd* picture = box.GetDragWindow();
    ASSERT_NE(nullptr, picture);
    RECT place{};
    picture->GetWindowRect(&place);
    EXPECT_EQ(150, place.right - place.left);
    EXPECT_EQ(box.GetItemHeight(0), place.bottom - place.top);
    const CPoint away(kLeft + 300, kTop + 200);
    box.Dragging(away);
    picture->GetWindowRect(&place);
    // The cursor is at x 400 and the picture is 150 wide, so it runs from 325 to 475, centred on
    // the cursor.
    EXPECT_EQ(away.x, (place.left + place.right) / 2);
    EXPECT_EQ(away.y, (place.top + place.bottom) / 2);
    EXPECT_TRUE(picture->IsWindowVisible());
    box.CancelDrag(itemPoint(0));
    EXPECT_EQ(nullptr, box.GetDragWindow());

    // Entries are two pixels taller than a plain box makes them.
    CListBox plain;
    plain.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 150, 100), &frame, 401);
    EXPECT_EQ(plain.GetItemHeight(0) + 2, box.GetItemHeight(0));

    // Attached to the grid, the chooser follows its columns by itself.
    host.list->AttachColumnChooser(&box);
    host.list->ShowColumn(0, 0);
    // With column 0 shown just column 2 is left in the box, and hiding it again brings both back.
    // No call to Fill is needed in between.
    EXPECT_EQ(1, box.GetCount());
    host.list->HideColumn(0);
    EXPECT_EQ(2, box.GetCount());
    box.DestroyWindow();
    frame.DestroyWindow();
}

TEST(ODListCtrl, ColumnDragInTheHeaderCanBeSwitchedOff)
{
    Host host;
    CODListCtrl& list = *host.list;
    list.EnableColumnDrag(FALSE);
    // Dragging rests on this style bit of the header control. Without it the same movement that
    // moves Name in the layout test changes nothing.
    EXPECT_EQ(0u, list.GetHeader().GetStyle() & HDS_DRAGDROP);
    const int y = kTop + host.HeaderHeight() / 2;
    kel::test::DragTo(kLeft + 50, y, kLeft + 290, y);
    PumpFor(60);
    EXPECT_EQ(0, list.GetColumnIndex(0));
    list.EnableColumnDrag(TRUE);
    EXPECT_NE(0u, list.GetHeader().GetStyle() & HDS_DRAGDROP);
}

namespace {

// A view that answers a grid of its own making builds none.
class COtherListView : public CODListView
{
public:
    CODListCtrl* GetListCtrl() override { return &other; }
    CODListCtrl other;
};

template <class View>
View* MakeView(CWnd* parent, DWORD ownStyle)
{
    // It has to come from the heap, since an MFC view deletes itself when its window is destroyed.
    // The pointer must not be used after DestroyWindow.
    auto* view = new View; // deleted with its window
    view->Create(nullptr, "view", WS_CHILD | WS_VISIBLE | ownStyle, CRect(0, 0, 300, 200), parent, 1);
    // Sent by hand, as there is no MFC frame here to send it. The first message builds the grid
    // and the repeat must not build another.
    view->SendMessage(WM_INITIALUPDATE);
    view->SendMessage(WM_INITIALUPDATE); // only once
    return view;
}

} // namespace

TEST(ODListCtrl, AListViewHostsOneGridInsideAScrollBarContainer)
{
    Host host(false);
    auto* view = MakeView<CODListView>(&host.frame, ODLCS_GRIDOFFSET);
    CODListCtrl* list = view->GetListCtrl();
    ASSERT_NE(nullptr, list->GetSafeHwnd());
    // From the outside in the windows are view, container and grid, so the grid's parent is the
    // container and not the view.
    EXPECT_EQ(view->GetContainer().GetSafeHwnd(), ::GetParent(list->GetSafeHwnd()));
    EXPECT_EQ(view->GetSafeHwnd(), ::GetParent(view->GetContainer().GetSafeHwnd()));
    EXPECT_EQ(ODLCS_GRIDOFFSET, list->GetOwnStyle() & ODLCS_GRIDOFFSET);
    // Resizing the view is enough; the container has to follow to the new width.
    view->MoveWindow(0, 0, 250, 150);
    RECT container{};
    view->GetContainer().GetClientRect(&container);
    EXPECT_EQ(250, container.right);
    view->SetFocus();
    EXPECT_EQ(list->GetSafeHwnd(), ::GetFocus());
    view->DestroyWindow();

    auto* other = MakeView<COtherListView>(&host.frame, 0);
    EXPECT_EQ(nullptr, other->GetContainer().GetSafeHwnd());
    other->DestroyWindow();
}

TEST(ODListCtrl, TheFixedTopRowSitsUnderTheHeaderAndTakesTheFocus)
{
    Host host;
    CODListCtrl& list = *host.list;
    list.SetOwnStyle(list.GetOwnStyle() | ODLCS_DEFAULTROW);
    list.SetItemText(-1, 0, "defaults");
    // The size given is the one the grid already has, so the message just makes it handle its size
    // once more with the fixed row present.
    list.SendMessage(WM_SIZE, 0, MAKELPARAM(380, 250));
    list.Invalidate(FALSE);
    list.UpdateWindow();
    // This band lies between the header and row 0. RowY does not count it, so the clicks below
    // work out their points themselves.
    const int band = list.GetRowHeight() + 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME);
    const HWND wnd = list.GetSafeHwnd();
    // Right of the columns the strip shows the 3D face.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(face, kel::test::WindowPixel(wnd, 350, host.HeaderHeight() + 3));
    // Rows start below the band: a click on the first row's place selects item 0.
    ClickAt(kLeft + 150, kTop + host.HeaderHeight() + band + list.GetRowHeight() / 2);
    EXPECT_EQ(std::vector<int>{0}, host.Selected());
    // A click on the band moves the focus there without selecting.
    ClickAt(kLeft + 150, kTop + host.HeaderHeight() + 3);
    std::int32_t column = -2;
    // Row -1 is the fixed row, and x 150 puts the focus into its Score cell.
    EXPECT_EQ(-1, list.GetFocusCell(&column));
    EXPECT_EQ(1, column);
}

TEST(ODListCtrl, TheWindowIsTaggedForTheLibrarysBroadcastsAndItsClassRedrawsOnResize)
{
    Host host(false);
    const HWND wnd = host.list->GetSafeHwnd();
    // Window properties hold handles, and here small numbers are stored in them as marks.
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1000), ::GetPropA(wnd, "ODCtrl"));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1009), ::GetPropA(wnd, "ODListCtrl"));
    WNDCLASSA wc{};
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), "ODListCtrl", &wc));
    // CS_DBLCLKS makes Windows send double-click messages; the two redraw bits repaint the whole
    // window when its width or height changes.
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW), wc.style);
}

TEST(ODListCtrl, DestroyingTheWindowReportsEveryItemsDeletionInIndexOrder)
{
    Host host;
    host.frame.notices.clear();
    // The object outlives its window, so the item count can still be asked afterwards; Host's
    // destructor then finds no window left to close.
    host.list->DestroyWindow();
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), host.frame.Codes(ODLCN_DELETEITEM));
    EXPECT_EQ(0, host.list->GetItemCount());
}

TEST(ODListCtrl, TheGridTakesItsParentsFontAndOtherwiseTheLibrarys)
{
    Host host(false);
    const int libraryRows = host.list->GetRowHeight();
    LOGFONTA large{};
    // A negative height asks for a character height in pixels, here 40, so the rows have to grow
    // well beyond the library's.
    large.lfHeight = -40;
    std::strcpy(large.lfFaceName, "Arial");
    const kel::FontHandle font(::CreateFontIndirectA(&large));
    host.frame.font = font.Get();
    // The grid is created anew once the parent has its font ready, so that it can take it over
    // from the start.
    host.Recreate(false, true);
    EXPECT_GT(host.list->GetRowHeight(), libraryRows + 20);

    // The grid answers with its cells' font, which its cell tip measures
    // with when given none: a text that fits in the library's font is cut
    // off in this one.
    const auto answered = reinterpret_cast<HFONT>(host.list->SendMessage(WM_GETFONT));
    ASSERT_NE(nullptr, answered);
    LOGFONTA used{};
    ASSERT_NE(0, ::GetObjectA(answered, sizeof used, &used));
    EXPECT_EQ(-40, used.lfHeight);
    // Measures "Lin" in the given font. The previous font is selected again before the handle
    // deletes this one, since a font must not be deleted while it is selected.
    const auto extent = [](const LOGFONTA& logFont) {
        kel::test::Canvas canvas(10, 10, RGB(255, 255, 255));
        const kel::FontHandle measured(::CreateFontIndirectA(&logFont));
        const HGDIOBJ previous = ::SelectObject(canvas.dc(), measured.Get());
        SIZE size{};
        ::GetTextExtentPoint32A(canvas.dc(), "Lin", 3, &size);
        ::SelectObject(canvas.dc(), previous);
        return static_cast<int>(size.cx);
    };
    LOGFONTA library = ODLibraryLogFont(-12);
    const int small = extent(library);
    const int big = extent(large);
    ASSERT_GT(big, small + 4);
    host.list->SetFocus();
    CODListTipCtrl tip;
    ASSERT_TRUE(tip.Create(host.list.get()));
    // The room for the text is half way between the two widths: with 16 and 50 pixels it is 33,
    // where "Lin" fits in the small font and is cut off in the large one.
    const RECT cell{0, 30, host.list->GetCellMargin() + (small + big) / 2, 46};
    EXPECT_TRUE(tip.Show(cell, "Lin", nullptr));
    tip.DestroyWindow();
    // font is declared after host and is therefore deleted before it. The grid is closed and the
    // parent's pointer cleared first, so that neither goes on using a deleted font.
    host.list->DestroyWindow();
    host.frame.font = nullptr;
}

TEST(ODListCtrl, AWindowOfTheClassSubclassedByTheGridGetsItsHeader)
{
    Host host(false);
    CODListCtrl list; // registers the class before the window is made
    const HWND wnd = ::CreateWindowExA(0, "ODListCtrl", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                       host.frame.GetSafeHwnd(), reinterpret_cast<HMENU>(kListId + 1),
                                       AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(nullptr, wnd);
    ASSERT_TRUE(list.SubclassWindow(wnd));
    // The window was created before the object was attached, so header and tags have to be set up
    // while subclassing.
    EXPECT_NE(nullptr, list.GetHeader().GetSafeHwnd());
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1009), ::GetPropA(wnd, "ODListCtrl"));
    ODLCCOLUMNDESC desc{0, 100, 30, 0, -1, "Name"};
    list.ShowColumn(list.InsertColumn(0, &desc), 0);
    list.InsertItem("Lin");
    list.SyncHeader();
    EXPECT_EQ(1, list.GetHeader().GetItemCount());
    list.DestroyWindow();
}

TEST(ODListCtrl, TheOwnStyleBitsGivenAtCreationRuleTheGrid)
{
    Host host(false);
    CODListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | ODLCS_SINGLESEL | ODLCS_GRIDOFFSET, CRect(0, 0, 300, 200),
                            &host.frame, kListId + 2));
    EXPECT_EQ(ODLCS_SINGLESEL | ODLCS_GRIDOFFSET, list.GetOwnStyle());
    ODLCCOLUMNDESC desc{0, 100, 30, 0, -1, "Name"};
    list.ShowColumn(list.InsertColumn(0, &desc), 0);
    list.InsertItem("Lin");
    list.InsertItem("Chen");
    list.SelectItem(0, false);
    list.SelectItem(1, true);
    // With single selection the second call replaces the first, although its last argument
    // differs.
    EXPECT_EQ(std::vector<std::int32_t>{1}, list.GetSelectionList());
    list.DestroyWindow();
}

TEST(ODListCtrl, StyleHeaderAndImageAccessorsAnswerForTheWindow)
{
    Host host(false);
    CODListCtrl unmade;
    // Without a window there is no header to answer and nothing to measure with, so the results
    // are null and -1.
    EXPECT_EQ(nullptr, unmade.GetHeaderCtrl());
    EXPECT_EQ(-1, unmade.GetTextHeight(nullptr, 1));
    EXPECT_EQ(-1, unmade.MeasureTextHeight(nullptr, "x", nullptr));

    CODListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ODLCS_SINGLESEL, CRect(0, 0, 300, 200), &host.frame,
                            kListId + 3));
    EXPECT_EQ(&list.GetHeader(), list.GetHeaderCtrl());
    EXPECT_EQ(static_cast<DWORD>(ODLCS_SINGLESEL), list.GetListStyle() & 0xFFFF);
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE), list.GetListStyle() & (WS_CHILD | WS_VISIBLE));
    // The low word is the grid's own bits as it holds them, not the window's.
    list.SetOwnStyle(ODLCS_NOSORT);
    EXPECT_EQ(static_cast<DWORD>(ODLCS_NOSORT), list.GetListStyle() & 0xFFFF);
    EXPECT_EQ(static_cast<DWORD>(ODLCS_SINGLESEL), list.GetStyle() & 0xFFFF);

    // Image highlight needs an image list to colour.
    EXPECT_EQ(nullptr, list.SetImageHighlightColor(RGB(1, 2, 3)));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
    const HBITMAP bitmap = kel::test::MakeBitmap(16, 16, std::vector<COLORREF>(16 * 16, RGB(0, 128, 0)));
    // ImageList_Add copies the pixels, so the bitmap can be deleted right afterwards.
    ImageList_Add(images.GetSafeHandle(), bitmap, nullptr);
    ::DeleteObject(bitmap);
    ASSERT_EQ(1, list.SetImageList(&images, nullptr));
    // With an image list set there is something to colour, and the answer is the same list the
    // grid gives out for its images.
    CODImageList* normal = list.SetImageHighlightColor(RGB(1, 2, 3));
    ASSERT_NE(nullptr, normal);
    EXPECT_EQ(normal, list.GetImageList());
    EXPECT_EQ(RGB(1, 2, 3), normal->GetHighlightColor());
    list.DestroyWindow();
}

TEST(ODListCtrl, TextHeightsAreMeasuredInTheGivenFont)
{
    Host host(false);
    CODListCtrl& list = *host.list;
    LOGFONTA logFont{};
    logFont.lfHeight = -30;
    std::strcpy(logFont.lfFaceName, "Arial");
    const kel::FontHandle font(::CreateFontIndirectA(&logFont));
    // The unit of the checks below: three lines have exactly three times this height, and a null
    // font falls back to a smaller one.
    const int line = list.GetTextHeight(font.Get(), 1);
    ASSERT_GT(line, 25);
    EXPECT_EQ(3 * line, list.GetTextHeight(font.Get(), 3));
    EXPECT_LT(list.GetTextHeight(nullptr, 1), line);

    // Words wrap inside the rectangle's width, and without one inside the
    // shown columns' (three of 100 pixels here).
    const char* text = "East South West North East South West North";
    const RECT narrow{0, 0, 60, 0};
    // The eight words hardly fit more than one to a line in 60 pixels, so at least four lines are
    // needed. The 300 pixels used without a rectangle still take two.
    EXPECT_GE(list.MeasureTextHeight(font.Get(), text, &narrow), 4 * line);
    const int wide = list.MeasureTextHeight(font.Get(), text, nullptr);
    EXPECT_GE(wide, 2 * line);
    EXPECT_LT(wide, list.MeasureTextHeight(font.Get(), text, &narrow));
    const int word = list.MeasureTextHeight(font.Get(), "East", nullptr);
    EXPECT_GT(word, line / 2);
    EXPECT_LT(word, 2 * line);
}

namespace {

// Records the cells the hover hook is told of.
class CHoverCells : public CODListCtrl
{
public:
    std::vector<std::pair<int, int>> hovered;
    std::string lastText;
    void OnHoverCell(ODLCITEM* pRecord, const RECT& /*rcText*/) override
    {
        // Row and column are kept together, so a call for the wrong cell is noticed as well as a
        // missing one.
        hovered.emplace_back(pRecord->iItem, pRecord->iSubItem);
        lastText = pRecord->pszText != nullptr ? pRecord->pszText : "";
    }
};

} // namespace

TEST(ODListCtrl, TheHoverHookHearsOfTheCellTextUnderThePointerOnlyWithItsStyle)
{
    Host host(false);
    host.list->ShowWindow(SW_HIDE); // the grids share their place
    // Both passes make the same moves, so the style bit is the one thing that differs.
    for (const DWORD style : {DWORD{0}, DWORD{ODLCS_HOVERHOOK}}) {
        SCOPED_TRACE(style);
        CHoverCells list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 300, 200), &host.frame, kListId + 4));
        for (int column = 0; column < 2; ++column) {
            ODLCCOLUMNDESC desc{0, 100, 30, 0, -1, "c"};
            list.ShowColumn(list.InsertColumn(column, &desc), column);
        }
        // Row 1 gets a text in its second column and row 0 does not; the two moves below go to
        // exactly these cells.
        list.InsertItem("Lin");
        list.InsertItem("Chen");
        list.SetItemText(1, 1, "South");
        list.SyncHeader();
        list.SetFocus();
        list.UpdateWindow();
        PumpFor(30);
        RECT header{};
        list.GetHeader().GetWindowRect(&header);
        // The middle of row 1, measured on this grid's own header.
        const int rowY = header.bottom + list.GetRowHeight() + list.GetRowHeight() / 2;
        MoveTo(kLeft + 350, kTop + 240); // off the grid first: the pointer has to move
        MoveTo(kLeft + 120, rowY); // row 1, column 1
        PumpFor(30);
        MoveTo(kLeft + 150, rowY - list.GetRowHeight()); // row 0, column 1: no text
        PumpFor(30);
        if (style == 0) {
            EXPECT_TRUE(list.hovered.empty());
        } else {
            ASSERT_FALSE(list.hovered.empty());
            EXPECT_EQ(std::make_pair(1, 1), list.hovered.front());
            for (const auto& cell : list.hovered)
                EXPECT_EQ(1, cell.first); // never the empty cell
        }
        list.DestroyWindow();
    }
}

TEST(ODListCtrl, ARowCutOffAtTheBottomIsInViewWhenPartlyShownWillDo)
{
    Host host;
    CODListCtrl& list = *host.list;
    for (int i = 0; i < 10; ++i)
        list.InsertItem("more");
    // Five whole rows and half of a sixth.
    const int rowHeight = list.GetRowHeight();
    list.MoveWindow(0, 0, 380, host.HeaderHeight() + 5 * rowHeight + rowHeight / 2);
    ASSERT_EQ(5, list.RowsPerPage());
    ASSERT_EQ(0, list.GetTopRow());
    // The upper half of row 5 is already in view and true accepts that, so nothing scrolls.
    EXPECT_EQ(1, list.EnsureVisible(5, true));
    EXPECT_EQ(0, list.GetTopRow());
    EXPECT_EQ(1, list.EnsureVisible(6, true)); // not shown at all
    // Row 6 becomes the last of five whole rows, 2 to 6.
    EXPECT_EQ(2, list.GetTopRow());
    list.ScrollToRow(0);
    EXPECT_EQ(1, list.EnsureVisible(5, false));
    // With false row 5 has to be whole, so the page becomes rows 1 to 5.
    EXPECT_EQ(1, list.GetTopRow());
}

TEST(ODListCtrl, DeletedRowsKeepTheLastPageFilledAndAnEmptiedListStartsAtTheTop)
{
    Host host;
    CODListCtrl& list = *host.list;
    for (int i = 0; i < 40; ++i)
        list.InsertItem("more");
    // Far past the end, so the call is held at the last full page: with 45 rows and a page of 10
    // the top row is 35.
    list.ScrollToRow(1000);
    const int page = list.RowsPerPage();
    ASSERT_GT(list.GetTopRow(), 0);
    EXPECT_EQ(list.GetRowCount() - 1, list.GetTopRow() + page - 1);
    // 35 rows remain. With a page of 10 the old top row 35 would show none of them, so it has to
    // come back to 25.
    for (int i = 0; i < 10; ++i)
        list.DeleteItem(list.GetItemCount() - 1);
    // The last row is still the last one shown, with a full page above it.
    EXPECT_EQ(list.GetRowCount() - page, list.GetTopRow());
    // The top row has to return to 0 here; a value kept from before would leave new rows above the
    // view.
    list.DeleteAllItems();
    EXPECT_EQ(0, list.GetTopRow());
    list.InsertItem("first");
    list.InsertItem("second");
    EXPECT_EQ(0, list.GetTopRow());
}
