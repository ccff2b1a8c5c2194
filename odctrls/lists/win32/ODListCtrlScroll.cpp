// The grid's geometry and scrolling: the header's band, the fixed top row and
// the items area, rows scrolled by the vertical bar and pixels sideways, on
// the grid's own bars or those of the scroll-bar container it sits in.
#include "odctrls/lists/win32/ODListCtrl.h"

#include <algorithm>

#include "odctrls/controls/win32/SBContainerWnd.h"

// Gives 0 for a header that is hidden or not yet created, so the rows then start at the client's
// top. IsWindowVisible also looks at the ancestors, so the result is 0 too while the grid itself
// is hidden.
int CODListCtrl::HeaderHeight() const
{
    if (m_Header.GetSafeHwnd() == nullptr || !m_Header.IsWindowVisible())
        return 0;
    RECT rect{};
    m_Header.GetWindowRect(&rect);
    return rect.bottom - rect.top;
}

// Without ODLCS_DEFAULTROW the band is empty, yet its bottom still marks the header's lower edge,
// which ItemsArea builds on. With a header of 20, a row height of 17 and a fixed frame of 3 the
// band runs from 20 to 20 + 17 + 6 = 43. Both edges are held to the client's bottom, so a very low
// window gives an empty band and not an inverted one.
RECT CODListCtrl::TopRowBand() const
{
    RECT client{};
    GetClientRect(&client);
    const int top = std::min(client.bottom, client.top + HeaderHeight());
    if ((GetOwnStyle() & ODLCS_DEFAULTROW) == 0)
        return RECT{client.left, top, client.right, top};
    const int height = GetRowHeight() + 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME);
    return RECT{client.left, top, client.right, std::min(client.bottom, static_cast<LONG>(top + height))};
}

RECT CODListCtrl::ItemsArea() const
{
    RECT client{};
    GetClientRect(&client);
    client.top = TopRowBand().bottom;
    return client;
}

// Measures a page upward from the last row and takes its first row, so that the last page is
// filled even when rows differ in height. With one row or none the answer is 0. When the measuring
// leaves no first row, the last row itself becomes the limit.
int CODListCtrl::LastTopRow()
{
    std::int32_t last = GetRowCount() - 1;
    if (last <= 0)
        return 0;
    const RECT area = ItemsArea();
    std::int32_t first = -1;
    RowsInView(area.bottom - area.top, 0, true, &first, &last, true);
    return first >= 0 ? first : last;
}

int CODListCtrl::RowsPerPage()
{
    return GetCountPerPage(TRUE);
}

