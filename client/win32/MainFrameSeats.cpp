// The main frame's seats: the player list, the own seat, the table state,
// a player leaving and the answer to a seat change; the seat menu's sit,
// watch and kick commands; the seat buttons; and the notices that rise over
// the table on timer 8. The decisions are the portable Seats:: ones; this
// file applies them to the table, the application's role and the start
// parameters.
#include "client/win32/MainFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "table/win32/GbkText.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/KelmoraApp.h"
#include "platform/log/LogFile.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "platform/util/QVStartParams.h"
#include "client/win32/TableWindow.h"
#include "base/win32/RectConvert.h"

using namespace Seats;

namespace {

constexpr COLORREF kChatRed = 0xFF0000;
constexpr int kChatSize = 10;
constexpr std::uint32_t kNoticeTickMs = 10;
constexpr std::int32_t kNoticeRight = 400;
constexpr std::int32_t kNoticeRightSpectating = 570;
constexpr COLORREF kNoticeColor = RGB(0x4C, 0xCC, 0xBB);
constexpr int kNoticeFontHeight = 16;
constexpr const char* kSeatChangeFailed = "换座位失败";
constexpr const char* kSeatChangeDone = "换座位成功";

// The number of seats in play: 1 to 3 are taken as they are, anything else becomes the full table.
// A count of 3 gives 3, while 0 or 7 gives 4.
std::int32_t Players()
{
    const int count = KelmoraApp()->m_nPlayerCount;
    return count > 0 && count < Seats::kSeats ? count : Seats::kSeats;
}

// The mask keeps the result usable as a seat index: a stored 5 gives seat 1.
std::int32_t OwnSeat()
{
    return std::int32_t(KelmoraApp()->m_nOwnSeat & 3u);
}

bool Spectating()
{
    return KelmoraApp()->m_bWatcher != 0;
}

} // namespace

// Null until both the table window and its game object exist. A non-null result therefore proves
// m_pTable too, which is why callers use m_pTable->WithTimeline after testing just the object.
CMahjongClientObj* CMainFrame::TableObject() const
{
    return m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
}

// Stores the seat and role in the application, then hands them to the table and to any open
// end-of-hand windows, so that all three agree. The table gets a combined value: seat 2 is passed
// as 2 for a player and as 6 for a spectator.
void CMainFrame::SetOwnRole(std::uint32_t seat, bool spectator)
{
    CKelmoraApp* app = KelmoraApp();
    app->m_nOwnSeat = seat;
    app->m_bWatcher = spectator ? 1 : 0;
    // The table reads the own seat and the role from its start seat.
    if (m_pTable != nullptr)
        m_pTable->SetStart(std::int32_t(seat) + (spectator ? Seats::kSeats : 0), spectator);
    // The end-of-hand windows read the seat and the role when they show.
    if (CHandEndWindows* handEnd = m_pHandEnd->ShownWindows())
        handEnd->SetOwnRole(std::int32_t(seat), spectator);
}

// Gives the players their views relative to the own seat by passing them the own player's table
// slot. It depends on OwnSeat, so a new seat must be stored first. Without an own player the views
// stay as they were.
void CMainFrame::OrientPlayers()
{
    CMahjongClientObj* obj = TableObject();
    CMahjongClientPlayer* own = obj != nullptr ? obj->GetClientPlayer(OwnSeat()) : nullptr;
    if (own == nullptr)
        return;
    const std::int32_t slot = own->GetTableSlot();
    for (std::int32_t s = 0; s < Seats::kSeats; ++s) {
        if (CMahjongClientPlayer* p = obj->GetClientPlayer(s))
            p->SetOrientation(slot);
    }
}

// ---------------------------------------------------------------- messages

