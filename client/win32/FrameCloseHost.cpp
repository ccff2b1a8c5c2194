/*
 * Supplies the facts the close logic decides on and carries out its decisions on the socket, the
 * frame's boxes, its timers and its message queue. FrameClose drives it: SocketState comes first,
 * then the exit check's queries if the player has to be asked, and a close ends in PostClose.
 * CloseNow is the last step of a later close request.
 */
#include "client/win32/FrameCloseHost.h"

#include "client/ScreenRecording.h"
#include "client/win32/FrameChat.h"
#include "client/win32/FrameSeats.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "ui/win32/DlgExit.h"

namespace kel {

CloseInput FrameCloseHost::SocketState() const
{
    CGameSocket& socket = KelmoraApp()->Socket();
    CloseInput in;
    in.closePermitted = socket.GetFlagA() != 0;
    in.serverEnded = socket.GetFlagB() != 0;
    in.removed = socket.IsExitOrdered();
    in.socketOpen = socket.IsOpen();
    return in;
}

bool FrameCloseHost::IsSpectator() const
{
    return KelmoraApp()->m_bWatcher != 0;
}

void FrameCloseHost::UserValues(std::uint32_t& a, std::uint32_t& b) const
{
    a = KelmoraApp()->m_nUserA;
    b = KelmoraApp()->m_nUserB;
}

std::uint32_t FrameCloseHost::OwnState() const
{
    const CMahJongPlayer* own = m_Frame.CurrentOwnPlayer();
    return own != nullptr ? own->GetState() : 0;
}

std::int32_t FrameCloseHost::PlayerCount() const
{
    const CMahJongObj* obj = m_Frame.CurrentGameObject();
    // Without a game the count is 0, from which FrameClose builds an empty seat mask and takes the
    // seats as not all ready.
    return obj != nullptr ? obj->GetPlayerCount() : 0;
}

std::uint32_t FrameCloseHost::ReadyMask() const
{
    return m_Frame.m_pSeats->ReadyMask();
}

std::uint32_t FrameCloseHost::SocketOptions() const
{
    return KelmoraApp()->Socket().GetValueC();
}

void FrameCloseHost::StopRecording()
{
    m_Frame.StopRecord(kRecordStopShutdown);
}

void FrameCloseHost::Disconnect()
{
    KelmoraApp()->Socket().Disconnect();
}

void FrameCloseHost::PostClose()
{
    // Posted, not sent: the running handler returns before the frame deals with its close.
    m_Frame.PostMessage(WM_KEL_CLOSEFRAME, 0, 0);
}

int FrameCloseHost::Box(UINT stringId, UINT type, int seconds)
{
    return m_Frame.ModalBox(stringId, type, seconds);
}

bool FrameCloseHost::RunExitCountdown(int seconds)
{
    CDlgExit countdown(seconds, &m_Frame);
    return m_Frame.ModalDialog(countdown) == IDOK;
}

bool FrameCloseHost::SendTrusteeExit()
{
    return KelmoraApp()->Socket().SendMsg21A() != 0;
}

bool FrameCloseHost::InModalBox() const
{
    return m_Frame.m_nModalDepth > 0;
}

bool FrameCloseHost::ChatAllowsClose()
{
    return m_Frame.m_pChat->AllowsClose();
}

void FrameCloseHost::StartRetryTimer(std::uint32_t ms)
{
    // Setting a timer under an id that already runs restarts it, so repeated requests leave a
    // single retry pending.
    m_Frame.SetTimer(kTimerCloseRetry, ms, nullptr);
}

void FrameCloseHost::StopRetryTimer()
{
    m_Frame.KillTimer(kTimerCloseRetry);
}

void FrameCloseHost::CloseNow()
{
    // The qualified call goes straight to the base class, so the frame's own WM_CLOSE sequence is
    // not entered again.
    m_Frame.CFrameWnd::OnClose();
}

} // namespace kel
