// The popup that shows the fans of the own win declaration when the server
// answers it: up to three fan lines with their points, the total and a
// countdown after which it hides by itself.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <vector>

#include "windows/FanLines.h"
#include "windows/win32/HandEndPopup.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/win32/SkinScrollBar.h"

class CDlgWinFail : public CHandEndPopup {
public:
    static constexpr std::int32_t kLines = 3;

    explicit CDlgWinFail(const HandEndHost& host) : CHandEndPopup(host, "WinFail", "CDlgWinFail") {}
    ~CDlgWinFail() override;

    // Shows a copy of the fan result for `seconds` (-1: until clicked).
    void ShowResult(const FanResult& fan, std::int32_t seconds);

    const std::vector<FanHit>& FanHits() const { return m_FanHits; }
    const SecondsCountdown& Countdown() const { return m_Countdown; }
    CSkinScrollBar& ScrollBar() { return m_ScrollBar; }
    void RunTimer() { OnCountdown(); }

protected:
    // A click hides the popup; the frame closes in place of it.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    afx_msg LRESULT OnSetFirstLine(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate() override;
    // A second of the countdown.
    void OnCountdown();
    void Paint() override;
    void Hide();

    CSkinScrollBar m_ScrollBar;
    SecondsCountdown m_Countdown;
    FanResult m_Fan{};
    bool m_bHasFan = false;
    std::vector<FanHit> m_FanHits;
    std::int32_t m_nFirstLine = 0;
};