void CMainFrame::OnPlayerInfo(QVMsgFrame* pFrame)
{
    std::vector<PlayerEntry> entries;
    // A short body is logged but not dropped: the entries read before the end are still applied
    // below.
    if (!ParsePlayerList(pFrame->Body(), pFrame->BodyLength(), entries))
        CLogFile::Log(nullptr, "【CMainFrame::OnPlayerInfo】body of %u bytes does not hold its player count; %u taken",
                      pFrame->BodyLength(), unsigned(entries.size()));
    const std::int32_t players = Players();
    const std::int32_t own = OwnSeat();
    CMahjongClientObj* obj = TableObject();
    // Gathered in one lambda so that the same steps run inside the table's timeline, or directly
    // when there is no table. The seat records are filled either way.
    auto take = [&] {
        for (PlayerEntry& e : entries) {
            // One bad entry is skipped without losing the others.
            if (!IsSeatOfTable(e.seat, players)) {
                CLogFile::Log(nullptr, "【CMainFrame::OnPlayerInfo】entry for seat %u refused", e.seat);
                continue;
            }
            const std::int32_t seat = std::int32_t(e.seat);
            if (seat == own)
                m_Seats.ownSeatValue = e.value;
            // The checked seat number overwrites the one in the record, so the two cannot differ.
            e.info.seatId = seat;
            m_Seats.players.SetInfo(seat, e.info);
            UpdateAvatarHost(seat, e.info);
        }
        if (obj != nullptr) {
            for (std::int32_t s = 0; s < players; ++s) {
                CMahjongClientPlayer* p = obj->GetClientPlayer(s);
                const PlayerRecord* r = m_Seats.players.Get(s);
                if (p == nullptr || r == nullptr || !r->hasInfo)
                    continue;
                // A table player that already has its info keeps it, although the seat record
                // above has taken the new one.
                if (!p->HasInfo())
                    TakeSeatInfo(*p, r->info, s == own);
            }
        }
        OrientPlayers();
    };
    if (m_pTable != nullptr)
        m_pTable->WithTimeline(take);
    else
        take();
    // The buttons are laid out from the seat records and the players' views, so this has to follow
    // both updates.
    RefreshSeats();
    RedrawTable();
}

// The info goes in first because the mood test reads the player after it: a negative mood id then
// means the record brought none, and the settings' mood is used if it was already sent.
void CMainFrame::TakeSeatInfo(CMahjongClientPlayer& player, const PlayerInfoRecord& info, bool ownSeat)
{
    player.SetInfo(info);
    // The own mood goes out as soon as the game windows exist, before the
    // table state starts the seats over: a record without a mood keeps the
    // one sent.
    if (ownSeat && player.GetMoodId() < 0 && m_bOwnMoodSent)
        player.SetMood(m_Settings.nMoodId, m_Settings.szMoodText);
}

void CMainFrame::OnOwnSeat(QVMsgFrame* pFrame)
{
    std::uint32_t seat = 0;
    if (!ParseSeatWord(pFrame->Body(), pFrame->BodyLength(), seat)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnOwnSeat】body of %u bytes refused", pFrame->BodyLength());
        return;
    }
    // A seat outside the table is logged and changes neither the own seat nor the role, but the
    // scores, the state word and the buttons below are still brought up to date.
    if (IsSeatOfTable(seat, Players())) {
        SetOwnRole(seat, Spectating());
        if (CMahjongClientObj* obj = TableObject()) {
            m_pTable->WithTimeline([&] {
                OrientPlayers();
                for (std::int32_t s = 0; s < Seats::kSeats; ++s) {
                    CMahjongClientPlayer* p = obj->GetClientPlayer(s);
                    if (p == nullptr)
                        continue;
                    // Other seats lose the self mark. The own seat gains it for a player; for a
                    // spectator its mark is left as it is.
                    if (s != std::int32_t(seat))
                        p->SetIsSelf(false);
                    else if (!Spectating())
                        p->SetIsSelf(true);
                }
            });
        }
        CFrameGifts& items = GiftState();
        for (std::uint32_t s = 0; s < std::uint32_t(Seats::kSeats); ++s) {
            // The flashes are set again from the kept gifts once the views have turned; gift id 0
            // means the seat has none.
            if (items.gifts.Of(s).giftId != 0)
                ShowGiftFlash(s, items.gifts.Of(s).giftId);
            else
                HideGiftFlash(s);
        }
    } else {
        CLogFile::Log(nullptr, "【CMainFrame::OnOwnSeat】no seat (%u): the own seat stays %u", seat,
                      KelmoraApp()->m_nOwnSeat);
    }
    HandEndWindows()->RebuildScores();
    if (CMahjongClientObj* obj = TableObject())
        m_pTable->WithTimeline([obj] { obj->ClearStateWord(); });
    RefreshSeats();
    RedrawTable();
}

