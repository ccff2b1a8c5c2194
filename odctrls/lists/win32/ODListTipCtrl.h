// A tip that shows a grid cell's text in full when the cell cuts it off: a
// borderless top-most window laid over the cell and widened to the text's
// end, faded in where layered windows exist. Mouse and key messages that
// reach it go on to the window underneath.
#pragma once

#include <afxwin.h>

#include <string>

class CODListTipCtrl : public CWnd
{
public:
    static constexpr UINT_PTR kFadeTimer = 1;
    static constexpr UINT kFadeStepMs = 20;
    static constexpr UINT kAlphaStep = 10;

    CODListTipCtrl();

    BOOL Create(CWnd* pOwner);
    // Shows the text over the cell (owner client coordinates) when it is
    // wider than the cell; 1 when shown, 0 when hidden.
    BOOL Show(const RECT& cell, LPCSTR lpszText, CFont* pFont);
    void Hide();
    // Keys and clicks seen by the owner's message loop; 1 when handled.
    BOOL RelayEvent(MSG* pMsg);

    UINT GetAlpha() const { return m_nAlpha; }

protected:
    afx_msg void OnPaint() { Paint(); }
    // The fade in and out.
    afx_msg void OnTimer(UINT_PTR id);
    // Leaving the stay rectangle hides the tip and hands the move on.
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyAlpha();
    void HideWindow();
    int CellMargin() const;
    // Posts a mouse message to the window under the screen point, as a
    // client or a non-client message.
    void PassOn(UINT clientMessage, UINT ncMessage, WPARAM keys, POINT screen);
    void Paint();

    CWnd* m_pOwner = nullptr;
    bool m_bLayered = false;
    UINT m_nAlpha = 0;
    RECT m_rcCell{};
    RECT m_rcStay{};
    DWORD m_dwLastClick = static_cast<DWORD>(-1);
    DWORD m_dwDblClickTime;
    std::string m_strText;
    HFONT m_hFont = nullptr;
};
