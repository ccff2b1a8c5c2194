// A running hand rebuilt from the server's table snapshot (0x3511D).
#include <algorithm>

#include "table/GameMessages.h"
#include "base/ScopedLock.h"
#include "rules/MahJongJudge.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/TableHost.h"
#include "table/TableMessages.h"
#include "table/TileSprite.h"

namespace {

// A count from the snapshot, held to what the table can take.
std::int32_t Count(std::int32_t n, std::int32_t most)
{
    // A negative count becomes 0 and one above the limit becomes the limit, so the loops below
    // stay within the seat's arrays: Count(-3, 20) gives 0 and Count(99, 20) gives 20.
    return n < 0 ? 0 : std::min(n, most);
}

}  // namespace

// Gives each seat its stacks, then fills the slots from the front with two tiles per stack,
// m_pTiles in index order, and clears the rest. The dice, the wild tile and the indicator follow.
void CMahjongClientObj::RebuildWalls(const kel::TableSnapshot& snap)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < GetPlayerCount(); ++i) {
        std::int32_t n = i < 4 ? Count(snap.WallStacks(static_cast<std::size_t>(i)), kWallSlots / 2) : 0;
        // total never passes half of m_nWallSlotCount: with 72 stacks to share and 70 given, a
        // seat that reports 18 gets 2, and the next ones get 0.
        n = std::min(n, m_nWallSlotCount / 2 - total);
        total += n;
        if (CMahJongPlayer* p = GetPlayerAtSlot(i))
            p->SetWallStacks(n);
    }
    for (std::int32_t slot = 0; slot < kWallSlots; ++slot) {
        // Both bounds are needed: the first ends the walls, the second keeps the index inside
        // m_pTiles. A slot past either one is set to null, so no tile of an earlier hand stays in
        // it.
        CMahJongTile* pTile = slot < 2 * total && slot < kTileCount ? m_pTiles[slot] : nullptr;
        if (pTile)
            pTile->Reset();
        SetWallTile(slot, pTile);
        m_bStackShown[slot] = pTile != nullptr;
    }
    SetServerDice(snap.DiceSeat(), snap.DiceTotal(), "RestoreTable");
    PlaceWalls();
    const std::uint32_t wild = snap.WildValue();
    SetHunValue(wild);
    if (m_pJudge)
        m_pJudge->SetHunTile(static_cast<std::int32_t>(wild));
    const std::uint32_t indicator = snap.IndicatorCode();
    // Code 0 means that the snapshot names no indicator. Otherwise a drawn tile takes the code and
    // counts as seen, like the discards and meld tiles in RestoreSeat.
    if (indicator != 0) {
        CMahJongTile* pTile = DrawTile(0, 0);
        if (pTile && pTile->SetCode(indicator)) {
            m_pHunIndicator = Sprite(pTile);
            m_pHunIndicator->SetImageIndex(kHunTileImage);
            if (m_pHost)
                m_pHunIndicator->SetPos(m_pHost->GetLayout().hunTilePoint.x, m_pHost->GetLayout().hunTilePoint.y);
            AddSeenCount(indicator, 1);
        }
    }
}

