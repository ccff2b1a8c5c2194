// A palette DIB that can be tinted, drawn through a DIB section and saved
// as a ".bmp" file.
#pragma once

#include <afxwin.h>

#include "odctrls/paint/ODPaletteDib.h"
#include "base/win32/GdiHandles.h"

class CODDib : public ODPaletteDib
{
public:
    CODDib() = default;
    ~CODDib() override;

    // Releases the DC, the DIB section and the block.
    void Free() override;
    // Draws the whole image at (x, y); nothing when empty or when GDI
    // refuses the section.
    void Draw(HDC hdc, int x, int y);
    // 1 written, 0 for an empty name, no image or a file that cannot be
    // created or written whole.
    int SaveBmp(const char* fileName) const;

private:
    void ReleaseSection();

    kel::BitmapHandle m_hSection;
    kel::MemoryDcHandle m_hMemDC;
    void* m_pBits = nullptr;
};
