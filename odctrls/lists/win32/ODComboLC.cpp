#include "odctrls/lists/win32/ODComboLC.h"

#include "odctrls/listctrl/ODListDrawRules.h"
#include "odctrls/listctrl/ODListNotify.h"
#include "odctrls/listctrl/ODListRecords.h"
#include "odctrls/lists/win32/ODComboBox.h"

IMPLEMENT_DYNCREATE(CODComboLC, CODNcMgrWnd)

CODComboLC::CODComboLC() = default;

CODComboLC::~CODComboLC()
{
    if (m_pList && m_pList->GetSafeHwnd() != nullptr)
        m_pList->DestroyWindow();
}

CWnd* CODComboLC::CreateList(CSBContainerWnd* pContainer, const RECT& rect)
{
    // One row at a time, and the chosen row stays marked while the field
    // has the focus.
    auto list = std::make_unique<CODListCtrl>();
    if (!list->Create(WS_CHILD | WS_VISIBLE | ODLCS_SINGLESEL | ODLCS_SELNOFOCUS, rect, pContainer, 0))
        return nullptr;
    m_pList = std::move(list);
    return m_pList.get();
}

BOOL CODComboLC::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT own = 0;
    const BOOL handled = CODNcMgrWnd::OnNotify(wParam, lParam, &own);
    CODComboBox* pCombo = GetOwnerCombo();
    CWnd* pTarget = pCombo != nullptr && m_pList ? pCombo : GetParent();
    if (pTarget == nullptr) {
        *pResult = own;
        return handled;
    }
    *pResult = pTarget->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}

BOOL CODComboLC::OnKey(UINT vk, LPARAM lParam)
{
    CODComboBox* pCombo = GetOwnerCombo();
    if (vk != VK_RETURN || pCombo == nullptr)
        return ODComboPopup::OnKey(vk, lParam);
    // Enter closes the list with a choice at once; the key still reaches
    // the list control, whose own Enter notice makes the combo take the row.
    if (m_pList && m_pList->GetSafeHwnd() != nullptr)
        pCombo->SendMessage(WM_COMMAND, MAKEWPARAM(m_pList->GetDlgCtrlID(), static_cast<WORD>(ODLCN_ITEMCHANGED)),
                            reinterpret_cast<LPARAM>(m_pList->GetSafeHwnd()));
    pCombo->SetDroppedState(FALSE, FALSE);
    ShowWindow(SW_HIDE);
    return FALSE;
}
