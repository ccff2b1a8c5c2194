// The server's tip page: a frame dialog with its own painted frame whose
// client area is a hosted browser, under the caption "温馨提示 - <title>".
// The socket layer opens it when the server sends a tip; closing parks the
// browser on "about:blank" and hides the window for the next tip.
#pragma once

#include <afxwin.h>

#include "ui/win32/QVFrameDlg.h"
#include "ui/win32/WebBrowser2.h"

constexpr UINT kTipWndTemplate = 29663;
constexpr UINT kTipWndFirstBitmap = 29664;
constexpr UINT kTipBrowserId = 101;

class CQVTipWnd : public CQVFrameDlg
{
public:
    explicit CQVTipWnd(CWnd* pParent);
    ~CQVTipWnd() override;

    // (Re)creates the window width x height, centred on the parent, with its
    // frame and browser; FALSE when the window cannot be made.
    BOOL Open(long width, long height);
    void SetTitle(const char* text);
    // Navigates to a web page and shows the window; FALSE without a window
    // or browser, or for an address that is not a web page.
    BOOL Show(const char* address);
    const CString& GetAddress() const { return m_strAddress; }
    const CString& GetCaption() const { return m_strCaption; }
    CWebBrowser2& Browser() { return m_Browser; }

    void DrawFrame() override;
    void OnCancel() override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void BuildRegion();
    void FitBrowser();

    CWnd* m_pParent;
    CString m_strAddress;
    CWebBrowser2 m_Browser;
    CString m_strCaption;
    CRect m_rcBrowser;
    long m_nWidth = 0;
    long m_nHeight = 0;
    CFont m_CaptionFont;
};
