/*
 * Captures a piece of a source DC into its own image on the first Draw and paints that copy from
 * then on, until Reset allows a new capture.
 */
#include "odctrls/paint/win32/ODSkinImage.h"

#include "base/win32/GdiHandles.h"

int CODSkinImage::Capture(CDC* pSource, const RECT& rect, const POINT& point)
{
    Free();
    const HDC source = pSource->GetSafeHdc();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return 0;
    kel::MemoryDC mem(source);
    kel::BitmapHandle bitmap(::CreateCompatibleBitmap(source, width, height));
    if (!mem || !bitmap)
        return 0;
    {
        // The block ends the selection before CreateFromBitmap reads the bitmap.
        const kel::SelectGuard selection(mem.Get(), bitmap.Get());
        ::BitBlt(mem.Get(), 0, 0, width, height, source, point.x, point.y, SRCCOPY);
    }
    return CreateFromBitmap(bitmap.Get());
}

int CODSkinImage::Draw(CDC* pTarget, CDC* pSource, const RECT* rect, const POINT* point)
{
    if (pTarget == nullptr || pSource == nullptr || pTarget->GetSafeHdc() == nullptr ||
        pSource->GetSafeHdc() == nullptr || rect == nullptr)
        return 0;
    // The flag takes Capture's result, so a failed capture is tried again on the next Draw. After
    // a success, a changed size or `point` has no effect until Reset.
    if (!m_bCaptured) {
        const POINT origin = point ? *point : POINT{rect->left, rect->top};
        m_bCaptured = Capture(pSource, *rect, origin);
    }
    CQVMemBitmap::Draw(pTarget->GetSafeHdc(), nullptr, rect->left, rect->top);
    return 1;
}

void CODSkinImage::Reset()
{
    Free();
    m_bCaptured = FALSE;
}