void CMainFrame::OnTableState(QVMsgFrame* pFrame)
{
    TableState state;
    if (!ParseTableState(pFrame->Body(), pFrame->BodyLength(), state)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnTableState】body of %u bytes refused", pFrame->BodyLength());
        return;
    }
    const std::int32_t players = Players();
    // Built from zero, one bit per seat: seats 0 and 2 ready give binary 101, which is 5.
    // OnPlayerLeave later clears single bits of it.
    m_nReadyMask = 0;
    for (std::int32_t s = 0; s < Seats::kSeats; ++s) {
        if (state.ready[std::size_t(s)] != 0)
            m_nReadyMask |= 1u << s;
    }
    const bool someSeatEmpty = m_Seats.ApplySeated(state, players);
    // The message brings the role but no new seat, so the own seat is stored again, masked to 0 to
    // 3.
    SetOwnRole(KelmoraApp()->m_nOwnSeat & 3u, state.spectator != 0);
    // The seat records and the table's players are two separate stores, so both are started over,
    // here and in the loop below.
    m_Seats.players.ReinitAll();
    if (CMahjongClientObj* obj = TableObject()) {
        m_pTable->WithTimeline([&] {
            for (std::int32_t s = 0; s < players; ++s) {
                if (CMahjongClientPlayer* p = obj->GetClientPlayer(s))
                    p->Reinit(s, players);
            }
        });
    }
    // With all seats taken the button layout is not recomputed here and waits for the next
    // RefreshSeats.
    if (someSeatEmpty) {
        m_Seats.buttonsShown = true;
        RefreshSeats();
    }
    RedrawTable();
}

void CMainFrame::OnPlayerLeave(QVMsgFrame* pFrame)
{
    std::uint32_t value = 0;
    // The seat indexes m_Flora and shifts a bit below, so it must be proved in range first. When
    // the body cannot be read, the log may show the initial 0 as the seat.
    if (!ParseSeatWord(pFrame->Body(), pFrame->BodyLength(), value) || !IsSeatOfTable(value, Players())) {
        CLogFile::Log(nullptr, "【CMainFrame::OnPlayerLeave】body of %u bytes (seat %u) refused",
                      pFrame->BodyLength(), value);
        return;
    }
    const std::int32_t seat = std::int32_t(value);
    if (CMahjongClientObj* obj = TableObject()) {
        m_pTable->WithTimeline([&] {
            if (CMahjongClientPlayer* p = obj->GetClientPlayer(seat))
                p->Reinit(seat, Players());
            obj->Reset();
        });
    }
    m_Seats.players.Reinit(seat);
    m_Flora[std::size_t(seat)] = kel::FloraNotice{};
    // The watched player left: the chat control starts over with no one
    // to follow.
    if (Spectating() && seat == OwnSeat())
        ReinitChatControl("");
    // The seat is emptied before RefreshSeats, which reads the occupancy to choose the button
    // group for its view.
    m_Seats.ClearSeat(seat);
    // Clears this seat's bit alone: with mask 7, seat 1 leaving gives 5.
    m_nReadyMask &= ~(1u << seat);
    HandEndWindows()->RebuildScores();
    RefreshSeats();
    HideGiftFlash(std::uint32_t(seat));
    GiftState().gifts.Clear(std::uint32_t(seat));
    RedrawTable();
}

