#include "table/TablePlay.h"
#include "table/GameSounds.h"

#include <algorithm>
#include <cstring>

#include "graphics/AnimTimeline.h"
#include "table/AnimGroups.h"
#include "table/GameMessages.h"
#include "platform/log/LogFile.h"
#include "table/MahjongClientPlayer.h"
#include "table/ShowGroupLayout.h"
#include "table/TileRenderer.h"
#include "table/TableMessages.h"
#include "table/TileSprite.h"

namespace {

constexpr std::uint32_t kOwnTurn = GameMsg::kOptOwnTurn;
// 0x35104 fan lists: the version and the checksum come before the file.
constexpr std::size_t kFanListsHeadBytes = 8;
// The chat's notice of the flower set that pays extra ("%s" the set).
constexpr std::uint32_t kFlowerSetNotice = 13266;

}  // namespace

bool ClaimGroup::Contains(std::int32_t px, std::int32_t py, const TableLayout& layout) const
{
    return used && px >= x && px < x + layout.showGroupFrame.Width() && py >= y &&
           py < y + layout.showGroupFrame.Height();
}

bool CTablePlay::IsOverGroup(std::int32_t x, std::int32_t y) const
{
    for (std::int32_t i = 0; i < m_nGroupCount && i < kGroups; ++i) {
        if (m_Groups[static_cast<std::size_t>(i)].Contains(x, y, m_Host.GetLayout()))
            return true;
    }
    return false;
}

CTablePlay::CTablePlay(ITableHost& host) : m_Host(host)
{
    // The default handler: discards, which need the own turn anyway.
    SetMouseHandler(TableMouseHandler::Discard, 0x03);
}

void CTablePlay::AttachDie(CFlyingDie& die)
{
    die.Attach(
        m_Host.GetTimeline(),
        [this](HDC dc, std::int32_t x, std::int32_t y, std::int32_t cell) {
            if (ITileRenderer* r = m_Host.GetRenderer())
                r->DrawDie(dc, x, y, cell);
        },
        [this](std::int32_t n) { return NextRandom(n); });
}

CTablePlay::~CTablePlay()
{
    ReleaseGameObject();
}

void CTablePlay::ReleaseGameObject()
{
    // Nothing may point into the object once it is gone.
    ResetClaimInterface();
    m_pHighlightDiscard = nullptr;
    if (m_pObj) {
        m_pObj->ExitInstance();
        m_pObj.reset();
    }
}

CMahjongClientPlayer* CTablePlay::OwnPlayer() const
{
    return m_pObj ? m_pObj->GetOwnPlayer() : nullptr;
}

bool CTablePlay::Send(const QVMsgFrame& frame)
{
    if (m_Host.IsSpectator())
        return false;
    return m_Host.SendGameMsg(frame);
}

void CTablePlay::PostDealAck(std::int32_t seat)
{
    // The socket and its send transform are used from the UI thread only.
    m_Host.PostToUi([this, seat]() {
        const QVMsgFramePtr ack = GameMsg::DealAck(seat);
        if (ack)
            Send(*ack);
    });
}

void CTablePlay::PlaySeatSound(std::int32_t seat, std::int32_t type, std::int32_t id)
{
    const SeatSound sound = GetSeatSound(seat);
    m_Host.PlayGameSound(type, id, sound.variant, sound.pack);
}

void CTablePlay::AnimateClaim(std::int32_t seat, std::int32_t kind, std::uint32_t ms)
{
    // The own seat sees its own claim on its melds; spectators see every
    // seat's word.
    if (!m_pObj || (seat == GetOwnSeat() && !m_Host.IsSpectator()))
        return;
    if (CMahjongClientPlayer* p = m_pObj->GetClientPlayer(seat))
        m_Host.ShowClaimWord(p->GetOrientation(), kind, ms);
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
    if (seat < 0 || seat >= static_cast<std::int32_t>(m_SeatSounds.size()) ||
        (m_pObj && seat >= m_pObj->GetPlayerCount()))
        return;
    SetSeatSound(seat, effect.variant, effect.pack);
    m_Host.ShowSeatEffect(seat, effect.effectId);
    PlaySeatSound(seat, kel::GameSound::kTypePhrase, static_cast<std::int32_t>(effect.effectId));
}

