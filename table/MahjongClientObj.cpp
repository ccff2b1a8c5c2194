/*
 * Keeps the client's table model in step with the server and paints it. The factory methods give
 * the rules core drawable tiles and players, and OnInitInstance adds the spare sprites that belong
 * to no seat. Handlers such as SetSeatSlots, SetRoundWind and OnHandEnd read a frame through a
 * checked reader and change nothing when it refuses; the others copy what the body holds.
 * SetSeatSlots fixes the orientations that SeatOfPlayer, SetCurrentTile and DrawWalls later rely
 * on, and m_bStackShown links the handlers that clear the wall with its drawing. The deal runs on
 * its own thread over this same object, so Reset and the destructor join it before touching
 * anything.
 */
#include "table/MahjongClientObj.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

#include "base/ScopedLock.h"
#include "graphics/AnimTimeline.h"
#include "table/GameMessages.h"
#include "table/HandEnd.h"
#include "table/TableMessages.h"
#include "rules/MahJongJudge.h"
#include "table/MahjongClientPlayer.h"
#include "table/SeatGeometry.h"
#include "table/SeatScore.h"
#include "table/TableHost.h"
#include "table/TileRenderer.h"
#include "rules/TileCode.h"
#include "table/TileSprite.h"

CMahjongClientObj::CMahjongClientObj(ITableHost* pHost, ITableActions* pActions)
    : m_pHost(pHost), m_pActions(pActions)
{
}

CMahjongClientObj::~CMahjongClientObj()
{
    // The deal thread works on this object: stop it first. Then take every
    // timeline entry whose listener lives in this object out of the table,
    // before the base deletes the tiles and players.
    m_Deal.Join();
    StopRemovingEntries();
}

// Works in two passes under the timeline's lock: the first collects the ids of matching entries,
// the second removes them. Removing inside the first loop would change the list while GetAt(i) is
// still indexing it.
void CMahjongClientObj::StopRemovingEntries()
{
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    if (!timeline)
        return;
    std::lock_guard<std::recursive_mutex> lock(timeline->Mutex());
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < timeline->GetCount(); ++i) {
        const AnimEntry* e = timeline->GetAt(i);
        if (!e || !e->listener)
            continue;
        // The casts give the address of the CAnimListener base, which is what an entry stores and
        // which can differ from the object's own address. A sprite that was not created casts to
        // null and matches nothing, as entries without a listener were skipped above.
        bool ours = e->listener == static_cast<CAnimListener*>(this) ||
                    e->listener == static_cast<CAnimListener*>(m_pCurrentTile.get());
        for (const std::unique_ptr<CTileSprite>& pHint : m_pHintTiles)
            ours = ours || e->listener == static_cast<CAnimListener*>(pHint.get());
        for (std::int32_t t = 0; !ours && t < kTileCount; ++t)
            ours = m_pTiles[t] && e->listener == static_cast<CAnimListener*>(Sprite(m_pTiles[t]));
        for (std::int32_t s = 0; !ours && s < kMaxPlayers; ++s)
            ours = m_pPlayers[s] && e->listener == static_cast<CAnimListener*>(GetClientPlayer(s));
        if (ours)
            ids.push_back(e->id);
    }
    for (std::uint32_t id : ids)
        timeline->Remove(id);
}

// The unchecked downcast holds because CreateTile makes every tile as a CTileSprite; a CreateTile
// that returned another type would break each caller.
CTileSprite* CMahjongClientObj::Sprite(CMahJongTile* pTile) const
{
    return static_cast<CTileSprite*>(pTile);
}

// Returns null after a log line when memory runs out. Without a host the sprite gets a null layout
// as well.
CMahJongTile* CMahjongClientObj::CreateTile(std::int32_t /*index*/)
{
    CTileSprite* pTile = new (std::nothrow) CTileSprite(this, m_pHost, m_pHost ? &m_pHost->GetLayout() : nullptr);
    if (!pTile)
        Log("【CMahjongClientObj::CreateTile】malloc failed");
    return pTile;
}

CMahJongPlayer* CMahjongClientObj::CreatePlayer(std::int32_t seat, std::int32_t playerCount)
{
    CMahjongClientPlayer* pPlayer = new (std::nothrow) CMahjongClientPlayer(seat, playerCount, m_pHost);
    if (!pPlayer) {
        Log("【CMahjongClientObj::CreatePlayer】malloc failed");
        return nullptr;
    }
    // Needs the host's own seat to be known already; without a host GetOwnSeat gives 0, so seat 0
    // is then treated as the own one.
    pPlayer->SetIsSelf(seat == GetOwnSeat());
    pPlayer->SetGame(this);
    return pPlayer;
}