void CMainFrame::OnSeatChanged(QVMsgFrame* pFrame)
{
    SeatChangeReply reply;
    // The new seat is checked just for an accepted answer, so a refusal gets through to its notice
    // whatever seat it carries.
    if (!ParseSeatChangeReply(pFrame->Code(), pFrame->Body(), pFrame->BodyLength(), reply) ||
        (reply.accepted && !IsSeatOfTable(reply.newSeat, Players()))) {
        CLogFile::Log(nullptr, "【CMainFrame::OnSeatChanged】answer of %u bytes (seat %u) refused",
                      pFrame->BodyLength(), reply.newSeat);
        return;
    }
    const bool spectator = reply.spectator != 0;
    if (reply.accepted) {
        // This comes first because OwnSeat and Spectating read what it stores: the own record, the
        // notice, the sound calls and the button layout further down all rely on the new seat.
        SetOwnRole(reply.newSeat, spectator);
        // The table's running animations end here: the deal's and the walls'.
        if (CMahjongClientObj* obj = TableObject())
            obj->StopAnimations();
        if (m_pTable != nullptr)
            m_pTable->WithTimeline([this] { m_pTable->Play().SetMouseHandler(TableMouseHandler::None, 0xFF); });
        HandEndWindows()->ShowResult(nullptr);
        // The voice pack and the emote button are a player's; so is the
        // upgrade.
        EnableCommandButton(kCmdVoicePack, !spectator);
        EnableCommandButton(kCmdFaceWnd, !spectator);
        EnableCommandButton(kCmdUpgrade, !spectator);
        // A new player starts with a cleared table and with the seat buttons allowed. A spectator
        // skips this, so the watched hand stays on the table.
        if (!spectator) {
            m_pHandEnd->ClearHandAnimations();
            if (CMahjongClientObj* obj = TableObject())
                m_pTable->WithTimeline([obj] { obj->ClearTable(); });
            m_Seats.buttonsShown = true;
        }
    }
    // Started by the first valid answer, accepted or not, since a refusal also raises a notice.
    // The flag keeps later answers from setting the timer again.
    if (!m_Seats.noticeTimer) {
        m_TimerHooks.scrollNotices = [this] { ScrollNotices(); };
        SetTimer(kTimerNotices, kNoticeTickMs, nullptr);
        m_Seats.noticeTimer = true;
    }
    if (!reply.accepted) {
        AddNotice(kSeatChangeFailed);
        // A refused change ends here, leaving the start parameters, chat, sound and walls alone.
        return;
    }
    EnableCommandButton(kCmdWatchable, !spectator);
    QVStartParams& start = QVGetStartParams();
    // The start seat carries the role as well: watching seat 1 gives 5, playing it gives 1.
    // ShopPlayer takes the seat back out with a remainder of 4.
    start.m_nSeat = std::int32_t(reply.newSeat) + (spectator ? Seats::kSeats : 0);
    std::memset(start.m_szGameText, 0, sizeof start.m_szGameText);
    // At most one byte less than the field is copied, so the zero fill above always leaves a
    // terminator, even for a text that is too long.
    std::memcpy(start.m_szGameText, reply.text.data(), std::min(reply.text.size(), sizeof start.m_szGameText - 1));
    const std::int32_t own = OwnSeat();
    // This is the record of the new seat, and it may be null; the notice and the chat then use
    // empty names and the sound gets 0.
    const PlayerRecord* ownRecord = m_Seats.players.Get(own);
    if (spectator) {
        char notice[96];
        std::snprintf(notice, sizeof notice, "旁观玩家  %s[%s]", ownRecord ? ownRecord->NickName() : "",
                      ownRecord ? ownRecord->UserName() : "");
        AddNotice(notice);
        ShowCommandButton(kCmdReady, false);
        // A spectator's chat control follows the watched player by user name; a player's gets an
        // empty name.
        ReinitChatControl(ownRecord ? ownRecord->UserName() : "");
    } else {
        AddNotice(kSeatChangeDone);
        ShowCommandButton(kCmdReady, true);
        ReinitChatControl("");
    }
    CKelmoraApp* app = KelmoraApp();
    if (IQVSoundObject* sound = app->SoundObject()) {
        if (!spectator) {
            const std::uint32_t info = std::uint32_t(ownRecord ? ownRecord->ValueAt40() : 0);
            // Packs the record's value above the seat in one number: value 5 and seat 2 give
            // 0x502. The seat fits in the low byte because OwnSeat is at most 3.
            sound->Notify(4, INT_PTR((info << 8) | std::uint32_t(own)), &app->Socket());
        }
        // The static_cast comes first because a base class pointer can differ from the frame's own
        // address; a bare reinterpret_cast would skip that adjustment. The receiver must cast back
        // to CMainFrameCallback.
        sound->Notify(3, reinterpret_cast<INT_PTR>(static_cast<CMainFrameCallback*>(this)), nullptr);
    }
    // The walls go where the new seat sees them.
    if (CMahjongClientObj* obj = TableObject())
        m_pTable->WithTimeline([obj] { obj->PlaceWalls(); });
    RefreshSeats();
    RedrawTable();
}