void CTablePlay::OnSeatTip(const QVMsgFrame* msg)
{
    kel::SeatTip tip;
    if (!kel::ReadSeatTip(msg, tip) || tip.seat < 0 || tip.seat >= 4 || tip.kind < 6 || tip.kind > 8)
        return;
    if (const std::uint32_t ms = m_Host.ShowSeatTip(tip.seat, 0, 2))
        m_Host.PauseReading(ms);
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
        m_Host.Quit(1);
        return;
    }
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
    if (!(flags & kel::SeatsAndTable::kFirstThrowWaits))
        m_bFirstThrow = false;
    if ((flags & kel::SeatsAndTable::kSendReady) && !m_Host.IsSpectator() && !m_Host.RunReadyCommand())
        SendReady();
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::SendReady()
{
    if (!m_pObj)
        return;
    std::uint32_t version[3] = {};
    m_pObj->FillVersionInfo(version);
    const QVMsgFramePtr ready = GameMsg::Words(
        0x35103, 0,
        {static_cast<std::uint32_t>(GetOwnSeat()), m_Host.GetWatchable(), 0, version[0], version[1], version[2]});
    if (ready)
        Send(*ready);
}

void CTablePlay::OnFanLists(const QVMsgFrame* msg)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (!m_pObj || !body.Has(0, kFanListsHeadBytes))
        return;
    if (m_pObj->SaveFansBody(body.Data(), static_cast<std::int32_t>(body.Size())) != CMahJongObj::kFansNotStored)
        return;
    // The judge would go on with lists the server no longer uses.
    CLogFile::Log(nullptr, "【CMainFrame::OnFanLists】the fan lists could not be stored; the game ends");
    m_Host.ShowStopBox("无法保存番种列表文件 fans.dat（磁盘已满或没有写入权限），游戏将退出。");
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
    own->LayoutHand(true, true);
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnListenCheck(const QVMsgFrame* msg)
{
    kel::ListenCheck check;
    CMahjongClientPlayer* p = m_pObj && kel::ReadListenCheck(msg, check) ? m_pObj->GetClientPlayer(check.seat) : nullptr;
    if (!p)
        return;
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
    m_pObj->Reset();
    m_pObj->OnWallBuild(msg);
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnDiceThrow(const QVMsgFrame* msg)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (body.Size() > kDiceSlotBytes - kDiceSlotHeadBytes) {
        CLogFile::Log(nullptr, "【CMainFrame::OnDiceThrow】body of %u bytes refused",
                      static_cast<unsigned>(body.Size()));
        return;
    }
    std::vector<std::uint8_t> copy(body.Data(), body.Data() + body.Size());
    if (!m_Host.IsSpectator() && m_bFirstThrow) {
        if (m_DiceSlots.size() >= 2) {
            CLogFile::Log(nullptr, "【CMainFrame::OnDiceThrow】two throws already wait; this one dropped");
            return;
        }
        m_DiceSlots.push_back(std::move(copy));
        return;
    }
    StartDiceThrow(copy);
}

void CTablePlay::PlayNextDiceThrow()
{
    if (m_DiceSlots.empty())
        return;
    const std::vector<std::uint8_t> next = m_DiceSlots.front();
    m_DiceSlots.erase(m_DiceSlots.begin());
    StartDiceThrow(next);
}

