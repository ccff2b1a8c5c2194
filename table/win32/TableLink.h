// The table's host in a Win32 window: posting onto the window's thread,
// redraws through the table view, the operation buttons drawn on the table,
// and the frame services handed in as hooks.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "table/TableHost.h"

class CTableView;
class ITileRenderer;

struct TableLinkHooks {
    std::function<bool(const QVMsgFrame&)> send;
    std::function<void()> holdReading;
    std::function<void()> releaseReading;
    std::function<void(std::uint32_t)> pauseReading;
    // True when the sound was queued.
    std::function<bool(std::int32_t, std::int32_t, std::int32_t, std::int32_t)> sound;
    std::function<void(int)> quit;
    std::function<bool()> canSendActions;
    std::function<bool()> canDiscard;
    std::function<void()> closeItemWindows;
    // The frame's dice timer, run on the window's thread.
    std::function<void(std::uint32_t)> nextDiceThrow;
    // The frame's timer for a ready declaration's discard, run on the
    // window's thread.
    std::function<void(std::uint32_t)> listenDiscard;
    std::function<void(bool)> showListenSetup;
    // The listen-setup popup's choices: self-drawn wins only, kongs allowed.
    std::function<void(std::uint32_t&, std::uint32_t&)> listenChoices;
    // The seat's tip shown a number of times; returns its time in ms.
    std::function<std::uint32_t(std::int32_t, std::int32_t, std::int32_t)> seatTip;
    // A notice line in the chat: a resource string formatted with a text.
    std::function<void(std::uint32_t, const std::string&)> chatNotice;
    // The score bubble over a seat at the hand's end.
    std::function<void(std::int32_t, const std::string&)> seatScore;
    // The own seat's countdown ran out (the frame's turn time-out).
    std::function<void()> turnTimeout;
    // The player's "Watchable" setting, reported with every ready.
    std::function<std::uint32_t()> watchable;
    // The frame's ready command, run where the table readies its seat by
    // itself.
    std::function<void()> readyCommand;
    // The player's "EnableAnimate" setting: off, every move takes one step.
    std::function<bool()> animationsOn;
    // The wild-tile tip at a table point.
    std::function<void(std::int32_t, std::int32_t)> wildTip;
    // The frame's general tip goes when the own seat plays.
    std::function<void()> hideGeneralTip;
    // The text of a spoken phrase (effect id) in a sound pack.
    std::function<std::string(std::int32_t, std::uint32_t)> phraseText;
    // The listen selection began or ended (the frame's listen button).
    std::function<void(bool)> listenSelect;
    // The frame's own operation buttons (index, shown), run on the window's
    // thread. Without it the table draws plain ones itself.
    std::function<void(std::int32_t, bool)> showButton;
};

class CTableLink : public ITableHost {
public:
    // The window message that runs a posted task (lParam owns it).
    static constexpr UINT kRunPostedMsg = WM_APP + 0x2E8;

    CTableLink(HWND wnd, CTableView& view, ITileRenderer& renderer, TableLinkHooks hooks);

    HWND Window() const { return m_hWnd; }
    void SetStart(std::int32_t seat, bool spectator) { m_nSeat = seat; m_bSpectator = spectator; }
    void SetNoPlayRole(bool noPlay) { m_bNoPlayRole = noPlay; }
    void SetDataFolder(const std::string& folder) { m_strFolder = folder; }
    // Runs and frees a task posted with kRunPostedMsg.
    static void RunPosted(LPARAM lParam);

    // The operation buttons (1 pass, 2 win, 10 listen) drawn on a table
    // that has no frame buttons.
    void DrawButtons(HDC dc) const;
    // The shown button under a point, or -1.
    std::int32_t ButtonAt(std::int32_t x, std::int32_t y) const;
    static RECT ButtonRect(std::int32_t index);

    bool SendGameMsg(const QVMsgFrame& frame) override;
    void HoldReading() override;
    void ReleaseReading() override;
    void PauseReading(std::uint32_t ms) override;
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
    std::uint32_t GetWatchable() const override { return m_Hooks.watchable ? m_Hooks.watchable() : 1; }
    bool RunReadyCommand() override
    {
        if (!m_Hooks.readyCommand)
            return false;
        m_Hooks.readyCommand();
        return true;
    }
    bool AnimationsOn() const override { return m_Hooks.animationsOn ? m_Hooks.animationsOn() : true; }
    void ShowOperationButton(std::int32_t index, bool show) override;
    bool IsOperationButtonShown(std::int32_t index) const override;
    void FlashIfInactive() override;
    bool CanSendActions() const override;
    bool CanDiscard() const override;
    void CloseItemWindows() override;
    void ScheduleNextDiceThrow(std::uint32_t ms) override;
    bool DelayListenDiscard(std::uint32_t ms) override;
    void ShowListenSetup(bool show) override;
    void ListenSelectChanged(bool on) override
    {
        if (m_Hooks.listenSelect)
            m_Hooks.listenSelect(on);
    }
    void GetListenChoices(std::uint32_t& selfDrawOnly, std::uint32_t& kongAllowed) const override;
    void ShowSeatEffect(std::int32_t seat, std::uint32_t effectId, std::int32_t pack) override;
    std::uint32_t ShowSeatTip(std::int32_t seat, std::int32_t kind, std::int32_t times) override;
    void ShowWildTip(std::int32_t x, std::int32_t y) override;
    void HideGeneralTip() override;
    void ShowSeatScore(std::int32_t seat, const std::string& text) override;
    void StartTurnCountdown(std::int32_t orientation, std::int32_t seconds) override;
    void StartWaitSign() override;
    void StopTurnCountdown() override;
    void ShowClaimWord(std::int32_t orientation, std::int32_t kind, std::uint32_t ms) override;
    void ShowListenWord(std::int32_t orientation) override;
    void AppendChatNotice(std::uint32_t stringId, const std::string& argument) override;
    void Quit(int code) override;

private:
    HWND m_hWnd;
    CTableView& m_View;
    ITileRenderer& m_Renderer;
    TableLinkHooks m_Hooks;
    std::int32_t m_nSeat = 0;
    bool m_bSpectator = false;
    bool m_bNoPlayRole = false;
    std::string m_strFolder;
    const TableLayout* m_pLayout = nullptr;
    bool m_bShown[32] = {};
};
