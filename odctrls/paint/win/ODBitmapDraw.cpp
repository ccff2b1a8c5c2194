/*
 * Holds the module handle used for resources, names the resource types, and draws bitmaps through
 * a temporary memory DC. The handle is shared by the whole process and is filled on the first
 * request unless one was set earlier.
 */
#include "ODBitmapDraw.h"

#include "GdiHandles.h"
#include "ImageUtil.h"
#include "ODTileLayout.h"

namespace {

HINSTANCE g_resourceHandle = nullptr;

} // namespace

HINSTANCE GetODResourceHandle()
{
    if (g_resourceHandle == nullptr)
        g_resourceHandle = AfxGetModuleState()->m_hCurrentInstanceHandle;
    return g_resourceHandle;
}

HINSTANCE SetODResourceHandle(HINSTANCE handle)
{
    // This is null if no handle was requested or set before. Passing null makes the next
    // GetODResourceHandle look the instance up again.
    HINSTANCE previous = g_resourceHandle;
    g_resourceHandle = handle;
    return previous;
}

const char* GetODResType(int index)
{
    static const char* const names[] = {"ODRES_BITMAP", "ODRES_GIF", "ODRES_JPEG", "ODRES_PNG"};
    return index >= 0 && index < 4 ? names[index] : nullptr;
}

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
    // The previous object is kept so it can be selected back at the end; a bitmap still selected
    // into a DC cannot be deleted by its owner.
    HGDIOBJ old = ::SelectObject(mem.Get(), bitmap);
    const HDC dc = pDC->GetSafeHdc();
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    if (mode == kODBitmapCopy) {
        ::BitBlt(dc, rect->left, rect->top, width, height, mem.Get(), 0, 0, SRCCOPY);
    } else if (mode == kODBitmapTile) {
        const kel::QVRect area{rect->left, rect->top, rect->right, rect->bottom};
        for (const ODPoint& p : ODTileOrigins(area, bw, bh))
            ::BitBlt(dc, p.x, p.y, width, height, mem.Get(), 0, 0, SRCCOPY);
    } else {
        ::StretchBlt(dc, rect->left, rect->top, width, height, mem.Get(), 0, 0, bw, bh, SRCCOPY);
    }
    ::SelectObject(mem.Get(), old);
}