void CTablePlay::StartDiceThrow(const std::vector<std::uint8_t>& bytes)
{
    const kel::DiceThrow dice = kel::ReadDiceThrow(bytes.data(), bytes.size());
    const std::uint32_t n = static_cast<std::uint32_t>(dice.values.size());
    if (n == 0)
        return;
    const TableLayout& layout = m_Host.GetLayout();
    // Speeds: a base b and a step s, each die a little faster than the one
    // before it, drawn in the order A0..A3, B0..B3.
    const std::int32_t b = 6 + NextRandom(5);
    const std::int32_t step = 4 + NextRandom(2);
    std::int32_t a[4] = {};
    std::int32_t v[4] = {};
    for (std::int32_t* speeds : {a, v}) {
        speeds[0] = b + NextRandom(b);
        for (int i = 1; i < 4; ++i)
            speeds[i] = speeds[i - 1] + step + NextRandom(b);
    }
    // The dice leave from the thrower's corner of its seat on the screen:
    // left seat bottom-left, top seat top-left, right seat top-right, own
    // seat bottom-right.
    const std::int32_t seat = static_cast<std::int32_t>(dice.seat & 3u);
    const CMahjongClientPlayer* thrower = m_pObj ? m_pObj->GetClientPlayer(seat) : nullptr;
    const std::int32_t view = thrower != nullptr ? (thrower->GetOrientation() & 3) : 3;
    const kel::QVRect& from = layout.namePlate[view];
    const std::int32_t startX = (view == 0 || view == 1) ? from.left : from.right;
    const std::int32_t startY = (view == 1 || view == 2) ? from.top : from.bottom;
    static constexpr std::int32_t kSignX[4] = {-1, +1, +1, -1};
    static constexpr std::int32_t kSignY[4] = {+1, -1, -1, +1};
    std::uint32_t ms = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::int32_t value = dice.values[i];
        if (value < 1 || value > 6)
            value = 1;
        CFlyingDie& die = m_Dice[i];
        AttachDie(die);
        die.SetArea(layout.diceDomain);
        ms = die.Start(startX, startY, static_cast<double>(a[i] * kSignX[i]), static_cast<double>(v[i] * kSignY[i]),
                       value, (dice.flags & kel::DiceThrow::kLongerFlight) != 0, layout.dice.interval,
                       layout.dice.loops);
    }
    m_Host.PlayGameSound(kel::GameSound::kTypeTable, kel::GameSound::kDieThrown, 0, 0);
    // The first throws of a game follow one another on the dice timer;
    // later ones hold the next server message until they land.
    if (!m_Host.IsSpectator() && m_bFirstThrow)
        m_Host.ScheduleNextDiceThrow(ms);
    else
        m_Host.PauseReading(ms);
}

