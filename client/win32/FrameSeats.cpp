// The frame's seats (see FrameSeats.h).
#include "client/win32/FrameSeats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/win32/RectConvert.h"
#include "client/GameDispatch.h"
#include "client/win32/KelmoraApp.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/log/LogFile.h"
#include "platform/util/QVStartParams.h"
#include "table/GameMessageList.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/win32/GbkText.h"

using namespace Seats;

namespace kel {

namespace {

constexpr COLORREF kChatRed = 0xFF0000;
constexpr int kChatSize = 10;
// Interval of the timer that moves the notices, in milliseconds.
constexpr std::uint32_t kNoticeTickMs = 10;
// The x at which the notices' right edge lies, for a player and for a spectator.
constexpr std::int32_t kNoticeRight = 400;
constexpr std::int32_t kNoticeRightSpectating = 570;
constexpr COLORREF kNoticeColor = RGB(0x4C, 0xCC, 0xBB);
constexpr int kNoticeFontHeight = 16;
constexpr const char* kSeatChangeFailed = "换座位失败";
constexpr const char* kSeatChangeDone = "换座位成功";

constexpr int kSeatButtonWidth = 37;
constexpr int kSeatButtonHeight = 21;
constexpr int kSeatButtonLeft = 4;
constexpr int kSeatButtonGap = 3;
constexpr int kSeatButtonFrames = 4;
constexpr UINT kSeatButtonBlinkMs = 250;
// In the order of the button index i: kick, sit, watch. CreateSeatButtons uses the same index for
// the bitmap's name and the row.
constexpr UINT kSeatButtonIds[3] = {kCmdKickSeat, kCmdSitSeat, kCmdWatchSeat};
constexpr int kEmptySeatGroup = 0;
constexpr int kPlayerGroup = 1;

// The number of seats in play. A count of 0, a negative one or one above the table's seats falls
// back to the full table, so with four seats 3 stays 3 while 0 and 7 give 4.
std::int32_t Players()
{
    const int count = KelmoraApp()->m_nPlayerCount;
    return count > 0 && count < Seats::kSeats ? count : Seats::kSeats;
}

// Masked to 0 to 3, so that it can be used as an index at once.
std::int32_t OwnSeat()
{
    return std::int32_t(KelmoraApp()->m_nOwnSeat & 3u);
}

bool Spectating()
{
    return KelmoraApp()->m_bWatcher != 0;
}

} // namespace

// The seats' own messages of the game's list.
void FrameSeats::Bind(CGameDispatcher& dispatcher)
{
// The handlers capture this, so the object must live as long as the dispatcher may call them.
#define KEL_SEATS_BINDING(name, id, handler) dispatcher.SetHandler(id, [this](QVMsgFrame* f) { handler(f); });
#define KEL_SEATS_ENTRY(name, id, route, handler) KEL_GAME_ROUTE(Seats, route, KEL_SEATS_BINDING, name, id, handler)
    KEL_GAME_MESSAGES(KEL_SEATS_ENTRY)
#undef KEL_SEATS_ENTRY
#undef KEL_SEATS_BINDING
}

// ---------------------------------------------------------------- ready marks

void FrameSeats::SetReadyMarks(std::uint32_t mask)
{
    // One bit for each seat: 0101 marks seats 0 and 2. The mask is kept even without a game
    // object; with one, the flags are copied to it, because the plates draw from there. Like the
    // other changes to the game object here, this runs inside WithTable.
    m_nReadyMask = mask & 0xFu;
    if (CMahjongClientObj* obj = m_Host.TableObject()) {
        m_Host.WithTable([&] {
            for (std::int32_t s = 0; s < Seats::kSeats; ++s)
                obj->SetPanelFlag(s, (mask >> s) & 1u);
        });
    }
}

void FrameSeats::SetReadyMark(std::int32_t seat, bool ready)
{
    // Must come before the shift below, which is undefined for a negative seat.
    if (seat < 0 || seat >= Seats::kSeats)
        return;
    const std::uint32_t bit = 1u << seat;
    m_nReadyMask = ready ? (m_nReadyMask | bit) : (m_nReadyMask & ~bit);
    if (CMahjongClientObj* obj = m_Host.TableObject())
        m_Host.WithTable([&] { obj->SetPanelFlag(seat, ready ? 1u : 0u); });
}

// ---------------------------------------------------------------- seats and role

void FrameSeats::SetOwnRole(std::uint32_t seat, bool spectator)
{
    CKelmoraApp* app = KelmoraApp();
    app->m_nOwnSeat = seat;
    app->m_bWatcher = spectator ? 1 : 0;
    m_Host.OwnRoleChanged(seat, spectator);
}

// Turns the whole table to the own player's slot, so that each player's view is counted from
// there. It changes the players without WithTable itself; callers run it inside theirs, after the
// own seat has been set.
void FrameSeats::OrientPlayers()
{
    CMahjongClientObj* obj = m_Host.TableObject();
    CMahjongClientPlayer* own = obj != nullptr ? obj->GetClientPlayer(OwnSeat()) : nullptr;
    // Without an own player there is no slot to count from, and the views stay as they are.
    if (own == nullptr)
        return;
    const std::int32_t slot = own->GetTableSlot();
    for (std::int32_t s = 0; s < Seats::kSeats; ++s) {
        if (CMahjongClientPlayer* p = obj->GetClientPlayer(s))
            p->SetOrientation(slot);
    }
}

// ---------------------------------------------------------------- messages

void FrameSeats::OnPlayerInfo(QVMsgFrame* pFrame)
{
    std::vector<PlayerEntry> entries;
    // A list that breaks off is logged but not thrown away: the entries read before the break are
    // still used.
    if (!ParsePlayerList(pFrame->Body(), pFrame->BodyLength(), entries))
        CLogFile::Log(nullptr, "【CMainFrame::OnPlayerInfo】body of %u bytes does not hold its player count; %u taken",
                      pFrame->BodyLength(), unsigned(entries.size()));
    const std::int32_t players = Players();
    const std::int32_t own = OwnSeat();
    CMahjongClientObj* obj = m_Host.TableObject();
    // Runs inside WithTable below. First the records take the message's entries, then the table's
    // players take what they lack from the records, and the views are worked out last.
    auto take = [&] {
        for (PlayerEntry& e : entries) {
            // One bad seat costs only its own entry; the rest of the list is still taken.
            if (!IsSeatOfTable(e.seat, players)) {
                CLogFile::Log(nullptr, "【CMainFrame::OnPlayerInfo】entry for seat %u refused", e.seat);
                continue;
            }
            const std::int32_t seat = std::int32_t(e.seat);
            if (seat == own)
                m_State.ownSeatValue = e.value;
            // The seat of the entry counts, whatever seat the info itself carried.
            e.info.seatId = seat;
            m_State.players.SetInfo(seat, e.info);
            m_Host.UpdateAvatarHost(seat, e.info);
        }
        if (obj != nullptr) {
            // Goes over all seats in play and not just those in the message, so a player object
            // made after the record arrived is filled in as well.
            for (std::int32_t s = 0; s < players; ++s) {
                CMahjongClientPlayer* p = obj->GetClientPlayer(s);
                const PlayerRecord* r = m_State.players.Get(s);
                if (p == nullptr || r == nullptr || !r->hasInfo)
                    continue;
                // A player who already has info keeps it; only the record is renewed by a later
                // message.
                if (!p->HasInfo())
                    m_Host.TakeSeatInfo(*p, r->info, s == own);
            }
        }
        OrientPlayers();
    };
    m_Host.WithTable(take);
    // Comes after the players have been turned, since the button layout reads their views.
    RefreshSeats();
    m_Host.RedrawTable();
}

// Takes the own seat from the server. A body that cannot be read changes nothing, while a readable
// word that is no seat of the table keeps the old seat but still renews scores, buttons and the
// picture.
void FrameSeats::OnOwnSeat(QVMsgFrame* pFrame)
{
    std::uint32_t seat = 0;
    if (!ParseSeatWord(pFrame->Body(), pFrame->BodyLength(), seat)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnOwnSeat】body of %u bytes refused", pFrame->BodyLength());
        return;
    }
    if (IsSeatOfTable(seat, Players())) {
        // Set before the players are turned, because OrientPlayers reads the own seat from the
        // app. The role stays as it was.
        SetOwnRole(seat, Spectating());
        if (CMahjongClientObj* obj = m_Host.TableObject()) {
            m_Host.WithTable([&] {
                OrientPlayers();
                for (std::int32_t s = 0; s < Seats::kSeats; ++s) {
                    CMahjongClientPlayer* p = obj->GetClientPlayer(s);
                    if (p == nullptr)
                        continue;
                    // All other seats lose the self mark. The own seat gains it only for a real
                    // player; for a spectator its mark is left untouched.
                    if (s != std::int32_t(seat))
                        p->SetIsSelf(false);
                    else if (!Spectating())
                        p->SetIsSelf(true);
                }
            });
        }
        m_Host.ShowSeatGifts();
    } else {
        CLogFile::Log(nullptr, "【CMainFrame::OnOwnSeat】no seat (%u): the own seat stays %u", seat,
                      KelmoraApp()->m_nOwnSeat);
    }
    m_Host.RebuildScores();
    if (CMahjongClientObj* obj = m_Host.TableObject())
        m_Host.WithTable([obj] { obj->ClearStateWord(); });
    RefreshSeats();
    m_Host.RedrawTable();
}

// Starts the table's records over from the server's word on who is seated and ready and whether
// the user only watches. The state is parsed as a whole first, so a bad body changes nothing.
void FrameSeats::OnTableState(QVMsgFrame* pFrame)
{
    TableState state;
    if (!ParseTableState(pFrame->Body(), pFrame->BodyLength(), state)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnTableState】body of %u bytes refused", pFrame->BodyLength());
        return;
    }
    const std::int32_t players = Players();
    // The ready flags are the game object's: the plates draw them.
    std::uint32_t ready = 0;
    // The message has one value for each seat; these are packed into the mask SetReadyMarks takes.
    // Ready values at seats 1 and 3 give 1010, which is 10.
    for (std::int32_t s = 0; s < Seats::kSeats; ++s) {
        if (state.ready[std::size_t(s)] != 0)
            ready |= 1u << s;
    }
    SetReadyMarks(ready);
    const bool someSeatEmpty = m_State.ApplySeated(state, players);
    // The seat stays and only the role changes, since the message carries no seat of its own.
    SetOwnRole(KelmoraApp()->m_nOwnSeat & 3u, state.spectator != 0);
    // The records and the table's players are cleared together; info for them has to come again
    // through OnPlayerInfo.
    m_State.players.ReinitAll();
    if (CMahjongClientObj* obj = m_Host.TableObject()) {
        m_Host.WithTable([&] {
            for (std::int32_t s = 0; s < players; ++s) {
                if (CMahjongClientPlayer* p = obj->GetClientPlayer(s))
                    p->Reinit(s, players);
            }
        });
    }
    if (someSeatEmpty) {
        // Only an empty seat turns the buttons on. A full table does not turn them off here.
        m_State.buttonsShown = true;
        RefreshSeats();
    }
    m_Host.RedrawTable();
}

void FrameSeats::OnPlayerLeave(QVMsgFrame* pFrame)
{
    std::uint32_t value = 0;
    // The seat is tested only after the word has been read. In the log below a body that could not
    // be read shows the starting value 0 unless the parser wrote another.
    if (!ParseSeatWord(pFrame->Body(), pFrame->BodyLength(), value) || !IsSeatOfTable(value, Players())) {
        CLogFile::Log(nullptr, "【CMainFrame::OnPlayerLeave】body of %u bytes (seat %u) refused",
                      pFrame->BodyLength(), value);
        return;
    }
    const std::int32_t seat = std::int32_t(value);
    if (CMahjongClientObj* obj = m_Host.TableObject()) {
        m_Host.WithTable([&] {
            if (CMahjongClientPlayer* p = obj->GetClientPlayer(seat))
                p->Reinit(seat, Players());
            // The whole game object is reset, not just the seat of the one who left.
            obj->Reset();
        });
    }
    m_State.players.Reinit(seat);
    // An empty notice, so that the next player at the seat does not show the flora of the last
    // one.
    m_Flora[std::size_t(seat)] = kel::FloraNotice{};
    // The watched player left: the chat control starts over with no one
    // to follow.
    if (Spectating() && seat == OwnSeat())
        m_Host.ReinitChatControl("");
    m_State.ClearSeat(seat);
    // The departed player's ready mark goes with the seat, on the plate too.
    SetReadyMark(seat, false);
    // Scores and buttons are built from the records, so they follow once the seat has been
    // cleared.
    m_Host.RebuildScores();
    RefreshSeats();
    m_Host.ClearSeatGift(std::uint32_t(seat));
    m_Host.RedrawTable();
}

// Handles the answer to a seat change. A refusal only adds a notice. An accepted one sets the new
// role, ends the hand, renews the start parameters and then sets up notice, ready button, chat and
// sound for a player or a spectator.
void FrameSeats::OnSeatChanged(QVMsgFrame* pFrame)
{
    SeatChangeReply reply;
    // The new seat is checked only when the change was accepted; a refusal is still reported
    // whatever seat it names.
    if (!ParseSeatChangeReply(pFrame->Code(), pFrame->Body(), pFrame->BodyLength(), reply) ||
        (reply.accepted && !IsSeatOfTable(reply.newSeat, Players()))) {
        CLogFile::Log(nullptr, "【CMainFrame::OnSeatChanged】answer of %u bytes (seat %u) refused",
                      pFrame->BodyLength(), reply.newSeat);
        return;
    }
    const bool spectator = reply.spectator != 0;
    if (reply.accepted) {
        // First of all, so that OwnSeat() and Spectating() below already give the new seat and
        // role.
        SetOwnRole(reply.newSeat, spectator);
        m_Host.EndHandForSeatChange(spectator);
        if (!spectator)
            m_State.buttonsShown = true;
    }
    // Before the refusal returns, because its notice has to scroll too. The flag keeps a second
    // answer from starting the timer again.
    if (!m_State.noticeTimer) {
        m_Host.StartNoticeTimer(kNoticeTickMs);
        m_State.noticeTimer = true;
    }
    if (!reply.accepted) {
        AddNotice(kSeatChangeFailed);
        return;
    }
    m_Host.EnableWatchableButton(!spectator);
    QVStartParams& start = QVGetStartParams();
    // The start parameters hold seat and role in one number: with four seats, seat 2 is 2 for a
    // player and 6 for a spectator.
    start.m_nSeat = std::int32_t(reply.newSeat) + (spectator ? Seats::kSeats : 0);
    // Cleared first and filled to one byte less than its size, so the text ends in a zero however
    // long the answer's text is.
    std::memset(start.m_szGameText, 0, sizeof start.m_szGameText);
    std::memcpy(start.m_szGameText, reply.text.data(), std::min(reply.text.size(), sizeof start.m_szGameText - 1));
    const std::int32_t own = OwnSeat();
    // May be null, so each use below has an empty text or 0 to fall back on.
    const PlayerRecord* ownRecord = m_State.players.Get(own);
    if (spectator) {
        char notice[96];
        // snprintf cuts names that are too long for the 96 bytes and still ends the text.
        std::snprintf(notice, sizeof notice, "旁观玩家  %s[%s]", ownRecord ? ownRecord->NickName() : "",
                      ownRecord ? ownRecord->UserName() : "");
        AddNotice(notice);
        m_Host.ShowReadyButton(false);
        // A spectator's chat follows the watched player by user name; a player's chat gets an
        // empty name.
        m_Host.ReinitChatControl(ownRecord ? ownRecord->UserName() : "");
    } else {
        AddNotice(kSeatChangeDone);
        m_Host.ShowReadyButton(true);
        m_Host.ReinitChatControl("");
    }
    m_Host.TellSoundOfSeat(spectator, std::uint32_t(ownRecord ? ownRecord->ValueAt40() : 0));
    // The walls go where the new seat sees them.
    if (CMahjongClientObj* obj = m_Host.TableObject())
        m_Host.WithTable([obj] { obj->PlaceWalls(); });
    RefreshSeats();
    m_Host.RedrawTable();
}

// ---------------------------------------------------------------- seat actions

SeatCommandInput FrameSeats::SeatCommandAt(std::int32_t view)
{
    // Gathers what the seat decisions need for one view. For a view outside the table, or without
    // a game object, seat and userName keep their defaults, and the decision functions have to
    // deal with that.
    SeatCommandInput in;
    in.contextView = view;
    in.ownSeat = OwnSeat();
    in.spectator = Spectating();
    CMahjongClientObj* obj = m_Host.TableObject();
    if (view >= 0 && view < Seats::kSeats && obj != nullptr) {
        in.seat = obj->SeatOfPlayer(view);
        in.userName = m_State.players.UserName(in.seat);
    }
    return in;
}

// Carries out what a Decide function chose. Those functions only return an action, so sending,
// chat lines and notices start here, and a refused command ends as a text or as None.
void FrameSeats::RunSeatAction(const SeatAction& action)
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
        m_Host.AppendChatText(action.text.c_str(), kChatRed, kChatSize);
        break;
    case SeatActionKind::Notice:
        AddNotice(action.text.c_str());
        break;
    }
}

