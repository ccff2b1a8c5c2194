// The grid's mouse and keyboard: clicks that select with an anchor, the
// check box and expand box hits, and the keys that move, select, expand and
// scroll.
#include "odctrls/lists/win32/ODListCtrl.h"

#include <algorithm>

#include "odctrls/listctrl/ODListInput.h"

namespace {

bool KeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

} // namespace

void CODListCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    constexpr UINT kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
    if (m_bHasFocus && (nFlags & kButtons) == 0 && (GetOwnStyle() & ODLCS_HOVER) != 0 && m_hEdit == nullptr) {
        ODLCHITTEST hit{};
        hit.x = point.x;
        hit.y = point.y;
        if (HitTest(&hit) >= -1 && (hit.flags & ODLCHT_LABEL) != 0) {
            ODLCITEM record{};
            char text[kTextBuffer] = {};
            if (ReadCell(hit.iItem, hit.iSubItem, &record, text) && text[0] != '\0')
                OnHoverCell(&record);
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CODListCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    SetFocus();
    const RECT area = ItemsArea();
    const int rowHeight = std::max(GetRowHeight(), 1);
    const int row = point.y >= area.top ? m_nTopRow + (point.y - area.top) / rowHeight : -2;
    const int position = PositionAt(point.x - static_cast<int>(area.left) + m_nScrollX);
    ODLCHITTEST hit{};
    hit.x = point.x;
    hit.y = point.y;
    HitTest(&hit);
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
        Invalidate(FALSE);
        NotifyItemClick(ODLCN_CLICK, KeyDown(VK_CONTROL) ? MK_CONTROL : 0, hit);
        return;
    }
    hit.iItem = -2;
    hit.iRow = row;
    hit.iPosition = position;
    if (row < 0 || row >= GetRowCount()) {
        ClearSelection();
    } else {
        std::int32_t focusColumn = -1;
        const std::int32_t focusRow = GetFocusCell(&focusColumn);
        const bool ctrl = KeyDown(VK_CONTROL);
        const bool shift = KeyDown(VK_SHIFT);
        hit.iItem = OrderToIndex(row);
        const kel::ODListSelectStep step = kel::ODListClickSelect(row, m_nAnchorRow, ctrl, shift);
        SelectRange(step.nFrom, step.nTo, step.bSelect, step.bKeepOthers, step.bToggle, true);
        m_nAnchorRow = step.nAnchor;
        SetFocusCell(row, position);
        // A plain click on the cell that already had the focus edits it.
        if (!ctrl && !shift && position >= 0 && focusRow == row && focusColumn == position)
            EditLabel(row, position, 1);
    }
    NotifyItemClick(ODLCN_CLICK, KeyDown(VK_CONTROL) ? MK_CONTROL : 0, hit);
}

void CODListCtrl::OnKeyDown(UINT key, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    m_bTypeToEdit = FALSE;
    if (SendNotify(ODLCN_KEYDOWN, GetFocusCell(nullptr), 0, static_cast<std::int32_t>(key), 0) != 0)
        return;
    kel::ODListNavKey nav;
    switch (key) {
    case VK_UP: nav = kel::ODListNavKey::Up; break;
    case VK_DOWN: nav = kel::ODListNavKey::Down; break;
    case VK_PRIOR: nav = kel::ODListNavKey::PageUp; break;
    case VK_NEXT: nav = kel::ODListNavKey::PageDown; break;
    case VK_HOME: nav = kel::ODListNavKey::Home; break;
    case VK_END: nav = kel::ODListNavKey::End; break;
    case VK_SPACE: {
        const int focus = GetFocusCell(nullptr);
        if (focus >= 0)
            SelectRange(focus, focus, true, true, KeyDown(VK_CONTROL), true);
        return;
    }
    case VK_LEFT:
    case VK_RIGHT:
        OnSideKey(key == VK_RIGHT);
        return;
    case VK_ESCAPE:
        return;
    default:
        m_bTypeToEdit = !KeyDown(VK_CONTROL);
        return;
    }
    kel::ODListRowView view;
    view.nFocusRow = GetFocusCell(nullptr);
    view.nRowCount = GetRowCount();
    view.nFirstVisible = m_nTopRow;
    view.nLastVisible = std::min(m_nTopRow + std::max(RowsPerPage(), 1) - 1, GetRowCount() - 1);
    bool scrollFirst = false;
    std::optional<std::int32_t> target = kel::ODListKeyTarget(nav, view, &scrollFirst);
    if (scrollFirst) {
        ScrollRows(nav == kel::ODListNavKey::PageUp ? SB_PAGEUP : SB_PAGEDOWN);
        view.nFirstVisible = m_nTopRow;
        view.nLastVisible = std::min(m_nTopRow + std::max(RowsPerPage(), 1) - 1, GetRowCount() - 1);
        target = kel::ODListKeyTarget(nav, view, nullptr);
    }
    if (!target || *target < 0)
        return;
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool shift = KeyDown(VK_SHIFT);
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
    GetFocusCell(&column);
    // A tree without a focused column walks its nodes; any other list
    // scrolls sideways by one eighth of the items area.
    if (IsTree() && column <= 0) {
        OnTreeKey(right);
        return;
    }
    if (column < 0)
        ScrollSideways(right ? SB_LINERIGHT : SB_LINELEFT);
}

void CODListCtrl::OnTreeKey(bool right)
{
    const std::int32_t row = GetFocusCell(nullptr);
    if (row < 0)
        return;
    ODLCNODE* node = GetItemNode(OrderToIndex(row));
    if (node == nullptr)
        return;
    ODLCNODE* target = nullptr;
    if (right) {
        if (HasChildren(node) == 0)
            return;
        if (node->bExpanded == 0) {
            Expand(node, 1);
            UpdateScrollBar();
            Invalidate(FALSE);
            return;
        }
        target = node->pFirstChild;
    } else {
        if (HasChildren(node) != 0 && node->bExpanded != 0) {
            Expand(node, 0);
            UpdateScrollBar();
            Invalidate(FALSE);
            return;
        }
        target = GetNextTreeItem(node, 3); // the parent, none at the top
    }
    const std::int32_t item = target != nullptr ? GetNodeItem(target) : -1;
    const std::int32_t targetRow = item >= 0 ? ItemToRow(item) : -1;
    if (targetRow < 0)
        return;
    SelectRange(targetRow, targetRow, true, false, false, true);
    m_nAnchorRow = targetRow;
    ShowRow(targetRow, false);
}
