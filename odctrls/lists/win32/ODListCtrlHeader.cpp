// The grid's header: its items kept to the shown columns in display order,
// the sort mark, the style's bits, and the header's notices of clicks,
// drags and width changes.
#include "odctrls/lists/win32/ODListCtrl.h"
#include "odctrls/lists/win32/ODListColumnChooser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "odctrls/lists/ODHeaderColumns.h"
#include "odctrls/lists/win32/ODListColumnChooser.h"
#include "odctrls/paint/win32/ODImageList.h"

// Keeps the header control and the column model in step, in both directions. Model changes come
// through OnColumnsChanged to SyncHeader, which patches the items in place or rebuilds them; the
// user's actions come through OnHeaderNotify, which writes widths, alignment and sorting back to
// the model. Each header item carries its column index in lParam, and that is the link used
// throughout, since item index, display position and column index can all differ.
// m_bHeaderChanging stops a width taken from the header from being pushed back to it, and a new
// order is only flagged in the notice, to be read later by ApplyHeaderOrder.
void CODListCtrl::SyncHeader()
{
    if (m_Header.GetSafeHwnd() == nullptr)
        return;
    // When the items already match, only widths and titles are patched, which spares the header a
    // rebuild.
    if (HeaderHoldsShownColumns()) {
        for (int index = 0; index < m_Header.GetItemCount(); ++index) {
            char title[kTextBuffer] = {};
            HDITEMA item{};
            item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM;
            item.pszText = title;
            item.cchTextMax = sizeof title;
            if (!m_Header.GetItem(index, &item))
                continue;
            const ODLCCOLUMN* record = GetColumn(static_cast<int>(item.lParam));
            HDITEMA update{};
            // Only differences are written, because setting an item makes the header send change
            // notices, which arrive in OnHeaderNotify.
            if (item.cxy != record->cx) {
                update.mask |= HDI_WIDTH;
                update.cxy = record->cx;
            }
            if (record->strText != title) {
                update.mask |= HDI_TEXT;
                update.pszText = const_cast<char*>(record->strText.c_str());
            }
            if (update.mask != 0)
                m_Header.SetItem(index, &update);
        }
    } else {
        RebuildHeader();
    }
    Layout();
    Invalidate(FALSE);
}

// Compares by display position, not by item index, so the same columns in another order also count
// as a mismatch and lead to a rebuild.
bool CODListCtrl::HeaderHoldsShownColumns()
{
    const int count = m_Header.GetItemCount();
    if (count != GetColumnCount())
        return false;
    for (int position = 0; position < count; ++position) {
        HDITEMA item{};
        item.mask = HDI_LPARAM;
        const int index = static_cast<int>(m_Header.SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(position)));
        if (!m_Header.GetItem(index, &item) || static_cast<int>(item.lParam) != GetColumnIndex(position))
            return false;
    }
    return true;
}

void CODListCtrl::RebuildHeader()
{
    // The sort mark names a header item: the column under it is found again
    // after the rebuild, and a column no longer shown takes the mark along.
    BOOL ascending = TRUE;
    const int marked = m_Header.GetSortColumn(&ascending);
    HDITEMA markedItem{};
    markedItem.mask = HDI_LPARAM;
    // Kept as a column index, because the header index in marked loses its meaning once the items
    // are deleted.
    const int sorted = marked >= 0 && m_Header.GetItem(marked, &markedItem) ? static_cast<int>(markedItem.lParam) : -1;
    while (m_Header.GetItemCount() > 0)
        m_Header.DeleteItem(0);
    for (int position = 0; position < GetColumnCount(); ++position) {
        const int column = GetColumnIndex(position);
        const ODLCCOLUMN* record = GetColumn(column);
        HDITEMA item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
        item.cxy = record->cx;
        item.pszText = const_cast<char*>(record->strText.c_str());
        // The title always shows; the column's alignment and picture carry over.
        item.fmt = HDF_STRING | static_cast<int>(record->nFormat & (HDF_JUSTIFYMASK | HDF_IMAGE));
        if ((record->nFormat & HDF_IMAGE) != 0) {
            item.mask |= HDI_IMAGE;
            item.iImage = record->iImage;
        }
        // OnHeaderNotify, HeaderItemOf and AutoSizeColumn find the column again through this
        // value.
        item.lParam = column;
        m_Header.InsertItem(position, &item);
        ODHDCOLUMN limits;
        // Bits 16 to 23 of nFormat are the header's own column flags: 0x00020000 becomes 2.
        // FitColumnToContent tests such a flag by shifting it the other way.
        limits.dwFlags = (record->nFormat >> 16) & 0xFFu;
        limits.cxMin = record->cxMin;
        limits.cxMax = record->cxMax;
        limits.strTip = GetColumnTip(column);
        limits.nData2 = column;
        m_Header.SetColumnRecord(position, &limits);
    }
    // The items were made again in display order.
    m_Header.SetSortColumn(sorted >= 0 ? ColumnToPosition(sorted) : -1, ascending);
}

