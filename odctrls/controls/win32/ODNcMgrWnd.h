// The base of the library's composite windows: paints the one-pixel
// WS_BORDER in the skin's border colour, carries the library's window
// tags, follows theme changes, keeps an optional background image and
// switches redrawing for itself and a surrounding container's scroll bars.
#pragma once

#include <afxwin.h>

#include <memory>

class CQVMemBitmap;

class CODNcMgrWnd : public CWnd
{
    DECLARE_DYNAMIC(CODNcMgrWnd)

public:
    // The class-wide border colour, read from the skin's "ODNcMgrWnd"
    // section.
    static COLORREF s_crBorder;

    CODNcMgrWnd();
    ~CODNcMgrWnd() override;

    static void LoadTheme();
    // Takes the class colour unless the window has its own; repaints the
    // border.
    void ApplyTheme();

    // From now on theme changes leave this window's colour alone.
    void SetBorderColor(COLORREF color, BOOL bRepaint);
    COLORREF GetBorderColor() const { return m_crBorder; }
    BOOL HasOwnBorderColor() const { return m_bOwnColor; }

    // While off, neither the window nor its border repaints; turning it on
    // repaints at once.
    virtual void SetRedraw(BOOL bRedraw = TRUE);
    BOOL GetRedraw() const { return m_bRedraw; }

    // Mode as for DrawBitmapMode: 1 copy, 2 stretch, 3 tile. 1 when the
    // image was made; a null bitmap clears the image and gives 0.
    int SetBackImage(BOOL bDeleteBitmap, HBITMAP bitmap, int mode, BOOL bRepaint);
    int SetBackImageFromId(UINT id, int mode, BOOL bRepaint);
    int SetBackImageFromResource(UINT id, int mode, const char* type, int typeIndex, WORD language,
                                 BOOL bRepaint);
    int SetBackImageFromFile(const char* path, int mode, BOOL bRepaint);
    void DrawBackImage(CDC* pDC, const RECT* rect);
    BOOL HasBackImage() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcPaint();
    afx_msg void OnDestroy();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // The default frame for the update region (1: the whole frame), then the line.
    void PaintBorder(WPARAM updateRegion);

    COLORREF m_crBorder;
    BOOL m_bOwnColor = FALSE;
    BOOL m_bRedraw = TRUE;
    std::unique_ptr<CQVMemBitmap> m_pBackImage;
    int m_nBackMode = 1;
};

// 1 when the window is the scroll-bar container.
BOOL IsSBContainerWnd(CWnd* pWnd);

// The scroll-bar container hands out its horizontal (0) and vertical (1)
// scroll bars through this hook, which it installs when its code is linked
// in; without it a container's bars are not reached.
using ODContainerScrollBarLookup = CWnd* (*)(CWnd* container, int which);
void ODSetContainerScrollBarLookup(ODContainerScrollBarLookup lookup);
