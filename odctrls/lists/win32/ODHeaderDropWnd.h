// The pair of arrows above and below a header that marks where a dragged
// column will land: a disabled tool popup shaped by a region of two arrows.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"

class CODHeaderDropWnd : public CWnd
{
public:
    CODHeaderDropWnd(COLORREF color, int headerHeight);

    BOOL CreateDrop();
    // Centres the arrows on screen x and on the header's vertical centre.
    void PlaceAt(int x, int centreY);
    void SetColor(COLORREF color);
    int GetWindowHeight() const { return m_nHeight; }

protected:
    // The window is its brush's colour.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crColor;
    kel::BrushHandle m_Brush;
    int m_nHeight;
};