// Returns 1 when the table is ready and 0 when it is refused. A failure of the base is accepted in
// one case only: the parameters were taken, the judge exists and the fan file cannot be opened.
int CMahjongClientObj::OnInitInstance(const MahJongInitParam* pParam)
{
    if (!CMahJongObj::OnInitInstance(pParam)) {
        // On a first start fans.dat is not there yet: the server sends it
        // right after this message, and storing it loads the judge's lists.
        const bool paramTaken = pParam && pParam->playerCount >= 1 && pParam->playerCount <= kMaxPlayers &&
                                m_Param.playerCount == pParam->playerCount;
        // A fan file that opens means the base failed for some other reason, so that start is
        // refused.
        if (!paramTaken || !m_pJudge || std::ifstream(GetFansPath(), std::ios::binary).good()) {
            Log("【CMahJongClient::OnInitInstance】call CMahJong::OnInitInstance() failed!");
            return 0;
        }
        Log("【CMahjongClientObj::OnInitInstance】no %s yet; the fan lists come from the server",
            GetFansPath().c_str());
        SetUpTable();
    }
    std::int32_t rounds = m_Param.dealRounds;
    std::int32_t take = m_Param.dealTake;
    // The single ranges are tested first, which keeps the product small: at most 2 x 6 x 6 + 2 =
    // 74. Three rounds of two give 2 x 3 x 2 + 2 = 14, the member's initial value; the sum must
    // also fit a player's hand array.
    if (rounds < 0 || rounds > 6 || take < 0 || take > 6 || 2 * rounds * take + 2 > CMahJongPlayer::kMaxHand) {
        Log("【CMahjongClientObj::OnInitInstance】deal of %d rounds of %d refused", rounds, take);
        return 0;
    }
    m_nLargestHand = 2 * rounds * take + 2;
    for (std::int32_t s = 0; s < kMaxPlayers; ++s) {
        if (CMahjongClientPlayer* pPlayer = GetClientPlayer(s))
            pPlayer->SetLargestHand(m_nLargestHand);
    }
    // A repeated start replaces the current tile's sprite, while the hint sprites below are kept
    // once they exist.
    m_pCurrentTile.reset(new (std::nothrow) CTileSprite(this, m_pHost, m_pHost ? &m_pHost->GetLayout() : nullptr));
    if (!m_pCurrentTile) {
        Log("【CMahjongClientObj::OnInitInstance】malloc failed");
        return 0;
    }
    m_pCurrentTile->SetImageIndex(kCurrentTileImage);
    for (std::unique_ptr<CTileSprite>& pHint : m_pHintTiles) {
        if (pHint)
            continue;
        pHint.reset(new (std::nothrow) CTileSprite(this, m_pHost, m_pHost ? &m_pHost->GetLayout() : nullptr));
        if (!pHint) {
            Log("【CMahjongClientObj::OnInitInstance】malloc failed");
            return 0;
        }
        pHint->SetImageIndex(kHunTileImage);
    }
    m_nWatchFlag = (m_pHost && (m_pHost->IsSpectator() || m_pHost->IsNoPlayRole())) ? 1 : 0;
    return 1;
}

// The deal thread is joined before the base resets, because it works on the same tiles and
// players. The claim state goes last through ResetRound, which can also be called alone.
void CMahjongClientObj::Reset()
{
    m_Deal.Join();
    CMahJongObj::Reset();
    m_nCurrentOrient = kNoOrientation;
    std::fill(std::begin(m_nOwnDealt), std::end(m_nOwnDealt), 0);
    m_nOwnDealtCount = 0;
    std::fill(std::begin(m_nOwnKinds), std::end(m_nOwnKinds), 0);
    std::fill(std::begin(m_bStackShown), std::end(m_bStackShown), false);
    m_pHunIndicator = nullptr;
    ResetRound();
}

// Puts both check results back to their initial 2 and empties the lists. m_FanResult is not
// touched, so the record handed out by GetWinResult has to be judged by the returned value.
void CMahjongClientObj::ResetRound()
{
    m_nStateWord = 0;
    m_nOptionFlags = 0;
    m_nListenResult = 2;
    m_nWinResult = 2;
    m_ListenRecs.clear();
    m_ClaimOptions.clear();
}

