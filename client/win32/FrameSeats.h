// The frame's seats: who sits where and who is ready, the own seat and
// role, the players' records, the seat menu's sit, watch and kick, the
// seat buttons over each view, and the notices that rise over the table on
// timer 8. It binds the messages the list routes to Seats and reaches the
// frame only through IFrameSeatsHost. The decisions are the portable
// Seats:: ones; this class applies them to the table, the application's
// role and the start parameters.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "base/win32/GdiHandles.h"
#include "client/SeatTips.h"
#include "client/FrameSeats.h"
#include "client/win32/IFrameSeatsHost.h"
#include "ui/win32/SkinButton.h"

class CGameDispatcher;

// Commands of the seat context menu and of the seat buttons.
constexpr UINT kCmdKickSeat = 193;
constexpr UINT kCmdSitSeat = 194;
constexpr UINT kCmdWatchSeat = 195;
class QVMsgFrame;

namespace kel {

class FrameSeats {
public:
    explicit FrameSeats(IFrameSeatsHost& host) : m_Host(host) {}
    FrameSeats(const FrameSeats&) = delete;
    FrameSeats& operator=(const FrameSeats&) = delete;

    void Bind(CGameDispatcher& dispatcher);

    // Server messages: the player list, the own seat, the table state, a
    // player leaving and the answer to a seat change.
    void OnPlayerInfo(QVMsgFrame* pFrame);
    void OnOwnSeat(QVMsgFrame* pFrame);
    void OnTableState(QVMsgFrame* pFrame);
    void OnPlayerLeave(QVMsgFrame* pFrame);
    void OnSeatChanged(QVMsgFrame* pFrame);

    // The seat menu's commands act on the context seat (a view).
    void OnSitSeat();
    void OnWatchSeat();
    void OnKickSeat();
    void KickSeat(std::int32_t seat);
    void KickUser(const char* userName);
    void SendSeatChange(std::int32_t seat, std::uint32_t mode);
    void SendKick(const char* userName);

    // Bit s set: seat s is ready for the next hand. The game object's marks,
    // which the plates and the not-ready panel draw, are written here with
    // the copy the exit check reads without the table's lock; the caller
    // must not hold that lock.
    std::uint32_t ReadyMask() const { return m_nReadyMask; }
    void SetReadyMarks(std::uint32_t mask);
    void SetReadyMark(std::int32_t seat, bool ready);

    // Each seat's flora level, health and maximum from 0x35167; a seat's
    // goes with its player.
    const kel::FloraNotice& Flora(std::uint32_t seat) const { return m_Flora[seat & 3u]; }
    void SetFlora(const kel::FloraNotice& notice) { m_Flora[notice.seat & 3u] = notice; }

    // Lays the seat buttons out from the seats and shows what that says.
    void RefreshSeats();
    // The seat buttons: per view a group of three over an empty seat and a
    // group of three over a taken one, each kick, sit and watch. A click
    // makes the button's view the seat its command acts on.
    void CreateSeatButtons();
    bool TakeSeatButtonClick(UINT id, HWND button);
    CSkinButton& SeatButton(int group, int view, int index) { return m_SeatButtons[group & 1][view & 3][index % 3]; }

    // The rising notices: one added, timer 8's tick, and the frame's paint.
    void AddNotice(const char* text);
    void ScrollNotices();
    void DrawNotices(HDC hDC);

    Seats::FrameSeatState& State() { return m_State; }
    const Seats::FrameSeatState& State() const { return m_State; }

private:
    void SetOwnRole(std::uint32_t seat, bool spectator);
    void OrientPlayers();
    Seats::SeatCommandInput SeatCommandAt(std::int32_t view);
    void RunSeatAction(const Seats::SeatAction& action);
    void ApplySeatButtons();

    IFrameSeatsHost& m_Host;
    Seats::FrameSeatState m_State;
    std::uint32_t m_nReadyMask = 0;
    std::array<kel::FloraNotice, 4> m_Flora{};
    CSkinButton m_SeatButtons[2][4][3];
    kel::FontHandle m_NoticeFont;
};

} // namespace kel
