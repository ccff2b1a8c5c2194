// The wrapper window of the system's web browser control: created by the
// browser's class id, called by its dispatch ids. A failing call is logged
// and gives the empty answer, so no dispatch exception leaves a wrapper.
// Its events (NavigateComplete2 252, DocumentComplete 259) reach the
// parent's event sink map.
#pragma once

#include <afxdisp.h>
#include <afxwin.h>

constexpr DISPID kDispidNavigateComplete2 = 252;
constexpr DISPID kDispidDocumentComplete = 259;

class CWebBrowser2 : public CWnd
{
public:
    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Whether the system's HTML engine is there to draw pages: without it a
    // browser control (or a stand-in of one) shows a white page whatever it
    // navigates to, and its host says so in its place.
    static bool CanShowPages();

    BOOL Navigate(LPCTSTR lpszUrl);
    // The page's document (a new reference; null when there is none).
    LPDISPATCH GetDocument();
    CString GetLocationURL();
};
