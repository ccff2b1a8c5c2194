// A self-drawn scroll bar window that reports to its parent as a window's
// own scroll bar would (WM_HSCROLL / WM_VSCROLL), drawn from a skin image
// or in the classic look.
#pragma once

#include <afxwin.h>

#include <memory>

#include "odctrls/controls/scroll/ODScrollGeometry.h"
#include "odctrls/controls/scroll/ODScrollState.h"

// A forward declaration is enough for the unique_ptr member below, but the constructor and
// destructor must be defined where the full type is known, because unique_ptr deletes the bitmap
// there.
class CQVMemBitmap;

// One request to draw one part, passed by pointer to the Draw...Part methods. The nState bits
// combine, so 3 is a part both pressed and hot.
struct ODSBDRAWITEM
{
    CDC* pDC;
    RECT rect;
    int nPart;
    unsigned int nState; // 1 pressed, 2 hot, 4 disabled
};

// Keeps range, page and positions in m_State and turns them into rectangles through Layout. While
// the thumb is dragged, the track position runs apart from the scroll position, and Redraw picks
// which of the two is drawn.
class CODScrollBarCtrl : public CWnd
{
public:
    // Class-wide "FixedSliderSize" from the skin; -1 for none.
    static int s_nFixedSliderSize;

    CODScrollBarCtrl();
    ~CODScrollBarCtrl() override;
    CODScrollBarCtrl(const CODScrollBarCtrl&) = delete;
    CODScrollBarCtrl& operator=(const CODScrollBarCtrl&) = delete;

    static void RegisterClass();
    static void LoadTheme();
    void ApplyTheme();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void ShowScrollBar(BOOL bShow);

    // These methods reuse the names of CWnd's functions for a window's own bars but take no bar
    // argument. They hide the CWnd versions, which aren't virtual, so a call through a CWnd
    // pointer doesn't reach the ones here.
    void SetScrollRange(int nMin, int nMax, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMin, LPINT lpMax) const;
    void SetPageSize(int nPage, BOOL bRedraw = TRUE);
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos() const { return m_State.GetScrollPos(); }
    int SetTrackPos(int nPos, BOOL bRedraw = TRUE);
    int GetTrackPos() const { return m_State.GetTrackPos(); }
    BOOL SetScrollInfo(LPSCROLLINFO lpInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpInfo, UINT nMask = SIF_ALL) const;
    int GetScrollLimit() const { return m_State.GetScrollLimit(); }
    BOOL EnableArrows(UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL EnableWindow(BOOL bEnable = TRUE);

    void SetTrackColor(COLORREF color);
    void SetThumbColor(COLORREF color);
    void SetHotThumbColor(COLORREF hot, COLORREF second, BOOL bHotTracking);
    void SetThumbSizeMode(int nMode, int nValue);
    // The inline setters here only store their value and draw nothing, so a visible bar keeps its
    // look until something redraws it.
    void SetMinThumbSize(int n) { m_nMinThumb = n; }
    void SetArrowSize(int n) { m_nArrowSize = n; }
    int GetArrowSize() const { return m_nArrowSize; }
    void SetGripStyle(int n) { m_nGripStyle = n; }
    void SetFixedSliderSize(int n);
    // Turning drawing back on doesn't repaint by itself; the caller has to cause a redraw.
    void EnableDraw(BOOL bEnable) { m_bDrawEnabled = bEnable; }
    void SetSpareFlag(int n) { m_nSpareFlag = n; }

    void SetSkinMetrics(int a, int b, int c, int d);
    int SetSkinImage(BOOL bDeleteAfter, HBITMAP bitmap);
    int SetSkinImageId(UINT id);
    int SetSkinImageFromResource(UINT id, const char* typeName, int typeIndex, WORD language);
    int SetSkinImageFromFile(const char* path);
    BOOL HasSkin() const;

    int HitTest(int x, int y) const;
    // Compares with 1 because the field starts at -1, which would count as true in a plain BOOL
    // test.
    BOOL IsHorizontal() const { return m_bHorizontal == 1; }
    int GetPressedPart() const { return m_nPressedPart; }

    virtual void DrawPart(ODSBDRAWITEM* pItem);
    void DrawSkinPart(ODSBDRAWITEM* pItem);
    // The classic look of one part, used when no skin is loaded.
    void DrawClassicPart(ODSBDRAWITEM* pItem);
    void DrawAll(BOOL bUseTrackPos);

protected:
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeaveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    ODScrollLayout Layout(BOOL bUseTrackPos) const;
    void NotifyParent(int nCode);
    void Step();
    // Shows the thumb at the track position during a drag and at the scroll position otherwise.
    void Redraw() { DrawAll(m_bDragging); }
    // Checks the handle with Windows too, since a stored handle can outlive its window.
    BOOL IsLive() const { return GetSafeHwnd() != nullptr && ::IsWindow(GetSafeHwnd()); }

    ODScrollState m_State;
    BOOL m_bVisible = FALSE;
    int m_nMinThumb = 8;
    int m_nSpareFlag = 0;
    COLORREF m_crTrack;
    COLORREF m_crThumb;
    COLORREF m_crHotThumb;
    COLORREF m_crSecondHot;
    BOOL m_bHotTracking = FALSE;
    BOOL m_bTrackPressed = FALSE;
    // Three-valued despite its type: 1 is horizontal, and the starting -1 reads as not horizontal.
    int m_bHorizontal = -1;
    int m_nSpareValue = 1;
    BOOL m_bFirstArrowEnabled = TRUE;
    BOOL m_bSecondArrowEnabled = TRUE;
    BOOL m_bFirstArrowPressed = FALSE;
    BOOL m_bSecondArrowPressed = FALSE;
    BOOL m_bDragging = FALSE;
    BOOL m_bCaptured = FALSE;
    BOOL m_bHoverTracking = FALSE;
    BOOL m_bCursorInside = FALSE;
    int m_nPressedPart = -1;
    int m_nGrabOffset = 0;
    BOOL m_bFastRepeat = FALSE;
    int m_nGripStyle = 1;
    BOOL m_bFocus = FALSE;
    BOOL m_bBlink = TRUE;
    int m_nArrowSize = 18;
    int m_nHotPart = -1;
    BOOL m_bDrawEnabled = TRUE;
    // Owned here and freed with the control; null until a skin is set.
    std::unique_ptr<CQVMemBitmap> m_pSkin;
    ODScrollSkinTables m_Skin;
    int m_nSkinA = 11, m_nSkinB = 11, m_nSkinC = 11, m_nSkinD = 11;
};