// ---------------------------------------------------------------------------
// Queries

std::int32_t CMahjongClientObj::GetOwnSeat() const
{
    return m_pHost ? m_pHost->GetOwnSeat() : 0;
}

CMahjongClientPlayer* CMahjongClientObj::GetClientPlayer(std::int32_t seat) const
{
    return static_cast<CMahjongClientPlayer*>(IsValidSeat(seat) ? m_pPlayers[seat] : nullptr);
}

// The stored block starts with the message id and the body length, so body word 0 sits at entry 2
// and body word 49 at entry 51, the last. Word 50 already yields 0.
std::uint32_t CMahjongClientObj::GetGameInfoWord(std::size_t bodyWord) const
{
    return bodyWord + 2 < 52 ? m_nGameInfo[bodyWord + 2] : 0;
}

// Hands out the member array itself, not a copy; only the first *count entries belong to the
// current deal.
const std::uint32_t* CMahjongClientObj::GetOwnDealt(std::int32_t* count) const
{
    if (count)
        *count = m_nOwnDealtCount;
    return m_nOwnDealt;
}

// The records pointer leads to the member vector, so its contents change with the next analysis or
// ResetRound.
std::int32_t CMahjongClientObj::GetListenResult(const std::vector<ListenRec>** records) const
{
    if (records)
        *records = &m_ListenRecs;
    return m_nListenResult;
}

std::int32_t CMahjongClientObj::GetWinResult(const FanResult** result) const
{
    if (result)
        *result = &m_FanResult;
    return m_nWinResult;
}

// Counts into a plain array first, since the members are atomics shared with the deal thread, and
// then stores kind by kind. A reader on another thread can therefore meet new counts for some
// kinds and old ones for others. Without an own player every count becomes 0.
void CMahjongClientObj::CountOwnKinds()
{
    std::int32_t counts[42] = {};
    if (CMahjongClientPlayer* pOwn = GetOwnPlayer())
        pOwn->CountKinds(counts);
    for (std::size_t k = 0; k < std::size(counts); ++k)
        m_nOwnKinds[k] = counts[k];
}

std::int32_t CMahjongClientObj::RemainingOfKind(std::uint32_t code)
{
    const std::int32_t kind = ::KindIndex(code);
    if (kind < 0 || kind >= TileCode::kKindCount)
        return 0;
    // Four copies exist of each kind: with two in the own hand and one seen, one is left. Three
    // held and two seen would give -1, which is reported as 0. The own counts are as fresh as the
    // last CountOwnKinds.
    const std::int32_t left = 4 - m_nOwnKinds[kind] - GetSeenCount(code);
    return left < 0 ? 0 : left;
}

// When no player has that orientation the argument itself comes back, so the result is not proof
// that such a seat has a player.
std::int32_t CMahjongClientObj::SeatOfPlayer(std::int32_t orientation) const
{
    for (std::int32_t s = 0; s < kMaxPlayers; ++s) {
        if (const CMahjongClientPlayer* p = GetClientPlayer(s)) {
            if (p->GetOrientation() == orientation)
                return s;
        }
    }
    return orientation;
}

void CMahjongClientObj::SetCurrentTile(std::int32_t seat, std::uint32_t code, void* owner)
{
    const CMahjongClientPlayer* pPlayer = GetClientPlayer(seat);
    if (!m_pCurrentTile || !pPlayer || !m_pCurrentTile->SetCode(code))
        return;
    // Set only after the sprite has accepted the code, because any value other than kNoOrientation
    // makes Draw show the tile.
    m_nCurrentOrient = static_cast<std::uint32_t>(pPlayer->GetOrientation());
    m_pCurrentTile->SetOwnerData(owner);
}

// Adds one on every call, so a tile must be reported once only or RemainingOfKind comes out too
// low. A tile with code 0 is not counted.
void CMahjongClientObj::MarkTileSeen(const CMahJongTile* pTile)
{
    if (pTile && pTile->GetCode())
        AddSeenCount(pTile->GetCode(), 1);
}

// The caller's buffer must hold three words.
void CMahjongClientObj::FillVersionInfo(std::uint32_t* words) const
{
    if (!words)
        return;
    words[0] = m_nFansVersion;
    words[1] = static_cast<std::uint32_t>(m_nFansChecksum);
    words[2] = kRuleVersion;
}

void CMahjongClientObj::RecordFanHits(const FanResult& result, std::vector<FanHit>& hits)
{
    if (m_pJudge)
        m_pJudge->RecordFanHits(result, hits);
}

