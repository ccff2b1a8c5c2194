/*
 * Builds the grid inside its scroll container on the first update, then keeps the container as
 * large as the view and hands the focus to the grid. PreCreateWindow saves the style bits that
 * OnInitialUpdate later gives the grid. m_bInitialized holds back sizing and focus until both
 * windows exist.
 */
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
    // The low word holds the control's own style bits; the WS_ bits are added again in
    // OnInitialUpdate.
    m_dwListStyle = cs.style & 0xFFFF;
    return TRUE;
}

void CODListView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // A repeated initial update must not create the windows twice.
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
    // The container was created before m_pChild was set, so its size is sent again now that the
    // child is known.
    m_Container.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    m_bInitialized = TRUE;
}

void CODListView::OnDraw(CDC*)
{
}

BEGIN_MESSAGE_MAP(CODListView, CView)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CODListView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_bInitialized && m_Container.GetSafeHwnd() != nullptr) {
        CRect client;
        GetClientRect(&client);
        m_Container.MoveWindow(&client, TRUE);
    }
}

void CODListView::OnSetFocus(CWnd* pOldWnd)
{
    if (m_bInitialized && m_List.GetSafeHwnd() != nullptr)
        m_List.SetFocus();
    else
        CView::OnSetFocus(pOldWnd);
}
