// The multiple-score choice: up to five "x%d" buttons with doubling
// multiples, a countdown that takes the current choice when it runs out,
// and a tip line. The choice goes to the server as request 0x3510A.
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>
#include <string>

#include "windows/FanLines.h"
#include "windows/win32/HandEndPopup.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/MultipleOffer.h"
#include "ui/win32/SkinButton.h"

constexpr UINT kCmdMultipleFirst = 140;

class CDlgMultipleScore : public CHandEndPopup {
public:
    explicit CDlgMultipleScore(const HandEndHost& host) : CHandEndPopup(host, "MultipleScore", "CDlgMultipleScore") {}
    ~CDlgMultipleScore() override;

    void ShowChoice(std::uint32_t packed, std::int32_t seconds);
    // Sends the choice request with the chosen index.
    void SendChoice();
    // The next choice is sent as soon as it is made.
    void SetSendOnChoice(bool on) { m_bSendOnChoice = on; }
    // Takes the buttons' strip again from the theme (after a theme switch).
    void Refresh();

    const MultipleChoice& Choice() const { return m_Choice; }
    const std::string& Tip() const { return m_strTip; }
    CSkinButton& Button(std::int32_t i) { return m_Buttons[std::size_t(i)]; }
    HFONT ButtonFont() const { return m_Font.Get(); }
    void RunTimer() { OnCountdown(); }

protected:
    // A click on one of the multiple's buttons chooses it.
    afx_msg void OnChoiceButton(UINT id);
    // The frame closes in place of the popup.
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate() override;
    void Choose(std::int32_t index);
    // A second of the countdown.
    void OnCountdown();
    void Paint() override;
    void ClipChildren(HDC dc) override;

    std::array<CSkinButton, kMultipleButtons> m_Buttons;
    SecondsCountdown m_Countdown;
    MultipleChoice m_Choice;
    std::string m_strTip;
    kel::FontHandle m_Font;
    std::array<std::string, kMultipleButtons> m_Labels;
    bool m_bSendOnChoice = false;
};
