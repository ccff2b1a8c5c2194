// Where rows, cells and cell parts lie on the grid's window, what lies under
// a point, how many rows a page holds, and how wide a cell's content is.
#include "odctrls/lists/win32/ODListCtrl.h"

#include <algorithm>
#include <cstring>

#include "base/win32/RectConvert.h"

// Converts rows, display positions and items into window rectangles, and from the same measures
// gets hit tests, page sizes and content widths. Row -1 is the fixed top row; other rows are laid
// out relative to m_nTopRow, and x coordinates are shifted left by m_nScrollX. GetSubItemRect and
// HitTest collect the window's measures and leave the work inside a cell to CODListModel.
// AutoSizeColumn takes the widest MeasureCell result and sets it on the header item.
BOOL CODListCtrl::GetItemRectEx(int row, int position, RECT* pRect, int code)
{
    // A negative position asks for the whole row and is accepted only with code 0.
    if (pRect == nullptr || row < -1 || row >= GetRowCount() || (position < 0 && code != 0) ||
        position >= GetColumnCount())
        return FALSE;
    const RECT area = ItemsArea();
    int top = 0;
    if (row == -1) {
        top = TopRowBand().top;
    } else {
        // Rows lie below the top row as drawn, each with its own height;
        // rows scrolled off the top lie above the items area.
        top = area.top;
        // At most one of the two loops runs. With m_nTopRow 5, row 7 adds the extents of rows 5
        // and 6, while row 3 subtracts those of rows 4 and 3.
        for (int r = m_nTopRow; r < row; ++r)
            top += GetRowExtent(r);
        for (int r = m_nTopRow - 1; r >= row; --r)
            top -= GetRowExtent(r);
    }
    const int left = area.left - m_nScrollX;
    RECT rect{left, top, area.right - m_nScrollX, top + GetRowHeight()};
    if (position >= 0) {
        rect.left = left + GetPositionLeft(position);
        rect.right = code == 4 ? left + GetTotalWidth() : rect.left + GetShownWidth(GetColumnIndex(position));
    }
    *pRect = rect;
    return TRUE;
}

BOOL CODListCtrl::GetSubItemRect(int item, int column, RECT* pRect, int code)
{
    const int position = ColumnToPosition(column);
    // Item -1 is passed on as the top row; for other items a negative row means there is nothing
    // to place, and the call fails.
    const int row = item == -1 ? -1 : ItemToRow(item);
    RECT cell{};
    if (pRect == nullptr || position < 0 || (row < 0 && item != -1) ||
        !GetItemRectEx(row, code == 4 ? 0 : position, &cell, code))
        return FALSE;
    ODLCRECT part{};
    // The model cuts the part out of the cell; when it answers 0, the caller's rectangle is left
    // unwritten.
    if (CODListModel::GetSubItemRect(item, column, kel::ToQVRect(cell), code, &part) == 0)
        return FALSE;
    *pRect = kel::ToWinRect(part);
    return TRUE;
}

std::int32_t CODListCtrl::HitTest(ODLCHITTEST* pHit)
{
    ODLCVIEWAREA view{};
    view.rcList = kel::ToQVRect(ItemsArea());
    view.rcBand = kel::ToQVRect(TopRowBand());
    view.cyBandFrame = 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME);
    view.nTopRow = m_nTopRow;
    view.nScrollX = m_nScrollX;
    return CODListModel::HitTest(pHit, view);
}

int CODListCtrl::GetCountPerPage(BOOL bWholeOnly)
{
    const RECT area = ItemsArea();
    return RowsInView(area.bottom - area.top, m_nTopRow, bWholeOnly != FALSE, nullptr, nullptr, false);
}

BOOL CODListCtrl::IsItemVisible(int item, BOOL bWholeOnly)
{
    const int row = ItemToRow(item);
    if (row < m_nTopRow)
        return FALSE;
    const RECT area = ItemsArea();
    // Stays -1 unless RowsInView reports a last row, so that no row passes the test below.
    std::int32_t last = -1;
    RowsInView(area.bottom - area.top, m_nTopRow, bWholeOnly != FALSE, nullptr, &last, false);
    return row <= last ? TRUE : FALSE;
}

void CODListCtrl::PageUp()
{
    ScrollRows(SB_PAGEUP);
}

void CODListCtrl::PageDown()
{
    ScrollRows(SB_PAGEDOWN);
}

BOOL CODListCtrl::MeasureCell(int item, int column, RECT* pRect, BOOL bTextOnly)
{
    if (pRect == nullptr)
        return FALSE;
    *pRect = RECT{0, 0, GetDefaultColumnWidth(), GetRowHeight()};
    if (column == -1)
        return TRUE;
    ODLCITEM cell{};
    char text[kTextBuffer] = {};
    ReadCell(item, column, &cell, text);
    // Each part adds its width and one margin after it. With a margin of 4, a 16 wide image and a
    // 50 wide text, the result is 4 + 20 + 54 = 78.
    int width = GetCellMargin();
    if (!bTextOnly) {
        if ((cell.mask & ODLCIF_IMAGE) != 0)
            width += GetImageWidth() + GetCellMargin();
        if ((cell.mask & ODLCIF_STATEIMAGE) != 0)
            width += GetStateImageWidth() + GetCellMargin();
    }
    if ((cell.mask & ODLCIF_TEXT) != 0) {
        const kel::WindowDC dc(GetSafeHwnd());
        // Bold rows are drawn in the bold font, so they are measured in it.
        const kel::SelectGuard font(dc.Get(), (cell.nState & ODLCIS_BOLD) != 0 ? BoldFont() : m_Font.Get());
        SIZE extent{};
        ::GetTextExtentPoint32A(dc.Get(), text, static_cast<int>(std::strlen(text)), &extent);
        width += extent.cx + GetCellMargin();
    }
    pRect->right = width;
    return TRUE;
}

void CODListCtrl::AutoSizeColumn(int headerItem)
{
    HDITEMA item{};
    item.mask = HDI_LPARAM;
    if (m_Header.GetSafeHwnd() == nullptr || !m_Header.GetItem(headerItem, &item))
        return;
    // The item's lParam holds the column index, which differs from the header index once columns
    // are hidden or moved.
    const int column = static_cast<int>(item.lParam);
    const int position = ColumnToPosition(column);
    int widest = 0;
    for (int index = 0; index < GetItemCount(); ++index) {
        RECT cell{};
        MeasureCell(index, column, &cell, FALSE);
        int width = cell.right - cell.left;
        // The tree's first column also holds the indent before the cell.
        if (position == 0) {
            ODLCITEM record{};
            record.mask = ODLCIF_INDENT;
            record.iItem = index;
            record.iSubItem = column;
            // An indent of 2 with a row height of 18 adds 36.
            if (GetItem(&record) != 0 && record.iIndent > 0)
                width += record.iIndent * GetRowHeight();
        }
        widest = std::max(widest, width);
    }
    HDITEMA size{};
    size.mask = HDI_WIDTH;
    size.cxy = widest;
    m_Header.SetItem(headerItem, &size);
}
