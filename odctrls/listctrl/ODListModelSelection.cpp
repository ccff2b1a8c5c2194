// Selection and focus of the grid: the selection core with its veto, the
// selection list kept in step with the selected bit, and the focus cell.
#include "odctrls/listctrl/ODListModel.h"

#include "odctrls/listctrl/ODWildcard.h"

#include <algorithm>

// Searches m_ListSelected, which holds the selected items in the order they were added and not by
// number. In a virtual list it is the one record of the selection; in a stored list the items also
// carry ODLCIS_SELECTED. The search is linear, so its cost grows with the selection.
bool CODListModel::IsInSelection(std::int32_t item) const
{
    return std::find(m_ListSelected.begin(), m_ListSelected.end(), item) != m_ListSelected.end();
}

void CODListModel::AddToSelection(std::int32_t item)
{
    // The test keeps each item in the list once.
    if (!IsInSelection(item)) {
        m_ListSelected.push_back(item);
    }
}

void CODListModel::DropFromSelection(std::int32_t item)
{
    m_ListSelected.erase(std::remove(m_ListSelected.begin(), m_ListSelected.end(), item), m_ListSelected.end());
}

std::uint32_t CODListModel::SelectionState(std::int32_t item)
{
    std::uint32_t state = GetItemState(item);
    // The owner of a virtual list keeps no selection of ours: the list does.
    if (IsVirtual()) {
        state = IsInSelection(item) ? state | ODLCIS_SELECTED : state & ~ODLCIS_SELECTED;
    }
    return state;
}

void CODListModel::SetSelectedBit(std::int32_t item, bool selected)
{
    SetItemState(item, selected ? ODLCIS_SELECTED : 0, ODLCIS_SELECTED);
}

// Changes the selected bit of one item. With notify set, the parent is asked first, and a nonzero
// answer to ODLCN_ITEMCHANGING vetoes the change before anything is touched. ODLCN_ITEMCHANGED
// follows only after the bit is set. Of newState only the selected bit is applied, though the
// parent sees the whole value.
bool CODListModel::ChangeSelection(std::int32_t item, std::uint32_t newState, bool notify)
{
    if (notify && SendNotify(ODLCN_ITEMCHANGING, item, -1, static_cast<std::int32_t>(newState), 0) != 0) {
        return false;
    }
    SetSelectedBit(item, (newState & ODLCIS_SELECTED) != 0);
    m_pHost->InvalidateRow(ItemToRow(item));
    if (notify) {
        SendNotify(ODLCN_ITEMCHANGED, item, -1, static_cast<std::int32_t>(newState), 0);
    }
    return true;
}

// The core that the other selecting methods go through. It moves the focus to fromRow, selects or
// toggles the rows between the two ends, and drops the rest unless keepOthers is set. With select
// false only the focus moves. Both ends must be existing rows, or nothing happens.
void CODListModel::SelectRange(std::int32_t fromRow, std::int32_t toRow, bool select, bool keepOthers, bool toggle,
                               bool notify)
{
    if (fromRow < 0 || fromRow >= m_nRowCount || toRow < 0 || toRow >= m_nRowCount) {
        return;
    }
    if ((m_dwStyle & ODLCS_SINGLESEL) != 0 && select) {
        // A single selection shrinks the range to its first row. The others are cleared right
        // here, so this clearing sends no notifications.
        toRow = fromRow;
        keepOthers = false;
        // Every item, not only the listed ones: a row state set directly
        // carries the bit without a place in the list.
        const std::vector<std::int32_t> selected(m_ListSelected);
        for (const std::int32_t item : selected) {
            SetSelectedBit(item, false);
        }
        if (!IsVirtual()) {
            for (std::size_t item = 0; item < m_arrItems.size(); ++item) {
                if ((m_arrItems[item].nState & ODLCIS_SELECTED) != 0) {
                    SetSelectedBit(static_cast<std::int32_t>(item), false);
                }
            }
        }
        m_pHost->InvalidateAll();
    }
    // The default row at -1 can have the focus too, so only -2, no focus, is left out.
    if (m_nFocusRow > -2 && m_nFocusRow != fromRow) {
        SetRowState(m_nFocusRow, 0, ODLCIS_FOCUSED);
        m_pHost->InvalidateRow(m_nFocusRow);
    }
    m_nFocusRow = fromRow;
    SetRowState(fromRow, ODLCIS_FOCUSED, ODLCIS_FOCUSED);

    // The range may be given backwards: from 5 to 2 selects rows 2 to 5, while the focus stays at
    // 5, the row it was given from.
    const std::int32_t first = std::min(fromRow, toRow);
    const std::int32_t last = std::max(fromRow, toRow);
    if (select) {
        for (std::int32_t row = first; row <= last; ++row) {
            const std::int32_t item = OrderToIndex(row);
            const std::uint32_t state = SelectionState(item);
            const std::uint32_t newState = toggle ? state ^ ODLCIS_SELECTED : state | ODLCIS_SELECTED;
            // Rows already in the wanted state are passed over, so the parent gets no notification
            // for them.
            if (newState != state) {
                ChangeSelection(item, newState, notify);
            }
            m_pHost->InvalidateRow(row);
        }
        if (!keepOthers) {
            // Works on a copy, because deselecting an item can change m_ListSelected during the
            // walk.
            const std::vector<std::int32_t> selected(m_ListSelected);
            for (const std::int32_t item : selected) {
                const std::int32_t row = ItemToRow(item);
                const std::uint32_t state = SelectionState(item);
                // An item without a row gives -2, which lies before any range, so it is deselected
                // too.
                if ((row < first || row > last) && (state & ODLCIS_SELECTED) != 0) {
                    ChangeSelection(item, state & ~ODLCIS_SELECTED, notify);
                }
            }
        }
    } else {
        m_pHost->InvalidateRow(fromRow);
    }
    m_pHost->UpdateNow();
}

