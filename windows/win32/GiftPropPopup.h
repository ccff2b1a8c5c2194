// The gift and prop menu: a small translucent popup with two entries,
// "赠送礼物" and "整蛊道具", that open the gift or the prop shop page. A
// spectator is told to open the shop in the game instead.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"

class CGiftPropPopup : public CWnd {
public:
    CGiftPropPopup() = default;
    ~CGiftPropPopup() override;

    // A WS_POPUP owned by the owner's window, 70 % opaque, shaped as a
    // round rectangle from (x, y) to (width, height).
    BOOL Create(CWnd* pOwner, int x, int y, int width, int height);
    void SetTransparency(int percent);

    bool IsHovered(int entry) const { return entry >= 0 && entry < 2 && m_bHover[entry]; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int entry);

    kel::FontHandle m_Font;
    kel::FontHandle m_UnderlineFont;
    kel::RegionHandle m_hRegion;  // a copy of the window's region, for painting
    bool m_bHover[2] = {false, false};
    bool m_bPressed[2] = {false, false};
};