// Takes one seat from the snapshot: flags and scores first, then hand, discards, melds and flowers
// as tiles from DrawTile, and the layout once all of them are in. A seat without a player is
// passed over.
void CMahjongClientObj::RestoreSeat(std::int32_t seat, const kel::TableSnapshot& snap)
{
    CMahjongClientPlayer* p = GetClientPlayer(seat);
    if (!p)
        return;
    const std::size_t s = static_cast<std::size_t>(seat);
    const bool own = seat == GetOwnSeat();
    p->ResetHand();
    p->ClearState(0xFFFFFFFFu);
    p->SetState(snap.SeatState(s));
    const std::int32_t listen = snap.ListenState(s);
    p->SetListenState(listen, own ? snap.OwnSelfDrawOnly() : 0, own ? snap.OwnKongAllowed() : 0);
    p->SetScoreWords(snap.ScoreWord(0, s), snap.ScoreWord(1, s), snap.ScoreWord(2, s), snap.ScoreWord(3, s));
    // This bit marks a seat whose hand is over. It gets no tiles, and its panel returns to normal
    // here because ResetHand has dimmed it.
    if (p->GetState() & 0x02) {
        p->SetPanelAlpha(CMahjongClientPlayer::kPanelNormal);
        return;
    }
    const CSeatGeometry geo = p->Geometry();
    // Held to the end, so that Draw, which takes the same lock, cannot show a half-built seat. The
    // player's methods called below take it again on this thread.
    kel::ScopedLock<CMahJongPlayer> lock(p);
    // The hand: the own codes face up, others face down.
    const std::int32_t hand = Count(snap.HandCount(s), CMahJongPlayer::kMaxHand);
    // A spectator sees the own seat's hand only if the snapshot opens it; without a host nobody
    // counts as a spectator.
    const bool openOwn = own && !(m_pHost && m_pHost->IsSpectator() && snap.OpenHand() == 0);
    std::vector<CTileSprite*> tiles;
    for (std::int32_t i = 0; i < hand; ++i) {
        CMahJongTile* pTile = DrawTile(1, 0);
        if (!pTile)
            break;
        if (openOwn)
            pTile->SetCode(snap.OwnHandCode(static_cast<std::size_t>(i)));
        tiles.push_back(Sprite(pTile));
    }
    p->AddHandTiles(tiles.data(), static_cast<std::int32_t>(tiles.size()));
    // The discards, shaded up to a listen declaration's index.
    const std::int32_t discards = Count(snap.DiscardCount(s), CMahJongPlayer::kMaxDiscards);
    const bool declared = listen == 1 || listen == 2;
    const std::int32_t shadedUpTo = declared ? snap.ShadedUpTo(s) : 0;
    for (std::int32_t k = 0; k < discards; ++k) {
        CMahJongTile* pTile = DrawTile(1, 0);
        // A tile that cannot be had is skipped, but k stays the snapshot's index, so the shading
        // still falls on the right discards.
        if (!pTile || !pTile->SetCode(snap.DiscardCode(s, static_cast<std::size_t>(k))))
            continue;
        Sprite(pTile)->SetImageIndex(geo.DiscardImage());
        if (k < shadedUpTo)
            Sprite(pTile)->SetSelectable(false);
        p->AddDiscard(pTile);
        AddSeenCount(pTile->GetCode(), 1);
    }
    // The melds: four records {4 tile records, type}.
    const std::int32_t melds = Count(snap.MeldCount(s), CMahJongPlayer::kMaxMelds);
    for (std::int32_t m = 0; m < melds; ++m) {
        const std::size_t record = static_cast<std::size_t>(m);
        const std::int32_t type = snap.MeldType(s, record);
        const std::int32_t n = type == kMeldExposedKong || type == kMeldConcealedKong ? 4 : 3;
        CMahJongTile* meld[4] = {};
        std::int32_t got = 0;
        for (std::int32_t j = 0; j < n; ++j) {
            CMahJongTile* pTile = DrawTile(j == 3 ? 0 : 1, 0);
            if (!pTile || !pTile->SetCode(snap.MeldCode(s, record, static_cast<std::size_t>(j))))
                break;
            meld[got++] = pTile;
            AddSeenCount(pTile->GetCode(), 1);
        }
        // Only a whole meld is added: a kong of which just three tiles came is left out.
        if (got != n)
            continue;
        const std::int32_t at = p->AddMeld(type, meld, n);
        // A chow or a pung names the tile it claimed and whose it was.
        if (type == kMeldChow || type == kMeldPung)
            p->SetMeldClaim(at, snap.MeldClaimCode(s, record), snap.MeldClaimSource(s, record));
    }
    const std::int32_t flowers = Count(snap.FlowerCount(s), CMahJongPlayer::kMaxFlowers);
    for (std::int32_t k = 0; k < flowers; ++k) {
        CMahJongTile* pTile = DrawTile(1, 0);
        if (pTile && pTile->SetCode(snap.FlowerCode(s, static_cast<std::size_t>(k))))
            p->AddFlower(pTile);
    }
    p->LayoutDiscards();
    p->LayoutMelds();
    p->LayoutFlowers();
    if (own) {
        p->SetOpenHand(snap.OpenHand());
        p->SetIsSelf(openOwn);
        p->SortOwnHand();
    }
    p->LayoutHand(true, openOwn);
}