bool CMahjongClientObj::SendToServer(const QVMsgFrame& frame)
{
    return m_pHost && m_pHost->Frame().SendGameMsg(frame);
}

// ---------------------------------------------------------------------------
// Table set-up messages

void CMahjongClientObj::SetGameInfo(const QVMsgFrame* frame)
{
    if (!frame)
        return;
    // The judge's rule flags set at the end also take m_Param.wildMode, so the init parameters
    // have to be in place before this message is handled.
    const kel::SeatsAndTable info = kel::ReadSeatsAndTable(frame);
    std::fill(std::begin(m_nGameInfo), std::end(m_nGameInfo), 0);
    m_nGameInfo[0] = frame->Id();
    m_nGameInfo[1] = frame->BodyLength();
    // The offset of 2 leaves room for the id and length and must match the one in GetGameInfoWord.
    std::copy(std::begin(info.words), std::end(info.words), m_nGameInfo + 2);
    m_nClientWord = static_cast<std::int32_t>(info.flags & 1);
    m_nMinPoints = info.minPoints;
    std::copy(std::begin(info.panelFlags), std::end(info.panelFlags), std::begin(m_nPanelFlags));
    // The judge keeps the word as it comes: its fan lists are walked for any
    // value but 0, its flag fans counted only for 1.
    if (m_pJudge)
        m_pJudge->SetRuleFlags(static_cast<std::int32_t>(info.ruleWord), m_Param.wildMode);
}

void CMahjongClientObj::SetSeatSlots(const QVMsgFrame* frame)
{
    kel::SeatSlots seats;
    if (!kel::ReadSeatSlots(frame, seats)) {
        Log("【CMahjongClientObj::SetSeatSlots】body of %u bytes refused", frame ? frame->BodyLength() : 0u);
        return;
    }
    const std::int32_t count = GetPlayerCount();
    for (std::int32_t s = 0; s < count && s < 4; ++s) {
        const std::int32_t slot = seats.slots[s];
        // A slot outside the player count falls back to the seat's own number: with four players,
        // slot 7 sent for seat 2 becomes 2.
        if (CMahjongClientPlayer* p = GetClientPlayer(s))
            p->SetTableSlot(slot >= 0 && slot < count ? slot : s);
    }
    SetBanker(seats.banker);
    if (CMahjongClientPlayer* pOwn = GetOwnPlayer()) {
        pOwn->SetClaimMask(seats.claimMask);
        // Orientations are set from the own seat's table slot, so the loop that stores the slots
        // has to be finished first.
        const std::int32_t ownSlot = pOwn->GetTableSlot();
        for (std::int32_t s = 0; s < count; ++s) {
            if (CMahjongClientPlayer* p = GetClientPlayer(s))
                p->SetOrientation(ownSlot);
        }
    }
}

void CMahjongClientObj::SetRoundWind(const QVMsgFrame* frame)
{
    kel::RoundWind round;
    if (!kel::ReadRoundWind(frame, round)) {
        Log("【CMahjongClientObj::SetRoundWind】body of %u bytes refused", frame ? frame->BodyLength() : 0u);
        return;
    }
    // A new round wind also takes away every seat's 0x02 mark, the one OnHandEnd sets when a seat
    // is ready for the next hand.
    SetWind(round.wind);
    for (std::int32_t s = 0; s < kMaxPlayers; ++s) {
        if (CMahjongClientPlayer* p = GetClientPlayer(s))
            p->ClearState(0x02);
    }
}

void CMahjongClientObj::SetClaimMask(const QVMsgFrame* frame)
{
    kel::PlayerWord word;
    // The order of the tests matters: word.seat means something only after ReadPlayerWord has
    // succeeded. Without the double-win option, or for another seat, the message is ignored.
    if ((m_nOptionFlags & GameMsg::kOptDoubleWin) != 0 && kel::ReadPlayerWord(frame, word) &&
        word.seat == GetOwnSeat()) {
        if (CMahjongClientPlayer* pOwn = GetOwnPlayer())
            pOwn->SetClaimMask(word.claimMask);
    }
}