// Puts the header in place, then brings the bars up to date and pulls the sideways offset back if
// the columns or the window changed. With columns of 500 in a client of 300, an offset of 250 is
// past the limit of 200 and is scrolled to 200.
void CODListCtrl::Layout()
{
    RECT client{};
    GetClientRect(&client);
    WINDOWPOS pos{};
    HDLAYOUT layout{&client, &pos};
    m_Header.Layout(&layout);
    // At least as wide as the client, so the header also covers the space to the right of the last
    // column.
    const int width = std::max(static_cast<int>(client.right), GetTotalWidth());
    // Without a header (hidden and of no height) the rows start at the top.
    const bool noHeader = (GetOwnStyle() & ODLCS_NOHEADER) != 0;
    m_Header.SetWindowPos(nullptr, -m_nScrollX, 0, width, noHeader ? 0 : pos.cy,
                          SWP_NOZORDER | SWP_NOACTIVATE | (noHeader ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    UpdateScrollBar();
    const int maxX = std::max(GetTotalWidth() - static_cast<int>(client.right - client.left), 0);
    if (m_nScrollX > maxX)
        ScrollToX(maxX);
}

// Null when the parent is no scroll-bar container. The callers then work on the window's own bars.
CSBContainerWnd* CODListCtrl::Container() const
{
    return dynamic_cast<CSBContainerWnd*>(GetParent());
}

// The ranges are inclusive: 10 rows give nMax 9, so a page of 9 still needs the bar while a page
// of 10 hides it. The horizontal bar also needs m_bHorzScroll.
void CODListCtrl::SetBar(int bar, SCROLLINFO* info)
{
    // Past the range the bar is hidden; the container's bars are ours.
    const bool needed = info->nMax > info->nMin && static_cast<int>(info->nPage) <= info->nMax - info->nMin &&
                        (bar != SB_HORZ || m_bHorzScroll);
    if (CSBContainerWnd* container = Container()) {
        container->SetScrollInfo(bar, info, TRUE);
        container->ShowScrollBar(bar, needed ? TRUE : FALSE);
        if (bar == SB_VERT && !needed && m_Header.GetSafeHwnd() != nullptr)
            m_Header.Invalidate();
        return;
    }
    ::SetScrollInfo(GetSafeHwnd(), bar, info, TRUE);
    ::ShowScrollBar(GetSafeHwnd(), bar, needed ? TRUE : FALSE);
}

int CODListCtrl::GetScrollPos(int bar, BOOL bTrack) const
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = bTrack ? SIF_TRACKPOS : SIF_POS;
    BOOL read = FALSE;
    if (CSBContainerWnd* container = Container())
        read = container->GetScrollInfo(bar, &info, info.fMask);
    else
        read = ::GetScrollInfo(GetSafeHwnd(), bar, &info);
    if (!read)
        return 0;
    return std::min(bTrack ? info.nTrackPos : info.nPos, bar == SB_VERT ? GetRowCount() : GetTotalWidth());
}

// Moves the thumb only. m_nTopRow and m_nScrollX stay as they are, so this does not scroll the
// content.
int CODListCtrl::SetScrollPos(int bar, int position, BOOL bRedraw)
{
    const int old = GetScrollPos(bar, FALSE);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = position;
    const BOOL redraw = bRedraw && m_bRedraw ? TRUE : FALSE;
    if (CSBContainerWnd* container = Container())
        container->SetScrollInfo(bar, &info, redraw);
    else
        ::SetScrollInfo(GetSafeHwnd(), bar, &info, redraw);
    return old;
}

// The position is read from the bar because the scroll message itself carries only 16 bits of it,
// too few for a long list.
int CODListCtrl::TrackPosition(int bar) const
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    BOOL read = FALSE;
    if (CSBContainerWnd* container = Container())
        read = container->GetScrollInfo(bar, &info, SIF_TRACKPOS);
    else
        read = ::GetScrollInfo(GetSafeHwnd(), bar, &info);
    if (!read)
        return 0;
    return std::min(info.nTrackPos, bar == SB_VERT ? GetRowCount() : GetTotalWidth());
}