void CODListModel::SelectItem(std::int32_t item, bool keepOthers)
{
    const std::int32_t row = ItemToRow(item);
    // The default row and items without a row are ignored. The selection is changed without
    // notifying the parent.
    if (row >= 0) {
        SelectRange(row, row, true, keepOthers, false, false);
    }
}

void CODListModel::SelectNode(ODLCNODE* pNode, bool keepOthers)
{
    if (IsValidNode(pNode)) {
        SelectItem(pNode->nItem, keepOthers);
    }
}

void CODListModel::SelectItems(const std::int32_t* items, std::int32_t count, bool keepOthers)
{
    if (items == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // Only the first item may clear the old selection. If keepOthers were passed on as false
        // each time, every item would deselect the one before it.
        SelectItem(items[i], i == 0 ? keepOthers : true);
    }
}

void CODListModel::SelectNodes(ODLCNODE* const* nodes, std::int32_t count, bool keepOthers)
{
    if (nodes == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        SelectNode(nodes[i], i == 0 ? keepOthers : true);
    }
}

void CODListModel::ClearSelection()
{
    const std::vector<std::int32_t> selected(m_ListSelected);
    // The list is emptied before the bits are cleared, and the loop runs over the copy, so it does
    // not depend on what SetItemState does to the list.
    m_ListSelected.clear();
    for (const std::int32_t item : selected) {
        SetItemState(item, 0, ODLCIS_SELECTED);
        m_pHost->InvalidateRow(ItemToRow(item));
    }
}

void CODListModel::InvertSelection()
{
    if (m_nRowCount <= 0) {
        return;
    }
    // Toggling the whole range moves the focus to row 0, so the old focus is remembered here and
    // put back afterwards.
    const std::int32_t focus = m_nFocusRow;
    SelectRange(0, m_nRowCount - 1, true, true, true, false);
    if (focus >= 0 && focus < m_nRowCount) {
        // With select false this call only moves the focus back. SelectRange refuses rows below 0,
        // so the default row and no focus are restored by hand in the other branch.
        SelectRange(focus, focus, false, false, false, false);
    } else {
        SetRowState(m_nFocusRow, 0, ODLCIS_FOCUSED);
        m_nFocusRow = focus;
        SetRowState(m_nFocusRow, ODLCIS_FOCUSED, ODLCIS_FOCUSED);
    }
}

void CODListModel::SelectAll()
{
    if (m_nRowCount > 0) {
        // Inverting an empty selection selects everything, so the clearing has to come first.
        ClearSelection();
        InvertSelection();
    }
}

void CODListModel::SelectMatching(std::int32_t column, const char* pattern, bool keepOthers)
{
    if (!keepOthers) {
        ClearSelection();
    }
    // Tested after the clearing: a null pattern without keepOthers still empties the selection.
    if (pattern == nullptr) {
        return;
    }
    for (std::int32_t row = 0; row < m_nRowCount; ++row) {
        const std::string text = GetItemText(OrderToIndex(row), column);
        if (ODWildcardMatch(pattern, text.c_str())) {
            // Others are kept here whatever the caller passed, or each match would undo the
            // previous one. The focus moves along and ends on the last match.
            SelectRange(row, row, true, true, false, false);
        }
    }
}

