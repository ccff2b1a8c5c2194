// A row of equal-sized images (list and header icons) in one 16-bit strip,
// drawn normal, selected or disabled, with or without their key colour.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <memory>

#include "graphics/win32/QVMemBitmap.h"

class CODImageList
{
public:
    enum DrawFlags : int { kTransparent = 1, kSelected = 2, kDisabled = 4 };
    // The colour icons are laid on before their mask is applied.
    static constexpr COLORREF kIconBack = 0x808000;

    CODImageList();
    virtual ~CODImageList() = default;
    CODImageList(const CODImageList&) = delete;
    CODImageList& operator=(const CODImageList&) = delete;

    int Create(int width, int height, int places, int growth);
    int CreateFromImage(int width, const CQVMemBitmap* image);
    int CreateFromImageList(CImageList* list);
    // The new index, or -1.
    int AddImage(const CQVMemBitmap* image, BOOL bUseKey, COLORREF key);
    int AddBitmap(HBITMAP bitmap, BOOL bUseKey, COLORREF key);
    int AddIcon(HICON icon);
    int Remove(int index);
    // A new bitmap of one image (the caller owns it), or null.
    HBITMAP GetBitmap(int index) const;
    int SetTransparentColor(COLORREF color);
    int SetKeyFromTopLeft();
    int DrawItem(CDC* pDC, int index, int x, int y, int flags);
    void Free();

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    int GetImageWidth() const { return m_nWidth; }
    int GetImageHeight() const { return m_nHeight; }
    void SetHighlightColor(COLORREF color) { m_crHighlight = color; }
    COLORREF GetHighlightColor() const { return m_crHighlight; }

private:
    kel::QVRect Place(int index) const { return {m_nWidth * index, 0, m_nWidth * (index + 1), m_nHeight}; }
    bool Grow();
    // A new strip of `places` images carrying the list's key.
    std::unique_ptr<CQVMemBitmap> NewStrip(int places) const;

    std::unique_ptr<CQVMemBitmap> m_pStrip;
    int m_nCapacity = 0;
    int m_nGrowth = 10;
    int m_nCount = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    COLORREF m_crHighlight;
    // The strip's key, kept apart so a strip made later takes it too.
    int m_nKeyMode = CQVMemImage::kOpaque;
    COLORREF m_crKey = 0;
};

// The image of a common-controls list at index, drawn over kIconBack; the
// caller owns the bitmap. Null for a bad list or index.
HBITMAP IconToBitmap(CImageList* list, int index);