void CODListCtrl::OnColumnsChanged()
{
    // While OnHeaderNotify stores a width, the header shows it already, so syncing then would only
    // write to the item that is being changed.
    if (m_bHeaderChanging || m_bDestroying || GetSafeHwnd() == nullptr)
        return;
    SyncHeader();
}

void CODListCtrl::EnableColumnDrag(BOOL bEnable)
{
    if (m_Header.GetSafeHwnd() != nullptr)
        m_Header.ModifyStyle(bEnable ? 0 : HDS_DRAGDROP, bEnable ? HDS_DRAGDROP : 0);
}

int CODListCtrl::AttachColumnChooser(CODListColumnChooser* pChooser)
{
    // A grid has one chooser at a time: the previous one is detached before its pointer is
    // overwritten. Passing null just detaches and clears the drop target.
    if (m_pColumnChooser != nullptr && m_pColumnChooser != pChooser)
        m_pColumnChooser->DetachListCtrl();
    m_pColumnChooser = pChooser;
    // The header's drop target: a column dragged out onto the chooser.
    if (m_Header.GetSafeHwnd() != nullptr)
        m_Header.SetOption(5, reinterpret_cast<DWORD_PTR>(pChooser != nullptr ? pChooser->GetSafeHwnd() : nullptr));
    // The link runs both ways; the check leaves a chooser alone that already points to this grid.
    if (pChooser != nullptr && pChooser->GetListCtrl() != this)
        pChooser->SetListCtrl(this);
    if (pChooser != nullptr && pChooser->GetSafeHwnd() != nullptr)
        pChooser->Fill();
    return 1;
}

void CODListCtrl::RefreshColumnChooser()
{
    if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
        m_pColumnChooser->Fill();
}

CODListHeader* CODListCtrl::GetHeaderCtrl()
{
    return m_Header.GetSafeHwnd() != nullptr ? &m_Header : nullptr;
}

BOOL CODListCtrl::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    // An open edit is stored first, before the style changes and even if the call then fails.
    EndEditLabel(TRUE, nullptr);
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // Bits are removed before others are added, so a bit named in both ends up set. The result is
    // compared with the style the window really has afterwards, which shows a bit that was not
    // taken.
    const DWORD wanted = (GetStyle() & ~remove) | add;
    CWnd::ModifyStyle(remove, add, flags);
    // Asking for the style the window has already is no refusal.
    return GetStyle() == wanted ? TRUE : FALSE;
}

void CODListCtrl::OnStyleChanged(const STYLESTRUCT& change)
{
    // Only the own bits the change touched: others set on the grid alone
    // stay as they are.
    const std::uint32_t changed = (change.styleOld ^ change.styleNew) & 0xFFFFu;
    if (changed == 0)
        return;
    // With the window style going from 3 to 5, changed is 6. An own style of 0x0B then becomes
    // 0x09 | 0x04 = 0x0D, and bit 3, which the window style never had, survives.
    SetOwnStyle((GetOwnStyle() & ~changed) | (change.styleNew & changed));
    if (m_Header.GetSafeHwnd() == nullptr || m_bDestroying)
        return;
    Layout();
    Invalidate(FALSE);
}

void CODListCtrl::SetStretchWidth(int width)
{
    // The model is given the stretch first, since SyncHeader copies the column widths from its
    // records.
    CODListModel::SetStretchWidth(width);
    SyncHeader();
}

void CODListCtrl::ApplyHeaderOrder()
{
    m_bOrderChanged = FALSE;
    const int count = m_Header.GetItemCount();
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0 ||
        !m_Header.SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order.data())))
        return;
    // The array gives the item index at each display position, and lParam turns that into a
    // column. With the order {2, 0, 1}, the column of item 2 is moved to position 0 first.
    for (int position = 0; position < count; ++position) {
        HDITEMA item{};
        item.mask = HDI_LPARAM;
        if (m_Header.GetItem(order[static_cast<std::size_t>(position)], &item))
            MoveColumn(static_cast<int>(item.lParam), position);
    }
    // The stretch went to the column now first: the header shows it there.
    if (GetStretchWidth() > 0)
        SyncHeader();
    Invalidate(FALSE);
}

