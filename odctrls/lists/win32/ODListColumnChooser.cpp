#include "odctrls/lists/win32/ODListColumnChooser.h"

#include "odctrls/lists/win32/ODListCtrl.h"

CODListColumnChooser::~CODListColumnChooser()
{
    if (m_pList != nullptr && m_pList->GetColumnChooser() == this)
        m_pList->AttachColumnChooser(nullptr);
}

int CODListColumnChooser::SetListCtrl(CODListCtrl* pList)
{
    if (pList == nullptr)
        return 0;
    m_pList = pList;
    if (GetSafeHwnd() != nullptr)
        ResetContent();
    return 1;
}

int CODListColumnChooser::Fill()
{
    ResetContent();
    if (m_pList == nullptr)
        return 1;
    for (int column = 0; column < m_pList->GetDefinedColumnCount(); ++column) {
        if (m_pList->IsColumnShown(column) != 0 || IncludeColumn(column) == 0)
            continue;
        const ODLCCOLUMN* record = m_pList->GetColumn(column);
        const int at = AddString(record != nullptr ? record->strText.c_str() : "");
        if (at >= 0)
            SetItemData(at, static_cast<DWORD_PTR>(column));
    }
    return 1;
}

BOOL CODListColumnChooser::BeginDrag(CPoint pt)
{
    if (GetCount() <= 0 || m_pList == nullptr)
        return FALSE;
    const int index = ItemFromPt(pt);
    if (index < 0)
        return FALSE;
    const int column = static_cast<int>(GetItemData(index));
    if (IsColumnLocked(column) != 0)
        return FALSE;
    m_nDragColumn = column;
    GetWindowRect(&m_rcSelf);
    m_pList->GetHeader().GetWindowRect(&m_rcHeader);
    m_nDropPosition = -1;
    return TRUE;
}

UINT CODListColumnChooser::Dragging(CPoint pt)
{
    if (m_nDragColumn < 0 || m_pList == nullptr)
        return DL_STOPCURSOR;
    if (::PtInRect(&m_rcSelf, pt))
        return DL_MOVECURSOR;
    m_nDropPosition = static_cast<int>(
        m_pList->GetHeader().SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y)));
    return ::PtInRect(&m_rcHeader, pt) ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CODListColumnChooser::EndDrag()
{
    if (m_pList != nullptr)
        m_pList->GetHeader().SetHotDivider(-1);
    m_nDragColumn = -1;
}

void CODListColumnChooser::CancelDrag(CPoint)
{
    EndDrag();
}

void CODListColumnChooser::Dropped(int, CPoint pt)
{
    const int column = m_nDragColumn;
    const int position = ::PtInRect(&m_rcHeader, pt) ? m_nDropPosition : -1;
    EndDrag();
    if (column < 0 || m_pList == nullptr)
        return;
    if (m_pList->GetColumnCount() == 0)
        m_pList->ShowColumn(column, 0); // the first column, wherever it was dropped
    else if (position >= 0)
        m_pList->ShowColumn(column, position);
    else
        return;
    m_pList->SyncHeader();
    Fill();
}