void CODListModel::SelectByMaxData(std::int32_t /*subItem*/, std::int32_t maxValue, bool keepOthers)
{
    if (!keepOthers) {
        ClearSelection();
    }
    for (std::int32_t row = 0; row < m_nRowCount; ++row) {
        // Compared as a signed number and including the limit: with a maximum of 10, data of 10
        // and of -1 are both selected.
        const auto data = static_cast<std::int32_t>(GetItemData(OrderToIndex(row)));
        if (data <= maxValue) {
            SelectRange(row, row, true, true, false, false);
        }
    }
}

std::int32_t CODListModel::GetFirstSelectedItem() { return GetNextSelectedItem(-1); }

// Returns the next selected item by item number, or -2 at the end. Starting at -1 gives the first
// one, and feeding each result back in visits them all.
std::int32_t CODListModel::GetNextSelectedItem(std::int32_t item)
{
    if (IsVirtual()) {
        std::int32_t next = -2;
        for (const std::int32_t selected : m_ListSelected) {
            // The list is not sorted, so the whole of it is searched for the smallest number above
            // item. With 7, 3, 9 in the list and item 3, the answer is 7.
            if (selected > item && (next < 0 || selected < next)) {
                next = selected;
            }
        }
        return next;
    }
    const std::int32_t count = GetItemCount();
    for (std::int32_t i = std::max(item + 1, 0); i < count; ++i) {
        if ((SelectionState(i) & ODLCIS_SELECTED) != 0) {
            return i;
        }
    }
    return -2;
}

std::int32_t CODListModel::GetSelectedItems(std::int32_t* buffer, std::int32_t max)
{
    std::int32_t found = 0;
    for (std::int32_t item = GetFirstSelectedItem(); item >= 0; item = GetNextSelectedItem(item)) {
        // Counting goes on when the buffer is full or null, so the result can exceed max. A call
        // with a null buffer tells how much room is needed.
        if (buffer != nullptr && found < max) {
            buffer[found] = item;
        }
        ++found;
    }
    return found;
}

void CODListModel::GetSelectedRows(std::vector<std::int32_t>& rows)
{
    rows.clear();
    for (std::int32_t item = GetFirstSelectedItem(); item >= 0; item = GetNextSelectedItem(item)) {
        const std::int32_t row = ItemToRow(item);
        if (row >= 0) {
            rows.push_back(row);
        }
    }
    // The walk runs by item number, which need not match the display order, so the rows are sorted
    // at the end. Selected items without a row are left out.
    std::sort(rows.begin(), rows.end());
}

// Sets the focus by display row and column position. Row -1 is the default row and -2 removes the
// focus; column -1 means the whole row. Out of range values and columns with ODLCCF_NOFOCUS return
// 0 and leave the old focus in place.
std::int32_t CODListModel::SetFocusCell(std::int32_t row, std::int32_t columnPosition)
{
    if (row < -2 || row >= m_nRowCount || columnPosition < -1 || columnPosition >= GetColumnCount()) {
        return 0;
    }
    if (columnPosition >= 0) {
        const ODLCCOLUMN* column = GetColumn(GetColumnIndex(columnPosition));
        if (column != nullptr && (column->nFormat & ODLCCF_NOFOCUS) != 0) {
            return 0;
        }
    }
    // The old row loses its bit before the new one gets it. In the other order, focusing the same
    // row again would end with the bit cleared.
    SetRowState(m_nFocusRow, 0, ODLCIS_FOCUSED);
    m_pHost->InvalidateRow(m_nFocusRow);
    m_nFocusRow = row;
    // Without ODLCS_CELLFOCUS the position is checked but not kept, and the focus covers the row.
    m_nFocusColumn = (m_dwStyle & ODLCS_CELLFOCUS) != 0 ? columnPosition : -1;
    if (row >= -1) {
        SetRowState(row, ODLCIS_FOCUSED, ODLCIS_FOCUSED);
        m_pHost->InvalidateRow(row);
    }
    return 1;
}

std::int32_t CODListModel::GetFocusCell(std::int32_t* pColumn) const
{
    if (pColumn != nullptr) {
        *pColumn = m_nFocusColumn;
    }
    return m_nFocusRow;
}
