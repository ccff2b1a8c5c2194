// The bitmap push button of the game's windows: an owner-drawn button
// whose look is one frame of a horizontal strip, drawn with magenta as the
// transparent colour. The parent keeps the strip; the button borrows it.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/SkinStrip.h"

// The colour that is transparent in every skin strip.
constexpr COLORREF kSkinKeyColor = RGB(255, 0, 255);

// Draws w x h of `src` from (srcX, srcY) at (x, y), leaving the pixels of
// the key colour out. FALSE when nothing could be drawn.
BOOL TransparentDraw(HDC dst, int x, int y, int w, int h, HBITMAP src, int srcX, int srcY, COLORREF key);

class CSkinButton : public CButton
{
public:
    CSkinButton();
    ~CSkinButton() override;
    CSkinButton(const CSkinButton&) = delete;
    CSkinButton& operator=(const CSkinButton&) = delete;

    // Takes `frames` equal frames of `strip` as the look (four frames: normal,
    // hover, pressed, disabled), sizes the window to one frame, shapes it
    // like the first frame when 0 <= regionFrame < frames (rectangular
    // otherwise) and redraws every timerMs (0: never). 0 without a window.
    int SetSkin(HBITMAP strip, int frames, int regionFrame, UINT timerMs, const char* text = nullptr,
                HFONT font = nullptr, COLORREF colour = 0);
    // The window rectangle a button skinned with `frames` frames of `strip`
    // takes at `placed`'s corner: one frame's size, or `placed` itself when
    // the strip gives no frame. Creating the button there spares SetSkin
    // the resize.
    static RECT SkinnedRect(HBITMAP strip, int frames, const RECT& placed);
    // A caption drawn centred over the picture; needs a text and a font.
    void SetText(const char* text, HFONT font, COLORREF colour);
    // Where a state's frames lie in the strip; ignored when out of range.
    void SetStateOffset(int state, int firstFrame, int frames);
    // For the parent's WM_PAINT: keeps the parent from painting over this
    // button while it is visible.
    void ClipParentDC(CDC* parentDC);
    void SetHover(BOOL on);

    BOOL IsHover() const { return m_bHover; }
    const char* GetText() const { return m_szText; }
    HBITMAP GetStrip() const { return m_hStrip; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    void StopTimer();
    void ApplyRegion(int regionFrame);
    void RedrawNow();

    UINT_PTR m_nTimer = static_cast<UINT_PTR>(-1);
    int m_nFrame = 0;
    HBITMAP m_hStrip = nullptr;  // the caller's
    kel::SkinStrip m_Strip;
    kel::RegionHandle m_hRgn;  // the shape, kept for clipping the parent
    CRgn m_RgnScratch;
    BOOL m_bHover = FALSE;
    char m_szText[32] = {};
    HFONT m_hFont = nullptr;
    COLORREF m_crText = 0;
};
