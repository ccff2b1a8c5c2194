// What the table's game objects need of the main frame: sending, socket
// reading holds, sounds, redraws, the table view's timeline, and the claim
// interface. The frame implements it; tests implement it with a recorder.
//
// Threads: the operations marked "any thread" may be called from the deal
// thread or the animation tick thread and only post to the UI thread; all
// others run on the UI thread.
#pragma once

#include <cstdint>

#include "graphics/AnimListener.h"
#include "platform/net/QVMsgFrame.h"
#include "rules/RuleRecords.h"
#include "client/game/TableLayout.h"

class CAnimTimeline;
class CTileSprite;

// Draws one tile sprite (the Win32 side supplies the GDI implementation).
class ITileRenderer {
public:
    virtual void DrawTile(HDC dc, const CTileSprite& tile) = 0;
    // The seat's state icon cell (-1 none) and win marker (0 none).
    virtual void DrawSeatMarks(HDC /*dc*/, std::int32_t /*orientation*/, std::int32_t /*iconCell*/,
                               std::int32_t /*winKind*/)
    {
    }
    // Cell c of the dice strip (0..5 the faces) at x, y.
    virtual void DrawDie(HDC /*dc*/, std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*cell*/) {}
    // The claim effect of a meld kind (1 chi, 2 peng, 3 kong): its frame
    // count (0: none), and frame n drawn centred on (x, y).
    virtual std::int32_t ClaimEffectFrames(std::int32_t /*kind*/) { return 0; }
    virtual void DrawClaimEffect(HDC /*dc*/, std::int32_t /*kind*/, std::int32_t /*frame*/, std::int32_t /*x*/,
                                 std::int32_t /*y*/)
    {
    }

protected:
    ~ITileRenderer() = default;
};

// Redraw levels of InvalidateTable.
constexpr std::uint32_t kRedrawAll = 0x80000000u;
constexpr std::uint32_t kRedrawHands = 0x40000000u;

class ITableHost {
public:
    // Sending (UI thread). Returns false when the message could not go.
    virtual bool SendGameMsg(const QVMsgFrame& frame) = 0;
    // Reading holds: Suspend/Resume on the UI thread (message 0x7E8), the
    // posted form from any thread; PauseReading holds for ms milliseconds.
    virtual void SuspendReading() = 0;
    virtual void PostResumeReading() = 0;
    virtual void PauseReading(std::uint32_t ms) = 0;
    // The deal acknowledgement, handed to the UI thread to send (any thread).
    virtual void PostDealAck(std::int32_t seat) = 0;
    // Sounds: queued on the UI thread, posted (0x7E9) from any thread.
    virtual void PlayGameSound(std::int32_t type, std::int32_t id) = 0;
    virtual void PostGameSound(std::int32_t type, std::int32_t id) = 0;
    // Any thread: merge a redraw level and invalidate the window.
    virtual void InvalidateTable(std::uint32_t level) = 0;

    virtual CAnimTimeline* GetTimeline() = 0;
    virtual const TableLayout& GetLayout() const = 0;
    virtual ITileRenderer* GetRenderer() = 0;
    virtual bool IsSpectator() const = 0;
    virtual std::int32_t GetOwnSeat() const = 0;
    virtual bool IsFirstThrow() const = 0;
    virtual void PlayNextDiceThrow() = 0;
    // Sleep of the deal thread between steps; false when the wait was cut
    // short because the deal must stop.
    virtual bool DealPause(std::uint32_t ms) = 0;

    // The claim interface (UI thread).
    virtual void ShowOperationButton(std::int32_t index, bool show) = 0;
    virtual void ShowClaimOptions(const MeldRecord* options, std::int32_t count) = 0;
    virtual void OnClaimCommand(std::int32_t index) = 0;
    virtual void SendActionAndReset(const QVMsgFrame& frame) = 0;
    virtual void SendDiscard(CTileSprite* tile) = 0;
    virtual void FlashIfInactive() = 0;
    virtual void ShowListenSetup() = 0;
    virtual void OnHandLaidOut() {}

protected:
    ~ITableHost() = default;
};
