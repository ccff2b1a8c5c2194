// The end of a hand and the start of the next, as the frame lives them:
// the hand result with its delayed showing and acknowledgement, seats
// becoming ready, the table snapshot's hands and scores, the award, the
// multiple-score choice and outcome, the win or fail show, the game-UI
// command and the seat tip. It binds its own rows of the game's message
// list, and reaches the frame through IFrameHandEndHost; the result,
// score, award, multiple-score and win/fail windows through
// CHandEndWindows: the game windows' set over the themed table, else a
// stand-in that only logs.
#pragma once

#include <cstdint>

#include "base/win32/KernelHandles.h"
#include "platform/net/QVMsgFrame.h"
#include "table/HandEnd.h"

class CGameDispatcher;
class CHandEndWindows;

namespace kel {

class IFrameHandEndHost;

class FrameHandEnd {
public:
    explicit FrameHandEnd(IFrameHandEndHost& host);
    FrameHandEnd(const FrameHandEnd&) = delete;
    FrameHandEnd& operator=(const FrameHandEnd&) = delete;

    // Binds the handlers of the hand's end's rows of the game's list.
    void Bind(CGameDispatcher& dispatcher);

    // The handlers of those rows.
    void OnHandResult(QVMsgFrame* pFrame);
    void OnMultipleScoreChoice(QVMsgFrame* pFrame);
    void OnAward(QVMsgFrame* pFrame);
    void OnTableSnapshot(QVMsgFrame* pFrame);
    void OnGameUiCommand(QVMsgFrame* pFrame);
    void OnSeatReady(QVMsgFrame* pFrame);
    void OnMultipleScoreOutcome(QVMsgFrame* pFrame);
    void OnWinOrFail(QVMsgFrame* pFrame);

    // Timer 6: the delayed result shows, and the server hears that it has.
    void SendRoundAck();
    // A seat's tip; returns its length in ms.
    std::uint32_t ShowSeatTip(std::int32_t seat, std::uint32_t kind, std::uint32_t repeats);
    // A spectator's watched hand, face up or down as its player chose when
    // it readied.
    void ShowWatchedHandAsReadied();
    // Command 40008: a double win's result shows the other winner (the
    // window itself knows whether the hand had two).
    void RefreshResult();
    // The win and level-up animations leave the table.
    void ClearHandAnimations();

    // The end-of-hand windows, made on first asking (logged until the table
    // has a theme); ShownWindows is null until they are made.
    CHandEndWindows* Windows();
    CHandEndWindows* ShownWindows() const { return m_pWindows; }
    void SetWindows(CHandEndWindows* windows) { m_pWindows = windows; }

    HandEnd::FrameHandEndState& State() { return m_State; }
    const HandEnd::FrameHandEndState& State() const { return m_State; }
    // Manual reset: set while the hand's result is on screen.
    HANDLE ResultShownEvent() const { return m_hResultShown.Get(); }
    std::uint32_t HandsOver() const { return m_nHandsOver; }

private:
    IFrameHandEndHost& m_Host;
    HandEnd::FrameHandEndState m_State;
    CHandEndWindows* m_pWindows = nullptr;
    KernelHandle m_hResultShown;
    std::uint32_t m_nHandsOver = 0;  // hands whose result this frame acknowledged
};

}  // namespace kel
