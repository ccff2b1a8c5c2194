// A multi-stop colour gradient painted as solid bands along one axis.
#pragma once

#include <afxwin.h>

#include "odctrls/paint/ODGradientBands.h"

class CODGradient : public ODGradientModel
{
public:
    // Colours of the stops as variable arguments (COLORREF each).
    void SetStops(int count, ...);
    using ODGradientModel::SetStops;

    // Paints [from, to) of the axis (to -1: the whole extent) counted from
    // the first colour's edge; phase scrolls the colours along the axis.
    virtual void Paint(CDC* pDC, RECT rect, int from, int to, int phase);
};
