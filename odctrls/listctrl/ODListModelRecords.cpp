// The grid's stored records: an item's record (asked of the host in the
// virtual mode) and the extra records kept by id.
#include "odctrls/listctrl/ODListModel.h"

#include "odctrls/listctrl/ODCellText.h"
#include "odctrls/listctrl/ODMbcsText.h"

#include <cstring>

// Finds the record behind an item. A stored list points into m_arrItems, or to m_DefaultItem for
// -1. A virtual list keeps records in a small table of slots and has RequestItemData fill them
// from the parent. Such a pointer holds only until another item with the same slot is requested,
// so copy what is needed before asking for the next one. An index out of range gives null.
ODLCITEMDATA* CODListModel::GetItemRecord(std::int32_t item, std::int32_t subItem, std::uint32_t mask)
{
    if (!IsVirtual()) {
        if (item == -1) {
            return &m_DefaultItem;
        }
        return (item >= 0 && item < static_cast<std::int32_t>(m_arrItems.size()))
                   ? &m_arrItems[static_cast<std::size_t>(item)]
                   : nullptr;
    }
    if (item < -1 || item >= m_nRowCount) {
        return nullptr;
    }
    ODLCITEMDATA* record = GetExtraRecord(item);
    if (record != nullptr) {
        // A kept record is reused only with caching on, and only if the wanted cell has been
        // filled before. Cells are fetched one by one, so a record may hold column 0 while column
        // 3 is still absent.
        if (m_bCacheRecords != 0 &&
            (subItem < 0 || !ODCellText::Read(record->strCells, subItem, 0).IsAbsent())) {
            return record;
        }
        RequestItemData(record, item, subItem, mask);
        return record;
    }
    record = CreateExtraRecord(item);
    // The slot may still carry the strings of the item that used it before, so its cells are
    // blanked before the request writes a single one of them.
    record->strCells = ODCellText::EmptyCells(GetDefinedColumnCount());
    RequestItemData(record, item, subItem, mask);
    return record;
}

std::int32_t CODListModel::SetItemRecord(std::int32_t item, const ODLCITEMDATA& record)
{
    // A virtual list replaces only a record it currently holds and does not create one, so the
    // call returns 0 for an item that has no slot.
    ODLCITEMDATA* target = IsVirtual() ? GetExtraRecord(item) : GetItemRecord(item, -1, 0);
    if (target == nullptr) {
        return 0;
    }
    *target = record;
    return 1;
}

// Asks the parent through ODLCN_GETITEMDATA and copies the answer into the record. The mask works
// both ways: it says what is wanted, and on return which fields count. Fields whose bit is clear
// get their empty value, so nothing from an earlier answer lingers.
std::int32_t CODListModel::RequestItemData(ODLCITEMDATA* pRecord, std::int32_t item, std::int32_t subItem,
                                           std::uint32_t mask)
{
    if (pRecord == nullptr || !m_pHost->HasParent()) {
        return 0;
    }
    // The array is zeroed and one byte longer than the size told to the parent, so text that fills
    // all kTextBuffer bytes still ends in a zero.
    char buffer[kTextBuffer + 1] = {};
    ODLCITEM request{};
    request.mask = mask;
    request.iItem = item;
    request.iSubItem = subItem;
    if (subItem >= 0) {
        request.mask |= ODLCIF_TEXT;
        request.pszText = buffer;
        request.cchTextMax = kTextBuffer;
    }
    request.iValue = request.iImage = request.iStateImage = -1;
    request.nParam = -1;
    request.iIndent = -1;

    ODLCNOTIFY notify;
    notify.code = ODLCN_GETITEMDATA;
    notify.iItem = item;
    notify.iSubItem = subItem;
    notify.pItem = &request;
    NotifyParent(notify);

    const std::uint32_t got = request.mask;
    if (subItem >= 0) {
        ODCellFields cell;
        cell.iImage = (got & ODLCIF_IMAGE) != 0 ? request.iImage : -1;
        cell.iOverlay = (got & ODLCIF_OVERLAY) != 0 ? request.iOverlay : -1;
        cell.iStateImage = (got & ODLCIF_STATEIMAGE) != 0 ? request.iStateImage : -1;
        cell.iValue = (got & ODLCIF_VALUE) != 0 ? request.iValue : -1;
        if ((got & ODLCIF_TEXT) != 0 && request.pszText != nullptr) {
            cell.bHasText = true;
            // Reads through request.pszText and not buffer, so a parent may point it at a string
            // of its own. The length is bounded because such a string can be longer than the
            // buffer.
            const std::size_t len = strnlen(request.pszText, kTextBuffer);
            cell.strText.assign(request.pszText, ODMbcsFit(request.pszText, len, kTextBuffer - 1));
        }
        ODCellText::Write(pRecord->strCells, subItem, cell);
    }
    pRecord->nParam = (got & ODLCIF_PARAM) != 0 ? request.nParam : -1;
    pRecord->cyExtra = (got & ODLCIF_EXTRA) != 0 ? request.cyExtra : 0;
    pRecord->nState = (got & ODLCIF_STATE) != 0 ? request.nState : 0;
    pRecord->iIndent = (got & ODLCIF_INDENT) != 0 ? request.iIndent : -1;
    return 1;
}

ODLCITEMDATA* CODListModel::GetExtraRecord(std::int32_t id)
{
    if (id == -1) {
        return m_bDefaultItem != 0 ? &m_DefaultItem : nullptr;
    }
    if (id < 0) {
        return nullptr;
    }
    // The remainder picks the slot, so ids that differ by kExtraRecords share one. m_ExtraIds
    // tells which of them is there now; without that comparison one item would show another's
    // data.
    const std::int32_t slot = id % kExtraRecords;
    return m_ExtraIds[slot] == id ? &m_Extra[slot] : nullptr;
}

ODLCITEMDATA* CODListModel::CreateExtraRecord(std::int32_t id)
{
    if (id == -1) {
        m_bDefaultItem = 1;
        return &m_DefaultItem;
    }
    if (id < 0) {
        return nullptr;
    }
    const std::int32_t slot = id % kExtraRecords;
    // Takes the slot over from whichever id had it. The old contents are not cleared, so the
    // caller has to refill the record.
    m_ExtraIds[slot] = id;
    return &m_Extra[slot];
}

void CODListModel::FreeExtraRecord(std::int32_t id)
{
    if (id == -2) {
        // The id -2 means all slots. As no item has that number, it also marks a slot as free. The
        // default item has its own flag and is not touched here.
        std::fill(std::begin(m_ExtraIds), std::end(m_ExtraIds), -2);
    } else if (id == -1) {
        m_bDefaultItem = 0;
    } else if (id >= 0 && m_ExtraIds[id % kExtraRecords] == id) {
        m_ExtraIds[id % kExtraRecords] = -2;
    }
}
