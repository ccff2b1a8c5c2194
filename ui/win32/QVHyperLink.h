// A static text that draws its own text, wraps it at the control's edge and
// turns web addresses in it into underlined links opened by the shell.
// The text is the window text, drawn whole. A scrollable control shows a
// vertical scroll bar when the text is taller than the control, and scrolls
// it a line at a time; otherwise what lies below the control is not drawn.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "ui/HyperTextRuns.h"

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
    void SetScrollable(bool scrollable) { m_bScrollable = scrollable; }
    // The first line shown (0 unless the text scrolls).
    int GetTopLine() const { return m_nTopLine; }

    // The size of `text` laid out as this control lays it out with the font
    // selected into `dc`, wrapped at `width` (0: never).
    static kel::HyperSize MeasureText(HDC dc, const char* text, int width);

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    struct Link {
        RECT rect;
        std::string target;
    };
    HCURSOR LoadHandCursor() const;
    // The text laid out for the client area; with a scrollable control the
    // scroll bar shown or hidden to suit it.
    void LayOutText(HDC dc, const std::string& text);
    void ScrollTo(int line);

    COLORREF m_crText = 0;
    COLORREF m_crLink = RGB(0, 0, 255);
    int m_bRebuild = 1;
    std::vector<Link> m_Links;
    kel::CursorHandle m_hHand;
    HCURSOR m_hOldCursor = nullptr;  // the system's, put back on leaving
    int m_bHover = 0;
    int m_nHover = -1;
    bool m_bScrollable = false;
    int m_nTopLine = 0;
    int m_nLineStep = 1;     // a line's height + 2
    int m_nVisibleLines = 0;
    int m_nLines = 0;
    // The text as last laid out, for the width and font it was laid out in.
    std::string m_LaidText;
    int m_nLaidWidth = -1;
    HFONT m_hLaidFont = nullptr;
    std::vector<kel::HyperRun> m_Runs;
    kel::HyperFlow m_Flow;
};
