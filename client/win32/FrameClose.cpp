#include "client/win32/FrameClose.h"

#include "platform/log/LogFile.h"

namespace kel {

namespace {

constexpr UINT kLeaveQuestionString = 3;
constexpr UINT kLeaveInHandString = 13102;
constexpr UINT kNoTrusteeExitString = 13209;
constexpr int kLeaveBoxSeconds = 10;
constexpr int kExitCountdownSeconds = 10;

} // namespace

void FrameClose::OnClose()
{
    if (m_bInCloseSequence)
        return;
    const CloseAction action = DecideClose(m_host.SocketState());
    if (action != CloseAction::Ignore)
        m_host.StopRecording();
    switch (action) {
    case CloseAction::Ignore:
        CLogFile::Log(nullptr, "【CMainFrame::OnClose】the server has not allowed closing yet");
        return;
    case CloseAction::DisconnectAndClose:
        m_host.Disconnect();
        m_host.PostClose();
        return;
    case CloseAction::Close:
        m_host.PostClose();
        return;
    case CloseAction::AskPlayer: {
        m_bInCloseSequence = true;
        const int leave = ConfirmExit();
        m_bInCloseSequence = false;
        // A connection lost while the player was being asked closed no
        // frame (its close came during the question): close now.
        if (leave || !m_host.SocketState().socketOpen) {
            m_host.Disconnect();
            m_host.PostClose();
        }
        return;
    }
    }
}

ConfirmExitInput FrameClose::ExitCheckInput() const
{
    ConfirmExitInput in;
    in.socketOpen = m_host.SocketState().socketOpen;
    in.spectator = m_host.IsSpectator();
    m_host.UserValues(in.userA, in.userB);
    in.ownState = m_host.OwnState();
    const std::int32_t players = m_host.PlayerCount();
    const std::uint32_t everyone = players > 0 && players <= 32 ? (players == 32 ? ~0u : (1u << players) - 1u) : 0u;
    in.allSeatsReady = everyone != 0 && (m_host.ReadyMask() & everyone) == everyone;
    in.trusteeExitAllowed = (m_host.SocketOptions() & 1u) != 0;
    return in;
}

int FrameClose::ConfirmExit()
{
    const ConfirmExitDecision d = DecideConfirmExit(ExitCheckInput());
    switch (d.step) {
    case ConfirmExitStep::Leave:
        return 1;
    case ConfirmExitStep::AskLeave:
        return m_host.Box(kLeaveQuestionString, MB_YESNO | MB_DEFBUTTON2, kLeaveBoxSeconds) == IDYES ? 1 : 0;
    case ConfirmExitStep::RefuseInHand:
        m_host.Box(kNoTrusteeExitString, MB_ICONEXCLAMATION, kLeaveBoxSeconds);
        return 0;
    case ConfirmExitStep::OfferTrusteeExit:
        if (d.askFirst && m_host.Box(kLeaveInHandString, MB_YESNO | MB_DEFBUTTON2, kLeaveBoxSeconds) != IDYES)
            return 0;
        // The exit countdown: OK hands the seat to the server, which then
        // removes this client and the socket closes the frame.
        if (m_host.RunExitCountdown(kExitCountdownSeconds) && !m_host.SendTrusteeExit())
            CLogFile::Log(nullptr, "【CMainFrame::ConfirmExit】the trustee exit request could not be sent");
        return 0;
    }
    return 0;
}

void FrameClose::OnCloseRequest()
{
    if (m_host.InModalBox()) {
        // A box of a frame handler is up: its handler still runs on this
        // frame. Close once the box is answered.
        m_host.StartRetryTimer(CCloseRequestRetry::kRetryMs);
        return;
    }
    const bool allows = m_host.ChatAllowsClose();
    if (m_retry.OnRequest(allows) == CCloseRequestRetry::Step::RetryLater) {
        m_host.StartRetryTimer(CCloseRequestRetry::kRetryMs);
        return;
    }
    m_host.StopRetryTimer();
    if (!allows)
        CLogFile::Log(nullptr, "【CMainFrame::OnCloseRequest】the chat control kept refusing; closing anyway");
    m_host.CloseNow();
}

} // namespace kel
