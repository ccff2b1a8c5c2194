/*
 * Turns server messages into changes of the client game object and the table's display, and
 * answers the server where a message calls for it. Handlers read or check the message, pass it to
 * the object in m_pObj, then usually ask the host for a redraw. OnReqBaseInfo creates that object,
 * and game-flow handlers that arrive without one do nothing. Outgoing frames here go through Send,
 * which keeps a spectator silent. Claim options, the highlighted discard and the result latch span
 * messages, so a new hand, a restored table and a new object clear them before play goes on.
 */
#include "table/TablePlay.h"
#include "table/GameSounds.h"

#include "table/GameMessages.h"
#include "platform/log/LogFile.h"
#include "table/MahjongClientPlayer.h"
#include "table/TableMessages.h"
#include "table/TileSprite.h"
#include "base/ScopedLock.h"

namespace {

// 0x35104 fan lists: the version and the checksum come before the file.
constexpr std::size_t kFanListsHeadBytes = 8;
// The chat's notice of the flower set that pays extra ("%s" the set).
constexpr std::uint32_t kFlowerSetNotice = 13266;

}  // namespace

// The mask 0x03 is kMouseMove (0x01) plus kMouseLeftDown (0x02), so the discard handler takes
// those two slots; OnNewHand sets the same pair again.
CTablePlay::CTablePlay(ITableHost& host) : m_Host(host)
{
    // The default handler: discards, which need the own turn anyway.
    SetMouseHandler(TableMouseHandler::Discard, 0x03);
}

CTablePlay::~CTablePlay()
{
    // The host hears of no selection ending while the table goes.
    m_bListenSelect = false;
    ReleaseGameObject();
}

void CTablePlay::ReleaseGameObject()
{
    // Nothing may point into the object once it is gone.
    ResetClaimInterface();
    m_pHighlightDiscard = nullptr;
    if (m_pObj) {
        // ExitInstance runs while m_pObj still holds the object, so anything it calls back here
        // still finds a game object; only then is it destroyed.
        m_pObj->ExitInstance();
        m_pObj.reset();
    }
}

CMahjongClientPlayer* CTablePlay::OwnPlayer() const
{
    return m_pObj ? m_pObj->GetOwnPlayer() : nullptr;
}

CMahjongClientPlayer* CTablePlay::SeatPlayer(std::int32_t seat) const
{
    return m_pObj ? m_pObj->GetClientPlayer(seat) : nullptr;
}

// False means either that this table is a spectator's or that the frame could not send, so a
// caller cannot tell the two apart.
bool CTablePlay::Send(const QVMsgFrame& frame)
{
    if (m_Host.IsSpectator())
        return false;
    return m_Host.Frame().SendGameMsg(frame);
}

void CTablePlay::PostDealAck(std::int32_t seat)
{
    // The socket and its send transform are used from the UI thread only.
    m_Host.PostToUi([this, seat]() {
        // The frame is built inside the posted call, so only the seat number has to travel to the
        // UI thread.
        const QVMsgFramePtr ack = GameMsg::DealAck(seat);
        if (ack)
            Send(*ack);
    });
}

// The caller names the sound; the seat's stored variant and pack decide which recording is played.
// A seat outside the array falls back to the plain sounds.
bool CTablePlay::PlaySeatSound(std::int32_t seat, std::int32_t type, std::int32_t id)
{
    const SeatSound sound = GetSeatSound(seat);
    return m_Host.PlayGameSound(type, id, sound.variant, sound.pack);
}

void CTablePlay::SetSeatSound(std::int32_t seat, std::int32_t variant, std::int32_t pack)
{
    if (seat >= 0 && seat < static_cast<std::int32_t>(m_SeatSounds.size()))
        m_SeatSounds[static_cast<std::size_t>(seat)] = SeatSound{variant, pack};
}

CTablePlay::SeatSound CTablePlay::GetSeatSound(std::int32_t seat) const
{
    if (seat >= 0 && seat < static_cast<std::int32_t>(m_SeatSounds.size()))
        return m_SeatSounds[static_cast<std::size_t>(seat)];
    // The default is variant -1 and pack 0, the same values a seat has before SetSeatSound is
    // first called for it.
    return SeatSound{};
}

void CTablePlay::OnSeatEffect(const QVMsgFrame* msg)
{
    kel::SeatEffect effect;
    if (!kel::ReadSeatEffect(msg, effect)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnSeatEffect】body of %u bytes refused", msg ? msg->BodyLength() : 0u);
        return;
    }
    const std::int32_t seat = effect.seat;
    // Two limits apply: the four entries of m_SeatSounds and, once a game object exists, its
    // player count. In a two-player game seat 2 passes the first test but is dropped by the
    // second.
    if (seat < 0 || seat >= static_cast<std::int32_t>(m_SeatSounds.size()) ||
        (m_pObj && seat >= m_pObj->GetPlayerCount()))
        return;
    // Stored before the phrase is played, because PlaySeatSound looks the variant and pack up
    // again; in the other order the phrase would use the seat's previous sounds.
    SetSeatSound(seat, effect.variant, effect.pack);
    m_Host.ShowSeatEffect(seat, effect.effectId, effect.pack);
    PlaySeatSound(seat, kel::GameSound::kTypePhrase, static_cast<std::int32_t>(effect.effectId));
}

