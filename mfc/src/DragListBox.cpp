/*
 * Lets the user reorder a list box by dragging, using the drag-list support of the common
 * controls. MakeDragList makes the control report a drag to its parent through a registered
 * message; OnChildNotify receives that message and hands it to BeginDrag, Dragging, Dropped or
 * CancelDrag. These share m_nLast, the item that shows the insert mark at the moment.
 */
#include <afxcmn.h>

IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

UINT CDragListBox::DragListMessage()
{
    static const UINT message = ::RegisterWindowMessageA(DRAGLISTMSGSTRING);
    return message;
}

BOOL CDragListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Created windows pass through PreSubclassWindow, which makes the drag list.
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

void CDragListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    ::MakeDragList(m_hWnd);
}

int CDragListBox::ItemFromPt(CPoint pt, BOOL bAutoScroll) const { return ::LBItemFromPt(m_hWnd, pt, bAutoScroll); }

BOOL CDragListBox::BeginDrag(CPoint pt)
{
    // Forgets the mark of an earlier drag; otherwise DrawInsert could skip the first item as
    // already marked.
    m_nLast = -1;
    DrawInsert(ItemFromPt(pt));
    return TRUE;
}

void CDragListBox::CancelDrag(CPoint) { DrawInsert(-1); }

UINT CDragListBox::Dragging(CPoint pt)
{
    const int nIndex = ItemFromPt(pt, FALSE);
    DrawInsert(nIndex);
    return nIndex != -1 ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CDragListBox::Dropped(int nSrcIndex, CPoint pt)
{
    DrawInsert(-1);
    int nDestIndex = ItemFromPt(pt, FALSE);
    // Insertion goes before the target, so an item dropped on itself or on its next neighbour
    // would land where it already is.
    if (nSrcIndex == -1 || nDestIndex == -1 || nSrcIndex == nDestIndex || nSrcIndex + 1 == nDestIndex) return;
    CString text;
    GetText(nSrcIndex, text);
    const DWORD_PTR data = GetItemData(nSrcIndex);
    DeleteString(static_cast<UINT>(nSrcIndex));
    // Deleting the source moves the later items up by one: dragging A onto D in A B C D turns 3
    // into 2 and gives B C A D.
    if (nSrcIndex < nDestIndex) --nDestIndex;
    nDestIndex = InsertString(nDestIndex, text);
    SetItemData(nDestIndex, data);
    SetCurSel(nDestIndex);
}

void CDragListBox::DrawInsert(int nItem)
{
    if (m_nLast == nItem) return;
    m_nLast = nItem;
    ::DrawInsert(::GetParent(m_hWnd), m_hWnd, nItem);
}

BOOL CDragListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != DragListMessage()) return CListBox::OnChildNotify(message, wParam, lParam, pResult);
    auto* info = reinterpret_cast<LPDRAGLISTINFO>(lParam);
    if (info == nullptr) return FALSE;
    LRESULT lResult = 0;
    switch (info->uNotification) {
    case DL_BEGINDRAG:
        lResult = BeginDrag(info->ptCursor);
        break;
    case DL_DRAGGING:
        lResult = Dragging(info->ptCursor);
        break;
    case DL_DROPPED:
        // The notification carries no item index, so the current selection serves as the source.
        Dropped(GetCurSel(), info->ptCursor);
        break;
    case DL_CANCELDRAG:
        CancelDrag(info->ptCursor);
        break;
    default:
        return FALSE;
    }
    if (pResult != nullptr) *pResult = lResult;
    return TRUE;
}
