// A window frame painted from four colour strips and eight skin images:
// four edges tiled along their sides and four corners.
#pragma once

#include <afxwin.h>

#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/ODTileLayout.h"

class CODFrameSkin
{
public:
    CODFrameSkin();
    virtual ~CODFrameSkin() = default;
    CODFrameSkin(const CODFrameSkin&) = delete;
    CODFrameSkin& operator=(const CODFrameSkin&) = delete;

    // Nothing when all four border widths are 0.
    virtual void Paint(CDC* pDC, const RECT* rect);

    // The opaque parts of the eight images placed in rect (in rect's own
    // coordinates); always a region, possibly empty.
    HRGN BuildRegion(const RECT* rect);
    // The key-coloured parts, or null when no image gives any.
    HRGN BuildRegionEx(const RECT* rect);

    // Widths are left, top, right, bottom; oldWidths may be null.
    void SetBorderWidths(int oldWidths[4], const int widths[4]);
    void GetBorderWidths(int widths[4]) const;
    // The previous colour, or -1 (nothing stored) for an index outside 0..3.
    COLORREF SetColor(COLORREF color, int index);
    COLORREF GetColor(int index) const;
    int SetOption(int option);
    int GetOption() const { return m_nOption; }

    CODGifImage& Image(ODFrameSlot slot) { return m_Images[static_cast<int>(slot)]; }

private:
    RECT SlotRect(ODFrameSlot slot, const RECT& rect) const;

    COLORREF m_Colors[4];
    int m_nOption = 1;
    int m_Widths[4] = {2, 2, 2, 2};
    CODGifImage m_Images[static_cast<int>(ODFrameSlot::kCount)];
};
