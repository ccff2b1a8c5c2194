// A dialog that paints its own non-client frame from ten pictures (caption
// left, middle and right, the edges, the bottom corners, the background and
// a 4-state close box), with a caption drag band and a close box lit under
// the mouse.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/QVFrameDlgGeometry.h"

class CQVFrameDlg : public CDialog
{
public:
    CQVFrameDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CQVFrameDlg() override;

    // Typed image resources baseId .. baseId + 9 of `typeName` in `module`.
    BOOL LoadFrameImages(HMODULE module, UINT baseId, const char* typeName);
    // Bitmap resources firstId .. firstId + 9 of `module`.
    BOOL LoadFrameBitmaps(HMODULE module, UINT firstId);
    // Takes the ten pictures (owned from now on); FALSE and none kept when
    // one is missing.
    BOOL SetFrameImages(const HBITMAP images[kel::kFrameParts]);
    void FreeFrameBitmaps();
    void SetRoundCorners(int cx, int cy);
    void SetCaptionFont(CFont* font, COLORREF colour);

    virtual void DrawFrame();
    BOOL OnInitDialog() override;

    BOOL IsCloseLit() const { return m_bCloseHover; }
    BOOL IsClosePressed() const { return m_bClosePressed; }

protected:
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    bool HasImages() const { return static_cast<bool>(m_Images[0]); }
    HBITMAP FrameImage(int part) const { return m_Images[static_cast<std::size_t>(part)].Get(); }
    kel::FrameSizes m_Sizes;

private:
    using FrameBitmaps = kel::BitmapHandle[kel::kFrameParts];
    // Takes the ten pictures when none is missing.
    BOOL TakeFrameImages(FrameBitmaps& images);
    CPoint ToWindow(CPoint screen) const;

    FrameBitmaps m_Images;
    int m_bCloseHover = 0;
    int m_bClosePressed = 0;
    int m_bRound = 0;
    int m_nRoundW = 0;
    int m_nRoundH = 0;
    CFont* m_pCaptionFont = nullptr;
    COLORREF m_crCaption = 0;
};