// ---------------------------------------------------------------- seat actions

SeatCommandInput CMainFrame::SeatCommandAt(std::int32_t view) const
{
    // Collects what the Decide functions need for one view. For a view outside the table, or
    // without a game object, the seat and user name keep their defaults, so the decision still
    // runs.
    SeatCommandInput in;
    in.contextView = view;
    in.ownSeat = OwnSeat();
    in.spectator = Spectating();
    CMahjongClientObj* obj = TableObject();
    if (view >= 0 && view < Seats::kSeats && obj != nullptr) {
        // Clicks know views while messages need seats, so the view is translated here and the name
        // is then looked up by seat.
        in.seat = obj->SeatOfPlayer(view);
        in.userName = m_Seats.players.UserName(in.seat);
    }
    return in;
}

// The Decide functions choose and this carries out: a seat change or kick goes to the server,
// while a refusal can come back as a chat line or notice. Keeping the two apart leaves the
// decisions free of windows and sockets.
void CMainFrame::RunSeatAction(const SeatAction& action)
{
    switch (action.kind) {
    case SeatActionKind::None:
        break;
    case SeatActionKind::SeatChange:
        SendSeatChange(action.seat, action.mode);
        break;
    case SeatActionKind::Kick:
        SendKick(action.userName.c_str());
        break;
    case SeatActionKind::Chat:
        AppendChatText(action.text.c_str(), kChatRed, kChatSize);
        break;
    case SeatActionKind::Notice:
        AddNotice(action.text.c_str());
        break;
    }
}

void CMainFrame::OnSitSeat()
{
    // Despite its name, contextSeat holds a view: TakeSeatButtonClick stores there the view of the
    // clicked button.
    const SeatCommandInput in = SeatCommandAt(m_Seats.contextSeat);
    // Sitting is the one command here that is also given the gate and the time. The 64-bit tick
    // count does not wrap after some 49 days as the 32-bit one does.
    RunSeatAction(DecideSit(in, m_Seats.gate, std::int64_t(::GetTickCount64())));
}

void CMainFrame::OnWatchSeat()
{
    RunSeatAction(DecideWatch(SeatCommandAt(m_Seats.contextSeat)));
}

void CMainFrame::OnKickSeat()
{
    RunSeatAction(DecideKickSeat(SeatCommandAt(m_Seats.contextSeat)));
}

// Takes a table seat, unlike the button commands, which start from a view. SeatCommandAt supplies
// the common fields from the player's view, then the seat and name are set from the seat given.
// Without a player both the view and the seat are -1.
void CMainFrame::KickSeat(std::int32_t seat)
{
    CMahjongClientObj* obj = TableObject();
    CMahjongClientPlayer* p = obj != nullptr ? obj->GetClientPlayer(seat) : nullptr;
    SeatCommandInput in = SeatCommandAt(p != nullptr ? p->GetOrientation() : -1);
    in.seat = p != nullptr ? seat : -1;
    in.userName = m_Seats.players.UserName(seat);
    RunSeatAction(DecideKickSeat(in));
}

void CMainFrame::KickUser(const char* userName)
{
    // A null name becomes an empty string, because building a std::string from null is undefined.
    RunSeatAction(DecideKickUser(userName != nullptr ? userName : "", Spectating()));
}

void CMainFrame::SendSeatChange(std::int32_t seat, std::uint32_t mode)
{
    const std::vector<std::uint8_t> body = BuildSeatChange(std::uint32_t(seat), mode);
    QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kSeatChangeRequest, 0, body.data(), body.size());
    // If no frame could be made the request is dropped silently; the seat itself changes when
    // OnSeatChanged gets the answer.
    if (frame)
        SendGameMsg(frame.get());
}

void CMainFrame::SendKick(const char* userName)
{
    const std::vector<std::uint8_t> body = BuildKick(userName);
    QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kKickRequest, 0, body.data(), body.size());
    if (frame)
        SendGameMsg(frame.get());
}

// ---------------------------------------------------------------- seat buttons

