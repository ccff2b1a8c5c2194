// A static text that draws its own text, wraps it at the control's edge and
// turns web addresses in it into underlined links opened by the shell.
// The text is the window text.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

#include "base/win32/GdiHandles.h"

class CQVHyperLink : public CStatic
{
public:
    CQVHyperLink() = default;
    ~CQVHyperLink() override;

    void SetTextColor(COLORREF colour) { m_crText = colour; }
    void SetLinkColor(COLORREF colour) { m_crLink = colour; }
    int GetLinkCount() const { return static_cast<int>(m_Links.size()); }
    // A link's rectangle and target as last painted.
    bool GetLink(int index, RECT* rect, std::string* target) const;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Link {
        RECT rect;
        std::string target;
    };
    HCURSOR LoadHandCursor() const;

    COLORREF m_crText = 0;
    COLORREF m_crLink = RGB(0, 0, 255);
    int m_bRebuild = 1;
    std::vector<Link> m_Links;
    kel::CursorHandle m_hHand;
    HCURSOR m_hOldCursor = nullptr;  // the system's, put back on leaving
    int m_bHover = 0;
    int m_nHover = -1;
};
