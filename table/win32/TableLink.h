// The table's host in a Win32 window: posting onto the window's thread,
// redraws through the table view, the operation buttons drawn on the table,
// the countdown and the seats' words. The frame's part and the reading holds
// are the frame's own objects, which the table calls directly.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/WindowMessages.h"
#include "table/TableHost.h"

class CTableView;
class ITileRenderer;

class CTableLink : public ITableHost {
public:
    // frame and reading may be null: a table in a bare window then draws
    // its own buttons and holds no reading.
    CTableLink(HWND wnd, CTableView& view, ITileRenderer& renderer, ITableFrame* frame, ITableReading* reading);

    HWND Window() const { return m_hWnd; }
    void SetStart(std::int32_t seat, bool spectator) { m_nSeat = seat; m_bSpectator = spectator; }
    void SetNoPlayRole(bool noPlay) { m_bNoPlayRole = noPlay; }
    void SetDataFolder(const std::string& folder) { m_strFolder = folder; }
    // Runs and frees a task posted with WM_KEL_TABLETASK.
    static void RunPosted(LPARAM lParam);

    // The operation buttons (1 pass, 2 win, 10 listen) drawn on a table
    // that has no frame buttons.
    void DrawButtons(HDC dc) const;
    // The shown button under a point, or -1.
    std::int32_t ButtonAt(std::int32_t x, std::int32_t y) const;
    static RECT ButtonRect(std::int32_t index);

    ITableFrame& Frame() override { return m_pFrame != nullptr ? *m_pFrame : m_Plain; }
    ITableReading& Reading() override { return m_pReading != nullptr ? *m_pReading : m_NoReading; }
    void PostToUi(std::function<void()> task) override;
    bool PlayGameSound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack) override;
    void InvalidateTable(std::uint32_t level) override;
    void DealPause(std::uint32_t ms) override { Sleep(ms); }
    CAnimTimeline* GetTimeline() override;
    ITileRenderer* GetRenderer() override { return &m_Renderer; }
    const TableLayout& GetLayout() const override { return m_pLayout ? *m_pLayout : DefaultTableLayout(); }
    // The layout the table is drawn with (the theme's); null for the
    // built-in one. Set before the first game object is made.
    void SetLayout(const TableLayout* layout) { m_pLayout = layout; }
    bool IsSpectator() const override { return m_bSpectator; }
    bool IsNoPlayRole() const override { return m_bNoPlayRole; }
    std::int32_t GetStartSeat() const override { return m_nSeat; }
    // Sounds and the flash of an inactive frame go by the foreground alone
    // (kel::IsForegroundProcess).
    bool IsForeground() const override;
    std::string GetDataFolder() const override { return m_strFolder; }
    void ShowOperationButton(std::int32_t index, bool show) override;
    bool IsOperationButtonShown(std::int32_t index) const override;
    void FlashIfInactive() override;
    void ScheduleNextDiceThrow(std::uint32_t ms) override;
    bool DelayListenDiscard(std::uint32_t ms) override;
    void ShowSeatEffect(std::int32_t seat, std::uint32_t effectId, std::int32_t pack) override;
    void StartTurnCountdown(std::int32_t orientation, std::int32_t seconds) override;
    void StartWaitSign() override;
    void StopTurnCountdown() override;
    void ShowClaimWord(std::int32_t orientation, std::int32_t kind, std::uint32_t ms) override;
    void ShowListenWord(std::int32_t orientation) override;
    void Quit(int code) override;

private:
    // Without a frame every frame service has its default.
    struct PlainFrame : ITableFrame {};
    struct NoReading : ITableReading {
        void HoldReading() override {}
        void ReleaseReading() override {}
        void PauseReading(std::uint32_t) override {}
    };

    bool HasTurnControls() const { return m_pFrame != nullptr && m_pFrame->HasTurnControls(); }

    HWND m_hWnd;
    CTableView& m_View;
    ITileRenderer& m_Renderer;
    ITableFrame* m_pFrame;
    ITableReading* m_pReading;
    PlainFrame m_Plain;
    NoReading m_NoReading;
    std::int32_t m_nSeat = 0;
    bool m_bSpectator = false;
    bool m_bNoPlayRole = false;
    std::string m_strFolder;
    const TableLayout* m_pLayout = nullptr;
    bool m_bShown[32] = {};
};
