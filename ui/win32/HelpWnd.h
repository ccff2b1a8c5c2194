// The fan help: a skinned popup ("HelpWnd") whose browser shows the local
// help pages, opened at one fan's anchor. Its pictures and layout come from
// the table theme.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/win32/SkinButton.h"
#include "ui/win32/WebBrowser2.h"

class CThemeResource;

constexpr UINT kHelpCloseButtonId = 137;
constexpr UINT kHelpBrowserId = 1;
constexpr UINT kHelpCaptionId = 0xFFFF;

class CHelpWnd : public CWnd
{
public:
    CHelpWnd(int nOwner, CThemeResource& theme);

    // A hidden popup owned by pParent.
    BOOL Create(CWnd* pParent);
    void ShowFanHelp(int nFanIndex);
    void Refresh(CThemeResource& theme);
    void SetTitle(const char* text);

    CWebBrowser2& Browser() { return m_Browser; }
    CString GetCaptionText() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnCloseButton();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString CaptionText() const;
    void DrawFace();

    int m_nOwner;
    CThemeResource* m_pTheme;
    kel::BitmapDC m_MemDC;  // the face, drawn once and copied on paint
    CSkinButton m_BtnClose;
    CWebBrowser2 m_Browser;
    CStatic m_Caption;
    COLORREF m_crText = RGB(0xFF, 0xFF, 0xFF);
    CRect m_rcCaption;
    CString m_strTitle;
    // No HTML engine: the browser is hidden and the face says so.
    bool m_bPageNotice = false;
};
