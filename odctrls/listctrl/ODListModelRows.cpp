// The grid's rows: the display order of the items, moving rows, and row
// states.
#include "odctrls/listctrl/ODListModel.h"

#include <algorithm>

// Turns an item into its display row, the reverse of OrderToIndex. m_arrRowOrder holds the item of
// each row, and m_MapItemToRow is its inverse, rebuilt here on the first question after a change.
// Code that alters the order must therefore set m_bRowMapDirty. The default row is -1 in both
// directions, and -2 means that the item has no row. In a virtual list the two numbers are the
// same.
std::int32_t CODListModel::ItemToRow(std::int32_t item)
{
    if (item == -1) {
        return -1;
    }
    if (IsVirtual()) {
        return item;
    }
    if (m_arrRowOrder.empty()) {
        return -2;
    }
    if (m_bRowMapDirty) {
        m_MapItemToRow.clear();
        for (std::size_t row = 0; row < m_arrRowOrder.size(); ++row) {
            m_MapItemToRow[m_arrRowOrder[row]] = static_cast<std::int32_t>(row);
        }
        m_bRowMapDirty = false;
    }
    const auto found = m_MapItemToRow.find(item);
    return found == m_MapItemToRow.end() ? -2 : found->second;
}

std::int32_t CODListModel::OrderToIndex(std::int32_t row) const
{
    // The special rows -1 and -2 pass through unchanged, so callers can hand over the focus row
    // without testing it first.
    if (IsVirtual() || row == -1 || row == -2) {
        return row;
    }
    if (row < 0 || row >= static_cast<std::int32_t>(m_arrRowOrder.size())) {
        return -2;
    }
    return m_arrRowOrder[static_cast<std::size_t>(row)];
}

std::int32_t CODListModel::MoveRowUp(std::int32_t row)
{
    if (IsVirtual() || row <= 0 || row >= static_cast<std::int32_t>(m_arrRowOrder.size())) {
        return 0;
    }
    std::swap(m_arrRowOrder[static_cast<std::size_t>(row)], m_arrRowOrder[static_cast<std::size_t>(row - 1)]);
    // The focus belongs to the item, not to the place, so it follows whichever of the two swapped
    // rows had it.
    if (m_nFocusRow == row) {
        m_nFocusRow = row - 1;
    } else if (m_nFocusRow == row - 1) {
        m_nFocusRow = row;
    }
    m_bRowMapDirty = true;
    m_pHost->InvalidateAll();
    return 1;
}

std::int32_t CODListModel::MoveRowDown(std::int32_t row)
{
    if (IsVirtual() || row < 0 || row + 1 >= static_cast<std::int32_t>(m_arrRowOrder.size())) {
        return 0;
    }
    // Moving a row down is the same swap as moving the next one up, so the focus and map handling
    // stays in one place.
    return MoveRowUp(row + 1);
}

std::int32_t CODListModel::SetRowOrder(const std::vector<std::int32_t>& order)
{
    if (IsVirtual() || order.size() != m_arrRowOrder.size()) {
        return 0;
    }
    // Only a reordering of the rows there are: every item keeps one row.
    std::vector<std::int32_t> wanted(order);
    // Sorted copies are compared, which also catches duplicates: for rows 0, 1, 2 the order 2, 0,
    // 1 is accepted, while 2, 2, 0 has the right size but is refused.
    std::vector<std::int32_t> present(m_arrRowOrder);
    std::sort(wanted.begin(), wanted.end());
    std::sort(present.begin(), present.end());
    if (wanted != present) {
        return 0;
    }
    // The focused item must be read before the order is replaced, since the row number means
    // another item afterwards. The dirty mark then has to be set before ItemToRow looks up its new
    // row.
    const std::int32_t focusItem = OrderToIndex(m_nFocusRow);
    m_arrRowOrder = order;
    m_bRowMapDirty = true;
    if (focusItem >= 0) {
        m_nFocusRow = ItemToRow(focusItem);
    }
    m_pHost->InvalidateAll();
    return 1;
}

// Changes only the bits in mask: state 5 with mask 4 and value 0 becomes 1. A virtual list stores
// no state for its rows, so there the call just drops the kept record and the next look asks the
// parent again.
void CODListModel::SetRowState(std::int32_t row, std::uint32_t value, std::uint32_t mask)
{
    if (row == -1) {
        m_DefaultItem.nState = (m_DefaultItem.nState & ~mask) | (value & mask);
    } else if (!IsVirtual()) {
        const std::int32_t item = OrderToIndex(row);
        if (item < 0) {
            return;
        }
        ODLCITEMDATA& record = m_arrItems[static_cast<std::size_t>(item)];
        record.nState = (record.nState & ~mask) | (value & mask);
    } else if (row < -1 || row >= m_nRowCount) {
        return;
    }
    if (IsVirtual() || m_bCacheRecords != 0) {
        FreeExtraRecord(row);
    }
}

std::uint32_t CODListModel::GetRowState(std::int32_t row)
{
    const std::int32_t item = OrderToIndex(row);
    // Item -1, the default row, is a valid answer here; only -2 and below read as no state.
    return item >= -1 ? GetItemState(item) : 0;
}

std::int32_t CODListModel::EnsureVisible(std::int32_t item, bool partial)
{
    if (!ItemIndexValid(item)) {
        return 0;
    }
    const std::int32_t row = ItemToRow(item);
    if (row < -1) {
        return 0;  // a tree item under a closed parent has no row
    }
    m_pHost->ShowRow(row, partial);
    return 1;
}

// Gives the caller a copy, which stays valid when the slot of a virtual record is reused. The
// result is the item number, so -1 is success for the default row and -2 is failure.
std::int32_t CODListModel::CopyRowRecord(std::int32_t row, ODLCITEMDATA& out)
{
    const std::int32_t item = OrderToIndex(row);
    if (item < -1 || item >= GetItemCount()) {
        return -2;
    }
    const ODLCITEMDATA* record = GetItemRecord(item, -1, 0);
    if (record == nullptr) {
        return -2;
    }
    out = *record;
    return item;
}