void CMainFrame::RefreshSeats()
{
    // Takes a snapshot of the role, the views and the records, lets LayoutSeatButtons decide from
    // it, then applies the result. Call it after changing any of these, since the buttons do not
    // follow by themselves.
    SeatButtonInput in;
    in.buttonsShown = m_Seats.buttonsShown;
    in.spectator = Spectating();
    in.playerCount = Players();
    if (const PlayerRecord* own = m_Seats.players.Get(OwnSeat()))
        in.ownValue48 = own->ValueAt48();
    CMahjongClientObj* obj = TableObject();
    for (std::int32_t s = 0; s < Seats::kSeats; ++s) {
        SeatButtonSeat& seat = in.seats[std::size_t(s)];
        CMahjongClientPlayer* p = obj != nullptr ? obj->GetClientPlayer(s) : nullptr;
        // The view comes from the table's player, but occupancy and info come from the seat
        // records. A seat without a table player gets view -1.
        seat.view = p != nullptr ? p->GetOrientation() : -1;
        seat.occupied = m_Seats.players.IsOccupied(s);
        seat.hasInfo = m_Seats.players.HasInfo(s);
    }
    // ApplySeatButtons reads m_Seats.buttons, so the new layout must be stored before the call.
    m_Seats.buttons = LayoutSeatButtons(in);
    ApplySeatButtons();
}

// ---------------------------------------------------------------- notices

void CMainFrame::AddNotice(const char* text)
{
    m_Seats.notices.Add(text != nullptr ? text : "");
}

// Runs on each notice tick. Normally just the bands the notices touch are invalidated, which keeps
// a 10 ms timer from repainting the whole frame. FALSE leaves the background unerased, which
// avoids flicker.
void CMainFrame::ScrollNotices()
{
    const MovingNotices::Tick tick = m_Seats.notices.Scroll();
    if (tick.redrawAll) {
        Invalidate(FALSE);
        return;
    }
    for (const kel::QVRect& b : tick.bands) {
        const RECT band = kel::ToWinRect(b);
        InvalidateRect(&band, FALSE);
    }
}

void CMainFrame::DrawNotices(HDC hDC)
{
    // The font is made on the first paint and kept. If that fails nothing is drawn and the next
    // paint tries again.
    if (!m_NoticeFont) {
        m_NoticeFont.Reset(CreateTableFont(kNoticeFontHeight, FW_NORMAL));
        if (!m_NoticeFont)
            return;
        // One line is as high as the font's Chinese text.
        const kel::SelectGuard selection(hDC, m_NoticeFont.Get());
        const std::wstring probe = GbkToWide("宋体");
        SIZE size{};
        // The line height is measured once, together with the font; if measuring fails, the
        // notices keep the height they had.
        if (::GetTextExtentPoint32W(hDC, probe.c_str(), int(probe.size()), &size))
            m_Seats.notices.SetLineHeight(size.cy);
    }
    const std::vector<MovingNotices::Notice> shown = m_Seats.notices.Visible();
    if (shown.empty())
        return;
    // Saved after the last early return, so the RestoreDC at the end always has its match and the
    // caller gets its font, colour and background mode back.
    const int saved = ::SaveDC(hDC);
    ::SelectObject(hDC, m_NoticeFont.Get());
    ::SetTextColor(hDC, kNoticeColor);
    ::SetBkMode(hDC, TRANSPARENT);
    const std::int32_t right = Spectating() ? kNoticeRightSpectating : kNoticeRight;
    const std::int32_t line = m_Seats.notices.LineHeight();
    for (const MovingNotices::Notice& n : shown) {
        // The notices are GBK bytes; converting them and drawing with the wide functions makes the
        // result independent of the system's code page.
        const std::wstring text = GbkToWide(n.text.c_str());
        SIZE size{};
        ::GetTextExtentPoint32W(hDC, text.c_str(), int(text.size()), &size);
        // The box is as wide as the text and ends at the right edge, so the lines are
        // right-aligned: with the edge at 400, a text 120 pixels wide starts at 280.
        RECT box{right - size.cx, n.y, right, n.y + line};
        ::DrawTextW(hDC, text.c_str(), int(text.size()), &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::RestoreDC(hDC, saved);
}