std::int32_t CTablePlay::NextRandom(std::int32_t n)
{
    if (n <= 0)
        return 0;
    m_nRandom = m_nRandom * 1103515245u + 12345u;
    return static_cast<std::int32_t>((m_nRandom >> 16) % static_cast<std::uint32_t>(n));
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
    if (wild.indicator == 0 && wild.code != 0)
        m_Host.AppendChatNotice(kFlowerSetNotice, wild.code == 5 ? "梅兰竹菊" : "春夏秋冬");
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnHandUpdate(const QVMsgFrame* msg)
{
    kel::HandUpdateHead head;
    if (!m_pObj || !kel::ReadHandUpdateHead(msg, head))
        return;
    const std::int32_t seat = head.seat;
    CMahjongClientPlayer* p = m_pObj->GetClientPlayer(seat);
    if (!p)
        return;
    if (seat == GetOwnSeat() && p->TestStateFlags() && p->GetPendingOperation() != 1)
        return;
    const std::int32_t seconds = head.seconds;
    if (seconds > 0) {
        if (m_Host.IsSpectator() && (head.flags & kOwnTurn) == 0)
            m_Host.StartWaitSign();
        else
            m_Host.StartTurnCountdown(p->GetOrientation(), seconds);
    }
    const int result = m_pObj->OnHandUpdate(msg);
    if (result == 0 && seat == GetOwnSeat() && !m_Host.IsSpectator() && p->GetListenState() != 1 &&
        p->GetListenState() != 2 && p->GetPendingOperation() == 1)
        AutoPlayTurn();
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::AutoPlayTurn()
{
    if (!m_pObj || m_pObj->GetStateWord() == 0)
        return;
    const std::uint32_t flags = m_pObj->GetOptionFlags();
    if ((flags & GameMsg::kOptWin) && m_Host.IsOperationButtonShown(2)) {
        WinCommand();
    } else if (flags & kOwnTurn) {
        if (CMahjongClientPlayer* own = OwnPlayer())
            SendDiscard(static_cast<CTileSprite*>(own->GetAutoDiscardTile()));
    } else if (m_Host.IsOperationButtonShown(1)) {
        PassCommand();
    }
}

void CTablePlay::OnFlower(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    const std::vector<std::int32_t> words = MessageWords(msg);
    if (CMahJongTile* pTile = m_pObj->OnFlower(words.data(), static_cast<std::int32_t>(words.size()))) {
        m_pObj->MarkTileSeen(pTile);
        PlaySeatSound(words[EventWord::kSeat], kel::GameSound::kTypeCall, kel::GameSound::kCallFlower);
    }
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnDiscard(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    std::vector<std::int32_t> words = MessageWords(msg);
    if (words.size() <= EventWord::kMark)
        return;
    const std::int32_t seat = words[EventWord::kSeat];
    const bool own = seat == GetOwnSeat();
    if (own)
        words[EventWord::kMark] = 0;  // the own discard is never highlighted
    if (own && m_Host.IsSpectator())
        m_Host.StopTurnCountdown();
    // The game object checks the seat and the tile first: a discard it
    // refuses changes nothing, and a pending decision keeps its buttons.
    CMahJongTile* pTile = m_pObj->OnDiscard(words.data(), static_cast<std::int32_t>(words.size()));
    if (!pTile)
        return;
    if (!own)
        HideGameButtons();
    if (m_pHighlightDiscard)
        m_pHighlightDiscard->SetMark(0);
    m_pHighlightDiscard = nullptr;
    if (words[EventWord::kMark] == 0) {
        PlaySeatSound(seat, kel::GameSound::kTypeTile, static_cast<std::int32_t>(pTile->GetCode()));
    } else {
        m_pHighlightDiscard = static_cast<CTileSprite*>(pTile);
        m_pHighlightDiscard->SetMark(2);
    }
    m_pObj->SetCurrentTile(seat, pTile->GetCode(), nullptr);
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnDraw(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    const std::vector<std::int32_t> words = MessageWords(msg);
    CMahJongTile* pTile = m_pObj->OnDrawTile(words.data(), static_cast<std::int32_t>(words.size()));
    if (pTile && words[EventWord::kSeat] == GetOwnSeat())
        m_pObj->MarkTileSeen(pTile);
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnListen(const QVMsgFrame* msg)
{
    kel::ListenDeclaration listen;
    if (!m_pObj || !kel::ReadListenDeclaration(msg, listen))
        return;
    const std::int32_t seat = listen.seat;
    CMahjongClientPlayer* p = m_pObj->GetClientPlayer(seat);
    if (!p)
        return;
    p->SetListenState(listen.state, listen.selfDrawOnly, listen.kongAllowed);
    // The listen word shows at every seat, the own one too.
    m_Host.ShowClaimWord(p->GetOrientation(), kel::ClaimWord::kListen, kel::ClaimWord::kShowMs);
    PlaySeatSound(seat, kel::GameSound::kTypeCall, kel::GameSound::kCallListen);
    const std::uint32_t code = listen.discardCode;
    if (code != 0) {
        // The discard that goes with the declaration, handled as one; no
        // wait on the UI thread.
        const QVMsgFramePtr discard =
            GameMsg::Words(GameMsg::kDiscard, 0, {static_cast<std::uint32_t>(seat), 0, code, listen.discardFlag});
        if (discard)
            OnDiscard(discard.get());
    }
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnClaim(const QVMsgFrame* msg, std::int32_t type)
{
    if (!m_pObj)
        return;
    const std::vector<std::int32_t> words = MessageWords(msg);
    CMahJongTile* tiles[4] = {};
    CMahJongTile* pClaimed = nullptr;
    std::int32_t sound = kel::GameSound::kCallChow;
    switch (type) {
    case kMeldChow:
        pClaimed = m_pObj->OnChi(words.data(), static_cast<std::int32_t>(words.size()), tiles);
        break;
    case kMeldPung:
        pClaimed = m_pObj->OnPeng(words.data(), static_cast<std::int32_t>(words.size()), tiles);
        sound = kel::GameSound::kCallPung;
        break;
    default:
        pClaimed = m_pObj->OnGang(words.data(), static_cast<std::int32_t>(words.size()), tiles);
        sound = kel::GameSound::kCallKong;
        break;
    }
    if (words.size() > EventWord::kSeat) {
        AnimateClaim(words[EventWord::kSeat],
                     type == kMeldChow   ? kel::ClaimWord::kChow
                     : type == kMeldPung ? kel::ClaimWord::kPung
                                         : kel::ClaimWord::kKong,
                     kel::ClaimWord::kShowMs);
        if (pClaimed || type == kMeldExposedKong)
            PlaySeatSound(words[EventWord::kSeat], kel::GameSound::kTypeCall, sound);
        if (words[EventWord::kSeat] != GetOwnSeat()) {
            for (CMahJongTile* pTile : tiles)
                m_pObj->MarkTileSeen(pTile);
        }
    }
    if (pClaimed)
        m_pObj->HideCurrentTile();
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnClaimButtons(const QVMsgFrame* msg)
{
    kel::ClaimButtons buttons;
    if (!m_pObj || !kel::ReadClaimButtons(msg, buttons) || buttons.state != m_pObj->GetStateWord())
        return;
    const std::uint32_t allowed = buttons.allowed;
    std::uint32_t offered = m_Host.IsOperationButtonShown(1) ? 16u : 0u;
    for (std::int32_t i = 0; i < m_nGroupCount; ++i) {
        const std::int32_t t = m_Groups[static_cast<std::size_t>(i)].meld.type;
        offered |= t == kMeldChow ? 1u : t == kMeldPung ? 2u : 4u;
    }
    if ((offered & allowed) == offered)
        PassCommand();
}

void CTablePlay::OnWinShow(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    HideGameButtons();
    m_pObj->OnWinShow(msg);
}

// ---------------------------------------------------------------------------
// Own actions

void CTablePlay::PassCommand()
{
    if (!m_pObj)
        return;
    // Between decisions there is nothing to pass: the button only goes.
    if (m_pObj->GetStateWord() == 0) {
        m_Host.ShowOperationButton(1, false);
        return;
    }
    const QVMsgFramePtr pass = GameMsg::Pass(GetOwnSeat(), m_pObj->GetStateWord());
    if (pass)
        SendActionAndReset(*pass);
    // The options and marked tiles drawn on the kept tiles' layer go.
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::WinCommand()
{
    if (!m_pObj || !m_Host.CanSendActions())
        return;
    // An item window up is closed before the hand is judged.
    m_Host.CloseItemWindows();
    QVMsgFramePtr win;
    if (m_pObj->BuildWinDeclaration(&win) && win)
        SendActionAndReset(*win);
}

void CTablePlay::ShowClaimOptions(const MeldRecord* options, std::int32_t count)
{
    if (!options || count <= 0)
        return;
    count = std::min(count, kGroups);
    const TableLayout& layout = m_Host.GetLayout();
    m_nGroupCount = count;
    for (std::int32_t i = 0; i < kGroups; ++i) {
        ClaimGroup& g = m_Groups[static_cast<std::size_t>(i)];
        g = ClaimGroup{};
        if (i >= count)
            continue;
        const std::int32_t at = ShowGroupPointIndex(i, count);
        g.used = true;
        g.meld = options[i];
        g.x = layout.showGroup[at].x;
        g.y = layout.showGroup[at].y;
    }
    m_nClaimHover = kNoGroup;
    SetMouseHandler(TableMouseHandler::Claim, 0x03);
    if (!m_pObj || !(m_pObj->GetStateWord() & kOwnTurn))
        m_Host.ShowOperationButton(1, true);
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnClaimCommand(std::int32_t index)
{
    m_Host.StopTurnCountdown();
    if (!m_pObj || index < 0 || index >= m_nGroupCount || !m_Host.CanSendActions())
        return;
    // The claim ends an item's use: its windows close first.
    m_Host.CloseItemWindows();
    const ClaimGroup& g = m_Groups[static_cast<std::size_t>(index)];
    const std::uint32_t state = m_pObj->GetStateWord();
    const std::int32_t seat = GetOwnSeat();
    QVMsgFramePtr claim;
    if (g.meld.type == kMeldChow || g.meld.type == kMeldPung) {
        const std::uint32_t codes[3] = {static_cast<std::uint32_t>(g.meld.tiles[0].code),
                                        static_cast<std::uint32_t>(g.meld.tiles[1].code),
                                        static_cast<std::uint32_t>(g.meld.tiles[2].code)};
        CMahJongTile* pDiscard = m_pObj->GetLastDiscardTile();
        const std::uint32_t claimed = pDiscard ? pDiscard->GetCode() : 0;
        claim = GameMsg::ChiPeng(g.meld.type, seat, state, claimed, codes);
    } else {
        const std::uint32_t codes[4] = {
            static_cast<std::uint32_t>(g.meld.tiles[0].code), static_cast<std::uint32_t>(g.meld.tiles[1].code),
            static_cast<std::uint32_t>(g.meld.tiles[2].code), static_cast<std::uint32_t>(g.meld.tiles[3].code)};
        if (CMahjongClientPlayer* own = OwnPlayer())
            own->MarkTiles(nullptr, 0);
        claim = GameMsg::Gang(g.meld.type == kMeldConcealedKong ? kMeldConcealedKong : kMeldExposedKong, seat,
                              state, codes);
    }
    if (claim)
        SendActionAndReset(*claim);
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::ResetClaimInterface()
{
    for (ClaimGroup& g : m_Groups)
        g = ClaimGroup{};
    m_nGroupCount = 0;
    m_nClaimHover = kNoGroup;
    if (m_pHoverTile && m_pHoverTile->IsRaised())
        m_pHoverTile->AnimateRaise(false);
    m_pHoverTile = nullptr;
    m_bListenSelect = false;
}

void CTablePlay::HideOperationButtons()
{
    m_Host.ShowOperationButton(2, false);
    m_Host.ShowOperationButton(1, false);
    m_Host.ShowOperationButton(10, false);
    m_Host.ShowListenSetup(false);
}

void CTablePlay::HideGameButtons()
{
    m_Host.StopTurnCountdown();
    HideOperationButtons();
    ResetClaimInterface();
    if (m_pObj)
        m_pObj->ResetRound();
}

void CTablePlay::SendActionAndReset(const QVMsgFrame& frame)
{
    m_Host.StopTurnCountdown();
    ResetClaimInterface();
    HideOperationButtons();
    if (CMahjongClientPlayer* own = OwnPlayer())
        own->ResetSelection();
    SetMouseHandler(TableMouseHandler::Discard, 0x03);
    if (m_pObj)
        m_pObj->ResetRound();
    Send(frame);
}

void CTablePlay::SendDiscard(CTileSprite* tile)
{
    if (!tile || !m_pObj || !(m_pObj->GetOptionFlags() & kOwnTurn))
        return;
    const QVMsgFramePtr discard = GameMsg::Discard(GetOwnSeat(), m_pObj->GetStateWord(), tile->GetCode());
    if (tile->IsRaised())
        tile->AnimateRaise(false);
    if (discard)
        SendActionAndReset(*discard);
}

// ---------------------------------------------------------------------------
// Input

void CTablePlay::SetMouseHandler(TableMouseHandler handler, std::uint32_t mask)
{
    for (std::size_t bit = 0; bit < m_Slots.size(); ++bit) {
        if (mask & (1u << bit))
            m_Slots[bit] = handler;
    }
}

TableMouseHandler CTablePlay::GetMouseHandler(std::uint32_t bit) const
{
    return bit < m_Slots.size() ? m_Slots[bit] : TableMouseHandler::None;
}

void CTablePlay::OnMouseEvent(std::uint32_t code, std::uint32_t /*flags*/, std::int32_t x, std::int32_t y)
{
    if (code == 0)
        return;
    std::uint32_t bit = 0;
    while (bit < 7 && !(code & (1u << bit)))
        ++bit;
    if (bit >= 7)
        return;
    const std::uint32_t event = 1u << bit;
    switch (m_Slots[bit]) {
    case TableMouseHandler::Discard:
        OnDiscardMouse(event, x, y);
        break;
    case TableMouseHandler::Claim:
        OnClaimMouse(event, x, y);
        break;
    case TableMouseHandler::Listen:
        OnListenMouse(event, x, y);
        break;
    default:
        break;
    }
}

void CTablePlay::OnRightButtonDown(std::int32_t x, std::int32_t y)
{
    OnMouseEvent(kMouseRightDown, 0, x, y);
    if (m_Host.IsOperationButtonShown(1))
        PassCommand();
}

bool CTablePlay::ResetSeat(std::int32_t seat, std::int32_t playerCount)
{
    CMahjongClientPlayer* p = m_pObj ? m_pObj->GetClientPlayer(seat) : nullptr;
    CMahjongClientPlayer* own = OwnPlayer();
    if (!p || !own || playerCount != m_pObj->GetPlayerCount()) {
        CLogFile::Log(nullptr, "【CMainFrame::ResetSeat】seat %d of %d refused", seat, playerCount);
        return false;
    }
    const std::int32_t slot = p->GetTableSlot();
    if (p == own)
        m_pHoverTile = nullptr;
    p->Reinit(seat, playerCount);
    p->SetTableSlot(slot);
    p->SetOrientation(own->GetTableSlot());
    m_Host.InvalidateTable(kRedrawAll);
    return true;
}

void CTablePlay::ResetSelectionForResync()
{
    CMahjongClientPlayer* own = OwnPlayer();
    if (!m_pObj || !own || (m_pObj->GetOptionFlags() & kOwnTurn))
        return;
    own->ResetSelection();
    m_pHoverTile = nullptr;
}

void CTablePlay::OnDiscardMouse(std::uint32_t code, std::int32_t x, std::int32_t y)
{
    CMahjongClientPlayer* own = OwnPlayer();
    if (!own || !m_Host.IsForeground() || m_Host.IsSpectator())
        return;
    std::int32_t status = 0;
    if (code == kMouseMove) {
        CTileSprite* pTile = own->HitTest(x, y, status);
        if (pTile != m_pHoverTile) {
            if (pTile)
                pTile->AnimateRaise(true);
            if (m_pHoverTile)
                m_pHoverTile->AnimateRaise(false);
            m_pHoverTile = pTile;
            m_Host.InvalidateTable(kRedrawHands);
        }
        // A wild tile is never chosen: the hand test stops at it and the
        // tip tells the player what it is.
        if (!pTile && status == CTileSprite::kHitWildTile)
            m_Host.ShowWildTip(x, y);
    } else if (code == kMouseLeftDown && m_Host.CanSendActions() && m_Host.CanDiscard()) {
        SendDiscard(own->HitTest(x, y, status));
    }
}

void CTablePlay::OnClaimMouse(std::uint32_t code, std::int32_t x, std::int32_t y)
{
    if (!m_pObj || !m_Host.IsForeground() || m_Host.IsSpectator())
        return;
    if (m_pObj->GetOptionFlags() & kOwnTurn)
        OnDiscardMouse(code, x, y);
    if (code == kMouseLeftDown) {
        if (m_nClaimHover != kNoGroup) {
            OnClaimCommand(m_nClaimHover);
            return;
        }
        // A click that did not move over a group first.
        for (std::int32_t i = m_nGroupCount - 1; i >= 0; --i) {
            if (m_Groups[static_cast<std::size_t>(i)].Contains(x, y, m_Host.GetLayout())) {
                OnClaimCommand(i);
                return;
            }
        }
        return;
    }
    if (code == kMouseMove) {
        std::uint8_t hover = kNoGroup;
        for (std::int32_t i = 0; i < m_nGroupCount; ++i) {
            if (m_Groups[static_cast<std::size_t>(i)].Contains(x, y, m_Host.GetLayout()))
                hover = static_cast<std::uint8_t>(i);
        }
        if (hover != m_nClaimHover) {
            m_nClaimHover = hover;
            for (std::int32_t i = 0; i < kGroups; ++i)
                m_Groups[static_cast<std::size_t>(i)].hover = i == hover;
            if (CMahjongClientPlayer* own = OwnPlayer()) {
                std::uint32_t codes[4] = {};
                std::int32_t n = 0;
                if (hover != kNoGroup) {
                    const MeldRecord& m = m_Groups[hover].meld;
                    for (const TileRecord& t : m.tiles) {
                        if (t.code != 0)
                            codes[n++] = static_cast<std::uint32_t>(t.code);
                    }
                }
                own->MarkTiles(codes, n);
            }
            m_Host.InvalidateTable(kRedrawHands);
        }
    }
}

void CTablePlay::SetListenSelect(bool on)
{
    m_bListenSelect = on;
    CMahjongClientPlayer* own = OwnPlayer();
    if (on) {
        // The discards that leave the hand ready are marked, the best first.
        const std::vector<std::uint32_t> ready = m_pObj ? m_pObj->ReadyDiscards() : std::vector<std::uint32_t>();
        if (own)
            own->MarkTiles(ready.data(), static_cast<std::int32_t>(ready.size()));
        SetMouseHandler(TableMouseHandler::Listen, 0x13);
    } else {
        SetMouseHandler(m_nGroupCount > 0 ? TableMouseHandler::Claim : TableMouseHandler::Discard, 0x03);
        if (own)
            own->MarkTiles(nullptr, 0);
    }
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::ListenCommand()
{
    if (!m_pObj)
        return;
    if (m_pObj->GetStateWord() == 0) {
        m_Host.ShowOperationButton(10, false);
        return;
    }
    // On another seat's discard the hand is declared ready as it stands;
    // on the own turn the player first picks the discard that goes with it.
    if (!(m_pObj->GetOptionFlags() & kOwnTurn)) {
        SendListen(0);
        return;
    }
    SetListenSelect(!m_bListenSelect);
}

void CTablePlay::SendListen(std::uint32_t discardCode)
{
    if (!m_pObj || !m_Host.CanSendActions())
        return;
    std::uint32_t selfDrawOnly = 0;
    std::uint32_t kongAllowed = 0;
    m_Host.GetListenChoices(selfDrawOnly, kongAllowed);
    const QVMsgFramePtr listen =
        GameMsg::Listen(GetOwnSeat(), m_pObj->GetStateWord(), discardCode, selfDrawOnly, kongAllowed);
    if (listen)
        SendActionAndReset(*listen);
}

void CTablePlay::OnListenMouse(std::uint32_t code, std::int32_t x, std::int32_t y)
{
    CMahjongClientPlayer* own = OwnPlayer();
    if (!own || !m_Host.IsForeground() || m_Host.IsSpectator())
        return;
    std::int32_t status = 0;
    if (code == kMouseLeftDown) {
        CTileSprite* pTile = own->HitTest(x, y, status);
        if (!pTile || !m_pObj)
            return;
        // The declaration names the tile it discards.
        m_Host.CloseItemWindows();
        SendListen(pTile->GetCode());
        own->MarkTiles(nullptr, 0);
        m_Host.InvalidateTable(kRedrawHands);
    } else if (code == kMouseMove) {
        // Only a marked tile, one whose discard leaves the hand ready,
        // rises; its waits show in the hint above it.
        CTileSprite* pTile = own->HitTest(x, y, status);
        if (pTile && pTile->GetMark() == 0)
            pTile = nullptr;
        if (pTile != m_pHoverTile) {
            if (pTile)
                pTile->AnimateRaise(true);
            if (m_pHoverTile)
                m_pHoverTile->AnimateRaise(false);
            m_pHoverTile = pTile;
        }
        m_Host.InvalidateTable(kRedrawHands);
    } else if (code == kMouseRightDown && m_bListenSelect) {
        ListenCommand();
    }
}
