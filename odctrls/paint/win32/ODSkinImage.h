// A piece of another DC captured once and painted again on later paints
// (a control's parent background under it), until reset.
#pragma once

#include <afxwin.h>

#include "graphics/win32/QVMemBitmap.h"

class CODSkinImage : public CQVMemBitmap
{
public:
    // Captures rect's size from source at point on first use, then draws
    // the capture at rect's corner of target. 0 when a DC is missing.
    int Draw(CDC* pTarget, CDC* pSource, const RECT* rect, const POINT* point);
    void Reset();
    BOOL IsCaptured() const { return m_bCaptured; }

    using CQVMemBitmap::Draw;

private:
    int Capture(CDC* pSource, const RECT& rect, const POINT& point);

    BOOL m_bCaptured = FALSE;
};
