// What the frame's close and its exit check need of the frame: the
// socket's state, the player's role and seat, the table's ready marks, and
// the boxes, sends and timer the close sequence runs.
#pragma once

#include <windows.h>

#include <cstdint>

#include "client/FrameTimers.h"

namespace kel {

class IFrameCloseHost {
public:
    // The socket's close permission, server end, removal and connection.
    virtual CloseInput SocketState() const = 0;
    virtual bool IsSpectator() const = 0;
    // The application's two user values (0 and non-zero between hands).
    virtual void UserValues(std::uint32_t& a, std::uint32_t& b) const = 0;
    // The own seat's state bits; 0 without an own player.
    virtual std::uint32_t OwnState() const = 0;
    // The game object's player count; 0 without one.
    virtual std::int32_t PlayerCount() const = 0;
    // Bit s: seat s is marked ready for the next hand.
    virtual std::uint32_t ReadyMask() const = 0;
    // The socket's option word (bit 0: a seat may leave to the server).
    virtual std::uint32_t SocketOptions() const = 0;

    virtual void StopRecording() = 0;
    virtual void Disconnect() = 0;
    // Posts the close request 0x812C to the frame.
    virtual void PostClose() = 0;
    // A resource string's box; the button pressed.
    virtual int Box(UINT stringId, UINT type, int seconds) = 0;
    // The exit countdown; true when the player agreed to hand the seat over.
    virtual bool RunExitCountdown(int seconds) = 0;
    // Asks the server to take the seat over; false when it could not be sent.
    virtual bool SendTrusteeExit() = 0;
    // A box of a frame handler is up.
    virtual bool InModalBox() const = 0;
    virtual bool ChatAllowsClose() = 0;
    virtual void StartRetryTimer(std::uint32_t ms) = 0;
    virtual void StopRetryTimer() = 0;
    // Closes the frame now; nothing of it may be touched after.
    virtual void CloseNow() = 0;

protected:
    ~IFrameCloseHost() = default;
};

} // namespace kel