void CMahjongClientObj::ShowSeatHand(const QVMsgFrame* frame)
{
    kel::WatchedHand watched;
    CMahjongClientPlayer* p =
        kel::ReadWatchedHand(frame, CMahJongPlayer::kMaxHand, watched) ? GetClientPlayer(watched.seat) : nullptr;
    if (!p)
        return;
    const std::int32_t open = watched.open;
    // The open flag and the self mark are applied even when the message declares no tiles.
    p->SetOpenHand(open);
    p->SetIsSelf(open != 0);
    std::int32_t n = watched.hand.declared;
    if (n < 1)
        return;
    kel::ScopedLock<CMahJongPlayer> lock(p);
    // Takes the smallest of the three counts: 14 declared codes for a player holding 13 tiles set
    // 13. The result can be 0 for an empty hand, hence the test before codes[0] is read.
    n = std::min<std::int32_t>({n, p->GetHandCount(), CMahJongPlayer::kMaxHand});
    // When the body carries fewer codes than the count needs, the hand stays as it was.
    if (watched.hand.Holds(n)) {
        const std::uint32_t* codes = watched.hand.codes.data();
        p->SetHandCodes(codes, n, n > 0 ? codes[0] : 0);
        p->LayoutHand(true, open != 0);
    }
}

void CMahjongClientObj::OnHandResult(const QVMsgFrame* frame)
{
    kel::QVBodyReader body = QVFrameBody(frame);
    m_nCurrentOrient = kNoOrientation;
    // Starts zeroed and takes at most its own size, so a short body leaves the remaining fields at
    // 0 and a long one is cut off.
    HandResultRecord result{};
    const std::size_t n = std::min<std::size_t>(sizeof(result), body.Size());
    if (body.Data() && n)
        std::memcpy(&result, body.Data(), n);
    for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
        CMahjongClientPlayer* p = GetClientPlayer(s);
        if (!p)
            continue;
        p->RevealHand(body);
        p->ApplyScore(result);
        if (p->GetListenState() == 1 || p->GetListenState() == 2)
            p->SetListenState(0, 0, 0);
        kel::SeatScoreRecord score{};
        if (m_pHost != nullptr && kel::ReadSeatScore(body, s, score))
            m_pHost->Frame().ShowSeatScore(s, kel::SeatScoreText(p->GetUserName(), score));
    }
}

void CMahjongClientObj::ClearTable()
{
    for (std::int32_t s = 0; s < kMaxPlayers; ++s) {
        CMahjongClientPlayer* p = GetClientPlayer(s);
        if (!p)
            continue;
        // Read before ResetHand, so the choice rests on the state the seat had on entry. The 0x02
        // mark itself is left standing; only the marks from 0x04 to 0x20 are cleared.
        const bool ended = (p->GetState() & 0x02) != 0;
        p->ResetHand();
        if (ended)
            p->SetPanelAlpha(CMahjongClientPlayer::kPanelNormal);
        p->ClearState(0x04 | 0x08 | 0x10 | 0x20);
    }
    std::fill(std::begin(m_bStackShown), std::end(m_bStackShown), false);
    std::fill(std::begin(m_nOwnKinds), std::end(m_nOwnKinds), 0);
}

// For another seat only that seat's wall and marks change. For the own seat the whole table is
// cleared: every hand, every wall stack, the wild indicator and the pending scores.
void CMahjongClientObj::OnHandEnd(const QVMsgFrame* frame)
{
    HandEnd::SeatReady ready;
    if (!HandEnd::ReadSeatReady(frame, ready))
        return;
    const std::int32_t seat = ready.seat;
    CMahjongClientPlayer* p = GetClientPlayer(seat);
    if (!p)
        return;
    const bool own = seat == GetOwnSeat();
    ClearSeatWall(*p);
    if (own) {
        for (std::int32_t s = 0; s < kMaxPlayers; ++s) {
            CMahjongClientPlayer* q = GetClientPlayer(s);
            if (!q)
                continue;
            const bool ended = (q->GetState() & 0x02) != 0;
            q->ResetHand();
            if (ended)
                q->SetPanelAlpha(CMahjongClientPlayer::kPanelNormal);
            // Only the banker's seat carries a pending score into the next hand; the others are
            // set to 0 so that no earlier value remains.
            q->SetPendingScore(s == ready.banker ? ready.pendingScore : 0);
        }
        std::fill(std::begin(m_bStackShown), std::end(m_bStackShown), false);
    }
    // Whoever is ready for the next hand: its hand is over, it is back at
    // the table (no offline or trustee marks), and the notice names the banker.
    p->SetPanelAlpha(CMahjongClientPlayer::kPanelNormal);
    p->SetOpenHand(ready.openHand);
    p->SetState(0x02, static_cast<std::int32_t>(ready.state));
    p->ClearState(0x04 | 0x08 | 0x10 | 0x20);
    SetBanker(ready.banker);
    if (!own) {
        p->SetIsSelf(false);
        return;
    }
    m_pHunIndicator = nullptr;
    std::copy(ready.roundWords.begin(), ready.roundWords.end(), std::begin(m_nRoundWords));
    m_nWatchFlag = 1;
    const bool spectator = m_pHost && m_pHost->IsSpectator();
    // A player at the table always sees the own hand; a spectator sees it only when the server
    // marks it open.
    p->SetIsSelf(spectator ? ready.openHand != 0 : true);
}