// Replaces the table by the snapshot. An unreadable one returns false before anything is changed.
// After that the order matters: Reset, walls, seats, and then the steps that look up tiles already
// restored.
bool CMahjongClientObj::RestoreTable(const QVMsgFrame* frame)
{
    kel::TableSnapshot snap;
    if (!kel::ReadTableSnapshot(frame, snap)) {
        Log("【CMahjongClientObj::RestoreTable】snapshot of %u bytes refused", frame ? frame->BodyLength() : 0u);
        return false;
    }
    m_Deal.Join();
    const std::int32_t phase = snap.Phase();
    for (std::size_t i = 0; i < 4; ++i)
        m_nRoundWords[i] = snap.RoundWord(i);
    m_nSnapshotRules[0] = snap.RuleWord(0);
    m_nSnapshotRules[1] = snap.RuleWord(1);
    for (std::int32_t s = 0; s < GetPlayerCount() && s < 4; ++s) {
        if (CMahjongClientPlayer* p = GetClientPlayer(s))
            p->SetClaimMask(snap.ClaimMask(static_cast<std::size_t>(s)));
    }
    Reset();
    if (phase > 0 || m_nRoundWords[0] != 0)
        RebuildWalls(snap);
    for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
        RestoreSeat(s, snap);
        // A seat whose hand is over has no wall left in front of it.
        const CMahjongClientPlayer* p = GetClientPlayer(s);
        if (p && (p->GetState() & 0x02))
            ClearSeatWall(*p);
    }
    CMahjongClientPlayer* pOwn = GetOwnPlayer();
    // In phase 0 with the own hand over, the other seats lose their walls and hands too;
    // RestoreSeat has already left the own seat without tiles.
    if (phase == 0 && pOwn && (pOwn->GetState() & 0x02)) {
        m_pHunIndicator = nullptr;
        for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
            CMahjongClientPlayer* p = GetClientPlayer(s);
            if (s == GetOwnSeat() || !p)
                continue;
            ClearSeatWall(*p);
            p->ResetHand();
        }
    }
    if (phase == 1 && m_pHost && !m_pHost->IsSpectator()) {
        const QVMsgFramePtr ack = GameMsg::DealAck(GetOwnSeat());
        if (ack)
            SendToServer(*ack);
    }
    if (phase == 4) {
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        const std::int32_t discardSeat = snap.LastDiscardSeat();
        // The tiles are found by code among those the seats got above, so this must follow
        // RestoreSeat. Unless both seat and tile are found, the last discard is left as it was,
        // and the last kong likewise.
        CMahJongTile* pDiscard = FindDiscardTile(snap.LastDiscardCode());
        if (IsValidSeat(discardSeat) && pDiscard) {
            m_nLastDiscardSeat = discardSeat;
            m_pLastDiscardTile = pDiscard;
            SetCurrentTile(discardSeat, pDiscard->GetCode(), nullptr);
        }
        const std::int32_t kongSeat = snap.LastKongSeat();
        CMahJongTile* pKong = FindMeldTile(snap.LastKongCode());
        if (IsValidSeat(kongSeat) && pKong) {
            m_nLastKongSeat = kongSeat;
            m_pLastKongTile = pKong;
        }
        CMahjongClientPlayer* pDrawSeat = GetClientPlayer(snap.DrawSeat());
        const std::uint32_t drawn = snap.DrawnCode();
        if (pDrawSeat && drawn != 0) {
            kel::ScopedLock<CMahJongPlayer> lock(pDrawSeat);
            std::uint32_t codes[CMahJongPlayer::kMaxHand] = {};
            const std::int32_t n = pDrawSeat->GetHandCodes(codes, CMahJongPlayer::kMaxHand);
            // A remainder of 2 means that the hand includes a drawn tile: 14 tiles leave 2, 13
            // leave 1. The same codes are then set again to name the drawn one.
            if (n % 3 == 2)
                pDrawSeat->SetHandCodes(codes, n, drawn);
            pDrawSeat->LayoutHand(true, pDrawSeat->IsOwnSeat());
        }
    }
    if (CMahjongClientPlayer* pBanker = GetClientPlayer(GetBanker()))
        pBanker->SetPendingScore(snap.PendingScore());
    CountOwnKinds();
    if (m_pHost)
        m_pHost->InvalidateTable(kRedrawAll);
    return true;
}
