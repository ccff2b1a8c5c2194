// The end-of-hand result window: a skinned popup over the table with the
// winning hand, its fans and points, every seat's score change as rolling
// digits, the countdown to the next hand and the start and winner buttons.
// Created once, hidden; filled and shown by ShowResult, hidden by
// ShowResult(nullptr).
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "windows/FanLines.h"
#include "windows/win32/HandEndPopup.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/ResultRecord.h"
#include "windows/ScoreDigits.h"
#include "ui/win32/QVAdCtrl.h"
#include "ui/win32/SkinButton.h"
#include "windows/win32/SkinScrollBar.h"

class CTileSprite;

constexpr UINT kCmdResultStart = 111;
constexpr UINT kCmdFirstWinner = 191;
constexpr UINT kCmdSecondWinner = 192;
// The frame's command that tells the server the own seat is ready.
constexpr UINT kCmdFrameReady = 169;

class CResultWnd : public CHandEndPopup {
public:
    static constexpr std::int32_t kHandSprites = 26;
    static constexpr std::int32_t kFanPage = 4;
    static constexpr std::int32_t kFanLines = 6;
    static constexpr std::size_t kMessageStore = 4132;

    explicit CResultWnd(const HandEndHost& host);
    ~CResultWnd() override;

    // Fills and shows the window from the record, or hides it (null).
    // Returns the advert value the acknowledgement carries (none yet: 0).
    std::uint32_t ShowResult(const ResultView::ResultRecord* record);
    // Keeps the last platform message 517 whole (head and body) for the
    // advert's page choice. A block longer than the store, or shorter than
    // its own length word says, is refused and logged; the kept one stays.
    bool SetResultData(const std::uint8_t* block, std::size_t length);
    std::size_t StoredMessageSize() const { return m_nStored; }
    // The value of the advert last asked for (0: none).
    std::uint32_t LastAdvert() const { return m_dwAdvert; }
    // In double-win mode switches to the other winner.
    void Refresh();
    // Re-skins the buttons and re-places the hand after a theme change.
    void SetLayout();

    // What the window shows, for its owner and tests.
    const ResultView::ResultRecord& Record() const { return m_Record; }
    std::int32_t ShownWinner() const { return m_nShown; }
    bool IsDoubleWin() const { return m_bDoubleWin; }
    const SecondsCountdown& Countdown() const { return m_Countdown; }
    bool CountdownStarted() const { return m_bCountdownStarted; }
    const std::vector<FanHit>& FanHits() const { return m_FanHits; }
    std::int32_t FirstLine() const { return m_nFirstLine; }
    const ScoreDigits& Digits(std::int32_t seat) const { return m_Digits[std::size_t(seat & 3)]; }
    // The line naming the shown winner and whose tile won; empty for a
    // drawn hand.
    const std::string& WinnerText() const { return m_strWinner; }
    std::int32_t SpriteCount() const { return m_nSprites; }
    const CTileSprite& Sprite(std::int32_t i) const { return *m_pSprites[std::size_t(i)]; }
    CSkinButton& Button(std::int32_t i) { return m_Buttons[std::size_t(i)]; }
    CSkinScrollBar& ScrollBar() { return m_ScrollBar; }
    std::int32_t BackWidth() const { return m_Back.Width(); }
    // Runs a timer's expiry at once (as WM_TIMER does).
    void RunTimer(UINT_PTR id) { OnTimer(id); }

protected:
    // A click on one of the buttons.
    afx_msg void OnButton(UINT id);
    afx_msg LRESULT OnSetFirstLine(WPARAM wParam, LPARAM lParam);
    // The advert control's notice goes on to the platform.
    afx_msg LRESULT OnAdvertNotice(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    // The whole window drags.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate() override;
    void ShowWinner(std::int32_t k);
    void LayoutWinner(std::int32_t k);
    void StepDigits();
    void Paint() override;
    void ClipChildren(HDC dc) override;
    void PaintWinner(HDC dc);
    void PaintFans(HDC dc, const FanResult& fan);
    void PaintDoubleWin(HDC dc);
    void PaintRoundEnd(HDC dc);
    void PaintSeats(HDC dc);
    void PaintCountdown(HDC dc);
    void SkinButtons();
    void StopTimers();
    void Start();
    std::int32_t TileWidth() const;
    std::int32_t TileHeight() const;
    std::string SeatName(std::int32_t seat) const;
    void ComposeWinnerText();
    // Hands the stored message's advert to the control: its advert id, or
    // 0 when the message names none.
    std::uint32_t RequestAdvert();

    std::array<CSkinButton, 3> m_Buttons;
    CSkinScrollBar m_ScrollBar;
    ResultView::ResultRecord m_Record;
    SecondsCountdown m_Countdown;
    std::vector<FanHit> m_FanHits;
    std::array<std::unique_ptr<CTileSprite>, kHandSprites> m_pSprites;
    std::unique_ptr<CTileSprite> m_pWinTile;
    std::int32_t m_nSprites = 0;
    bool m_bWinTileShown = false;
    std::int32_t m_nFirstLine = 0;
    std::array<ScoreDigits, 4> m_Digits;
    std::int32_t m_nRollLimit = ScoreDigits::kDefaultLimit;
    std::array<std::string, 4> m_Names;
    std::string m_strWinner;
    bool m_bCountdownStarted = false;
    bool m_bDoubleWin = false;
    std::int32_t m_nShown = 0;
    bool m_bHasRecord = false;
    std::array<std::uint8_t, kMessageStore> m_Stored{};
    std::size_t m_nStored = 0;
    CQVAdCtrl m_ctrlWeb;
    std::string m_strDefaultAdvert; // the platform's "gg.htm"
    bool m_bStoredBefore = false;   // a result message came since start-up
    std::uint32_t m_dwAdvert = 0;
};
