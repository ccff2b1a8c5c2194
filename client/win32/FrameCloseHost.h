// The frame as its close sees it.
#pragma once

#include "client/win32/IFrameCloseHost.h"

// Implements the close logic's host interface over the main frame, which keeps the decisions in
// FrameClose apart from sockets, windows and timers. The const members report state and the others
// act on the frame or ask the player. The object keeps no state beyond its reference, so the frame
// has to outlive it.
class CMainFrame;

namespace kel {

class FrameCloseHost final : public IFrameCloseHost {
public:
    explicit FrameCloseHost(CMainFrame& frame) : m_Frame(frame) {}

    CloseInput SocketState() const override;
    bool IsSpectator() const override;
    void UserValues(std::uint32_t& a, std::uint32_t& b) const override;
    std::uint32_t OwnState() const override;
    std::int32_t PlayerCount() const override;
    std::uint32_t ReadyMask() const override;
    std::uint32_t SocketOptions() const override;
    void StopRecording() override;
    void Disconnect() override;
    void PostClose() override;
    int Box(UINT stringId, UINT type, int seconds) override;
    bool RunExitCountdown(int seconds) override;
    bool SendTrusteeExit() override;
    bool InModalBox() const override;
    bool ChatAllowsClose() override;
    void StartRetryTimer(std::uint32_t ms) override;
    void StopRetryTimer() override;
    void CloseNow() override;

private:
    CMainFrame& m_Frame;
};

} // namespace kel