void FrameSeats::OnSitSeat()
{
    // The gate lives in m_State and so carries over from one sit command to the next. The 64-bit
    // tick does not wrap after some 49 days as the 32-bit one does.
    const SeatCommandInput in = SeatCommandAt(m_State.contextSeat);
    RunSeatAction(DecideSit(in, m_State.gate, std::int64_t(::GetTickCount64())));
}

void FrameSeats::OnWatchSeat()
{
    RunSeatAction(DecideWatch(SeatCommandAt(m_State.contextSeat)));
}

void FrameSeats::OnKickSeat()
{
    // The kick of the seat shown at the context view.
    const SeatCommandInput in = SeatCommandAt(m_State.contextSeat);
    // A known seat goes through KickSeat, which checks that a player object is there. With no seat
    // the decision still runs, so that it can choose its own answer.
    if (in.seat >= 0)
        KickSeat(in.seat);
    else
        RunSeatAction(DecideKickSeat(in));
}

void FrameSeats::KickSeat(std::int32_t seat)
{
    CMahjongClientObj* obj = m_Host.TableObject();
    CMahjongClientPlayer* p = obj != nullptr ? obj->GetClientPlayer(seat) : nullptr;
    // The view is looked up from the player, then seat and name are replaced by those of the seat
    // asked for. With no player object the seat becomes -1, while the name still comes from the
    // records.
    SeatCommandInput in = SeatCommandAt(p != nullptr ? p->GetOrientation() : -1);
    in.seat = p != nullptr ? seat : -1;
    in.userName = m_State.players.UserName(seat);
    RunSeatAction(DecideKickSeat(in));
}