void CODListCtrl::ScrollToX(int x)
{
    const RECT area = ItemsArea();
    const int width = area.right - area.left;
    // Columns of 500 in an area of 300 allow offsets from 0 to 200. When all columns fit, the
    // upper limit is 0.
    m_nScrollX = std::clamp(x, 0, std::max(GetTotalWidth() - width, 0));
    if (GetSafeHwnd() == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    const int headerWidth = std::max(static_cast<int>(client.right), GetTotalWidth());
    if (m_Header.GetSafeHwnd() != nullptr)
        m_Header.SetWindowPos(nullptr, -m_nScrollX, 0, headerWidth, HeaderHeight(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollBar();
    InvalidateRect(&area, FALSE);
    // The fixed top row scrolls sideways with the columns.
    const RECT band = TopRowBand();
    InvalidateRect(&band, FALSE);
}

// A line is an eighth of the visible width and a page is all of it. Steps may overshoot, as
// SB_BOTTOM does with the full column width, because ScrollToX holds the result in range.
void CODListCtrl::ScrollSideways(UINT code)
{
    const RECT area = ItemsArea();
    const int width = area.right - area.left;
    int x = m_nScrollX;
    switch (code) {
    case SB_LINELEFT:
        x -= width / 8;
        break;
    case SB_LINERIGHT:
        x += width / 8;
        break;
    case SB_PAGELEFT:
        x -= width;
        break;
    case SB_PAGERIGHT:
        x += width;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        x = TrackPosition(SB_HORZ);
        break;
    case SB_TOP:
        x = 0;
        break;
    case SB_BOTTOM:
        x = GetTotalWidth();
        break;
    default:
        return;
    }
    ScrollToX(x);
}

// Takes a place in the display order, not a column index. Edges are compared in unscrolled
// coordinates: in an area of 300 at offset 0, a column from 250 to 350 sticks out, so 250 is asked
// for, and with 500 in all ScrollToX stops at 200.
void CODListCtrl::EnsureColumnVisible(int position)
{
    if (position < 0 || position >= GetColumnCount())
        return;
    const RECT area = ItemsArea();
    const int left = GetPositionLeft(position);
    const int right = left + GetShownWidth(GetColumnIndex(position));
    if (left < m_nScrollX || right > m_nScrollX + (area.right - area.left))
        ScrollToX(left);
}

void CODListCtrl::UpdateScrollBar()
{
    const int page = std::max(RowsPerPage(), 1);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(GetRowCount() - 1, 0);
    info.nPage = static_cast<UINT>(page);
    info.nPos = m_nTopRow;
    SetBar(SB_VERT, &info);
    // Measured after the vertical bar is set, since showing or hiding that bar changes the client
    // width.
    const RECT area = ItemsArea();
    const int width = area.right - area.left;
    SCROLLINFO horz{};
    horz.cbSize = sizeof(horz);
    horz.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range is inclusive, hence one less than the width. When the columns fit, nMax equals
    // nMin and SetBar hides the bar.
    horz.nMax = GetTotalWidth() > width ? GetTotalWidth() - 1 : 0;
    horz.nPage = static_cast<UINT>(std::max(width, 0));
    horz.nPos = m_nScrollX;
    SetBar(SB_HORZ, &horz);
}

void CODListCtrl::ScrollToRow(int row)
{
    // Rows of their own heights: the last top row is the one whose page
    // ends with the last row.
    const int top = std::clamp(row, 0, LastTopRow());
    if (top == m_nTopRow)
        return;
    m_nTopRow = top;
    UpdateScrollBar();
    const RECT area = ItemsArea();
    InvalidateRect(&area, FALSE);
}

// Works out the wanted row without checking it, as ScrollToRow clamps: -1 becomes 0, and the row
// count becomes the last allowed top row.
void CODListCtrl::ScrollRows(UINT code)
{
    const int page = std::max(RowsPerPage(), 1);
    int top = m_nTopRow;
    switch (code) {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP: {
        // The page that ends at the top row, measured upward: the row above
        // its first becomes the top.
        const RECT area = ItemsArea();
        // With ten equal rows to a page and row 20 on top, the measured page is 11 to 20 and the
        // new top is 10.
        std::int32_t first = m_nTopRow;
        std::int32_t last = m_nTopRow;
        RowsInView(area.bottom - area.top, 0, true, &first, &last, true);
        top = (first >= 0 ? first : m_nTopRow) - 1;
        break;
    }
    case SB_PAGEDOWN:
        top += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = TrackPosition(SB_VERT);
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = GetRowCount();
        break;
    default:
        return;
    }
    ScrollToRow(top);
}


// The x counts from the left of the first column, so a caller with a window coordinate must add
// the sideways offset first. The right edge belongs to the next column, and a column of width 0 is
// never found.
int CODListCtrl::PositionAt(int x) const
{
    for (int position = 0; position < GetColumnCount(); ++position) {
        const int left = GetPositionLeft(position);
        if (x >= left && x < left + GetShownWidth(GetColumnIndex(position)))
            return position;
    }
    return -1;
}

