/*
 * Builds a two-level child tree under the view: a container filling the client area and, inside
 * it, the control that GetScrollCtrl returns. PreCreateWindow saves style bits for that control,
 * the first OnInitialUpdate creates both windows, and from then on OnSize and OnSetFocus pass size
 * and focus inward. The scrolling calls go straight to the control, so an override of
 * GetScrollCtrl must return a non-null pointer before they are used.
 */
#include "odctrls/controls/win32/ODScrollView.h"

IMPLEMENT_DYNCREATE(CODScrollView, CView)

BEGIN_MESSAGE_MAP(CODScrollView, CView)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CODScrollView::PreCreateWindow(CREATESTRUCT& cs)
{
    const BOOL result = CView::PreCreateWindow(cs);
    // The low word holds the class-specific style bits, the WS_ bits sit above it: 0x50000003
    // leaves 0x0003. Read after the base call, so its changes to cs count.
    m_dwCtrlStyle = cs.style & 0xFFFF;
    return result;
}

void CODScrollView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // A derived view may hand out a control of its own: that one is made.
    CODScrollCtrl* ctrl = GetScrollCtrl();
    // A view can get more than one initial update when its document is reused; the flag keeps the
    // windows from being created twice.
    if (m_bCreated || ctrl == nullptr)
        return;
    const DWORD style = m_dwCtrlStyle | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    CRect client;
    GetClientRect(&client);
    // The container comes first because it is the control's parent window. A throw here leaves
    // m_bCreated FALSE.
    if (!m_wndContainer.Create(client, this, 0, WS_CHILD | WS_VISIBLE))
        AfxThrowMemoryException();
    if (!ctrl->Create(style, client, &m_wndContainer, 0))
        AfxThrowMemoryException();
    m_wndContainer.m_pChild = ctrl;
    m_bCreated = TRUE;
}

void CODScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    CODScrollCtrl* ctrl = GetScrollCtrl();
    // WM_SIZE also arrives while the view is being created, before either child window exists.
    if (m_bCreated && ctrl != nullptr && ctrl->GetSafeHwnd() != nullptr && m_wndContainer.GetSafeHwnd() != nullptr) {
        CRect client;
        GetClientRect(&client);
        m_wndContainer.MoveWindow(&client, TRUE);
    }
}

void CODScrollView::OnSetFocus(CWnd*)
{
    CODScrollCtrl* ctrl = GetScrollCtrl();
    // Hands the focus on so that keyboard and wheel input reaches the control.
    if (m_bCreated && ctrl != nullptr && ctrl->GetSafeHwnd() != nullptr)
        ctrl->SetFocus();
}

BOOL CODScrollView::OnEraseBkgnd(CDC*)
{
    // Nonzero reports the background as erased; filling it under the container would only flicker.
    return TRUE;
}

void CODScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, SIZE sizePage, SIZE sizeLine)
{
    GetScrollCtrl()->SetScrollSizes(nMapMode, sizeTotal, sizePage, sizeLine);
}

CPoint CODScrollView::GetScrollPosition() { return GetScrollCtrl()->GetScrollPosition(); }
CSize CODScrollView::GetTotalSize() { return GetScrollCtrl()->GetTotalSize(); }
CPoint CODScrollView::GetDeviceScrollPosition() { return GetScrollCtrl()->GetDeviceScrollPosition(); }

void CODScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine)
{
    GetScrollCtrl()->GetDeviceScrollSizes(nMapMode, sizeTotal, sizePage, sizeLine);
}

void CODScrollView::ScrollToPosition(POINT pt) { GetScrollCtrl()->ScrollToPosition(pt); }

BOOL CODScrollView::EnableScrollBar(int nBar, UINT nArrowFlags)
{
    return GetScrollCtrl()->EnableScrollBar(nBar, nArrowFlags);
}

BOOL CODScrollView::GetScrollInfo(int nBar, LPSCROLLINFO lpInfo) { return GetScrollCtrl()->GetScrollInfo(nBar, lpInfo); }

BOOL CODScrollView::GetScrollInfo(int nBar, LPSCROLLINFO lpInfo, UINT nMask)
{
    return GetScrollCtrl()->GetScrollInfo(nBar, lpInfo, nMask);
}

int CODScrollView::GetScrollPos(int nBar) { return GetScrollCtrl()->GetScrollPos(nBar); }

BOOL CODScrollView::GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax)
{
    return GetScrollCtrl()->GetScrollRange(nBar, lpMin, lpMax);
}

BOOL CODScrollView::SetScrollInfo(int nBar, LPSCROLLINFO lpInfo, BOOL bRedraw)
{
    return GetScrollCtrl()->SetScrollInfo(nBar, lpInfo, bRedraw);
}

int CODScrollView::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return GetScrollCtrl()->SetScrollPos(nBar, nPos, bRedraw); }

BOOL CODScrollView::SetScrollRange(int nBar, int nMin, int nMax, BOOL bRedraw)
{
    return GetScrollCtrl()->SetScrollRange(nBar, nMin, nMax, bRedraw);
}

BOOL CODScrollView::ShowScrollBar(int nBar, BOOL bShow) { return GetScrollCtrl()->ShowScrollBar(nBar, bShow); }
int CODScrollView::GetScrollLimit(int nBar) { return GetScrollCtrl()->GetScrollLimit(nBar); }
