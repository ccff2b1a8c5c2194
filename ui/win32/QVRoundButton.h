// The dialog kit's round push button: a picture background laid to the
// button's width (ends whole, middle repeated), a caption and an optional
// keyed icon, with normal, hover and pressed looks. The picture holds the
// three looks side by side and is the caller's.
#pragma once

#include <afxwin.h>

#include "graphics/win32/QVMemBitmap.h"

// Copies w x h of `bitmap` from (srcX, srcY) to (x, y), halftone.
BOOL QVBlitSection(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int srcX, int srcY);
// Lays srcW x srcH of `bitmap` from (srcX, srcY) into w x h at (x, y): once
// when the place is no wider, else by thirds with the middle repeated.
BOOL QVBlitThreeSlice(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int srcX, int srcY, int srcW, int srcH);

class CQVRoundButton : public CButton
{
public:
    enum Look { kNormal, kHover, kPressed, kLooks };

    CQVRoundButton() = default;

    // Keeps the picture (borrowed) and gives the button its height.
    void SetBackground(HBITMAP picture);
    // A keyed icon drawn at (x, y); the key is the icon's top-left colour.
    BOOL SetIcon(HBITMAP icon, int x, int y);
    void SetCaptionColor(Look look, COLORREF color);

    Look CurrentLook() const { return m_bPressed ? kPressed : m_bHover ? kHover : kNormal; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crCaption[kLooks] = {0, 0, 0};
    COLORREF m_crOther = 0;
    COLORREF m_crFrame = RGB(255, 0, 0);
    COLORREF m_crHighlight = RGB(255, 255, 255);
    int m_nFlag = 1;
    int m_nIconX = 0;
    int m_nIconY = 0;
    int m_bHover = 0;
    int m_bPressed = 0;
    int m_bCaptured = 0;
    HBITMAP m_hBackground = nullptr;  // the caller's
    CQVMemBitmap m_Icon;
    bool m_bHasIcon = false;
};
