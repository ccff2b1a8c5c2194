/*
 * Turns list box commands and keys into actions on the owning combo. A choice is sent to the combo
 * first and the popup closed after it, so the field already holds the new text when the closing
 * notices go out. Arrow keys change the field but leave the list open.
 */
#include "odctrls/lists/win32/ODComboLB.h"

#include "odctrls/lists/win32/ODComboBox.h"

IMPLEMENT_DYNCREATE(CODComboLB, CODNcMgrWnd)

CODComboLB::CODComboLB() = default;

CODComboLB::~CODComboLB()
{
    if (m_pList && m_pList->GetSafeHwnd() != nullptr)
        m_pList->DestroyWindow();
}

CWnd* CODComboLB::CreateList(CSBContainerWnd* pContainer, const RECT& rect)
{
    auto list = std::make_unique<CODListBox>();
    if (!list->Create(WS_CHILD | WS_VISIBLE, rect, pContainer, 0))
        return nullptr;
    // Ownership passes to the member only after Create has succeeded; on failure the local pointer
    // frees the object.
    m_pList = std::move(list);
    return m_pList.get();
}

BOOL CODComboLB::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    CODComboBox* pCombo = GetOwnerCombo();
    if (pCombo == nullptr || !m_pList) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, wParam, lParam);
        return CODNcMgrWnd::OnCommand(wParam, lParam);
    }
    if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        pCombo->SendMessage(WM_COMMAND, wParam, lParam);
        pCombo->CloseDropList(FALSE);
        return TRUE;
    }
    return CODNcMgrWnd::OnCommand(wParam, lParam);
}

BOOL CODComboLB::OnKey(UINT vk, LPARAM lParam)
{
    CODComboBox* pCombo = GetOwnerCombo();
    if (pCombo == nullptr || !m_pList)
        return FALSE;
    switch (vk) {
    case VK_RETURN:
        // The hot item is selected silently, so the command below is the single choice the combo
        // receives.
        if (m_pList->GetCurSel() < 0 && m_pList->GetHotItem() >= 0) {
            const BOOL notify = m_pList->SetNotify(FALSE);
            m_pList->SetCurSel(m_pList->GetHotItem());
            m_pList->SetNotify(notify);
        }
        pCombo->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_pList->GetDlgCtrlID()), LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(m_pList->GetSafeHwnd()));
        pCombo->CloseDropList(FALSE);
        return TRUE;
    case VK_UP:
    case VK_DOWN: {
        // With its notice on, the list box's step would come back through OnCommand and close the
        // popup.
        const BOOL notify = m_pList->SetNotify(FALSE);
        m_pList->SendMessage(WM_KEYDOWN, vk, lParam);
        m_pList->SetNotify(notify);
        pCombo->FollowSelection(m_pList->GetCurSel());
        // The list box has taken the step; passing the key on would step twice.
        return TRUE;
    }
    default:
        return ODComboPopup::OnKey(vk, lParam);
    }
}
