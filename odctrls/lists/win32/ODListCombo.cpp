/*
 * Handles the keys and the focus of the combo while a cell is edited. An ending key only records
 * itself and gives the focus to the parent; the CBN_KILLFOCUS notice that follows is what ends the
 * edit, so a click elsewhere takes the same path with the end key still at VK_RETURN.
 */
#include "odctrls/lists/win32/ODListCombo.h"

#include "odctrls/lists/win32/ODListEditHost.h"

CODListCombo::CODListCombo(int item, int subItem) : m_nItem(item), m_nSubItem(subItem) {}

void CODListCombo::StartEdit(UINT key)
{
    if ((GetStyle() & 0x3) == CBS_DROPDOWN && key != 1 && key != VK_RETURN)
        PostMessage(WM_CHAR, key, 0);
}

void CODListCombo::EndEdit()
{
    if (m_bEnded || GetSafeHwnd() == nullptr)
        return;
    // Set before the notice is sent, so that a further loss of focus while the parent handles it
    // finds the edit ended and sends nothing.
    m_bEnded = TRUE;
    ODSendEditEnd(GetSafeHwnd(), m_nItem, m_nSubItem, false, m_nEndKey);
    // Posted rather than called, because closing leads to PostNcDestroy, which deletes the object
    // whose method is still running here.
    PostMessage(WM_CLOSE);
}

BOOL CODListCombo::OnEndKey(UINT key)
{
    if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE)
        return FALSE;
    m_nEndKey = key;
    if (CWnd* parent = GetParent())
        parent->SetFocus();
    return TRUE;
}

BOOL CODListCombo::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && OnEndKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    if (pMsg->message == WM_SYSCHAR)
        return TRUE;
    return CComboBox::PreTranslateMessage(pMsg);
}

LRESULT CODListCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        // A drop list takes the keys itself, past any message pump.
        if (OnEndKey(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_SYSCHAR:
        return 0;
    default:
        break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

BOOL CODListCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_KILLFOCUS) {
        EndEdit();
        return FALSE;
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CODListCombo::PostNcDestroy()
{
    delete this;
}
