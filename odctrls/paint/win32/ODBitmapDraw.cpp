/*
 * Draws a bitmap through a temporary memory DC and reports bitmap sizes. Both functions rely on
 * GetBitmapSize, and a bitmap it cannot measure is not drawn in any mode.
 */
#include "odctrls/paint/win32/ODBitmapDraw.h"

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "odctrls/paint/ODTileLayout.h"
#include "base/win32/RectConvert.h"

void DrawBitmapMode(CDC* pDC, const RECT* rect, HBITMAP bitmap, int mode)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || rect == nullptr || bitmap == nullptr)
        return;
    int bw = 0, bh = 0;
    if (!GetBitmapSize(bitmap, &bw, &bh))
        return;
    kel::MemoryDC mem(pDC->GetSafeHdc());
    if (!mem)
        return;
    // Declared after mem, so it is destroyed first and the selection ends while the memory DC
    // still exists.
    const kel::SelectGuard selection(mem.Get(), bitmap);
    const HDC dc = pDC->GetSafeHdc();
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    if (mode == kODBitmapCopy) {
        ::BitBlt(dc, rect->left, rect->top, width, height, mem.Get(), 0, 0, SRCCOPY);
    } else if (mode == kODBitmapTile) {
        const kel::QVRect area = kel::ToQVRect(*rect);
        for (const ODPoint& p : ODTileOrigins(area, bw, bh))
            ::BitBlt(dc, p.x, p.y, width, height, mem.Get(), 0, 0, SRCCOPY);
    } else {
        ::StretchBlt(dc, rect->left, rect->top, width, height, mem.Get(), 0, 0, bw, bh, SRCCOPY);
    }
}

SIZE ODBitmapSize(HBITMAP bitmap)
{
    int width = 0, height = 0;
    // The explicit zero size keeps a failed read from passing on partly filled values.
    if (!GetBitmapSize(bitmap, &width, &height))
        return SIZE{0, 0};
    return SIZE{width, height};
}
