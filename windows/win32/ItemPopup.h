// What the three item popups share: a hidden popup cut to its theme
// bitmap, painted from a back buffer, dragged by any point, with a
// one-second countdown and a big number in the theme's item font.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <string>

#include "base/win32/GdiHandles.h"
#include "graphics/ThemeIni.h"
#include "base/QVRect.h"
#include "windows/win32/HandEndHost.h"
#include "windows/win32/HandEndPaint.h"

class CItemPopup : public CWnd {
public:
    // `createLog` names the window in the log line of a failed WM_CREATE.
    CItemPopup(const HandEndHost& host, const char* name, const char* background, const char* createLog)
        : m_Host(host), m_szName(name), m_szBackground(background), m_szCreateLog(createLog)
    {
    }
    ~CItemPopup() override;

    BOOL CreateHidden();
    std::int32_t Seconds() const { return m_nSeconds; }
    // Hides the window and stops its countdown.
    void HidePopup();
    HDC BackDC() const { return m_Back.Dc(); }

protected:
    static constexpr UINT_PTR kTimerCountdown = 1;
    static const COLORREF kNumberColor;

    // The window's own parts, made in WM_CREATE after the region and buffer.
    virtual bool CreateParts() = 0;
    virtual void DrawParts(HDC dc) = 0;
    // The countdown reached its last second (the window is still shown).
    virtual void OnCountdownEnd() = 0;
    virtual void OnButton(UINT id) = 0;
    virtual void ClipChildren(HDC dc) = 0;

    // Moves to `rcWnd` of the frame, shows, draws, and counts down from
    // `seconds` (-1: no countdown).
    void ShowAt(const kel::QVRect& rcWnd, std::int32_t seconds);
    void Redraw();
    void DrawNumber(HDC dc, std::int32_t value, const kel::QVPoint& at, COLORREF colour);
    CRect ButtonRect(const kel::QVRect& rc) const;

    // Creation (region, buffer, font and parts), the countdown, the buttons,
    // dragging by any point that is not a button, and painting.
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    HandEndHost m_Host;
    std::int32_t m_nSeconds = -1;

private:
    const char* m_szName;
    const char* m_szBackground;
    const char* m_szCreateLog;
    HandEndPaint::BackBuffer m_Back;
    kel::FontHandle m_Font;
};
