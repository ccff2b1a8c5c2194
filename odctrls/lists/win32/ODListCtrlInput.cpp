// The grid's mouse and keyboard: clicks that select with an anchor, the
// check box and expand box hits, and the keys that move, select, expand and
// scroll.
#include "odctrls/lists/win32/ODListCtrl.h"

#include <algorithm>

#include "odctrls/listctrl/ODListInput.h"

namespace {

bool KeyHeld(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

} // namespace

ODLCHITTEST CODListCtrl::HitAt(CPoint point)
{
    ODLCHITTEST hit{};
    hit.x = point.x;
    hit.y = point.y;
    HitTest(&hit);
    return hit;
}

void CODListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    const RECT area = ItemsArea();
    const int rowHeight = std::max(GetRowHeight(), 1);
    const int row = point.y >= area.top ? m_nTopRow + (point.y - area.top) / rowHeight : -2;
    int position = PositionAt(point.x - static_cast<int>(area.left) + m_nScrollX);
    // A column that takes no focus leaves the focus on the whole row.
    if (position >= 0 && NextFocusColumn(position - 1, true) != position)
        position = -1;
    ODLCHITTEST hit = HitAt(point);
    if ((hit.flags & ODLCHT_EXPANDBOX) != 0 && hit.pNode != nullptr) {
        // The parent may refuse; the press then counts as a plain click.
        if (SendNotify(ODLCN_ITEMEXPANDING, hit.iItem, hit.iSubItem, 0, 0) == 0) {
            Expand(hit.pNode, 2);
            SendNotify(ODLCN_ITEMEXPANDED, hit.iItem, hit.iSubItem, 0, 0);
            UpdateScrollBar();
            Invalidate(FALSE);
            return;
        }
    }
    if ((hit.flags & ODLCHT_DEFAULTROW) != 0) {
        // The fixed top row takes the focus but no selection.
        SetFocusCell(-1, position);
    } else {
        hit.iItem = -2;
        hit.iRow = row;
        hit.iPosition = position;
        if (row < 0 || row >= GetRowCount()) {
            ClearSelection();
        } else {
            std::int32_t focusColumn = -1;
            const std::int32_t focusRow = GetFocusCell(&focusColumn);
            const bool ctrl = (nFlags & MK_CONTROL) != 0;
            const bool shift = (nFlags & MK_SHIFT) != 0;
            hit.iItem = OrderToIndex(row);
            const kel::ODListSelectStep step = kel::ODListClickSelect(row, m_nAnchorRow, ctrl, shift);
            SelectRange(step.nFrom, step.nTo, step.bSelect, step.bKeepOthers, step.bToggle, true);
            m_nAnchorRow = step.nAnchor;
            SetFocusCell(row, position);
            // A plain click on the cell that already had the focus edits it.
            if (!ctrl && !shift && position >= 0 && focusRow == row && focusColumn == position)
                EditLabel(row, position, 1);
        }
    }
    Invalidate(FALSE);
    if (NotifyItemClick(ODLCN_CLICK, static_cast<std::int32_t>(nFlags), hit) != 0)
        CWnd::OnLButtonDown(nFlags, point);
}

void CODListCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    const ODLCHITTEST hit = HitAt(point);
    // A right click on a row outside the selection selects that row alone,
    // so that a context menu acts on what it was opened on.
    if (hit.iRow >= 0 && (nFlags & (MK_SHIFT | MK_CONTROL)) == 0 &&
        (GetRowState(hit.iRow) & ODLCIS_SELECTED) == 0) {
        SelectRange(hit.iRow, hit.iRow, true, false, false, true);
        m_nAnchorRow = hit.iRow;
    }
    if (NotifyItemClick(ODLCN_RCLICK, static_cast<std::int32_t>(nFlags), hit) != 0)
        CWnd::OnRButtonDown(nFlags, point);
}

void CODListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const ODLCHITTEST hit = HitAt(point);
    if (NotifyItemClick(ODLCN_DBLCLICK, static_cast<std::int32_t>(nFlags), hit) != 0) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    if (IsTree() && hit.iRow >= 0 && hit.pNode != nullptr && HasChildren(hit.pNode) != 0) {
        Expand(hit.pNode, 2);
        SendNotify(ODLCN_ITEMEXPANDED, hit.iItem, hit.iSubItem, 0, 0);
        UpdateScrollBar();
        Invalidate(FALSE);
    }
}

void CODListCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    const UINT buttons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
    if (m_bHasFocus && (nFlags & buttons) == 0 && (GetOwnStyle() & ODLCS_HOVERHOOK) != 0 && m_hEdit == nullptr) {
        const ODLCHITTEST hit = HitAt(point);
        if ((hit.flags & ODLCHT_LABEL) != 0 && hit.iRow >= -1) {
            char text[kTextBuffer] = {};
            ODLCITEM cell{};
            if (ReadCell(hit.iItem, hit.iSubItem, &cell, text) && text[0] != '\0') {
                // The hit part's rectangle is the text's, past the tree indent.
                const RECT place{hit.rcCell.left, hit.rcCell.top, hit.rcCell.right, hit.rcCell.bottom};
                OnHoverCell(&cell, place);
            }
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CODListCtrl::OnHoverCell(ODLCITEM* /*pItem*/, const RECT& /*rcText*/)
{
}

void CODListCtrl::OnKeyDown(UINT key, UINT nRepCnt, UINT nFlags)
{
    m_bTypeToEdit = FALSE;
    std::int32_t focusColumn = -1;
    const std::int32_t focusRow = GetFocusCell(&focusColumn);
    ODLCNOTIFY notify;
    notify.code = ODLCN_KEYDOWN;
    notify.nInfo = static_cast<std::int32_t>(key);
    notify.hit[2] = static_cast<std::int32_t>(MAKELONG(nRepCnt, nFlags)); // the key data
    notify.iItem = OrderToIndex(focusRow);
    notify.iSubItem = focusColumn;
    notify.pNode = IsTree() && notify.iItem >= 0 ? GetItemNode(notify.iItem) : nullptr;
    if (!IsVirtual() && notify.iItem >= 0)
        notify.nValue2 = static_cast<std::int32_t>(GetItemData(notify.iItem));
    if (NotifyParent(notify) != 0)
        return;
    kel::ODListNavKey nav;
    switch (key) {
    case VK_UP: nav = kel::ODListNavKey::Up; break;
    case VK_DOWN: nav = kel::ODListNavKey::Down; break;
    case VK_PRIOR: nav = kel::ODListNavKey::PageUp; break;
    case VK_NEXT: nav = kel::ODListNavKey::PageDown; break;
    case VK_HOME: nav = kel::ODListNavKey::Home; break;
    case VK_END: nav = kel::ODListNavKey::End; break;
    case VK_SPACE:
        if (focusRow >= 0)
            SelectRange(focusRow, focusRow, true, true, KeyHeld(VK_CONTROL), true);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        OnSideKey(key == VK_RIGHT);
        return;
    case VK_ESCAPE:
        return;
    default:
        m_bTypeToEdit = !KeyHeld(VK_CONTROL);
        return;
    }
    kel::ODListRowView view;
    view.nFocusRow = focusRow;
    view.nRowCount = GetRowCount();
    view.nFirstVisible = m_nTopRow;
    view.nLastVisible = std::min(m_nTopRow + std::max(RowsPerPage(), 1) - 1, GetRowCount() - 1);
    view.bHasTopRow = (GetOwnStyle() & ODLCS_DEFAULTROW) != 0;
    bool scrollFirst = false;
    std::optional<std::int32_t> target = kel::ODListKeyTarget(nav, view, &scrollFirst);
    if (scrollFirst) {
        ScrollRows(nav == kel::ODListNavKey::PageUp ? SB_PAGEUP : SB_PAGEDOWN);
        view.nFirstVisible = m_nTopRow;
        view.nLastVisible = std::min(m_nTopRow + std::max(RowsPerPage(), 1) - 1, GetRowCount() - 1);
        target = kel::ODListKeyTarget(nav, view, nullptr);
    }
    if (!target)
        return;
    if (*target == -1) {
        // The fixed top row takes the focus but is never selected.
        SetFocusCell(-1, focusColumn);
        ScrollToRow(0);
        return;
    }
    if (*target < 0)
        return;
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    kel::ODListSelectStep step;
    if (nav == kel::ODListNavKey::Home || nav == kel::ODListNavKey::End)
        step = kel::ODListEdgeSelect(nav == kel::ODListNavKey::End, GetRowCount() - 1, m_nAnchorRow, ctrl, shift);
    else
        step = kel::ODListKeySelect(*target, m_nAnchorRow, ctrl, shift);
    SelectRange(step.nFrom, step.nTo, step.bSelect, step.bKeepOthers, step.bToggle, true);
    m_nAnchorRow = step.nAnchor;
    ShowRow(step.nFrom, false);
}

void CODListCtrl::OnSideKey(bool right)
{
    std::int32_t column = -1;
    const std::int32_t row = GetFocusCell(&column);
    // A tree without a focused column walks its nodes; with the cell focus
    // the focus moves between the columns that take it; any other list
    // scrolls sideways by one eighth of the items area.
    if (IsTree() && column < 0 && OnTreeKey(right))
        return;
    if ((GetOwnStyle() & ODLCS_CELLFOCUS) == 0) {
        ScrollSideways(right ? SB_LINERIGHT : SB_LINELEFT);
        return;
    }
    const int next = NextFocusColumn(column, right);
    if (next == column)
        return;
    SetFocusCell(row, next);
    if (next >= 0)
        EnsureColumnVisible(next);
    InvalidateItems(row, -2, FALSE);
}

int CODListCtrl::NextFocusColumn(int column, bool right) const
{
    const int step = right ? 1 : -1;
    for (int position = column + step; position >= 0 && position < GetColumnCount(); position += step) {
        const ODLCCOLUMN* record = GetColumn(GetColumnIndex(position));
        if (record != nullptr && (record->nFormat & ODLCCF_NOFOCUS) == 0)
            return position;
    }
    // Left of the first column the row has the focus again; right of the
    // last the focus stays.
    return right ? column : -1;
}

bool CODListCtrl::OnTreeKey(bool right)
{
    const std::int32_t row = GetFocusCell(nullptr);
    if (row < 0)
        return false;
    ODLCNODE* node = GetItemNode(OrderToIndex(row));
    if (node == nullptr)
        return false;
    ODLCNODE* target = nullptr;
    if (right) {
        if (HasChildren(node) == 0)
            return false;
        if (node->bExpanded == 0) {
            Expand(node, 1);
            UpdateScrollBar();
            Invalidate(FALSE);
            return true;
        }
        target = node->pFirstChild;
    } else {
        if (HasChildren(node) != 0 && node->bExpanded != 0) {
            Expand(node, 0);
            UpdateScrollBar();
            Invalidate(FALSE);
            return true;
        }
        target = GetNextTreeItem(node, 3); // the parent, none at the top
        if (target == nullptr && (GetOwnStyle() & ODLCS_DEFAULTROW) != 0) {
            SetFocusCell(-1, -1);
            ScrollToRow(0);
            return true;
        }
    }
    const std::int32_t item = target != nullptr ? GetNodeItem(target) : -1;
    const std::int32_t targetRow = item >= 0 ? ItemToRow(item) : -1;
    if (targetRow < 0)
        return true;
    SelectRange(targetRow, targetRow, true, false, false, true);
    m_nAnchorRow = targetRow;
    ShowRow(targetRow, false);
    return true;
}
