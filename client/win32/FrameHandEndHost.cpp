/*
 * Passes each request of the hand's end on to the frame, one of the frame's parts or the
 * application object, and keeps no state beyond its reference to the frame. Seat, role and player
 * count are read from the application at every call, so a change is seen by the next one. The item
 * service, the theme sound window and the table's theme may be absent, and requests to them are
 * then dropped. Seat requests go straight through the frame's seat object, which must exist before
 * the first of them.
 */
#include "client/win32/FrameHandEndHost.h"
// The application's header first: its sockets want winsock2.h before windows.h.
#include "client/win32/KelmoraApp.h"
#include "client/win32/FrameButtons.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/FrameSeatTips.h"

#include "client/FrameSeats.h"
#include "client/win32/FrameAnimations.h"
#include "client/win32/FrameFanHelper.h"
#include "client/win32/FrameHandEndWindows.h"
#include "client/win32/FrameSeats.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/Foreground.h"
#include "graphics/win32/ThemeResource.h"
#include "windows/Item.h"

namespace kel {

std::int32_t FrameHandEndHost::OwnSeat() const
{
    return std::int32_t(KelmoraApp()->m_nOwnSeat);
}

bool FrameHandEndHost::IsSpectator() const
{
    return KelmoraApp()->m_bWatcher != 0;
}

std::int32_t FrameHandEndHost::PlayerCount() const
{
    return std::int32_t(KelmoraApp()->m_nPlayerCount);
}

// May be null, as ShowNoviceTip's own test shows, so callers check the result before use.
CTableWindow* FrameHandEndHost::Table()
{
    return m_Frame.m_pTable;
}

// Gives null while the table is missing or has no theme. Nothing is remembered here: asking again
// returns the same set for as long as the frame window and its table stay the same.
CHandEndWindows* FrameHandEndHost::MakeHandEndWindows()
{
    return FrameHandEndWindows(m_Frame);
}

void FrameHandEndHost::Send(const QVMsgFrame& msg)
{
    m_Frame.SendGameMsg(&msg);
}

void FrameHandEndHost::PauseReading(int ms)
{
    m_Frame.PauseReading(ms);
}

void FrameHandEndHost::EnableButton(UINT id, bool enable)
{
    m_Frame.Buttons().EnableCommandButton(id, enable);
}

void FrameHandEndHost::ShowButton(UINT id, bool show)
{
    m_Frame.Buttons().ShowCommandButton(id, show);
}

void FrameHandEndHost::SetButtonLook(UINT id, bool on)
{
    m_Frame.Buttons().SetButtonLook(id, on);
}

void FrameHandEndHost::SetButtonTip(UINT id, std::uint32_t stringId)
{
    m_Frame.Buttons().SetButtonTip(id, stringId);
}

void FrameHandEndHost::SetSettingTip(UINT id, bool on)
{
    m_Frame.Buttons().SetSettingTip(id, on);
}

int FrameHandEndHost::ModalBox(UINT stringId, UINT type, int seconds)
{
    return m_Frame.ModalBox(stringId, type, seconds);
}

void FrameHandEndHost::ModalText(const char* text, UINT type, int seconds)
{
    m_Frame.ModalText(text, type, seconds);
}

// Posted, not sent, so the command runs from the message loop after the current handler has
// returned. The id must fit the low 16 bits of the WPARAM: 40008 does, but it would turn negative
// if read as a signed short.
void FrameHandEndHost::PostCommand(UINT id)
{
    m_Frame.PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// With no callback the ticks reach the frame as WM_TIMER. The timer repeats until KillTimer, and
// setting a running id again replaces it and starts its interval afresh.
void FrameHandEndHost::SetTimer(UINT_PTR id, std::uint32_t ms)
{
    m_Frame.SetTimer(id, ms, nullptr);
}

void FrameHandEndHost::KillTimer(UINT_PTR id)
{
    m_Frame.KillTimer(id);
}

void FrameHandEndHost::ShowAndTakeActivation()
{
    // A minimised frame is first brought back without activation, so that there is a visible
    // window when activation is passed to it on the next step.
    if (m_Frame.IsIconic())
        m_Frame.ShowWindow(SW_SHOWNOACTIVATE);
    ReturnActivationTo(m_Frame.GetSafeHwnd());
}

void FrameHandEndHost::FlashIfInBackground()
{
    // Compares with the frame's own handle, so a separate popup of the same program in front also
    // counts as background. TRUE flips the caption state once per call; it does not keep flashing.
    if (::GetForegroundWindow() != m_Frame.GetSafeHwnd())
        ::FlashWindow(m_Frame.GetSafeHwnd(), TRUE);
}

std::uint32_t FrameHandEndHost::QueueAnimation(std::uint32_t kind, std::uint32_t periodMs, std::uint32_t steps,
                                               std::uint32_t target)
{
    return m_Frame.QueueFrameAnimation(kind, periodMs, steps, target);
}

void FrameHandEndHost::RemoveAnimation(std::uint32_t& id)
{
    m_Frame.RemoveFrameAnimation(id);
}

std::uint32_t FrameHandEndHost::ResultFrames(std::uint32_t note, std::uint32_t fallback)
{
    return m_Frame.FrameAnims().ResultFrames(note, fallback);
}

std::uint32_t FrameHandEndHost::SeatTipFrames(std::uint32_t kind, std::uint32_t fallback)
{
    return m_Frame.FrameAnims().SeatTipFrames(kind, fallback);
}

void FrameHandEndHost::RedrawTable()
{
    m_Frame.RedrawTable();
}

void FrameHandEndHost::PlaySound(int type, int id, int variant, int pack)
{
    m_Frame.PlayGameSound(type, id, variant, pack);
}

// Call it once per result. A second call with the same result would compare the new levels with
// themselves and find no rise.
std::uint32_t FrameHandEndHost::TakeLevels(const HandEnd::HandResult& result)
{
    // Levels rise against the players' records, which then keep the new
    // ones.
    return Seats::TakeLevels(m_Frame.m_pSeats->State().players, result, PlayerCount());
}

// Can only set the mark, since true is fixed here; this interface has no call that clears a single
// seat's mark.
void FrameHandEndHost::MarkSeatReady(std::int32_t seat)
{
    m_Frame.m_pSeats->SetReadyMark(seat, true);
}

void FrameHandEndHost::RefreshSeats()
{
    m_Frame.m_pSeats->RefreshSeats();
}

void FrameHandEndHost::StartBlink()
{
    m_Frame.StartBlink();
}

// Neither call is handed the result, so both work from what is already stored. New values of the
// hand must be in place before this is called.
void FrameHandEndHost::TellHandResult()
{
    m_Frame.UpdateChatUserValues();
    m_Frame.Gifts().TellShopOfOwnFlora();
}

void FrameHandEndHost::ResetItemStates()
{
    // Without an item service the link is null and there are no states to reset.
    if (CItem* item = m_Frame.ItemLink())
        item->ResetServerStates();
}

void FrameHandEndHost::ResetItemSeats()
{
    if (CItem* item = m_Frame.ItemLink())
        item->ResetSeats();
}

void FrameHandEndHost::EnableFanHelper(bool enable, bool show)
{
    EnableFrameFanHelper(m_Frame.GetGameBaseWindow(GameBaseWindow::FanHelper), enable, show);
}

void FrameHandEndHost::HideThemeSound()
{
    // The object can exist before its window is created or after it is destroyed, so the handle is
    // tested as well as the pointer. Hiding keeps the window for a later showing.
    if (m_Frame.m_pThemeSoundWnd && m_Frame.m_pThemeSoundWnd->GetSafeHwnd() != nullptr)
        m_Frame.m_pThemeSoundWnd->ShowWindow(SW_HIDE);
}

bool FrameHandEndHost::HasGameObject() const
{
    return m_Frame.CurrentGameObject() != nullptr;
}

void FrameHandEndHost::AppendSystemLine(const std::string& text)
{
    m_Frame.AppendSystemLine(text);
}

void FrameHandEndHost::SetHelpTitle(const char* text)
{
    m_Frame.SetHelpTitle(text);
}

void FrameHandEndHost::ShowNoviceTip()
{
    CTableWindow* table = m_Frame.m_pTable;
    // The tip's rectangle comes from the theme's layout, so without a table or a theme there is no
    // place for it and nothing is shown.
    if (table != nullptr && table->Theme() != nullptr)
        m_Frame.SeatTips().ShowNoviceTip(table->Theme()->Layout().rcMiniHelp);
}

void FrameHandEndHost::CreateGameBase()
{
    m_Frame.CreatForGameBase();
    // Started last, so the watchdog begins only once the creation call has returned.
    m_Frame.StartWatchdog();
}

}  // namespace kel
