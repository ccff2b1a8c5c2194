// The grid's in-place editing: the editor opened on a cell, the edit notices
// to the parent, and the edit's end, which stores the text or drops it.
#include "odctrls/lists/win32/ODListCtrl.h"
#include "odctrls/lists/win32/ODListEditHost.h"

#include <string>

#include "odctrls/listctrl/win32/ODListNotifier.h"

int CODListCtrl::EditLabel(int row, int position, UINT key)
{
    const bool topRow = row == -1 && (GetOwnStyle() & ODLCS_DEFAULTROW) != 0;
    if ((row < 0 && !topRow) || row >= GetRowCount() || position < 0 || position >= GetColumnCount())
        return 0;
    const int item = OrderToIndex(row);
    const int column = GetColumnIndex(position);
    char text[kTextBuffer] = {};
    ODLCITEM cell{};
    if (!ReadCell(item, column, &cell, text))
        return 0;
    // A read-only cell keeps its text.
    if ((cell.nState & ODLCIS_READONLY) != 0)
        return 0;
    if (m_hEdit != nullptr)
        EndEditLabel(TRUE, nullptr);
    m_nEditItem = item;
    m_nEditSubItem = column;
    const bool hasText = (cell.mask & ODLCIF_TEXT) != 0;
    ODLCNMEDIT record{};
    record.hdr.hwndFrom = GetSafeHwnd();
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = static_cast<UINT>(ODLCN_BEGINEDIT);
    record.iItem = m_nEditItem;
    record.iSubItem = m_nEditSubItem;
    GetItemRectEx(row, position, &record.rcCell, 0);
    record.nKey = key;
    record.pszText = hasText ? text : nullptr;
    record.nData = GetItemData(m_nEditItem);
    if (NotifyEdit(&record) != 0) {
        // The parent edits the cell itself, in its own window if it gave one.
        if (record.hwndEdit == nullptr || !::IsWindow(record.hwndEdit))
            return 0;
        m_hEdit = record.hwndEdit;
        ::SetFocus(m_hEdit);
        return 1;
    }
    // The grid's own editor takes only cells that show a text.
    if (!hasText)
        return 0;
    RECT place = record.rcCell;
    place.left += GetCellMargin() - 2;
    place.top += 2;
    const bool bold = (cell.nState & ODLCIS_BOLD) != 0;
    auto* editor = new CODListEditHost(m_nEditItem, m_nEditSubItem);
    if (!editor->CreateOver(this, place, text, bold ? BoldFont() : m_Font.Get())) {
        delete editor;
        return 0;
    }
    m_hEdit = editor->GetSafeHwnd();
    editor->SetFocus();
    editor->StartEdit(key);
    return 1;
}

void CODListCtrl::EndEditLabel(BOOL bAccept, const ODLCNMEDIT* pRecord)
{
    const HWND edit = m_hEdit;
    if (edit == nullptr)
        return;
    m_hEdit = nullptr;
    if (bAccept && !IsVirtual()) {
        if (pRecord != nullptr && pRecord->pszText != nullptr) {
            SetItemText(m_nEditItem, m_nEditSubItem, pRecord->pszText);
        } else if (::IsWindow(edit)) {
            // An empty text is stored too; only a failed read is not. The
            // read sets no error for an empty text, so none may be left over.
            char text[256] = {};
            ::SetLastError(ERROR_SUCCESS);
            if (::GetWindowTextA(edit, text, sizeof(text)) > 0 || ::GetLastError() == ERROR_SUCCESS)
                SetItemText(m_nEditItem, m_nEditSubItem, text);
        }
    }
    if (::IsWindow(edit))
        ::PostMessageA(edit, WM_CLOSE, 0, 0);
    if (::GetFocus() != GetSafeHwnd())
        m_bHasFocus = FALSE;
    InvalidateRow(ItemToRow(m_nEditItem));
}

LRESULT CODListCtrl::NotifyEdit(ODLCNMEDIT* pRecord)
{
    CWnd* parent = GetParent();
    const std::int32_t code = static_cast<std::int32_t>(pRecord->hdr.code);
    if (parent == nullptr || (GetNotifyMask() & ODNotifyBit(code)) == 0)
        return 0;
    pRecord->hdr.hwndFrom = GetSafeHwnd();
    pRecord->hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    return parent->SendMessage(WM_NOTIFY, pRecord->hdr.idFrom, reinterpret_cast<LPARAM>(pRecord));
}

LRESULT CODListCtrl::OnEditEnded(ODLCNMEDIT* pRecord)
{
    if (m_hEdit == nullptr || pRecord->hwndEdit != m_hEdit)
        return 0;
    ODLCNMEDIT forward = *pRecord;
    forward.hdr.hwndFrom = GetSafeHwnd();
    forward.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    forward.iItem = m_nEditItem;
    forward.iSubItem = m_nEditSubItem;
    forward.nData = GetItemData(m_nEditItem);
    if (NotifyEdit(&forward) != 0)
        EndEditLabel(FALSE, nullptr);
    else
        EndEditLabel(pRecord->nKey != VK_ESCAPE, pRecord);
    return 0;
}

