/*
 * Paints part of a colour gradient as solid rectangles laid end to end. The base class turns stops
 * and phase into bands, and Paint places each one after the last.
 */
#include "odctrls/paint/win32/ODGradient.h"

#include <cstdarg>
#include <vector>

#include "base/win32/RectConvert.h"

void CODGradient::SetStops(int count, ...)
{
    std::vector<std::uint32_t> colors;
    va_list args;
    va_start(args, count);
    // Reading stops at 4096 colours however large count is; count must not exceed the arguments
    // passed.
    for (int i = 0; i < count && i < 4096; ++i)
        colors.push_back(va_arg(args, COLORREF));
    va_end(args);
    ODGradientModel::SetStops(colors.data(), static_cast<int>(colors.size()));
}

void CODGradient::Paint(CDC* pDC, RECT rect, int from, int to, int phase)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || ::IsRectEmpty(&rect))
        return;
    const int extent = IsVertical() ? rect.bottom - rect.top : rect.right - rect.left;
    if (to < 0 || to > extent)
        to = extent;
    const std::vector<ODBand> bands = BuildBands(TotalLength(extent), from, to, phase);
    const kel::QVRect area = kel::ToQVRect(rect);
    // Starts where the requested range does, with a negative from treated as 0.
    int position = from < 0 ? 0 : from;
    for (const ODBand& band : bands) {
        const kel::QVRect r = BandRect(area, position, band.length);
        pDC->FillSolidRect(r.left, r.top, r.Width(), r.Height(), band.color);
        position += band.length;
    }
}
