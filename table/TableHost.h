// What the table needs of the window it is drawn in: a way onto the UI
// thread, sounds and redraws, the table view's timeline, the tile drawing
// and layout, the operation buttons and the seat animations, a few facts
// about the client, and the frame's part (TableFrame.h) and the reading
// holds (TableReading.h) that the table calls itself. The table's Win32
// link implements it; tests implement it with recorders.
//
// Threads: the calls marked "any thread" may come from the deal thread or
// the animation tick thread; every other call runs on the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/QVMsgFrame.h"
#include "table/TableFrame.h"
#include "table/TableLayout.h"
#include "table/TableReading.h"

class CAnimTimeline;
class ITileRenderer;

// Redraw levels of InvalidateTable.
constexpr std::uint32_t kRedrawAll = 0x80000000u;
constexpr std::uint32_t kRedrawHands = 0x40000000u;

class ITableHost {
public:
    // The frame around the table and the holds on the socket's reading.
    virtual ITableFrame& Frame() = 0;
    const ITableFrame& Frame() const { return const_cast<ITableHost*>(this)->Frame(); }
    virtual ITableReading& Reading() = 0;

    // Any thread: runs the task on the UI thread later (dropped when the
    // window is gone).
    virtual void PostToUi(std::function<void()> task) = 0;
    // A sound of the sound packs (GameSounds.h): type and id, the variant
    // (-1 the plain sound) and the pack. True when it was queued; false with
    // the sound off, another program in front or no connection.
    virtual bool PlayGameSound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack) = 0;
    // Any thread: merges a redraw level and invalidates the window.
    virtual void InvalidateTable(std::uint32_t level) = 0;
    // The deal thread's pause between its steps.
    virtual void DealPause(std::uint32_t ms) = 0;

    virtual CAnimTimeline* GetTimeline() = 0;
    virtual ITileRenderer* GetRenderer() = 0;
    virtual const TableLayout& GetLayout() const = 0;

    virtual bool IsSpectator() const = 0;
    // The start's no-play role: the client is at the table without playing.
    virtual bool IsNoPlayRole() const { return false; }
    // The start parameters' seat (4..7 for a spectator of seat - 4).
    virtual std::int32_t GetStartSeat() const = 0;
    // True while the table takes the player's pointer: a window of this
    // process is in the foreground, or the frame is its thread's active
    // window (a display without a window manager may leave no foreground
    // window at all once a popup of ours has gone).
    virtual bool IsForeground() const = 0;
    // Where fans.dat is kept ("" the working folder).
    virtual std::string GetDataFolder() const { return std::string(); }

    // The operation buttons: 1 pass, 2 win, 10 listen (a spectator has
    // none).
    virtual void ShowOperationButton(std::int32_t index, bool show) = 0;
    virtual bool IsOperationButtonShown(std::int32_t index) const = 0;
    // Flashes the window while the player is in another program.
    virtual void FlashIfInactive() = 0;
    // The first throws of a game, for a player: the next waiting throw is
    // due `ms` from now (the frame's dice timer). A host without that timer
    // holds reading for the flight instead.
    virtual void ScheduleNextDiceThrow(std::uint32_t ms) { Reading().PauseReading(ms); }
    // The discard that goes with a ready declaration waits `ms` for the
    // declaration's call: the host holds the next server messages back and
    // calls CTablePlay::PlayListenDiscard when the time is up, or at once
    // when a message comes first. False when it cannot wait: the discard
    // is then played at once.
    virtual bool DelayListenDiscard(std::uint32_t /*ms*/) { return false; }

    // A seat's effect (0x35120): the spoken phrase's tip at the seat, with
    // the phrase's text from the seat's sound pack.
    virtual void ShowSeatEffect(std::int32_t /*seat*/, std::uint32_t /*effectId*/, std::int32_t /*pack*/) {}
    // The turn countdown at a seat's view (orientation), seconds long; it
    // replaces the spectator's waiting sign.
    virtual void StartTurnCountdown(std::int32_t /*orientation*/, std::int32_t /*seconds*/) {}
    // The spectator's waiting sign; it replaces the countdown.
    virtual void StartWaitSign() {}
    // Ends the turn countdown (the turn was played); the waiting sign
    // follows unless it already runs.
    virtual void StopTurnCountdown() {}
    // The claim word of a seat's view: 1 chi, 2 peng, 3 kong, 4 listen, for
    // ms milliseconds.
    virtual void ShowClaimWord(std::int32_t /*orientation*/, std::int32_t /*kind*/, std::uint32_t /*ms*/) {}
    // The listen word of a seat's view, as long as the theme's call timing
    // runs.
    virtual void ShowListenWord(std::int32_t /*orientation*/) {}
    virtual void Quit(int code) = 0;

    // The own seat: the start seat mod 4, the watched seat for a spectator.
    std::int32_t GetOwnSeat() const
    {
        const std::int32_t seat = GetStartSeat();
        return ((seat % 4) + 4) % 4;
    }
    // Any thread: the release of a hold and a plain sound, both run on the
    // UI thread.
    void PostReleaseReading()
    {
        PostToUi([this]() { Reading().ReleaseReading(); });
    }
    void PostGameSound(std::int32_t type, std::int32_t id)
    {
        PostToUi([this, type, id]() { PlayGameSound(type, id, 0, 0); });
    }

protected:
    ~ITableHost() = default;
};
