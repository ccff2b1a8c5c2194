// The frame's close: WM_CLOSE's sequence, the exit check that asks whether
// the player may leave the table, and the close request 0x812C that waits
// for the chat control.
#pragma once

#include "client/FrameTimers.h"
#include "client/win32/IFrameCloseHost.h"

namespace kel {

class FrameClose {
public:
    explicit FrameClose(IFrameCloseHost& host) : m_host(host) {}

    // WM_CLOSE: ignored until the server allows closing; else closes, or
    // asks the player first.
    void OnClose();
    // 1 when the player leaves now, 0 when the frame stays.
    int ConfirmExit();
    // What the exit check decides on: the connection, the role, the own
    // seat's state and whether every seat has readied for the next hand.
    ConfirmExitInput ExitCheckInput() const;
    // The close request 0x812C and its retry timer: closes, or waits for a
    // box of a frame handler or for the chat control. The frame may be
    // gone on return.
    void OnCloseRequest();

private:
    IFrameCloseHost& m_host;
    CCloseRequestRetry m_retry;
    bool m_bInCloseSequence = false;
};

} // namespace kel
