// A view that hosts a scroll-bar container with a scroll control inside it
// and hands its scrolling operations to that control.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/win32/ODScrollCtrl.h"
#include "odctrls/controls/win32/SBContainerWnd.h"

// The control is the child of the container, and the container the child of the view. Both are
// members, so their C++ objects live as long as the view object.
class CODScrollView : public CView
{
    DECLARE_DYNCREATE(CODScrollView)

public:
    CODScrollView() = default;
    ~CODScrollView() override = default;

    // Creation, sizing, focus and the scrolling calls go through this, so an override replaces
    // m_wndScrollCtrl throughout. It should return the same object each time, since creation
    // happens once.
    virtual CODScrollCtrl* GetScrollCtrl() { return &m_wndScrollCtrl; }
    CSBContainerWnd* GetContainer() { return &m_wndContainer; }

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, SIZE sizePage = SIZE{0, 0}, SIZE sizeLine = SIZE{0, 0});
    CPoint GetScrollPosition();
    CSize GetTotalSize();
    CPoint GetDeviceScrollPosition();
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine);
    void ScrollToPosition(POINT pt);
    BOOL EnableScrollBar(int nBar, UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpInfo);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpInfo, UINT nMask);
    int GetScrollPos(int nBar);
    BOOL GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpInfo, BOOL bRedraw = TRUE);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    BOOL SetScrollRange(int nBar, int nMin, int nMax, BOOL bRedraw = TRUE);
    BOOL ShowScrollBar(int nBar, BOOL bShow = TRUE);
    int GetScrollLimit(int nBar);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    // Nothing to draw here: the container covers the client area.
    void OnDraw(CDC*) override {}

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // Set once both windows exist and the container knows its child.
    BOOL m_bCreated = FALSE;
    CSBContainerWnd m_wndContainer;
    // Declared after the container, so it is destroyed before it.
    CODScrollCtrl m_wndScrollCtrl;
    // Low word of the view's style, kept from PreCreateWindow until OnInitialUpdate.
    DWORD m_dwCtrlStyle = 0;
};
