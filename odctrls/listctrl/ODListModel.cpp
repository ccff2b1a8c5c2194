// The grid's store: its host and notifications, and its items: inserting,
// deleting, reading and writing them and their cells, and finding them.
// Rows, stored records, columns, metrics, selection and the tree live
// beside it (ODListModelRows, ODListModelRecords, ODListModelColumns,
// ODListModelMetrics, ODListModelSelection, ODListModelTree).
#include "odctrls/listctrl/ODListModel.h"

#include "odctrls/listctrl/ODCellText.h"
#include "odctrls/listctrl/ODColumnState.h"
#include "odctrls/listctrl/ODMbcsText.h"

#include <algorithm>
#include <cstring>

namespace {

// Gives the record empty cells for the defined columns; the other fields keep the defaults of
// ODLCITEMDATA.
ODLCITEMDATA NewRecord(std::int32_t columns)
{
    ODLCITEMDATA record;
    record.strCells = ODCellText::EmptyCells(columns);
    return record;
}

// Copies text into a caller's buffer of size bytes (size > 0), keeping
// double-byte characters whole; returns the bytes copied.
std::int32_t CopyText(const std::string& text, char* buffer, std::int32_t size)
{
    // One byte is held back for the terminator, which is why size must be at least 1.
    const std::size_t n = ODMbcsFit(text.c_str(), text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<std::int32_t>(n);
}

}  // namespace

// A null host is replaced by m_NullHost here and in SetHost, so the rest of the class calls
// m_pHost without a check.
CODListModel::CODListModel(IODListHost* pHost) : m_pHost(pHost ? pHost : &m_NullHost)
{
    // -2 marks a slot that holds no item; -1 would not do, because it is a valid item index.
    std::fill(std::begin(m_ExtraIds), std::end(m_ExtraIds), -2);
    m_dwDrawOptions[13] = 0x00FFFFFFu;
}

CODListModel::~CODListModel() = default;

void CODListModel::SetHost(IODListHost* pHost) { m_pHost = pHost ? pHost : &m_NullHost; }

// Takes the low 16 bits as the new own style and acts just on the bits that changed. Setting
// ODLCS_GRIDOFFSET twice therefore raises the row height once, and clearing it takes that pixel
// back.
void CODListModel::SetOwnStyle(std::uint32_t style)
{
    style &= 0xFFFFu;
    const std::uint32_t added = style & ~m_dwStyle;
    const std::uint32_t removed = m_dwStyle & ~style;
    m_dwStyle = style;
    // Cell focus switched on starts with no focused column.
    if ((added & ODLCS_CELLFOCUS) != 0) {
        m_nFocusColumn = -1;
    }
    // The grid-offset drawing takes one more pixel per row.
    if ((added & ODLCS_GRIDOFFSET) != 0) {
        ++m_nRowHeight;
    } else if ((removed & ODLCS_GRIDOFFSET) != 0) {
        --m_nRowHeight;
    }
}

// Returns the parent's answer, or 0 when the notification is masked out or there is no parent, so
// 0 must be read as no objection or no reply.
std::int32_t CODListModel::NotifyParent(const ODLCNOTIFY& notify)
{
    if ((m_dwNotifyMask & ODNotifyBit(notify.code)) == 0 || !m_pHost->HasParent()) {
        return 0;
    }
    return m_pHost->SendToParent(notify);
}

std::int32_t CODListModel::SendNotify(std::int32_t code, std::int32_t item, std::int32_t subItem,
                                      std::int32_t value1, std::int32_t value2)
{
    ODLCNOTIFY notify;
    notify.code = code;
    notify.pNode = IsTree() ? GetItemNode(item) : nullptr;
    notify.iItem = item;
    notify.iSubItem = subItem;
    notify.nValue1 = value1;
    notify.nValue2 = value2;
    return NotifyParent(notify);
}

// Packs the hit position and flags into the notification. The item data goes into nValue2 just for
// a stored item, the top row -1 included; for a virtual list or a miss the field is left as
// constructed.
std::int32_t CODListModel::NotifyItemClick(std::int32_t code, std::int32_t info, const ODLCHITTEST& hit)
{
    ODLCNOTIFY notify;
    notify.code = code;
    notify.nInfo = info;
    notify.hit[0] = hit.x;
    notify.hit[1] = hit.y;
    notify.hit[2] = static_cast<std::int32_t>(hit.flags);
    notify.pNode = IsTree() ? GetItemNode(hit.iItem) : nullptr;
    notify.iItem = hit.iItem;
    notify.iSubItem = hit.iSubItem;
    if (!IsVirtual() && hit.iItem >= -1 && hit.iItem < GetItemCount()) {
        notify.nValue2 = static_cast<std::int32_t>(GetItemData(hit.iItem));
    }
    return NotifyParent(notify);
}

// --- Items ----------------------------------------------------------------

std::int32_t CODListModel::GetItemCount() const
{
    return IsVirtual() ? m_nRowCount : static_cast<std::int32_t>(m_arrItems.size());
}

// Item -1 counts as valid, so code that indexes m_arrItems directly needs its own check for
// negative values.
bool CODListModel::ItemIndexValid(std::int32_t item) const { return item >= -1 && item < GetItemCount(); }

// Works on a virtual list alone, since a stored list takes its count from m_arrItems. Shrinking
// also has to pull back whatever refers to items that no longer exist: with 10 rows cut to 5, a
// focus on row 7 moves to row 4.
void CODListModel::SetItemCountEx(std::int32_t count)
{
    if (!IsVirtual() || count < 0) {
        return;
    }
    m_nRowCount = count;
    if (m_nFocusRow >= count) {
        m_nFocusRow = count - 1;
    }
    m_ListSelected.erase(std::remove_if(m_ListSelected.begin(), m_ListSelected.end(),
                                        [count](std::int32_t item) { return item >= count; }),
                         m_ListSelected.end());
    // Slots naming an item past the new end are released, so a later growth of the list cannot
    // bring back an outdated record under the same index.
    for (std::int32_t i = 0; i < kExtraRecords; ++i) {
        if (m_ExtraIds[i] >= count) {
            m_ExtraIds[i] = -2;
        }
    }
    m_pHost->InvalidateAll();
    m_pHost->OnMetricsChanged();
}

std::int32_t CODListModel::InsertItem(const char* text, std::int32_t iImage, std::int32_t iStateImage,
                                      std::int32_t iValue)
{
    return InsertItemAt(static_cast<std::int32_t>(m_arrItems.size()), text, iImage, iStateImage, iValue);
}

std::int32_t CODListModel::InsertItemAt(std::int32_t index, const char* text, std::int32_t iImage,
                                        std::int32_t iStateImage, std::int32_t iValue)
{
    ODLCITEM item{};
    // A negative number leaves its mask bit out, so SetItem keeps the empty cell's value for that
    // field. The text bit is set even for null text, which SetItem stores as a cell without text.
    item.mask = ODLCIF_TEXT | (iValue >= 0 ? ODLCIF_VALUE : 0) | (iImage >= 0 ? ODLCIF_IMAGE : 0) |
                (iStateImage >= 0 ? ODLCIF_STATEIMAGE : 0);
    item.iItem = index;
    // The cast is sound because SetItem reads the text and does not write through the pointer.
    item.pszText = const_cast<char*>(text);
    item.iValue = iValue;
    item.iImage = iImage;
    item.iStateImage = iStateImage;
    return InsertItem(&item);
}

// Public entry for plain lists: -1 means no record was passed, -2 a refused request. Virtual and
// tree lists are turned away here, while CoreInsertItem itself also handles trees.
std::int32_t CODListModel::InsertItem(const ODLCITEM* pItem)
{
    if (pItem == nullptr) {
        return -1;
    }
    if ((m_dwStyle & (ODLCS_VIRTUAL | ODLCS_TREE)) != 0 || pItem->iItem < 0) {
        return -2;
    }
    return CoreInsertItem(*pItem);
}

// Inserts the record, then renumbers everything that stores item indexes: the row order, the tree
// nodes and the selection. Missing one of these would leave it pointing at the neighbour of the
// item it meant. Returns the index actually used, which can be lower than the one asked for.
std::int32_t CODListModel::CoreInsertItem(const ODLCITEM& item)
{
    // An index past the end appends, so every item keeps a row.
    const std::int32_t index = std::min(item.iItem, static_cast<std::int32_t>(m_arrItems.size()));
    const std::int32_t columns = GetDefinedColumnCount();
    if (index < 0 || (columns > 0 && item.iSubItem >= columns)) {
        return -2;
    }
    // The blank record has to be in place first, because SetItem reads the current item before it
    // merges in the new fields.
    m_arrItems.insert(m_arrItems.begin() + index, NewRecord(columns));
    ODLCITEM fields = item;
    fields.iItem = index;
    // Without columns only the per-item fields are taken.
    fields.iSubItem = columns > 0 ? std::max(item.iSubItem, 0) : -1;
    SetItem(&fields, false);

    std::int32_t newRow = -2;
    if (!IsTree()) {
        // m_arrRowOrder holds an item index per row, and the rows may be in another order than the
        // items. Inserting item 1 into {2, 0, 1} first shifts it to {3, 0, 2}, then puts the new
        // entry at row 1: {3, 1, 0, 2}.
        for (std::int32_t& entry : m_arrRowOrder) {
            if (entry >= index) {
                ++entry;
            }
        }
        newRow = std::min(index, static_cast<std::int32_t>(m_arrRowOrder.size()));
        m_arrRowOrder.insert(m_arrRowOrder.begin() + newRow, index);
    } else {
        // In a tree the existing entries are shifted but no row is added here, so newRow stays -2
        // and the focus row is left alone below.
        for (std::int32_t& entry : m_arrRowOrder) {
            if (entry >= index) {
                ++entry;
            }
        }
        for (auto& node : m_Nodes) {
            if (node.second->nItem >= index) {
                ++node.second->nItem;
            }
        }
    }
    for (std::int32_t& entry : m_ListSelected) {
        if (entry >= index) {
            ++entry;
        }
    }
    m_bRowMapDirty = true;
    m_nRowCount = static_cast<std::int32_t>(m_arrRowOrder.size());
    // The focus is a row, not an item, so it moves down to stay on the same item: focus 2 becomes
    // 3 after an insert at row 1. The values -1 and -2 are not rows of items and stay.
    if (newRow >= 0 && m_nFocusRow >= 0 && m_nFocusRow >= newRow) {
        ++m_nFocusRow;
    }
    m_pHost->OnMetricsChanged();
    return index;
}

// Returns 1 when an item was deleted, 0 when the index names none, and -2 for a virtual or tree
// list. A negative index is tested first and gives 0 for those lists too.
std::int32_t CODListModel::DeleteItem(std::int32_t item)
{
    if (item < 0) {
        return 0;
    }
    if ((m_dwStyle & (ODLCS_VIRTUAL | ODLCS_TREE)) != 0) {
        return -2;
    }
    if (item >= GetItemCount()) {
        return 0;
    }
    CoreDeleteItem(item);
    return 1;
}

// Deletes without checking the index or the list type, so the caller must pass an existing item of
// a stored list.
void CODListModel::CoreDeleteItem(std::int32_t item)
{
    // The row is looked up and the parent notified while the record still exists; after the erase
    // the index would name the following item.
    const std::int32_t row = ItemToRow(item);
    SendNotify(ODLCN_DELETEITEM, item, 0, 0, static_cast<std::int32_t>(m_arrItems[item].lParam));

    for (auto& node : m_Nodes) {
        if (node.second->nItem > item) {
            --node.second->nItem;
        }
    }
    m_arrItems.erase(m_arrItems.begin() + item);
    // An item may have no row, in which case there is no entry to remove, but the other entries
    // still need renumbering.
    if (row >= 0) {
        m_arrRowOrder.erase(m_arrRowOrder.begin() + row);
    }
    for (std::int32_t& entry : m_arrRowOrder) {
        if (entry > item) {
            --entry;
        }
    }
    // The deleted index is removed before the rest are shifted. The other way round, item + 1
    // would become item and be dropped from the selection as well.
    m_ListSelected.erase(std::remove(m_ListSelected.begin(), m_ListSelected.end(), item), m_ListSelected.end());
    for (std::int32_t& entry : m_ListSelected) {
        if (entry > item) {
            --entry;
        }
    }
    m_bRowMapDirty = true;
    m_nRowCount = static_cast<std::int32_t>(m_arrRowOrder.size());
    // A focus below the deleted row moves up with its item. If the focused row itself goes, the
    // row above takes over: deleting row 3 with focus 3 leaves focus 2. At row 0 the focus stays
    // for the item that moves up, or becomes -2 when the list is empty.
    if (row >= 0 && m_nFocusRow >= row) {
        const bool lostFocusItem = m_nFocusRow == row;
        if (m_nFocusRow > 0) {
            --m_nFocusRow;
        }
        if (m_nFocusRow > m_nRowCount - 1) {
            m_nFocusRow = m_nRowCount > 0 ? m_nRowCount - 1 : -2;
        }
        // The newly focused item needs its state bit set here, since the bit went with the deleted
        // record. A focus that merely shifted still sits on an item that has it.
        if (lostFocusItem && m_nFocusRow >= 0) {
            m_arrItems[m_arrRowOrder[m_nFocusRow]].nState |= ODLCIS_FOCUSED;
        }
    }
    m_pHost->OnMetricsChanged();
}

// Clears a stored list and returns 1; a virtual list is refused with 0, as its items are not kept
// here.
std::int32_t CODListModel::DeleteAllItems()
{
    if (IsVirtual()) {
        return 0;
    }
    if (IsTree()) {
        const std::int32_t focus = m_nFocusRow;
        // At -2 the focus lies before every row, so removing items cannot push it onto a
        // neighbour. The old value is put back once the subtrees are gone.
        m_nFocusRow = -2;
        // The loop depends on DeleteSubtree unlinking the root's first child; otherwise it would
        // not end.
        while (m_Root.pFirstChild != nullptr) {
            DeleteSubtree(m_Root.pFirstChild);
        }
        m_nFocusRow = focus;
    }
    // Parents are told before the arrays are cleared, so item indexes and lParam values are still
    // valid while they handle the message.
    for (std::size_t i = 0; i < m_arrItems.size(); ++i) {
        SendNotify(ODLCN_DELETEITEM, static_cast<std::int32_t>(i), 0, 0,
                   static_cast<std::int32_t>(m_arrItems[i].lParam));
    }
    m_arrRowOrder.clear();
    m_arrItems.clear();
    m_ListSelected.clear();
    m_bRowMapDirty = true;
    m_nRowCount = 0;
    m_nFocusRow = -2;
    m_pHost->InvalidateAll();
    m_pHost->OnMetricsChanged();
    return 1;
}

// The mask works both ways: on entry it says what is wanted, on return which fields hold a value.
// Returns 0, with the record untouched, for an index out of range. Without columns just iSubItem
// -1 is accepted, which is how per-item data stays readable.
std::int32_t CODListModel::GetItem(ODLCITEM* pItem)
{
    if (pItem == nullptr || pItem->iItem <= -2 || pItem->iItem >= GetItemCount() || pItem->iSubItem < -1 ||
        pItem->iSubItem >= GetDefinedColumnCount()) {
        return 0;
    }
    const ODLCITEMDATA* record = GetItemRecord(pItem->iItem, pItem->iSubItem, pItem->mask);
    if (record == nullptr) {
        return 0;
    }
    // Text is delivered only if the flag, a buffer and a positive size are all given; the size
    // test also keeps cchTextMax - 1 from going negative.
    const bool wantText = (pItem->mask & ODLCIF_TEXT) != 0 && pItem->pszText != nullptr && pItem->cchTextMax > 0;
    std::uint32_t mask = 0;
    pItem->nParam = record->nParam;
    pItem->cyExtra = record->cyExtra;
    pItem->iIndent = record->iIndent;
    mask |= record->nParam >= 0 ? ODLCIF_PARAM : 0;
    mask |= record->cyExtra != 0 ? ODLCIF_EXTRA : 0;
    mask |= record->iIndent >= 0 ? ODLCIF_INDENT : 0;

    // iSubItem -1 asks for the item as a whole, and the cell fields then come from column 0.
    const std::int32_t cell = pItem->iSubItem < 0 ? 0 : pItem->iSubItem;
    const std::size_t maxText = wantText ? static_cast<std::size_t>(pItem->cchTextMax - 1) : 0;
    const ODCellFields fields = ODCellText::Read(record->strCells, cell, maxText);
    pItem->iImage = fields.iImage;
    pItem->iOverlay = fields.iOverlay;
    pItem->iStateImage = fields.iStateImage;
    pItem->iValue = fields.iValue;
    if (wantText) {
        // A cell without text still writes an empty string, so the buffer is terminated; the
        // missing ODLCIF_TEXT bit tells it apart from a cell holding empty text.
        CopyText(fields.bHasText ? fields.strText : std::string(), pItem->pszText, pItem->cchTextMax);
        mask |= fields.bHasText ? ODLCIF_TEXT : 0;
    } else {
        // The caller's pointer is cleared when no text is delivered, so a record used again must
        // have pszText set anew.
        pItem->pszText = nullptr;
    }
    mask |= fields.iImage >= 0 ? ODLCIF_IMAGE : 0;
    mask |= fields.iOverlay >= 0 ? ODLCIF_OVERLAY : 0;
    mask |= fields.iStateImage >= 0 ? ODLCIF_STATEIMAGE : 0;
    mask |= fields.iValue >= 0 ? ODLCIF_VALUE : 0;
    pItem->mask = mask | ODLCIF_STATE | ODLCIF_LPARAM;
    pItem->nState = record->nState;
    pItem->lParam = record->lParam;
    return 1;
}

// A read, merge and write back: a cell is written as a unit, so its present fields are loaded
// first and those named in the mask replaced. Without that, setting an image would wipe the text.
// Returns 0 for a virtual list or an invalid index.
std::int32_t CODListModel::SetItem(const ODLCITEM* pItem, bool redraw)
{
    if (pItem == nullptr || IsVirtual()) {
        return 0;
    }
    char buffer[kTextBuffer] = {};
    ODLCITEM current{};
    current.mask = ODLCIF_STATE | ODLCIF_TEXT;
    current.iItem = pItem->iItem;
    current.iSubItem = pItem->iSubItem;
    current.pszText = buffer;
    current.cchTextMax = kTextBuffer;
    // This call also does the range checks for item and column, on which the later writes rely.
    if (GetItem(&current) == 0) {
        return 0;
    }
    ODCellFields cell;
    cell.iImage = current.iImage;
    cell.iOverlay = current.iOverlay;
    cell.iStateImage = current.iStateImage;
    cell.iValue = current.iValue;
    cell.bHasText = (current.mask & ODLCIF_TEXT) != 0;
    if (cell.bHasText) {
        cell.strText = buffer;
    }
    const std::uint32_t mask = pItem->mask;
    if ((mask & ODLCIF_TEXT) != 0) {
        cell.bHasText = pItem->pszText != nullptr;
        cell.strText.clear();
        if (pItem->pszText != nullptr) {
            // The scan stops at kTextBuffer bytes, and ODMbcsFit then cuts to kTextBuffer - 1
            // without splitting a double-byte character, so the stored text fits the buffers used
            // to read it back.
            const std::size_t len = strnlen(pItem->pszText, kTextBuffer);
            cell.strText.assign(pItem->pszText, ODMbcsFit(pItem->pszText, len, kTextBuffer - 1));
        }
    }
    if ((mask & ODLCIF_VALUE) != 0) {
        cell.iValue = pItem->iValue;
    }
    if ((mask & ODLCIF_IMAGE) != 0) {
        cell.iImage = pItem->iImage;
    }
    if ((mask & ODLCIF_OVERLAY) != 0) {
        cell.iOverlay = pItem->iOverlay;
    }
    if ((mask & ODLCIF_STATEIMAGE) != 0) {
        cell.iStateImage = pItem->iStateImage;
    }
    ODLCITEMDATA* record = GetItemRecord(pItem->iItem, pItem->iSubItem, 0);
    if (record == nullptr) {
        return 0;
    }
    // Changes are made on a copy and handed over in one call to SetItemRecord.
    ODLCITEMDATA updated = *record;
    // With iSubItem -1 the cell fields in the mask are ignored and just the per-item fields below
    // are changed.
    if (pItem->iSubItem >= 0) {
        ODCellText::Write(updated.strCells, pItem->iSubItem, cell);
    }
    if ((mask & ODLCIF_PARAM) != 0) {
        updated.nParam = pItem->nParam;
    }
    if ((mask & ODLCIF_EXTRA) != 0) {
        updated.cyExtra = pItem->cyExtra;
    }
    if ((mask & ODLCIF_INDENT) != 0) {
        updated.iIndent = pItem->iIndent;
    }
    if ((mask & ODLCIF_LPARAM) != 0) {
        updated.lParam = pItem->lParam;
    }
    if ((mask & ODLCIF_STATE) != 0) {
        // The ODLCIS_MANAGED bits keep their current value whatever the caller passes;
        // SetItemState is the way to change them along with the selection list.
        updated.nState = (pItem->nState & ~ODLCIS_MANAGED) | (current.nState & ODLCIS_MANAGED);
    }
    SetItemRecord(pItem->iItem, updated);
    // redraw governs just the metrics update; the item's own row is invalidated in both cases.
    if (redraw) {
        m_pHost->OnMetricsChanged();
    }
    m_pHost->InvalidateRow(ItemToRow(pItem->iItem));
    return 1;
}

std::string CODListModel::GetItemText(std::int32_t item, std::int32_t subItem)
{
    char buffer[kTextBuffer] = {};
    return GetItemTextEx(item, subItem, buffer, kTextBuffer) > 0 ? std::string(buffer) : std::string();
}

std::int32_t CODListModel::GetItemTextEx(std::int32_t item, std::int32_t subItem, char* buffer, std::int32_t size)
{
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    ODLCITEM record{};
    record.mask = ODLCIF_TEXT;
    record.iItem = item;
    record.iSubItem = subItem;
    record.pszText = buffer;
    record.cchTextMax = size;
    // Terminated up front, so a failed read leaves an empty string and not the buffer's old
    // content.
    buffer[0] = '\0';
    if (GetItem(&record) == 0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::strlen(buffer));
}

// Null text removes the cell's text, whereas an empty string stores an empty one.
std::int32_t CODListModel::SetItemText(std::int32_t item, std::int32_t subItem, const char* text)
{
    ODLCITEM record{};
    record.mask = ODLCIF_TEXT;
    record.iItem = item;
    record.iSubItem = subItem;
    record.pszText = const_cast<char*>(text);
    return SetItem(&record, false);
}

std::int32_t CODListModel::GetItemImage(std::int32_t item, std::int32_t subItem)
{
    ODLCITEM record{};
    record.mask = ODLCIF_IMAGE;
    record.iItem = item;
    record.iSubItem = subItem;
    // -1 stands both for a cell without an image and for an item or column that does not exist.
    return GetItem(&record) != 0 ? record.iImage : -1;
}

std::int32_t CODListModel::SetItemImage(std::int32_t item, std::int32_t subItem, std::int32_t image)
{
    ODLCITEM record{};
    record.mask = ODLCIF_IMAGE;
    record.iItem = item;
    record.iSubItem = subItem;
    record.iImage = image;
    return SetItem(&record, false);
}

std::int32_t CODListModel::GetItemStateImage(std::int32_t item, std::int32_t subItem)
{
    ODLCITEM record{};
    record.mask = ODLCIF_STATEIMAGE;
    record.iItem = item;
    record.iSubItem = subItem;
    return GetItem(&record) != 0 ? record.iStateImage : -1;
}

std::int32_t CODListModel::SetItemStateImage(std::int32_t item, std::int32_t subItem, std::int32_t image)
{
    ODLCITEM record{};
    record.mask = ODLCIF_STATEIMAGE;
    record.iItem = item;
    record.iSubItem = subItem;
    record.iStateImage = image;
    // Passes redraw as true, so the host also gets OnMetricsChanged, which SetItemImage does not
    // cause.
    return SetItem(&record, true);
}

std::uint32_t CODListModel::GetItemData(std::int32_t item)
{
    ODLCITEM record{};
    record.mask = ODLCIF_LPARAM;
    record.iItem = item;
    // Column -1 makes the call work for a list without columns. A result of 0 can be real data or
    // a failed read.
    record.iSubItem = -1;
    return GetItem(&record) != 0 ? record.lParam : 0;
}

std::int32_t CODListModel::SetItemData(std::int32_t item, std::uint32_t data)
{
    ODLCITEM record{};
    record.mask = ODLCIF_LPARAM;
    record.iItem = item;
    record.iSubItem = -1;
    record.lParam = data;
    return SetItem(&record, false);
}

std::uint32_t CODListModel::GetItemState(std::int32_t item)
{
    ODLCITEM record{};
    record.mask = ODLCIF_STATE;
    record.iItem = item;
    record.iSubItem = -1;
    return GetItem(&record) != 0 ? record.nState : 0;
}

// Changes the bits named in mask and keeps the rest: state 5 with value 2 and mask 3 becomes (5 &
// ~3) | (2 & 3), which is 6.
void CODListModel::SetItemState(std::int32_t item, std::uint32_t value, std::uint32_t mask)
{
    if (!ItemIndexValid(item)) {
        return;
    }
    // The selection list only follows a change that names the selected bit.
    if ((mask & ODLCIS_SELECTED) != 0 && item >= 0) {
        if ((value & ODLCIS_SELECTED) != 0) {
            AddToSelection(item);
        } else {
            DropFromSelection(item);
        }
    }
    const std::int32_t row = ItemToRow(item);
    // Items with a row, and the top row, go through SetRowState. A stored item without a row is
    // changed directly in its record.
    if (row >= -1) {
        SetRowState(row, value, mask);
    } else if (!IsVirtual()) {
        ODLCITEMDATA& record = m_arrItems[static_cast<std::size_t>(item)];
        record.nState = (record.nState & ~mask) | (value & mask);
    }
}

// Searches from the item next to startItem, in the direction given by the flags, and returns the
// index found. -2 means nothing matched and -1 a null pInfo, but -1 is also the top row's index.
// Starting at -2 forward, or at the item count backward, covers every index.
std::int32_t CODListModel::FindItem(const ODLCFINDINFO* pInfo, std::int32_t subItem, std::int32_t startItem)
{
    if (pInfo == nullptr) {
        return -1;
    }
    // The owner holds a virtual list's data: nothing here can be found, and
    // 0 would name a real item.
    if (IsVirtual()) {
        return -2;
    }
    const std::int32_t count = GetItemCount();
    const std::int32_t step = (pInfo->flags & ODLCFI_BACKWARD) != 0 ? -1 : 1;
    const std::int32_t range = count + 1;  // indexes -1 .. count - 1
    const char* wanted = pInfo->pszText != nullptr ? pInfo->pszText : "";
    std::int32_t index = startItem;
    // The count bounds the search when startItem is outside the list and so is never met again.
    // With 3 items, start 1 and wrapping, the order is 2, -1, 0, then 1 ends it.
    for (std::int32_t visited = 0; visited < range; ++visited) {
        index += step;
        if (index < -1 || index >= count) {
            if ((pInfo->flags & ODLCFI_WRAP) == 0) {
                return -2;
            }
            index = step > 0 ? -1 : count - 1;
        }
        // Back at the start: that item itself is not tested, so repeated searches move on from the
        // last hit.
        if (index == startItem) {
            return -2;
        }
        char buffer[kTextBuffer] = {};
        ODLCITEM record{};
        record.mask = ODLCIF_TEXT | ODLCIF_IMAGE | ODLCIF_STATEIMAGE | ODLCIF_LPARAM;
        record.iItem = index;
        record.iSubItem = subItem;
        record.pszText = buffer;
        record.cchTextMax = kTextBuffer;
        if (GetItem(&record) == 0) {
            continue;
        }
        // The criteria named in the flags must all hold. With none named, the first readable item
        // matches.
        bool match = true;
        if ((pInfo->flags & ODLCFI_TEXT) != 0) {
            // A cell without text fails even when the wanted text is empty.
            if ((record.mask & ODLCIF_TEXT) == 0) {
                match = false;
            } else if ((pInfo->flags & ODLCFI_PARTIAL) != 0) {
                // Compares just the length of the wanted text, so this matches the beginning of
                // the cell, and empty wanted text matches a cell that has text.
                match = std::strncmp(buffer, wanted, std::strlen(wanted)) == 0;
            } else {
                match = ODMbcsCompare(buffer, wanted) == 0;
            }
        }
        if ((pInfo->flags & ODLCFI_IMAGE) != 0 && ((record.mask & ODLCIF_IMAGE) == 0 || record.iImage != pInfo->iImage)) {
            match = false;
        }
        if ((pInfo->flags & ODLCFI_STATEIMAGE) != 0 &&
            ((record.mask & ODLCIF_STATEIMAGE) == 0 || record.iStateImage != pInfo->iStateImage)) {
            match = false;
        }
        // No mask test is needed here, as GetItem reports lParam on every success.
        if ((pInfo->flags & ODLCFI_DATA) != 0 && record.lParam != pInfo->lParam) {
            match = false;
        }
        if (match) {
            return index;
        }
    }
    return -2;
}
