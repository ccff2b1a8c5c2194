// The skinned header's mouse: resizing within the column limits, and its
// own column drag with the drag window and the drop arrows.
#include "odctrls/lists/win32/ODHeaderCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "odctrls/lists/ODHeaderDrag.h"
#include "odctrls/lists/win32/ODHeaderDragWnd.h"
#include "odctrls/lists/win32/ODHeaderDropWnd.h"
#include "odctrls/win32/ODInit.h"

// --- Mouse: resizing and column drag --------------------------------------------------

LRESULT CODHeaderCtrl::NotifyParent(UINT code, int item, HDITEMA* pItem)
{
    // Sent synchronously, so the notification struct can live on the stack. With no parent the
    // answer is 0, which BeginDrag and EndDrag read as "not handled", so the header's own drag
    // still goes ahead.
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return 0;
    NMHEADERA header{};
    header.hdr.hwndFrom = GetSafeHwnd();
    header.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.hdr.code = code;
    header.iItem = item;
    header.iButton = 0;
    header.pitem = pItem;
    return parent->SendMessage(WM_NOTIFY, header.hdr.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CODHeaderCtrl::ClipToColumnLimits(int index)
{
    RECT rect{};
    GetItemRect(index, &rect);
    int minRight = rect.left + m_Columns.MinWidth(index);
    int maxRight = rect.left + m_Columns.MaxWidth(index);
    if (m_bFitMode) {
        // The columns to the right give up at most their room above their
        // minimums and take at most their room below their maximums.
        const int order = OrderOf(index);
        const int count = GetItemCount();
        std::vector<int> arr(static_cast<std::size_t>(count));
        ::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(arr.data()));
        int give = 0;
        int take = 0;
        // Walks display order, not item index, because only the columns shown to the right of this
        // one absorb the change.
        for (int o = order + 1; o < count; ++o) {
            const int other = arr[static_cast<std::size_t>(o)];
            RECT r{};
            GetItemRect(other, &r);
            give += std::max(0, static_cast<int>(r.right - r.left) - m_Columns.MinWidth(other));
            take += std::max(0, m_Columns.MaxWidth(other) - static_cast<int>(r.right - r.left));
        }
        maxRight = std::min(maxRight, static_cast<int>(rect.right) + give);
        minRight = std::max(minRight, static_cast<int>(rect.right) - take);
    }
    RECT client{};
    GetClientRect(&client);
    // A clip rectangle excludes its right edge, so the extra 1 lets the cursor reach the maximum
    // itself. The inner max keeps the rectangle from inverting when the limits conflict.
    POINT corners[2] = {{minRight, client.top}, {std::max(minRight, maxRight) + 1, client.bottom}};
    ::MapWindowPoints(GetSafeHwnd(), nullptr, corners, 2);
    const RECT clip{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ::ClipCursor(&clip);
}

int CODHeaderCtrl::DropPositionAt(CPoint point, int draggedOrder) const
{
    UINT flags = 0;
    const int index = HitTest(point, &flags);
    if (index >= 0 && (flags & (HHT_ONHEADER | HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
        RECT rect{};
        GetItemRect(index, &rect);
        return kel::ODDropPosition(OrderOf(index), point.x, rect.left, rect.right, draggedOrder);
    }
    // Over no column, the header's empty end included: nowhere to insert.
    return -1;
}

// TRUE means the press is dealt with here; FALSE leaves it to the native header, which does the
// actual resize tracking. A fixed column's divider returns before m_bPressed is set, so the moves
// and the release that follow are not treated as part of a press.
BOOL CODHeaderCtrl::OnButtonDown(CPoint point, LRESULT* pResult)
{
    UINT flags = 0;
    const int index = HitTest(point, &flags);
    m_nHitColumn = index;
    *pResult = 0;
    if ((flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
        if (m_Columns.IsFixed(index))
            return TRUE; // a fixed column's divider does nothing at all
        m_bPressed = TRUE;
        m_bResizing = TRUE;
        ClipToColumnLimits(index);
        return FALSE;
    }
    if ((flags & HHT_ONHEADER) != 0 && index >= 0) {
        m_bPressed = TRUE;
        m_ptDown = point;
        // Keeps the moves and the release coming here even when the cursor leaves the header.
        SetCapture();
        RECT rect{};
        GetItemRect(index, &rect);
        InvalidateRect(&rect, FALSE);
        return TRUE;
    }
    return FALSE;
}

// Turns a press into a drag once OnMouseMove has seen enough movement. The drag state is set
// before the parent is asked, so a handler that calls IsDragging or GetDropKind already sees the
// drag.
void CODHeaderCtrl::BeginDrag(CPoint point)
{
    HDITEMA item{};
    item.mask = HDI_ORDER;
    item.iOrder = OrderOf(m_nHitColumn);
    m_nDragColumn = m_nHitColumn;
    m_bDragging = TRUE;
    // No position yet, so the first valid one TrackDrag finds differs from it and brings up the
    // arrows.
    m_nDropPosition = -1;
    m_nDropKind = kDropNowhere;
    if (NotifyParent(HDN_BEGINDRAG, m_nDragColumn, &item) != 0)
        return; // the parent runs this drag itself
    RECT rect{};
    GetItemRect(m_nDragColumn, &rect);
    ::MapWindowPoints(GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    m_pDragWnd = std::make_unique<CODHeaderDragWnd>(this, m_nDragColumn);
    m_pDragWnd->CreateDrag(rect);
    // Stays empty when there is no visible target, and PtInRect finds no point in an empty
    // rectangle. The target is measured once per drag, so moving it later has no effect until the
    // next one.
    m_rcDropTarget = RECT{};
    if (m_hDropTarget != nullptr && ::IsWindow(m_hDropTarget)) {
        HWND owner = ::GetParent(m_hDropTarget);
        if (::IsWindowVisible(owner != nullptr ? owner : m_hDropTarget))
            ::GetWindowRect(m_hDropTarget, &m_rcDropTarget);
    }
    // The parent's handler has run since OnButtonDown took the capture and may have changed it;
    // without it, moves outside the header would be lost.
    SetCapture();
    TrackDrag(point);
}

void CODHeaderCtrl::TrackDrag(CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != nullptr)
        m_pDragWnd->CentreOn(screen);
    UINT flags = 0;
    const int index = HitTest(point, &flags);
    const int position = DropPositionAt(point, OrderOf(m_nDragColumn));
    LPCSTR cursor = IDC_ARROW;
    // The order of these tests matters: the header itself wins over everything, and a column
    // flagged kDragOff yields kDropOff anywhere else, even over the drop target.
    if (index >= 0 && (flags & (HHT_ONHEADER | HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
        m_nDropKind = kDropReorder;
    } else if ((m_Columns.GetFlags(m_nDragColumn) & ODHDCOLUMN::kDragOff) != 0) {
        cursor = IDC_NO;
        m_nDropKind = kDropOff;
    } else if (::PtInRect(&m_rcDropTarget, screen)) {
        m_nDropKind = kDropOnTarget;
    } else {
        cursor = IDC_NO;
        m_nDropKind = kDropNowhere;
    }
    HCURSOR shown = ::LoadCursor(nullptr, cursor);
    // The configured cursor replaces the system one only for kDropNowhere; kDropOff keeps the
    // system "no" cursor.
    if (m_nDropKind == kDropNowhere && m_nDragCursorId != 0) {
        if (HCURSOR own = ODGetCursor(static_cast<int>(m_nDragCursorId)))
            shown = own;
    }
    ::SetCursor(shown);
    // The arrows are recomputed only when the position changes, not on each mouse move. A change
    // to -1 removes them.
    if (position != m_nDropPosition) {
        m_nDropPosition = position;
        SetHotDivider(position);
    }
}

// With bDrop FALSE this only cleans up: no notification is sent and the order stays as it was.
void CODHeaderCtrl::EndDrag(BOOL bDrop)
{
    if (bDrop) {
        HDITEMA item{};
        item.mask = HDI_ORDER;
        // May be -1 when the drop was not over a column; the parent is told all the same and can
        // combine it with GetDropKind.
        item.iOrder = m_nDropPosition;
        const LRESULT handled = NotifyParent(HDN_ENDDRAG, m_nDragColumn, &item);
        // Counted after the notification, since the parent may have added or removed columns while
        // handling it. A nonzero answer from the parent suppresses the reorder.
        const int count = GetItemCount();
        if (handled == 0 && m_nDropPosition >= 0 && count > 0) {
            std::vector<int> order(static_cast<std::size_t>(count));
            if (::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()))) {
                order = kel::ODMoveInOrder(order, OrderOf(m_nDragColumn), m_nDropPosition);
                ::SendMessageA(GetSafeHwnd(), HDM_SETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()));
            }
        }
    }
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != nullptr)
        m_pDragWnd->DestroyWindow();
    m_pDragWnd.reset();
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_bDragging = FALSE;
    m_bPressed = FALSE;
    m_nDropPosition = -1;
    SetHotDivider(-1);
    Invalidate(FALSE);
}

BOOL CODHeaderCtrl::OnMouseMove(WPARAM keys, CPoint point)
{
    if (m_bResizing || !m_bPressed)
        return FALSE;
    if (m_bDragging) {
        TrackDrag(point);
        return TRUE;
    }
    if ((keys & MK_LBUTTON) == 0 || (GetStyle() & HDS_DRAGDROP) == 0)
        return TRUE;
    const int dx = ::GetSystemMetrics(SM_CXDRAG);
    const int dy = ::GetSystemMetrics(SM_CYDRAG);
    // Strictly greater: with a system threshold of 4, a move of 4 pixels is still a click and 5
    // starts the drag.
    if (std::abs(point.x - m_ptDown.x) > dx || std::abs(point.y - m_ptDown.y) > dy)
        BeginDrag(point);
    return TRUE;
}

BOOL CODHeaderCtrl::OnButtonUp(CPoint point)
{
    if (m_bResizing) {
        ::ClipCursor(nullptr);
        m_bResizing = FALSE;
        m_bPressed = FALSE;
        return FALSE; // the native header finishes the resize first
    }
    if (m_bDragging) {
        EndDrag(TRUE);
        return TRUE;
    }
    if (!m_bPressed)
        return FALSE;
    // The press is fully undone before the click is reported, so the parent's handler does not run
    // with the capture held.
    m_bPressed = FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    Invalidate(FALSE);
    UINT flags = 0;
    // A click counts only when released on the same column's body; letting go on a divider or
    // another column does nothing. The item pointer is null here, so handlers must go by the item
    // number.
    if (HitTest(point, &flags) == m_nHitColumn && (flags & HHT_ONHEADER) != 0)
        NotifyParent(HDN_ITEMCLICKA, m_nHitColumn, nullptr);
    return TRUE;
}

int CODHeaderCtrl::SetHotDivider(int position)
{
    const int count = GetItemCount();
    // Positions 0 to count are valid; count means after the last column.
    if (position < 0 || position > count || count == 0) {
        if (m_pDropWnd && m_pDropWnd->GetSafeHwnd() != nullptr)
            m_pDropWnd->DestroyWindow();
        m_pDropWnd.reset();
        return position;
    }
    RECT client{};
    GetClientRect(&client);
    // The window is made once and then only moved, so its colour and height are those of the first
    // call. If creation fails the position is still returned, just without arrows.
    if (!m_pDropWnd) {
        m_pDropWnd = std::make_unique<CODHeaderDropWnd>(m_crDrop, client.bottom - client.top);
        if (!m_pDropWnd->CreateDrop()) {
            m_pDropWnd.reset();
            return position;
        }
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    ::SendMessageA(GetSafeHwnd(), HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()));
    std::vector<int> lefts;
    std::vector<int> rights;
    // Collects the edges in display order, so entry p belongs to the column shown at position p,
    // as the drop position expects.
    for (int index : order) {
        RECT rect{};
        GetItemRect(index, &rect);
        lefts.push_back(rect.left);
        rights.push_back(rect.right);
    }
    POINT at{kel::ODDropArrowX(lefts, rights, position), (client.top + client.bottom) / 2};
    ::MapWindowPoints(GetSafeHwnd(), nullptr, &at, 1);
    m_pDropWnd->PlaceAt(at.x, at.y);
    return position;
}
