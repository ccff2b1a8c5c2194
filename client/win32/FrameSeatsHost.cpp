/*
 * Carries out on the main frame what the seat logic asks for through IFrameSeatsHost, keeping
 * nothing itself but a reference to the frame. A new own seat or role spreads from here to the
 * table, the end-of-hand windows, the command buttons and the sound object. The table window may
 * be absent, so the code that goes through it tests for it first.
 */
#include "client/win32/FrameSeatsHost.h"

#include "client/win32/FrameGifts.h"
#include "client/win32/FrameHandEnd.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/FrameButtons.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameSeatTips.h"
#include "client/win32/TableWindow.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "windows/HandEndWindows.h"

namespace kel {

CMahjongClientObj* FrameSeatsHost::TableObject()
{
    return m_Frame.TableObject();
}

// The callback runs with or without a table, directly when there is no table window and so no
// timeline to guard, so a caller need not test for one first.
void FrameSeatsHost::WithTable(const std::function<void()>& f)
{
    if (m_Frame.m_pTable != nullptr)
        m_Frame.m_pTable->WithTimeline(f);
    else
        f();
}

int FrameSeatsHost::SendGameMsg(const QVMsgFrame& frame)
{
    return m_Frame.SendGameMsg(&frame);
}

// One number carries seat and role: seat 2 gives 2 for a player and 2 + kSeats for a spectator, so
// a start seat of kSeats or more means watching.
void FrameSeatsHost::OwnRoleChanged(std::uint32_t seat, bool spectator)
{
    // The table reads the own seat and the role from its start seat.
    if (m_Frame.m_pTable != nullptr)
        m_Frame.m_pTable->SetStart(std::int32_t(seat) + (spectator ? Seats::kSeats : 0), spectator);
    // The end-of-hand windows read the seat and the role when they show.
    if (CHandEndWindows* handEnd = m_Frame.m_pHandEnd->ShownWindows())
        handEnd->SetOwnRole(std::int32_t(seat), spectator);
}

void FrameSeatsHost::UpdateAvatarHost(std::int32_t seat, const PlayerInfoRecord& info)
{
    m_Frame.UpdateAvatarHost(seat, info);
}

// The record must be taken first, because the mood test reads what SetInfo has just stored. A
// negative mood id counts as no mood.
void FrameSeatsHost::TakeSeatInfo(CMahjongClientPlayer& player, const PlayerInfoRecord& info, bool ownSeat)
{
    player.SetInfo(info);
    // The own mood goes out as soon as the game windows exist, before the
    // table state starts the seats over: a record without a mood keeps the
    // one sent.
    if (ownSeat && player.GetMoodId() < 0 && m_Frame.m_pSeatTips->OwnMoodSent())
        player.SetMood(m_Frame.m_Settings.nMoodId, m_Frame.m_Settings.szMoodText);
}

void FrameSeatsHost::ReinitChatControl(const char* userText)
{
    m_Frame.ReinitChatControl(userText);
}

void FrameSeatsHost::AppendChatText(const char* text, COLORREF colour, int size)
{
    m_Frame.AppendChatText(text, colour, size);
}

void FrameSeatsHost::ShowSeatGifts()
{
    CFrameGifts& items = m_Frame.Gifts().State();
    // Every seat is set one way or the other, so a flash left from an earlier occupant goes when
    // the gift id is 0.
    for (std::uint32_t s = 0; s < std::uint32_t(Seats::kSeats); ++s) {
        if (items.gifts.Of(s).giftId != 0)
            m_Frame.Gifts().ShowGiftFlash(s, items.gifts.Of(s).giftId);
        else
            m_Frame.Gifts().HideGiftFlash(s);
    }
}

// Flash and record go together: ShowSeatGifts draws from the record, so one left behind would
// bring the flash back.
void FrameSeatsHost::ClearSeatGift(std::uint32_t seat)
{
    m_Frame.Gifts().HideGiftFlash(seat);
    m_Frame.Gifts().State().gifts.Clear(seat);
}

void FrameSeatsHost::RebuildScores()
{
    m_Frame.HandEndWindows()->RebuildScores();
}

void FrameSeatsHost::EndHandForSeatChange(bool spectator)
{
    // The table's running animations end here: the deal's and the walls'.
    CMahjongClientObj* obj = TableObject();
    if (obj != nullptr)
        obj->StopAnimations();
    // The mouse handler is changed under the timeline.
    if (m_Frame.m_pTable != nullptr)
        m_Frame.m_pTable->WithTimeline(
            [this] { m_Frame.m_pTable->Play().SetMouseHandler(TableMouseHandler::None, 0xFF); });
    m_Frame.HandEndWindows()->ShowResult(nullptr);
    // The voice pack and the emote button are a player's; so is the
    // upgrade.
    m_Frame.Buttons().EnableCommandButton(kCmdVoicePack, !spectator);
    m_Frame.Buttons().EnableCommandButton(kCmdFaceWnd, !spectator);
    m_Frame.Buttons().EnableCommandButton(kCmdUpgrade, !spectator);
    // Only a player's seat starts over with an empty table; a spectator keeps what the table
    // shows.
    if (!spectator) {
        m_Frame.m_pHandEnd->ClearHandAnimations();
        if (obj != nullptr)
            WithTable([obj] { obj->ClearTable(); });
    }
}

void FrameSeatsHost::ShowReadyButton(bool show)
{
    m_Frame.Buttons().ShowCommandButton(kCmdReady, show);
}

void FrameSeatsHost::EnableWatchableButton(bool enable)
{
    m_Frame.Buttons().EnableCommandButton(kCmdWatchable, enable);
}

void FrameSeatsHost::TellSoundOfSeat(bool spectator, std::uint32_t value)
{
    CKelmoraApp* app = KelmoraApp();
    if (IQVSoundObject* sound = app->SoundObject()) {
        if (!spectator) {
            // The mask keeps the seat in 0 to 3, inside the low byte, with the value above it:
            // value 5 and seat 2 give 0x502. A spectator skips this notice and gets only the next
            // one.
            const std::uint32_t own = app->m_nOwnSeat & 3u;
            sound->Notify(4, INT_PTR((value << 8) | own), &app->Socket());
        }
        // The cast to the callback base comes before the cast to an integer, because a base part
        // can lie at another address than the frame itself.
        sound->Notify(3, reinterpret_cast<INT_PTR>(static_cast<CMainFrameCallback*>(&m_Frame)), nullptr);
    }
}

// The hook is set before the timer, so the first tick finds it. Calling again with the same id
// restarts the timer with the new period.
void FrameSeatsHost::StartNoticeTimer(std::uint32_t ms)
{
    m_Frame.m_TimerHooks.scrollNotices = [this] { m_Frame.m_pSeats->ScrollNotices(); };
    m_Frame.SetTimer(kTimerNotices, ms, nullptr);
}

void FrameSeatsHost::Invalidate(const RECT* band)
{
    if (band == nullptr)
        m_Frame.Invalidate(FALSE);
    else
        m_Frame.InvalidateRect(band, FALSE);
}

void FrameSeatsHost::RedrawTable()
{
    m_Frame.RedrawTable();
}

CWnd* FrameSeatsHost::ButtonParent()
{
    return &m_Frame;
}

CThemeResource* FrameSeatsHost::Theme()
{
    return m_Frame.m_pTable != nullptr ? m_Frame.m_pTable->Theme() : nullptr;
}

} // namespace kel
