// A control's parent background: the parent's pixels under the control's
// content rectangle, captured once and painted again on later paints, so a
// control can look transparent over whatever its parent draws.
#pragma once

#include <afxwin.h>

#include "odctrls/paint/win32/ODSkinImage.h"

class ODParentBackground
{
public:
    // Draws the captured pixels at content (client coordinates of the
    // control), capturing them first from a client DC of the parent. False
    // without a parent.
    bool Draw(HWND control, CDC* pTarget, const RECT& content);
    // Captures again from the parent's DC given.
    bool Recapture(HWND control, CDC* pParentDC, const RECT& content);
    // Has the parent repaint its area under the control (shrunk by inset
    // on each side), so the next capture finds it painted; captures anew.
    void InvalidateUnder(HWND control, int inset);
    // The next draw captures anew (after a move, a resize or a new theme).
    void Reset() { m_Image.Reset(); }
    BOOL IsCaptured() const { return m_Image.IsCaptured(); }

private:
    CODSkinImage m_Image;
};
