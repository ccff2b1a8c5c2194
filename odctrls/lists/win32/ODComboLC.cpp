#include "odctrls/lists/win32/ODComboLC.h"

#include "odctrls/listctrl/ODListDrawRules.h"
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
    if (CODComboBox* pCombo = GetOwnerCombo()) {
        *pResult = pCombo->SendMessage(WM_NOTIFY, wParam, lParam);
        return TRUE;
    }
    return CODNcMgrWnd::OnNotify(wParam, lParam, pResult);
}
