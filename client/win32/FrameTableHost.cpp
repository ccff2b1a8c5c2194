/*
 * Passes the table's requests on to the main frame and its helpers, and answers the table's
 * questions from the frame's settings and item windows. It stores nothing between calls, so each
 * answer is the frame's state at that moment. Most of the work is fitting types and edge values,
 * such as a zero wait, a missing dialog or a negative pack, to what the frame takes.
 */
#include <afxwin.h>

#include "client/win32/FrameTableHost.h"

#include "client/SeatButtons.h"
#include "client/win32/FrameButtons.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameSeatTips.h"
#include "client/win32/FrameItems.h"
#include "platform/net/QVTextFormat.h"
#include "ui/sound/SoundPackLookup.h"
#include "ui/sound/win32/SoundPackFiles.h"
#include "ui/win32/QVMsgBoxDlg.h"
#include "windows/win32/DlgCallSetup.h"

namespace kel {

bool FrameTableHost::SendGameMsg(const QVMsgFrame& frame)
{
    return m_Frame.SendGameMsg(&frame) != 0;
}

bool FrameTableHost::QueueGameSound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack)
{
    return m_Frame.PlayGameSound(type, id, variant, pack) != 0;
}

std::uint32_t FrameTableHost::GetWatchable() const
{
    return static_cast<std::uint32_t>(m_Frame.m_Settings.nWatchable);
}

// The result is fixed and does not tell whether the command sent anything.
bool FrameTableHost::RunReadyCommand()
{
    m_Frame.OnReadyCommand();
    return true;
}

bool FrameTableHost::AnimationsOn() const
{
    return m_Frame.m_Settings.nAnimationOn != 0;
}

bool FrameTableHost::CanSendActions() const
{
    return m_Frame.Items().WindowsExist();
}

bool FrameTableHost::CanDiscard() const
{
    return m_Frame.Items().LeaveTableFree();
}

void FrameTableHost::CloseItemWindows()
{
    m_Frame.Items().ClosePopups();
}

void FrameTableHost::ListenSelectChanged(bool on)
{
    m_Frame.Items().OnListenSelect(on);
}

void FrameTableHost::ShowListenSetup(bool show)
{
    m_Frame.ShowCallSetup(show);
}

void FrameTableHost::GetListenChoices(std::uint32_t& selfDrawOnly, std::uint32_t& kongAllowed) const
{
    // Both choices are zeroed first, so the caller reads 0 and 0 when the dialog does not exist.
    selfDrawOnly = 0;
    kongAllowed = 0;
    if (m_Frame.m_pDlgCallSetup != nullptr)
        m_Frame.m_pDlgCallSetup->GetState(&selfDrawOnly, &kongAllowed);
}

std::uint32_t FrameTableHost::ShowSeatTip(std::int32_t seat, std::int32_t kind, std::int32_t times)
{
    return m_Frame.ShowSeatTip(seat, static_cast<std::uint32_t>(kind), static_cast<std::uint32_t>(times));
}

void FrameTableHost::ShowWildTip(std::int32_t x, std::int32_t y)
{
    m_Frame.SeatTips().ShowHunTip(x, y);
}

void FrameTableHost::HideGeneralTip()
{
    m_Frame.SeatTips().HideGeneralTip();
}

void FrameTableHost::ShowSeatScore(std::int32_t seat, const std::string& text)
{
    // The request borrows the characters of text, so its pointer must not be kept beyond the
    // caller's string.
    SeatBubbleRequest request{static_cast<std::uint32_t>(seat), kSeatBubbleShow, text.c_str()};
    m_Frame.OnRequest(1, 0, &request, 0);
}

void FrameTableHost::AppendChatNotice(std::uint32_t stringId, const std::string& argument)
{
    // The resource string is the format and the argument fills it. Whatever the load returns lives
    // until the statement ends, so the pointer into it holds for the formatting.
    m_Frame.AppendSystemLine(QVFormatText(static_cast<const char*>(QVLoadResString(stringId)), {argument}));
}

std::string FrameTableHost::PhraseText(std::int32_t pack, std::uint32_t effectId) const
{
    CSoundPackFiles packs;
    // A pack of 0 or below asks for pack 0, while 3 stays 3; cast without the test, -1 would
    // become 4294967295.
    return LoadSoundPackText(packs, pack > 0 ? static_cast<std::uint32_t>(pack) : 0u, effectId);
}

void FrameTableHost::StartDiceTimer(std::uint32_t ms)
{
    // A wait of 0 becomes 1. Windows raises such short periods to its own minimum, and the timer
    // repeats until it is killed.
    m_Frame.SetTimer(kTimerDiceThrow, ms != 0 ? ms : 1, nullptr);
}

void FrameTableHost::StartListenDiscardTimer(std::uint32_t ms)
{
    m_Frame.SetTimer(kTimerListenDiscard, ms != 0 ? ms : 1, nullptr);
}

void FrameTableHost::OnTurnTimeout()
{
    m_Frame.StartTurnTimeout();
}

void FrameTableHost::ShowFrameButton(std::int32_t index, bool show)
{
    m_Frame.Buttons().ShowOperationButton(index, show);
}

// Holds are not counted here: two in a row both pass 0, and a single ReleaseReading passes 1.
void FrameTableHost::HoldReading()
{
    m_Frame.SetReading(0);
}

void FrameTableHost::ReleaseReading()
{
    m_Frame.SetReading(1);
}

void FrameTableHost::PauseReading(std::uint32_t ms)
{
    m_Frame.PauseReading(static_cast<int>(ms));
}

} // namespace kel
