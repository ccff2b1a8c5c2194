// What the table's play needs of the Win32 main frame: sending, socket
// reading holds, a way onto the UI thread, sounds, redraws, the operation
// buttons and a few facts about the client. The frame's adapter implements
// it; tests use a recorder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/QVMsgFrame.h"
#include "client/game/TableLayout.h"

class CAnimTimeline;
class ITileRenderer;

class ITableFrame {
public:
    // UI thread unless said otherwise.
    virtual bool SendGameMsg(const QVMsgFrame& frame) = 0;
    virtual void HoldReading() = 0;
    virtual void ReleaseReading() = 0;
    virtual void PauseReading(std::uint32_t ms) = 0;
    // Any thread: runs the task on the UI thread later (dropped when the
    // window is gone).
    virtual void PostToUi(std::function<void()> task) = 0;
    virtual void PlaySound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack) = 0;
    // Any thread.
    virtual void Invalidate(std::uint32_t level) = 0;
    // The deal thread's step pause.
    virtual void DealPause(std::uint32_t ms) = 0;

    virtual CAnimTimeline* Timeline() = 0;
    virtual ITileRenderer* Renderer() = 0;
    virtual const TableLayout& Layout() const = 0;

    virtual bool IsSpectator() const = 0;
    // The start parameters' seat (4..7 for a spectator of seat - 4).
    virtual std::int32_t StartSeat() const = 0;
    virtual std::uint32_t Watchable() const { return 1; }
    virtual bool IsForeground() const = 0;
    virtual bool IsAnimationEnabled() const { return true; }
    // Where fans.dat is kept ("" the working folder).
    virtual std::string DataFolder() const { return std::string(); }

    virtual void ShowButton(std::int32_t index, bool show) = 0;
    virtual bool IsButtonShown(std::int32_t index) const = 0;
    virtual void Flash() = 0;
    // Claims and discards go only while the item windows exist.
    virtual bool CanSendActions() const { return true; }
    virtual void ShowListenSetup() {}
    // A seat's effect (0x35120): the effect's picture at the seat.
    virtual void ShowSeatEffect(std::int32_t /*seat*/, std::uint32_t /*effectId*/) {}
    // Shows a seat's tip of a kind a number of times; returns how long it
    // shows, in ms (0 when it does not show).
    virtual std::uint32_t ShowSeatTip(std::int32_t /*seat*/, std::int32_t /*kind*/, std::int32_t /*times*/)
    {
        return 0;
    }
    // The turn countdown at a seat's view (orientation), seconds long; it
    // replaces the spectator's waiting sign.
    virtual void StartTurnCountdown(std::int32_t /*orientation*/, std::int32_t /*seconds*/) {}
    // The spectator's waiting sign; it replaces the countdown.
    virtual void StartWaitSign() {}
    // The claim word of a seat's view: 1 chi, 2 peng, 3 kong, 4 listen, for
    // ms milliseconds.
    virtual void ShowClaimWord(std::int32_t /*orientation*/, std::int32_t /*kind*/, std::uint32_t /*ms*/) {}
    virtual void Quit(int code) = 0;

protected:
    ~ITableFrame() = default;
};
