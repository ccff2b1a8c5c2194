#include "odctrls/lists/win32/ODListView.h"

IMPLEMENT_DYNCREATE(CODListView, CView)

CODListCtrl* CODListView::GetListCtrl()
{
    return &m_List;
}

BOOL CODListView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    m_dwListStyle = cs.style & 0xFFFF;
    return TRUE;
}

void CODListView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (m_bInitialized || GetListCtrl() != &m_List)
        return;
    m_dwListStyle |= WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    CRect client;
    GetClientRect(&client);
    if (!m_Container.Create(client, this, 0, WS_CHILD | WS_VISIBLE))
        AfxThrowMemoryException();
    CRect inside;
    m_Container.GetClientRect(&inside);
    if (!m_List.Create(m_dwListStyle, inside, &m_Container, 0))
        AfxThrowMemoryException();
    m_List.SetOwnStyle(m_dwListStyle & 0xFFFF);
    m_Container.m_pChild = &m_List;
    m_Container.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    m_bInitialized = TRUE;
}

void CODListView::OnDraw(CDC*)
{
}

LRESULT CODListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = CView::WindowProc(message, wParam, lParam);
        if (m_bInitialized && m_Container.GetSafeHwnd() != nullptr) {
            CRect client;
            GetClientRect(&client);
            m_Container.MoveWindow(&client, TRUE);
        }
        return result;
    }
    case WM_SETFOCUS:
        if (m_bInitialized && m_List.GetSafeHwnd() != nullptr) {
            m_List.SetFocus();
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return TRUE;
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}