void CTablePlay::OnSeatTip(const QVMsgFrame* msg)
{
    kel::SeatTip tip;
    if (!kel::ReadSeatTip(msg, tip) || tip.seat < 0 || tip.seat >= 4 || tip.kind < 6 || tip.kind > 8)
        return;
    // Reading pauses for as long as the tip reports it will show, so later messages wait for it; 0
    // means no pause.
    if (const std::uint32_t ms = m_Host.Frame().ShowSeatTip(tip.seat, 0, 2))
        m_Host.Reading().PauseReading(ms);
}

// ---------------------------------------------------------------------------
// Game-flow handlers

void CTablePlay::OnReqBaseInfo(const QVMsgFrame* msg)
{
    kel::GameObjectStart start;
    if (!kel::ReadGameObjectStart(msg, start)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnReqBaseInfo】body of %u bytes refused", msg ? msg->BodyLength() : 0u);
        return;
    }
    MahJongInitParam& param = start.param;
    // The new object is made and checked before the running one goes: a
    // start the object refuses leaves a running game as it was.
    std::unique_ptr<CMahjongClientObj> obj(new (std::nothrow) CMahjongClientObj(&m_Host, this));
    if (obj)
        obj->SetDataFolder(m_Host.GetDataFolder());
    if (!obj || !obj->InitInstance(&param, this)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnReqBaseInfo】obj(0x%p)", static_cast<void*>(obj.get()));
        if (m_pObj) {
            CLogFile::Log(nullptr, "【CMainFrame::OnReqBaseInfo】refused; the running game goes on");
            return;
        }
        // With no earlier game to fall back on, a refused start ends the program's table instead
        // of leaving it empty.
        m_Host.Quit(1);
        return;
    }
    // The old object goes before the new one moves in, so the claim options and highlight are
    // cleared while the tiles they refer to still exist.
    ReleaseGameObject();
    m_pObj = std::move(obj);
    m_bResultTaken = false;
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnSeatsAndTable(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    m_pObj->SetGameInfo(msg);
    const std::uint32_t flags = kel::ReadSeatsAndTable(msg).flags;
    // The flag can only clear m_bFirstThrow here; a message that carries it leaves the value as it
    // was.
    if (!(flags & kel::SeatsAndTable::kFirstThrowWaits))
        m_bFirstThrow = false;
    // A ready command run by the frame takes the place of the plain ready message, so SendReady
    // follows only when RunReadyCommand returns false. Spectators are tested first and never start
    // that command.
    if ((flags & kel::SeatsAndTable::kSendReady) && !m_Host.IsSpectator() && !m_Host.Frame().RunReadyCommand())
        SendReady();
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::SendReady()
{
    if (!m_pObj)
        return;
    std::uint32_t version[3] = {};
    m_pObj->FillVersionInfo(version);
    // The order of the words is the message's layout: own seat, watchable setting, a zero, then
    // the three version words.
    const QVMsgFramePtr ready = GameMsg::Words(
        GameMsg::kReady, 0,
        {static_cast<std::uint32_t>(GetOwnSeat()), m_Host.Frame().GetWatchable(), 0, version[0], version[1], version[2]});
    if (ready)
        Send(*ready);
}

void CTablePlay::OnFanLists(const QVMsgFrame* msg)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (!m_pObj || !body.Has(0, kFanListsHeadBytes))
        return;
    // The whole body is handed over, its 8-byte head included. Only kFansNotStored ends the game;
    // other results let it go on.
    if (m_pObj->SaveFansBody(body.Data(), static_cast<std::int32_t>(body.Size())) != CMahJongObj::kFansNotStored)
        return;
    // The judge would go on with lists the server no longer uses, or none.
    CLogFile::Log(nullptr, "【CMainFrame::OnFanLists】the fan lists could not be stored; the game ends");
    m_Host.Quit(0);
}

void CTablePlay::OnBanker(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    m_pObj->SetSeatSlots(msg);
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnRoundWind(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    m_pObj->SetRoundWind(msg);
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnWatchedHand(const QVMsgFrame* msg)
{
    kel::WatchedHand watched;
    // The hand is shown only to the spectator it was addressed to: the message's watcher must
    // equal this table's own seat.
    if (!m_pObj || !m_Host.IsSpectator() || !kel::ReadWatchedHand(msg, CMahJongPlayer::kMaxHand, watched) ||
        watched.watcher != GetOwnSeat())
        return;
    m_pObj->ShowSeatHand(msg);
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnPlayerWord(const QVMsgFrame* msg)
{
    if (m_pObj)
        m_pObj->SetClaimMask(msg);
}

void CTablePlay::OnTableSnapshot(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    ResetClaimInterface();
    m_pHighlightDiscard = nullptr;
    m_bResultTaken = false;
    m_pObj->RestoreTable(msg);
}

// A latch: the first call sets it and returns true, later ones return false until OnNewHand,
// OnTableSnapshot or OnReqBaseInfo clears it.
bool CTablePlay::TakeHandResult()
{
    if (m_bResultTaken)
        return false;
    m_bResultTaken = true;
    return true;
}

void CTablePlay::OnRecodedTiles(const QVMsgFrame* msg)
{
    CMahjongClientPlayer* own = OwnPlayer();
    // A player at the table always passes; a spectator passes only when the player object reports
    // itself as the own seat.
    if (!own || !(own->IsOwnSeat() || !m_Host.IsSpectator()))
        return;
    // Never more codes than a hand holds.
    kel::RecodedTiles tiles;
    if (!kel::ReadRecodedTiles(msg, CMahJongPlayer::kMaxHand, tiles)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnRecodedTiles】%u codes in %u bytes refused", tiles.count,
                      msg ? msg->BodyLength() : 0u);
        return;
    }
    own->ReplaceHandCodes(tiles.oldCodes.data(), tiles.newCodes.data(),
                          static_cast<std::int32_t>(tiles.oldCodes.size()));
    // A player sees which tiles changed: each takes the second mark.
    if (!m_Host.IsSpectator())
        MarkRecodedTiles(*own, tiles.newCodes);
    own->LayoutHand(true, true);
    m_Host.InvalidateTable(kRedrawHands);
}

// Tiles are found by their new code, so this must run after ReplaceHandCodes. The player stays
// locked for the whole search, keeping the hand steady while it is indexed.
void CTablePlay::MarkRecodedTiles(CMahjongClientPlayer& own, const std::vector<std::uint32_t>& newCodes)
{
    kel::ScopedLock<CMahJongPlayer> lock(&own);
    for (std::uint32_t code : newCodes) {
        for (std::int32_t i = 0; i < own.GetHandCount(); ++i) {
            auto* tile = static_cast<CTileSprite*>(own.GetHandTile(i));
            // Skipping tiles already marked lets duplicates work: for new codes {17, 17} the first
            // pass marks one tile 17, the second passes over it and marks the next.
            if (tile && tile->GetCode() == code && tile->GetMark() != kRecodedMark) {
                tile->SetMark(kRecodedMark);
                break;
            }
        }
    }
}

void CTablePlay::OnListenCheck(const QVMsgFrame* msg)
{
    kel::ListenCheck check;
    CMahjongClientPlayer* p = kel::ReadListenCheck(msg, check) ? SeatPlayer(check.seat) : nullptr;
    if (!p)
        return;
    // In mode 0 the local listen state is cleared when it disagrees with the server. State 3 with
    // won 0 is reset, state 3 with won 1 is kept.
    if (check.mode == 0 && (p->GetListenState() == 3) != (check.won != 0))
        p->SetListenState(0, 0, 0);
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnNewHand(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    ResetClaimInterface();
    // The last hand's end emptied the mouse slots so that nothing reacts
    // between hands; the new hand's discards take the default handler back.
    SetMouseHandler(TableMouseHandler::Discard, 0x03);
    m_pHighlightDiscard = nullptr;
    m_bResultTaken = false;
    // Reset comes before OnWallBuild, so the wall is built on a cleared object and is not wiped
    // again.
    m_pObj->Reset();
    m_pObj->OnWallBuild(msg);
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnDeal(const QVMsgFrame* msg)
{
    if (m_pObj)
        m_pObj->OnDeal(msg);
}

void CTablePlay::OnWildTile(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    m_pObj->OnHunTile(msg);
    // Without an indicator the value names the flower set that pays extra.
    const kel::WildTile wild = kel::ReadWildTile(msg);
    // Code 5 picks the first set's name; any other nonzero code picks the second.
    if (wild.indicator == 0 && wild.code != 0)
        m_Host.Frame().AppendChatNotice(kFlowerSetNotice, wild.code == 5 ? "梅兰竹菊" : "春夏秋冬");
    m_Host.InvalidateTable(kRedrawAll);
}

bool CTablePlay::ResetSeat(std::int32_t seat, std::int32_t playerCount)
{
    CMahjongClientPlayer* p = SeatPlayer(seat);
    CMahjongClientPlayer* own = OwnPlayer();
    // A found player implies a game object, so m_pObj can be used in the last test without a check
    // of its own.
    if (!p || !own || playerCount != m_pObj->GetPlayerCount()) {
        CLogFile::Log(nullptr, "【CTablePlay::ResetSeat】seat %d of %d refused", seat, playerCount);
        return false;
    }
    // Read before Reinit and put back after it, so the seat keeps its place. The orientation comes
    // last because, when the seat is the own one, it depends on that restored slot.
    const std::int32_t slot = p->GetTableSlot();
    // The hover tile belongs to the own hand, which Reinit discards; the pointer would otherwise
    // outlive its tile.
    if (p == own)
        m_pHoverTile = nullptr;
    p->Reinit(seat, playerCount);
    p->SetTableSlot(slot);
    p->SetOrientation(own->GetTableSlot());
    m_Host.InvalidateTable(kRedrawAll);
    return true;
}
