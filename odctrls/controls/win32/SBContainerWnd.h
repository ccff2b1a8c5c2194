// A borderless frame that puts two self-drawn scroll bars around one child
// window and passes the bars' scrolling, the wheel and the child's commands
// and notifications on, as if the bars were the child's own.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/win32/ODNcMgrWnd.h"
#include "odctrls/controls/win32/ODScrollBarCtrl.h"

class CSBContainerWnd : public CODNcMgrWnd
{
    DECLARE_DYNCREATE(CSBContainerWnd)

public:
    // Class-wide values of the skin's "SBContainer" section.
    static int s_nScrollSize;
    static int s_nScrollImageID;
    static int s_nMinSliderSize;

    // Bar numbers taken by the per-bar operations.
    static constexpr int kHorzBar = 0;
    static constexpr int kVertBar = 1;
    static constexpr int kBothBars = 3;

    // The wrapped window; its owner stores it here after creating it.
    CWnd* m_pChild = nullptr;

    CSBContainerWnd();
    ~CSBContainerWnd() override;

    static void RegisterClass();
    static void LoadTheme();
    void ApplyTheme();

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle);
    BOOL InitBars();

    virtual CODScrollBarCtrl* GetScrollBarObj(int nBar);
    virtual void DrawCorner(CDC* pDC, const RECT* pRect);

    int GetScrollPos(int nBar);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax);
    void SetScrollRange(int nBar, int nMin, int nMax, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit(int nBar);

    void ShowScrollBar(int nBar, BOOL bShow);
    BOOL IsHorzBarVisible();
    BOOL IsVertBarVisible();
    void SetScrollSizes(int nVertWidth, int nHorzHeight);
    void SetArrowSizes(int nHorz, int nVert);
    void SetMinSliderSizes(int nHorz, int nVert);
    void SetSkinMetrics(int nBar, int a, int b, int c, int d);
    int SetSkinBitmap(int nBar, HBITMAP bitmap);
    int SetSkinBitmapId(int nBar, UINT id);
    int SetSkinBitmapFromResource(int nBar, UINT id, const char* typeName, int typeIndex, WORD language);
    int SetSkinBitmapFromFile(int nBar, const char* path);
    void EnableBarDrawing(BOOL bEnable);
    BOOL IsRightScrollBar();

    int GetVertBarWidth() const { return m_nVertWidth; }
    int GetHorzBarHeight() const { return m_nHorzHeight; }

protected:
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPaint();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    // The bar's own show flag, whether or not the container is on screen.
    static BOOL IsShown(CODScrollBarCtrl* pBar);
    BOOL HasLiveChild() const;
    // Clears the vertical bar's skin; returns 0.
    int DropVertSkin();
    void ApplyLook();

    CODScrollBarCtrl m_wndHorzBar;
    CODScrollBarCtrl m_wndVertBar;
    int m_nVertWidth = 13;
    int m_nHorzHeight = 13;
    int m_nHorzArrow = 13;
    int m_nVertArrow = 13;
    int m_nLastWidth = -1;
    int m_nLastHeight = -1;
    BOOL m_bCreatedByCreate = FALSE;
};
