// A device bitmap with an optional palette for the skinned dialogs: loaded
// from a .bmp or any picture file, a bitmap resource or a typed image
// resource, and drawn plainly, centred, tiled, stretched, masked or as a
// 3 x 3 frame grid.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"

// Drawing flags of CQVBitmap::Draw.
enum : UINT {
    kQVDrawCentreX = 1,
    kQVDrawCentreY = 2,
    kQVDrawTile = 4,
    kQVDrawStretch = 8,
    kQVDrawMasked = 16,
};

// Type 0 LoadBitmap; 1 a "JPG", 2 a "JPEG", 3 a "GIF" resource decoded as
// a picture; others null. A null module is the application's resources.
HBITMAP QVLoadTypedImage(HMODULE module, UINT resourceId, int type);
// A typed image resource decoded into a screen-compatible bitmap.
HBITMAP QVLoadImageResource(HMODULE module, UINT resourceId, const char* typeName);

class CQVBitmap : public CBitmap
{
    DECLARE_DYNAMIC(CQVBitmap)
public:
    CQVBitmap() = default;
    ~CQVBitmap() override;
    CQVBitmap(const CQVBitmap&) = delete;
    CQVBitmap& operator=(const CQVBitmap&) = delete;

    // A path containing ".bmp" (any case) is read as a .bmp file from
    // `offset`, `length` bytes (0: to the end); anything else as a picture.
    BOOL LoadBmpFile(const char* path, BOOL palette = TRUE, DWORD offset = 0, DWORD length = 0);
    // From a packed DIB (header, colour table, bits); `size` bounds it.
    BOOL CreateFromDIB(const BITMAPINFO* info, BOOL palette, std::size_t size = 0);
    // viaDib FALSE: the bitmap of whichever module holds it (the resource
    // module first, then the program); TRUE: the resource module's, as a DIB.
    BOOL LoadResource(const char* name, BOOL viaDib = FALSE);
    BOOL LoadResourceModule(HMODULE module, const char* name, BOOL viaDib = FALSE);
    BOOL LoadFromResource(const char* name, BOOL viaDib = FALSE) { return LoadResource(name, viaDib); }
    // Takes ownership of a bitmap handle.
    void AttachBitmap(HBITMAP bitmap);

    void Draw(CDC* dc, int x, int y, int w = 0, int h = 0, UINT flags = 0, const POINT* srcPt = nullptr,
              const POINT* maskPt = nullptr, const SIZE* srcSize = nullptr) const;
    void DrawFramed(CDC* dc, const RECT& rect, int inflate = 0, BOOL drawCentre = TRUE) const;
    // Draw over a rectangle whose right and bottom edges belong to it (the
    // client rectangle of the DC's window when none is given).
    void DrawInclusive(CDC* dc, const RECT* rect = nullptr, UINT flags = 0) const;
    // Puts the palette into the DC (or the window's DC) and realises it: the
    // entries mapped, 0 without a palette.
    UINT RealizePaletteIn(CDC* dc) const;
    UINT RealizePaletteIn(CWnd* wnd) const;
    BOOL GetSize(SIZE* out) const;
    BOOL DeleteObject();

    void SetRop(DWORD rop) { m_Rop = rop; }
    void SetPaletteBackground(BOOL background) { m_bPaletteBackground = background; }
    HBITMAP Handle() const { return static_cast<HBITMAP>(m_hObject); }

private:
    DWORD m_Rop = SRCCOPY;
    BOOL m_bPaletteBackground = TRUE;
    kel::PaletteHandle m_hPalette;
    int m_nColors = 0;
};