void FrameSeats::KickUser(const char* userName)
{
    // A null name becomes an empty one, so the decision does not see a null pointer.
    RunSeatAction(DecideKickUser(userName != nullptr ? userName : "", Spectating()));
}

void FrameSeats::SendSeatChange(std::int32_t seat, std::uint32_t mode)
{
    const std::vector<std::uint8_t> body = BuildSeatChange(std::uint32_t(seat), mode);
    QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kSeatChangeRequest, 0, body.data(), body.size());
    // Make can give an empty pointer; the request is then dropped without a notice.
    if (frame)
        m_Host.SendGameMsg(*frame);
}

void FrameSeats::SendKick(const char* userName)
{
    const std::vector<std::uint8_t> body = BuildKick(userName);
    QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kKickRequest, 0, body.data(), body.size());
    if (frame)
        m_Host.SendGameMsg(*frame);
}

// ---------------------------------------------------------------- seat buttons

void FrameSeats::RefreshSeats()
{
    SeatButtonInput in;
    in.buttonsShown = m_State.buttonsShown;
    in.spectator = Spectating();
    in.playerCount = Players();
    if (const PlayerRecord* own = m_State.players.Get(OwnSeat()))
        in.ownValue48 = own->ValueAt48();
    CMahjongClientObj* obj = m_Host.TableObject();
    for (std::int32_t s = 0; s < Seats::kSeats; ++s) {
        SeatButtonSeat& seat = in.seats[std::size_t(s)];
        CMahjongClientPlayer* p = obj != nullptr ? obj->GetClientPlayer(s) : nullptr;
        // A seat without a player object has view -1, while its occupied and info flags still come
        // from the records.
        seat.view = p != nullptr ? p->GetOrientation() : -1;
        seat.occupied = m_State.players.IsOccupied(s);
        seat.hasInfo = m_State.players.HasInfo(s);
    }
    m_State.buttons = LayoutSeatButtons(in);
    ApplySeatButtons();
}

