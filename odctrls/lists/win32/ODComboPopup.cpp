/*
 * Runs the popup window that holds a combo's list. On WM_CREATE it builds a scroll-bar container
 * and lets the derived class create the list inside it; from then on it keeps the container at its
 * own size and hands it the wheel. Keys are looked at before they are dispatched, and a lost focus
 * is judged by where it went: a scroll bar, the list, or elsewhere, which closes the combo.
 */
#include "odctrls/lists/win32/ODComboPopup.h"

#include "odctrls/lists/win32/ODComboBox.h"

namespace kel {

namespace {

bool IsContainerBar(CSBContainerWnd* pContainer, HWND focus)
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

} // namespace

ODComboPopup::ODComboPopup() = default;

ODComboPopup::~ODComboPopup()
{
    if (m_pContainer && m_pContainer->GetSafeHwnd() != nullptr)
        m_pContainer->DestroyWindow();
}

// A result of -1 makes the window creation fail. The container becomes a member only once the list
// exists, so a failed attempt leaves no half-built popup.
int ODComboPopup::OnCreate()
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
    CWnd* pList = CreateList(container.get(), inside);
    if (pList == nullptr) {
        container->DestroyWindow();
        return -1;
    }
    container->m_pChild = pList;
    m_pContainer = std::move(container);
    return 0;
}

// With no new focus window, as when another program comes to the front, focus is null and the
// combo closes too.
void ODComboPopup::OnFocusLost(HWND focus)
{
    if (IsContainerBar(m_pContainer.get(), focus)) {
        SetFocus();
        return;
    }
    CWnd* pList = ListWnd();
    if (pList != nullptr && focus != nullptr && focus == pList->GetSafeHwnd())
        return;
    if (m_pOwnerCombo != nullptr)
        m_pOwnerCombo->CloseDropList(TRUE);
    else
        ShowWindow(SW_HIDE);
}

LRESULT ODComboPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CODNcMgrWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        if (m_pContainer && m_pContainer->GetSafeHwnd() != nullptr)
            m_pContainer->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return 0;
    // The container covers the whole client area, so there is nothing to erase.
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
        // Runs after the default handling, since it may hide this window.
        OnFocusLost(reinterpret_cast<HWND>(wParam));
        return result;
    }
    default:
        break;
    }
    return CODNcMgrWnd::WindowProc(message, wParam, lParam);
}

BOOL ODComboPopup::OnKey(UINT vk, LPARAM /*lParam*/)
{
    // FALSE lets the key travel on to the list.
    if (vk != VK_ESCAPE || m_pOwnerCombo == nullptr || ListWnd() == nullptr)
        return FALSE;
    m_pOwnerCombo->CloseDropList(TRUE);
    return TRUE;
}

// MFC offers a message to the focus window and then to its parents, so keys meant for the list
// pass here first.
BOOL ODComboPopup::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && IsWindowVisible() && OnKey(static_cast<UINT>(pMsg->wParam), pMsg->lParam))
        return TRUE;
    return CODNcMgrWnd::PreTranslateMessage(pMsg);
}

} // namespace kel