void CMahjongClientObj::ClearSeatWall(const CMahjongClientPlayer& player)
{
    const std::int32_t start = GetWallStart(&player);
    // Each stack takes two slots, so a start of 34 with 17 stacks clears slots 34 to 67. A
    // negative start is clipped to 0 without moving the end: -2 with 17 stacks clears 0 to 31.
    for (std::int32_t slot = std::max(start, 0); slot < start + 2 * player.GetWallStacks() && slot < kWallSlots; ++slot)
        m_bStackShown[slot] = false;
}

// ---------------------------------------------------------------------------
// Drawing

void CMahjongClientObj::Draw(HDC dc)
{
    // The order of the calls is the painting order: whatever comes later covers what came before,
    // with the current tile on top.
    for (std::int32_t s = 0; s < kMaxPlayers; ++s) {
        if (CMahjongClientPlayer* p = GetClientPlayer(s))
            p->Draw(dc);
    }
    DrawWalls(dc);
    ITileRenderer* renderer = m_pHost ? m_pHost->GetRenderer() : nullptr;
    // The wild indicator lies half seen through on the table once it has
    // landed.
    if (renderer && m_pHunIndicator && !m_pHunIndicator->IsAnimating())
        renderer->DrawTileBlended(dc, *m_pHunIndicator, kHunIndicatorAlpha);
    if (renderer && m_pCurrentTile && m_nCurrentOrient != kNoOrientation && m_pHost) {
        // The mask keeps the index within the four layout rectangles.
        const kel::QVRect& r = m_pHost->GetLayout().currentTile[m_nCurrentOrient & 3];
        renderer->DrawCurrentBacking(dc, r, kCurrentBackingAlpha);
        m_pCurrentTile->SetImageIndex(kCurrentTileImage);
        // Centres the sprite in the rectangle: a left edge of 100, a width of 60 and a tile 40
        // wide give 100 + 10 = 110.
        m_pCurrentTile->SetPos(r.left + (r.Width() - m_pCurrentTile->Width()) / 2,
                               r.top + (r.Height() - m_pCurrentTile->Height()) / 2);
        renderer->DrawTile(dc, *m_pCurrentTile);
    }
}

bool CMahjongClientObj::IsStackShown(std::int32_t wallSlot) const
{
    return wallSlot >= 0 && wallSlot < kWallSlots && m_bStackShown[wallSlot];
}

void CMahjongClientObj::DrawWalls(HDC dc)
{
    ITileRenderer* renderer = m_pHost ? m_pHost->GetRenderer() : nullptr;
    if (!renderer)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
        const CMahjongClientPlayer* p = GetClientPlayer(s);
        if (!p)
            continue;
        const std::int32_t start = GetWallStart(p);
        const std::int32_t stacks = p->GetWallStacks();
        // For orientation 0 the stacks are painted from the last to the first, which reverses
        // which neighbour overlaps the other.
        const bool reverse = p->GetOrientation() == 0;
        // Layer 1 of all the seat's stacks is painted before layer 0, so the even slots end up
        // over the odd ones.
        for (std::int32_t layer = 1; layer >= 0; --layer) {
            for (std::int32_t ji = 0; ji < stacks; ++ji) {
                const std::int32_t j = reverse ? stacks - 1 - ji : ji;
                // With a start of 34 and 17 stacks, stack 16 in layer 1 is slot 34 + 32 + 1 = 67.
                // The range test below must stay ahead of the array read, since nothing else here
                // bounds the slot.
                const std::int32_t slot = start + 2 * j + layer;
                if (slot < 0 || slot >= kWallSlots || !m_bStackShown[slot] || !GetWallTile(slot))
                    continue;
                CTileSprite* pTile = Sprite(GetWallTile(slot));
                if (!pTile->IsAnimating())
                    renderer->DrawTile(dc, *pTile);
            }
        }
    }
}