// ---------------------------------------------------------------- notices

void FrameSeats::AddNotice(const char* text)
{
    // A null text is added as an empty notice.
    m_State.notices.Add(text != nullptr ? text : "");
}

void FrameSeats::ScrollNotices()
{
    // One step of the scrolling. The tick says what must be painted again: everything, by a null
    // rectangle, or just the bands the notices moved through.
    const MovingNotices::Tick tick = m_State.notices.Scroll();
    if (tick.redrawAll) {
        m_Host.Invalidate(nullptr);
        return;
    }
    for (const kel::QVRect& b : tick.bands) {
        const RECT band = kel::ToWinRect(b);
        m_Host.Invalidate(&band);
    }
}

void FrameSeats::DrawNotices(HDC hDC)
{
    // The font is made at the first paint, as measuring it needs a device context. If it cannot be
    // made nothing is drawn, and the next paint tries again.
    if (!m_NoticeFont) {
        m_NoticeFont.Reset(CreateTableFont(kNoticeFontHeight, FW_NORMAL));
        if (!m_NoticeFont)
            return;
        // One line is as high as the font's Chinese text.
        const kel::SelectGuard selection(hDC, m_NoticeFont.Get());
        // Measured while the guard has the new font selected; the guard puts the old one back at
        // the end of this block. If measuring fails, the line height stays as it was.
        const std::wstring probe = GbkToWide("宋体");
        SIZE size{};
        if (::GetTextExtentPoint32W(hDC, probe.c_str(), int(probe.size()), &size))
            m_State.notices.SetLineHeight(size.cy);
    }
    const std::vector<MovingNotices::Notice> shown = m_State.notices.Visible();
    if (shown.empty())
        return;
    // Font, colour and background mode are changed below; RestoreDC gives the caller its context
    // back as it was.
    const int saved = ::SaveDC(hDC);
    ::SelectObject(hDC, m_NoticeFont.Get());
    ::SetTextColor(hDC, kNoticeColor);
    ::SetBkMode(hDC, TRANSPARENT);
    const std::int32_t right = Spectating() ? kNoticeRightSpectating : kNoticeRight;
    const std::int32_t line = m_State.notices.LineHeight();
    for (const MovingNotices::Notice& n : shown) {
        const std::wstring text = GbkToWide(n.text.c_str());
        SIZE size{};
        ::GetTextExtentPoint32W(hDC, text.c_str(), int(text.size()), &size);
        // As wide as the text itself and ending at the right edge: a text of 120 px for a player
        // spans 280 to 400. DT_NOPREFIX keeps an & in a name from turning into an underline.
        RECT box{right - size.cx, n.y, right, n.y + line};
        ::DrawTextW(hDC, text.c_str(), int(text.size()), &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::RestoreDC(hDC, saved);
}

// ---------------------------------------------------------------- seat button windows

void FrameSeats::CreateSeatButtons()
{
    CThemeResource* theme = m_Host.Theme();
    if (theme == nullptr)
        return;
    // The seat records the connection left: never more views than the table has.
    const int seats = KelmoraApp()->m_nSeatCount < 4 ? KelmoraApp()->m_nSeatCount : 4;
    const auto& avatars = theme->Layout().m_SAvatarPosInfo;
    for (int g = 0; g < 2; ++g) {
        for (int v = 0; v < seats; ++v) {
            const kel::QVRect& r = g == kEmptySeatGroup ? avatars.rcNoWnd[v] : avatars.rcHasWnd[v];
            for (int i = 0; i < 3; ++i) {
                // Each row is 24 px below the last: with the rectangle's top at 100 the three
                // buttons start at 103, 127 and 151.
                const int top = r.top + kSeatButtonGap + i * (kSeatButtonHeight + kSeatButtonGap);
                char name[32];
                std::snprintf(name, sizeof name, "seatbutton%d.bmp", i);
                HBITMAP strip = theme->GetBitmap(name);
                const RECT rect = CSkinButton::SkinnedRect(
                    strip, kSeatButtonFrames,
                    RECT{r.left + kSeatButtonLeft, top, r.left + kSeatButtonLeft + kSeatButtonWidth,
                         top + kSeatButtonHeight});
                CSkinButton& button = SeatButton(g, v, i);
                // Made without WS_VISIBLE, so it stays hidden until ApplySeatButtons shows it. The
                // command id tells only the kind of button, as all views and both groups share it;
                // TakeSeatButtonClick finds the view by the window.
                if (!button.Create("", WS_CHILD | BS_OWNERDRAW, rect, m_Host.ButtonParent(), kSeatButtonIds[i])) {
                    CLogFile::Log(nullptr, "【CMainFrame::CreateSeatButtons】seat button %d of view %d could not be created",
                                  i, v);
                    continue;
                }
                // Without the bitmap the button exists but gets no skin.
                if (strip != nullptr)
                    button.SetSkin(strip, kSeatButtonFrames, 0, kSeatButtonBlinkMs);
            }
        }
    }
}

void FrameSeats::ApplySeatButtons()
{
    for (int v = 0; v < 4; ++v) {
        const Seats::ViewButtons& shown = m_State.buttons[std::size_t(v)];
        for (int g = 0; g < 2; ++g) {
            // At most one group is on for a view; when the view's group is neither of the two,
            // both are hidden.
            const bool on = (g == kEmptySeatGroup && shown.group == Seats::SeatGroup::EmptySeat) ||
                            (g == kPlayerGroup && shown.group == Seats::SeatGroup::Player);
            for (int i = 0; i < 3; ++i) {
                CSkinButton& button = SeatButton(g, v, i);
                // Buttons that were not created, for a view beyond the seat count or after a
                // failure, are passed over.
                if (button.GetSafeHwnd() == nullptr)
                    continue;
                button.EnableWindow(on && shown.enabled[std::size_t(i)] ? TRUE : FALSE);
                button.ShowWindow(on ? SW_SHOW : SW_HIDE);
            }
        }
    }
}

// Finds the view whose button was clicked and keeps it as the context seat. It must run before
// OnSitSeat, OnWatchSeat or OnKickSeat, which read the view from there.
bool FrameSeats::TakeSeatButtonClick(UINT id, HWND wnd)
{
    // A command without a control window, such as one from a menu, is not taken and leaves the
    // context seat alone.
    if ((id != kCmdKickSeat && id != kCmdSitSeat && id != kCmdWatchSeat) || wnd == nullptr)
        return false;
    for (int g = 0; g < 2; ++g) {
        for (int v = 0; v < 4; ++v) {
            for (int i = 0; i < 3; ++i) {
                if (SeatButton(g, v, i).GetSafeHwnd() == wnd) {
                    m_State.contextSeat = v;
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace kel
