// The progress bar drawn as a row of blocks: plain rectangles with an edge
// and a face colour, one marking the position or all up to it, or copies
// of a skin picture. A base of the progress bar, read from the same skin
// section.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/ODBlockGeometry.h"
#include "odctrls/controls/ODThemedValue.h"
#include "odctrls/paint/win32/ODGifImage.h"

class CODProgressBlocks
{
public:
    // Colours: edge, face, edge and face of a highlighted block.
    enum : int { kEdge = 0, kFace, kEdgeHi, kFaceHi, kColorCount };

    static COLORREF s_crBlocks[kColorCount];
    static int s_nFill, s_nCount, s_nSmooth, s_nSpace, s_nMode;
    static char s_szBlockImg[128];
    static char s_szVertBlockImg[128];
    static void LoadSkinConfig(const char* section);

    CODProgressBlocks();
    virtual ~CODProgressBlocks() = default;
    CODProgressBlocks(const CODProgressBlocks&) = delete;
    CODProgressBlocks& operator=(const CODProgressBlocks&) = delete;

    // Values the program did not set follow the skin; the picture is
    // loaded for image blocks.
    void ApplyTheme(BOOL bVertical);
    // 0 rectangles, 1 image blocks; the previous mode.
    int SetBlockMode(int nMode);
    // The previous colour, or -1 for an index outside 0..3.
    COLORREF SetColor(COLORREF color, int nIndex);
    COLORREF GetColor(int nIndex) const;
    int SetFill(int nFill) { return m_Fill.Set(nFill); }
    int SetCount(int nCount) { return m_Count.Set(nCount); }
    int GetCount() const { return m_Count.Get(); }
    int SetSmooth(int nSmooth) { return m_Smooth.Set(nSmooth); }
    int SetSpace(int nSpace) { return m_Space.Set(nSpace); }
    void SetVertical(BOOL bVertical) { m_bVertical = bVertical; }
    void SetReversed(BOOL bReversed) { m_bReversed = bReversed; }

    // Image blocks when the mode is 1 and the picture loaded, else rectangles.
    void Draw(CDC* pDC, const RECT& rect, float f);
    SIZE GetIdealSize(const RECT& rect) const;
    CODGifImage& BlockImage() { return m_Image; }

private:
    bool UsesImage() const { return m_Mode.Get() == 1 && !m_Image.IsEmpty(); }
    void LoadImage();
    ODBarAxis Axis() const;
    ODBlockSettings Settings() const;

    ODThemed<COLORREF> m_Colors[kColorCount];
    ODThemed<int> m_Fill;
    ODThemed<int> m_Count;
    ODThemed<int> m_Smooth;
    ODThemed<int> m_Space;
    ODThemed<int> m_Mode;
    BOOL m_bVertical = FALSE;
    BOOL m_bReversed = FALSE;
    CODGifImage m_Image;
};