// The return value tells whether the notice was dealt with here; the answer meant for the header
// goes into pResult and is 0 unless a drop is turned down.
BOOL CODListCtrl::OnHeaderNotify(const NMHEADERA* pHeader, LRESULT* pResult)
{
    *pResult = 0;
    HDITEMA item{};
    item.mask = HDI_LPARAM | HDI_WIDTH;
    // Reads the item's current state from the header; a notice without a valid item leaves column
    // at -1, which the cases below test for.
    const bool known = pHeader->iItem >= 0 && m_Header.GetItem(pHeader->iItem, &item);
    const int column = known ? static_cast<int>(item.lParam) : -1;
    switch (pHeader->hdr.code) {
    case HDN_ITEMCLICKA: {
        if (column < 0)
            return TRUE;
        ODLCNOTIFY click;
        click.code = ODLCN_COLUMNCLICK;
        click.nInfo = column;
        // -1 would name the fixed top row, so a header click carries -2 as its item.
        click.iItem = -2;
        click.iSubItem = column;
        // The grid sorts by itself only if the parent answers 0, the list is not virtual and the
        // style allows it.
        if (NotifyParent(click) == 0 && !IsVirtual() && (GetOwnStyle() & ODLCS_NOSORT) == 0) {
            std::int32_t sorted = -1;
            bool ascending = true;
            GetSortColumn(&sorted, &ascending);
            // A click on the sorted column flips its direction; another column starts ascending.
            SortItems(column, sorted == column ? !ascending : true);
            Invalidate(FALSE);
        }
        return TRUE;
    }
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
        if (column >= 0 && pHeader->pitem != nullptr) {
            if ((pHeader->pitem->mask & HDI_FORMAT) != 0) {
                HDITEMA format{};
                format.mask = HDI_FORMAT;
                // The alignment is read back from the header rather than from the notice's record.
                if (m_Header.GetItem(pHeader->iItem, &format))
                    SetColumnAlignment(column, static_cast<std::uint32_t>(format.fmt) & HDF_JUSTIFYMASK);
            }
            if ((pHeader->pitem->mask & HDI_WIDTH) != 0) {
                // SetColumnWidth may report back through OnColumnsChanged; the flag makes that
                // call return at once.
                m_bHeaderChanging = TRUE;
                SetColumnWidth(column, item.cxy);
                m_bHeaderChanging = FALSE;
            }
            if (!m_Header.IsDragging())
                ScrollToX(m_nScrollX);
            SendNotify(ODLCN_COLUMNCHANGED, -2, column, 0, 0);
            Invalidate(FALSE);
        }
        return TRUE;
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW: {
        ODLCNOTIFY notify;
        notify.code = ODLCN_DIVIDERDBLCLICK;
        notify.nInfo = column;
        notify.iItem = -2;
        notify.iSubItem = column;
        // A nonzero answer from the parent keeps the width as it is. A virtual list is not fitted
        // here either.
        if (column >= 0 && NotifyParent(notify) == 0 && !IsVirtual())
            FitColumnToContent(column);
        return TRUE;
    }
    case HDN_ENDDRAG:
        switch (m_Header.GetDropKind()) {
        case CODHeaderCtrl::kDropReorder:
        case CODHeaderCtrl::kDropOff:
            // The header reorders itself after this answer; the new order
            // is taken when it has.
            m_bOrderChanged = TRUE;
            // The posted message is fetched only after this handler has returned, so the message
            // loop gets a turn even if no other input follows the drop.
            PostMessage(WM_NULL);
            Invalidate(FALSE);
            return TRUE;
        default:
            // Dropped nowhere or on the column chooser: the column leaves
            // the grid when the style says so, and keeps its place else.
            if (column >= 0 && (GetOwnStyle() & ODLCS_DRAGHIDE) != 0)
                HideColumn(column);
            *pResult = 1;
            // The 1 in pResult makes the header leave the dragged item where it was.
            return TRUE;
        }
    default:
        return FALSE;
    }
}

void CODListCtrl::FitColumnToContent(int column)
{
    const ODLCCOLUMN* record = GetColumn(column);
    // A column marked as fixed in width is not fitted to its content.
    if (record == nullptr || (record->nFormat & (ODHDCOLUMN::kFixedWidth << 16)) != 0)
        return;
    const int headerItem = HeaderItemOf(column);
    if (headerItem >= 0)
        AutoSizeColumn(headerItem);
}

// Searches by lParam and gives -1 for a column without a header item, such as a hidden one.
int CODListCtrl::HeaderItemOf(int column)
{
    if (m_Header.GetSafeHwnd() == nullptr || column < 0)
        return -1;
    for (int index = 0; index < m_Header.GetItemCount(); ++index) {
        HDITEMA item{};
        item.mask = HDI_LPARAM;
        if (m_Header.GetItem(index, &item) && static_cast<int>(item.lParam) == column)
            return index;
    }
    return -1;
}

void CODListCtrl::OnSortChanged()
{
    if (m_Header.GetSafeHwnd() == nullptr || m_bDestroying)
        return;
    // With no sorted column this stays -1, HeaderItemOf passes it on as -1, and the mark is
    // cleared.
    std::int32_t column = -1;
    bool ascending = true;
    GetSortColumn(&column, &ascending);
    // A hidden column has no header item yet: the mark follows it when the
    // header is built again.
    m_Header.SetSortColumn(HeaderItemOf(column), ascending ? TRUE : FALSE);
}
