// The skinned dialog's title bar: a gradient or three background images,
// the system-menu icon, the close, maximise (or restore) and minimise
// buttons with their hover and pressed frames, and the title as moving
// text. It paints and hit-tests one shared layout.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/win32/ODTxtMov.h"
#include "odctrls/dialog/ODCaptionButtons.h"
#include "odctrls/dialog/ODCaptionLayout.h"
#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/win32/ODGradient.h"

class CODCaptionBar
{
public:
    enum ImageIndex : int { kStart = 0, kCentre, kEnd, kSysMenu, kMinimize, kMaximize, kClose, kRestore, kImages };
    enum PosIndex : int { kSysMenuPos = 0, kMinBtnPos, kMaxBtnPos, kExitBtnPos, kTextPos, kPositions };

    CODCaptionBar();
    virtual ~CODCaptionBar() = default;
    CODCaptionBar(const CODCaptionBar&) = delete;
    CODCaptionBar& operator=(const CODCaptionBar&) = delete;

    // Reads the caption keys of a section into the class-wide values.
    static void LoadCaptionTheme(const char* section);
    // Copies the class-wide values into this bar and loads its images.
    virtual void LoadTheme(const char* section);

    void SetTitleColors(COLORREF start, COLORREF end = static_cast<COLORREF>(-1));
    void GetTitleColors(COLORREF* start, COLORREF* end) const;
    int SetTitleBkMode(int mode);
    int GetTitleBkMode() const { return m_nTitleBkMode; }
    // Index 0 close, 1 maximise, 2 minimise; 0 and no change otherwise.
    UINT SetButtonState(int index, UINT state) { return m_Buttons.SetState(index, state); }
    UINT GetButtonState(int index) const { return m_Buttons.GetState(index); }
    void SetInactive(BOOL b) { m_bInactive = b; }
    BOOL GetInactive() const { return m_bInactive; }
    void SetZoomed(BOOL b) { m_bZoomed = b; }
    BOOL IsZoomed() const { return m_bZoomed; }
    void SetIconic(BOOL b) { m_bIconic = b; }
    BOOL IsIconic() const { return m_bIconic; }
    DWORD SetStyle(DWORD style);
    DWORD GetStyle() const { return m_dwStyle; }

    void Paint(CDC* pDC, RECT caption);
    // 0 icon, 1 close, 2 maximise, 3 minimise, -1 none.
    int HitTest(RECT caption, POINT point);
    int GetNeededWidth(CDC* pDC);
    // The opaque parts of the background images placed as painted, or null
    // while the caption paints its gradient.
    HRGN GetImageRegion(RECT caption);
    // The key-coloured parts of the background images placed as painted,
    // or null.
    HRGN GetTransparentRegion(RECT caption);

    ODTxtMov& Title() { return m_Title; }
    CODGifImage& CaptionImage(int index) { return m_Images[index]; }

protected:
    ODCaptionInput LayoutInput() const;
    ODCaptionLayout Layout(const RECT& caption) const;
    ODCaptionButtons m_Buttons;

private:
    void LoadBackgroundImages();
    void BackgroundRects(const RECT& caption, RECT* start, RECT* centre, RECT* end) const;

    static POINT s_Pos[kPositions];
    static COLORREF s_crText, s_crStart, s_crEnd;
    static int s_nBkMode, s_nAlign;
    static char s_szMove[128];
    static char s_szImages[kImages][128];

    POINT m_Pos[kPositions];
    COLORREF m_crStart, m_crEnd;
    BOOL m_bStartSet = FALSE;
    BOOL m_bEndSet = FALSE;
    int m_nTitleBkMode;
    BOOL m_bBkModeSet = FALSE;
    DWORD m_dwStyle = 0;
    BOOL m_bInactive = FALSE;
    BOOL m_bZoomed = FALSE;
    BOOL m_bIconic = FALSE;
    CODGradient m_Gradient;
    CODGifImage m_Images[kImages];
    ODTxtMov m_Title;
};
