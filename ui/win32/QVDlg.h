// The skinned dialog base: no non-client area; the window is painted from
// a background picture cut into a 3 x 3 grid, with its own caption title
// and caption buttons, hit-tested so that it drags and resizes by its skin,
// and optionally shaped like its background. The look comes from section
// "QVDLG_" + skin name of the skin ini, every key falling back to "QVDLG".
// Without a skin name the dialog behaves as a plain dialog.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/QVDlgGeometry.h"
#include "ui/win32/QVBitmap.h"
#include "ui/win32/QVSkinButtonSet.h"
#include "ui/win32/SkinIni.h"

// Commands of the caption buttons.
constexpr UINT kQVDlgCloseCmd = 29735;
constexpr UINT kQVDlgMaxCmd = 29754;
// What a skinned dialog puts in its window's user data.
constexpr LONG_PTR kQVDlgUserData = 10011;
// WM_COPYDATA codes the platform's processes send to hide and show dialogs.
constexpr ULONG_PTR kQVDlgHideCode = 0xEBEBEB00;
constexpr ULONG_PTR kQVDlgShowCode = 0xEBEBEB01;

class CQVDlg : public CDialog
{
public:
    CQVDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CQVDlg() override;

    // Must come before the window is created.
    void SetSkinName(const char* name);
    BOOL IsSkinned() const { return m_szSection[0] != '\0'; }
    const char* GetSection() const { return m_szSection; }

    INT_PTR DoModal() override;
    void GetInnerRect(RECT* out) const;
    void SetShowTitle(int show) { m_bShowTitle = show; }

    int GetBorderWidth() const { return m_nBorder; }
    int GetCaptionHeight() const { return m_nCaption; }
    COLORREF GetCtrlTextColor() const { return m_crCtrlText; }
    CQVSkinButtonSet& CaptionButtons() { return m_Buttons; }

    // A skinned dialog made from a template: its controls move inside the
    // skin's frame (below the caption, inside the borders) and the window
    // grows to keep the template's client size there. Call once, from
    // OnInitDialog, before the window is placed.
    void LayInsideFrame();

    // An etched group frame round the child control ctrlId, with the
    // control's text in its top edge, in the control's own font.
    void DrawGroupFrame(CDC* pDC, int ctrlId, COLORREF textColour, COLORREF darkPen, COLORREF lightPen);

    virtual kel::RegionHandle BuildWindowRgn();
    virtual void OnPrePaint(CDC* pDC);
    virtual void OnPostPaint(CDC* pDC);

protected:
    void PaintSkin(CDC* pDC);
    static kel::SkinIni Skin() { return kel::SkinIni::Current(); }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSysClose();
    afx_msg void OnMaxRestore();
    DECLARE_MESSAGE_MAP()

private:
    bool LoadBackgrounds(const kel::SkinIni& skin, std::string* cacheName);
    void TakeRegion(const std::string& cacheName);
    void PlaceCaptionButtons(const kel::SkinIni& skin);
    CPoint ToClient(CPoint screen) const;
    void ToggleMaximised();

    kel::DlgHitZones m_Zones;
    int m_bWasVisible = 1;
    CQVBitmap m_BmActive;
    CQVBitmap m_BmInactive;
    int m_nCellW = 0;
    int m_nCellH = 0;
    kel::BrushHandle m_hCtrlBrush;
    int m_bShowTitle = 1;
    CFont m_TitleFont;
    COLORREF m_crTitle = RGB(255, 255, 255);
    int m_bShaped = 1;
    int m_bResize = 0;
    COLORREF m_crCtrlText = RGB(255, 255, 255);
    char m_szSection[256] = {};
    CQVSkinButtonSet m_Buttons;
    int m_nBorder = 4;
    int m_nCaption = 20;
    int m_bModal = 0;
    int m_nMaxIndex = 0;
    int m_bMaxButton = 0;
    HRGN m_hShapeRgn = nullptr;    // the cache's, or m_hOwnShape
    kel::RegionHandle m_hOwnShape;  // a shape the cache could not take
};
