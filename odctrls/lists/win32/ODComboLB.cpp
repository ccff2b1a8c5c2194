#include "odctrls/lists/win32/ODComboLB.h"

#include "odctrls/controls/ODComboDrop.h"
#include "odctrls/lists/win32/ODComboBox.h"

IMPLEMENT_DYNCREATE(CODComboLB, CODNcMgrWnd)

namespace kel {

bool ODIsContainerBar(CSBContainerWnd* pContainer, HWND focus)
{
    if (pContainer == nullptr || focus == nullptr)
        return false;
    for (int bar : {CSBContainerWnd::kHorzBar, CSBContainerWnd::kVertBar}) {
        CODScrollBarCtrl* pBar = pContainer->GetScrollBarObj(bar);
        if (pBar != nullptr && pBar->GetSafeHwnd() == focus)
            return true;
    }
    return false;
}

} // namespace kel

CODComboLB::CODComboLB() = default;

CODComboLB::~CODComboLB()
{
    if (m_pList && m_pList->GetSafeHwnd() != nullptr)
        m_pList->DestroyWindow();
    if (m_pContainer && m_pContainer->GetSafeHwnd() != nullptr)
        m_pContainer->DestroyWindow();
}

int CODComboLB::OnCreate()
{
    if (m_pContainer)
        return 0;
    CRect client;
    GetClientRect(&client);
    auto container = std::make_unique<CSBContainerWnd>();
    if (!container->Create(client, this, 0, WS_CHILD | WS_VISIBLE))
        return -1;
    CRect inside;
    container->GetClientRect(&inside);
    auto list = std::make_unique<CODListBox>();
    if (!list->Create(WS_CHILD | WS_VISIBLE, inside, container.get(), 0)) {
        container->DestroyWindow();
        return -1;
    }
    container->m_pChild = list.get();
    m_pContainer = std::move(container);
    m_pList = std::move(list);
    return 0;
}

LRESULT CODComboLB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT base = CODNcMgrWnd::WindowProc(message, wParam, lParam);
        if (base == -1)
            return -1;
        return OnCreate();
    }
    case WM_SIZE:
        if (m_pContainer && m_pContainer->GetSafeHwnd() != nullptr)
            m_pContainer->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_MOUSEWHEEL:
        if (m_pContainer && m_pContainer->GetSafeHwnd() != nullptr) {
            m_pContainer->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
            return TRUE;
        }
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = CODNcMgrWnd::WindowProc(message, wParam, lParam);
        const HWND focus = reinterpret_cast<HWND>(wParam);
        if (kel::ODIsContainerBar(m_pContainer.get(), focus)) {
            SetFocus();
            return result;
        }
        if (m_pList && focus != nullptr && focus == m_pList->GetSafeHwnd())
            return result;
        if (m_pOwnerCombo != nullptr)
            m_pOwnerCombo->CloseDropList(TRUE);
        else
            ShowWindow(SW_HIDE);
        return result;
    }
    default:
        break;
    }
    return CODNcMgrWnd::WindowProc(message, wParam, lParam);
}

BOOL CODComboLB::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    if (m_pOwnerCombo == nullptr || !m_pList) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, wParam, lParam);
        return CODNcMgrWnd::OnCommand(wParam, lParam);
    }
    if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        m_pOwnerCombo->SendMessage(WM_COMMAND, wParam, lParam);
        m_pOwnerCombo->CloseDropList(FALSE);
        return TRUE;
    }
    return CODNcMgrWnd::OnCommand(wParam, lParam);
}

BOOL CODComboLB::OnKey(UINT vk, LPARAM lParam)
{
    if (m_pOwnerCombo == nullptr || !m_pList)
        return FALSE;
    switch (vk) {
    case VK_RETURN:
        if (m_pList->GetCurSel() < 0 && m_pList->GetHotItem() >= 0) {
            const BOOL notify = m_pList->SetNotify(FALSE);
            m_pList->SetCurSel(m_pList->GetHotItem());
            m_pList->SetNotify(notify);
        }
        m_pOwnerCombo->SendMessage(WM_COMMAND,
                                   MAKEWPARAM(static_cast<WORD>(m_pList->GetDlgCtrlID()), LBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(m_pList->GetSafeHwnd()));
        m_pOwnerCombo->CloseDropList(FALSE);
        return TRUE;
    case VK_ESCAPE:
        m_pOwnerCombo->CloseDropList(TRUE);
        return TRUE;
    case VK_UP:
    case VK_DOWN: {
        const BOOL notify = m_pList->SetNotify(FALSE);
        m_pList->SendMessage(WM_KEYDOWN, vk, lParam);
        m_pList->SetNotify(notify);
        m_pOwnerCombo->FollowSelection(m_pList->GetCurSel());
        // The list box has taken the step; passing the key on would step twice.
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CODComboLB::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && IsWindowVisible() && OnKey(static_cast<UINT>(pMsg->wParam), pMsg->lParam))
        return TRUE;
    return CODNcMgrWnd::PreTranslateMessage(pMsg);
}
