#pragma once
// The program's 16-bit image with its GDI bridges: loading from bitmaps and
// image files, drawing into device contexts (opaque, keyed, stretched) and
// lending one memory DC at a time. The pixel work is CQVMemImage's.

#include <windows.h>

#include "graphics/QVMemImage.h"
#include "base/win32/GdiHandles.h"

class CQVMemBitmap : public CQVMemImage {
public:
    CQVMemBitmap() = default;
    ~CQVMemBitmap() override;

    int CreateFromBitmap(HBITMAP bitmap);
    int LoadBmpFile(HINSTANCE module, const char* fileName);
    int LoadFromMemory(const void* data, int size);
    int LoadFile(const char* path);
    int LoadFromResourceOrFile(HMODULE module, const char* name, const char* type, WORD language);
    // A screen-compatible bitmap holding the image; the caller owns it.
    HBITMAP CreateHBitmap() const;

    // Opaque drawing of the (clipped) source rectangle at x, y plus the
    // origin offset. 1 also when clipping leaves nothing.
    int Draw(HDC dc, const RECT* srcRect, int x, int y) const;
    // Keyed drawing (mode 0: Draw): the key pixels leave the DC unchanged.
    int DrawTransparent(HDC dc, const RECT* srcRect, int x, int y) const;
    int StretchDraw(HDC dc, const RECT* srcRect, const RECT* dstRect) const;
    // Scaled copy from another image; equal clipped sizes copy directly.
    int StretchFrom(const CQVMemImage& src, const RECT* srcRect, const RECT* dstRect);

    // The lent memory DC: GDI drawing into it reaches the pixels at
    // ReleaseDC. Only one DC is lent at a time.
    HDC GetDC();
    int ReleaseDC(HDC dc);

    const BITMAPINFO* GetInfo() const { return reinterpret_cast<const BITMAPINFO*>(GetBitmapInfo()); }

private:
    int DrawKeyedInMemory(HDC dc, const QVCopyPlan& plan, std::uint16_t key) const;
    int DrawKeyedByMask(HDC dc, const QVCopyPlan& plan, std::uint16_t key) const;

    // The lent DC and the section copy of the pixels selected into it.
    kel::BitmapDC m_Lent;
    void* m_pLentBits = nullptr;
};
