// A child window that scrolls a logical drawing surface larger than itself.
// Inside a scroll-bar container it drives the container's self-drawn bars
// and its own client area is the whole content area; elsewhere it uses the
// window's own scroll bars. It paints off screen through OnDraw.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/win32/ODNcMgrWnd.h"
#include "odctrls/controls/scroll/ODScrollViewMath.h"

class CODPanWnd;
class CODScrollBarCtrl;

// True when the window's run-time class is the scroll-bar container.
BOOL IsSBContainer(CWnd* pWnd);

class CODScrollCtrl : public CODNcMgrWnd
{
    DECLARE_DYNAMIC(CODScrollCtrl)

public:
    // The map mode that scales the surface to the window.
    static constexpr int kScaleToFit = -1;

    CODScrollCtrl();
    ~CODScrollCtrl() override;

    void RegisterClass();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRedraw(BOOL bRedraw = TRUE) override;
    virtual CODScrollBarCtrl* GetScrollBarCtrl(int nBar) const;
    virtual void OnDraw(CDC* pDC);
    // The window class; a derived control answers its own.
    virtual const char* GetTypeName() const { return "ODScrollCtrl"; }
    virtual CSize GetDefaultLineSize(int cx, int cy, BOOL bHorz, BOOL bVert);
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    // Scroll bars: the container's when inside one, else the window's own.
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    BOOL GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax) const;
    BOOL SetScrollRange(int nBar, int nMin, int nMax, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpInfo) const;
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpInfo, UINT nMask) const;
    BOOL ShowScrollBar(int nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nBar, UINT nArrowFlags = ESB_ENABLE_BOTH);
    int GetScrollLimit(int nBar) const;
    int GetScrollBarSize(int nBar) const;

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, SIZE sizePage = SIZE{0, 0}, SIZE sizeLine = SIZE{0, 0});
    void SetScaleToFitSize(SIZE sizeTotal);
    CSize GetTotalSize() const { return m_TotalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(POINT pt);
    void ScrollToDevicePosition(int x, int y);
    void CenterOnPoint(CPoint ptCenter);
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    // Window adjustments: the border only, or room for bars outside.
    static constexpr UINT kAdjustBorder = 0;
    static constexpr UINT kAdjustOutside = 1;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = kAdjustBorder);
    // Resizes the parent frame so this window shows the whole surface; with
    // bShrinkOnly it only ever gets smaller.
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    void UpdateBars();
    BOOL GetTrueClientSize(CSize& size, CSize& sizeSb) const;
    void GetScrollBarSizes(CSize& sizeSb) const;
    void GetBarPresence(BOOL& bHasHorz, BOOL& bHasVert) const;
    BOOL DoMouseWheel(UINT fFlags, short zDelta, CPoint point);

    // The middle-button pan window this control owns, or null. The window
    // hands itself over when it is made and is deleted when it goes.
    CODPanWnd* GetPanWnd() const { return m_pPanWnd; }
    void AdoptPanWnd(CODPanWnd* pPan);
    void PanWndGone(CODPanWnd* pPan);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* Container() const;
    HWND BarOwner() const;
    BOOL RedrawBars(BOOL bRedraw) const { return bRedraw && GetRedraw(); }
    void ConvertToDevice(int nMapMode, SIZE* sizes, int count) const;
    // One layout of the bars for the present client size.
    void UpdateBarsOnce();
    // The thumb's full position during a drag reported as nPos.
    int TrackPosition(int nBar, UINT nPos) const;

    BOOL m_bPaintEnabled = TRUE;
    BOOL m_bSmoothScroll = TRUE;
    CODPanWnd* m_pPanWnd = nullptr;
    int m_nMapMode = 0;
    CSize m_TotalLog{0, 0};
    CSize m_TotalDev{0, 0};
    CSize m_PageDev{0, 0};
    CSize m_LineDev{0, 0};
    BOOL m_bCenter = FALSE;
    BOOL m_bInsideUpdate = FALSE;
};
