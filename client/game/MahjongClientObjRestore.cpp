// A running hand rebuilt from the server's table snapshot (0x3511D).
#include <algorithm>

#include "client/game/GameMessages.h"
#include "rules/MahJongJudge.h"
#include "client/game/MahjongClientObj.h"
#include "client/game/MahjongClientPlayer.h"
#include "client/game/TableHost.h"
#include "client/game/TileSprite.h"

namespace {

// The last word read in this code is 560, the drawn tile, so a snapshot must hold 561.
constexpr std::size_t kSnapshotBytes = 561 * 4;

// Turns a word index of the snapshot into a byte offset, so word 37 is byte 148.
std::size_t Word(std::size_t w)
{
    return 4 * w;
}

// A count from the snapshot, held to what the table can take.
std::int32_t Count(kel::QVBodyReader& body, std::size_t w, std::int32_t most)
{
    const std::int32_t n = body.I32(Word(w));
    // A negative count becomes 0, so the loops that use it do not run.
    return n < 0 ? 0 : std::min(n, most);
}

}  // namespace

// Reads each seat's stack count, then hands the first tiles of the pool to the wall slots in order
// and empties the remaining slots. The dice, the wild tile and its indicator follow once the slots
// are filled.
void CMahjongClientObj::RebuildWalls(kel::QVBodyReader& body)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < GetPlayerCount(); ++i) {
        std::int32_t n = Count(body, 15 + static_cast<std::size_t>(i), kWallSlots / 2);
        // The seats share what room is left, in seat order. With room for 68 stacks and counts of
        // 20, 20, 20 and 20, the last seat gets 8.
        n = std::min(n, m_nWallSlotCount / 2 - total);
        total += n;
        if (CMahJongPlayer* p = GetPlayerAtSlot(i))
            p->SetWallStacks(n);
    }
    for (std::int32_t slot = 0; slot < kWallSlots; ++slot) {
        // A stack takes two slots, and the slot number is also the index into the pool, hence the
        // kTileCount bound. Slots past the stacks are set to null so that no earlier tile stays
        // there.
        CMahJongTile* pTile = slot < 2 * total && slot < kTileCount ? m_pTiles[slot] : nullptr;
        if (pTile)
            pTile->Reset();
        SetWallTile(slot, pTile);
        m_bStackShown[slot] = pTile != nullptr;
    }
    SetServerDice(body.I32(Word(13), -1), body.I32(Word(14)), "RestoreTable");
    PlaceWallStacks(0);
    const std::uint32_t wild = body.U32(Word(20));
    SetHunValue(wild);
    // The judge has its own setter for the wild tile, so it is given the same code or the two
    // could disagree.
    if (m_pJudge)
        m_pJudge->SetHunTile(static_cast<std::int32_t>(wild));
    const std::uint32_t indicator = body.U32(Word(19));
    if (indicator != 0) {
        // The first argument is 0 here and for the fourth tile of a kong; the other draws of the
        // restore pass 1.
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

// Rebuilds one seat from its share of the snapshot: state and scores first, then hand, discards,
// melds and flowers, and the layouts at the end. Each tile is drawn from the table, so this runs
// after Reset and, where the walls are rebuilt, after RebuildWalls.
void CMahjongClientObj::RestoreSeat(std::int32_t seat, kel::QVBodyReader& body)
{
    CMahjongClientPlayer* p = GetClientPlayer(seat);
    if (!p)
        return;
    const std::size_t s = static_cast<std::size_t>(seat);
    const bool own = seat == GetOwnSeat();
    p->ResetHand();
    // All bits are cleared first, so only those of the snapshot remain.
    p->ClearState(0xFFFFFFFFu);
    p->SetState(body.U32(Word(21 + s)));
    const std::int32_t listen = body.I32(Word(25 + s));
    p->SetListenState(listen, own ? body.I32(Word(35)) : 0, own ? body.I32(Word(36)) : 0);
    p->SetScoreWords(body.I32(Word(505 + s)), body.I32(Word(509 + s)), body.I32(Word(513 + s)),
                     body.I32(Word(517 + s)));
    // A seat with this bit gets its scores but no tiles. The return comes before Lock, so there is
    // nothing to release.
    if (p->GetState() & 0x02) {
        p->SetPanelAlpha(CMahjongClientPlayer::kPanelNormal);
        return;
    }
    const CSeatGeometry geo = p->Geometry();
    // Held until the layouts are done, so a thread taking the same lock does not meet a half-built
    // hand. A return added in between must unlock first.
    p->Lock();
    // The hand: the own codes from offset 164, others face down.
    const std::int32_t hand = Count(body, 37 + s, CMahJongPlayer::kMaxHand);
    // A player's own hand is open whatever word 33 says; a spectator sees it only when that word
    // is nonzero.
    const bool openOwn = own && !(m_pHost && m_pHost->IsSpectator() && body.U32(Word(33)) == 0);
    std::vector<CTileSprite*> tiles;
    for (std::int32_t i = 0; i < hand; ++i) {
        CMahJongTile* pTile = DrawTile(1, 0);
        if (!pTile)
            break;
        if (openOwn)
            pTile->SetCode(body.U32(164 + 4 * static_cast<std::size_t>(i)));
        tiles.push_back(Sprite(pTile));
    }
    p->AddHandTiles(tiles.data(), static_cast<std::int32_t>(tiles.size()));
    // The discards, shaded up to a listen declaration's index.
    const std::int32_t discards = Count(body, 273 + s, CMahJongPlayer::kMaxDiscards);
    const bool declared = listen == 1 || listen == 2;
    // With a listen state of 1 and an index of 5, discards 0 to 4 are made unselectable. Without a
    // declaration the limit is 0 and none are.
    const std::int32_t shadedUpTo = declared ? body.I32(Word(521 + s)) : 0;
    for (std::int32_t k = 0; k < discards; ++k) {
        CMahJongTile* pTile = DrawTile(1, 0);
        // A skipped discard still advances k, so the shading index keeps matching positions in the
        // snapshot. Each seat has 192 bytes: the third discard of seat 2 is at 1108 + 384 + 8 =
        // 1500.
        if (!pTile || !pTile->SetCode(body.U32(1108 + 192 * s + 4 * static_cast<std::size_t>(k))))
            continue;
        Sprite(pTile)->SetImageIndex(geo.DiscardImage());
        if (k < shadedUpTo)
            Sprite(pTile)->SetSelectable(false);
        p->AddDiscard(pTile);
        AddSeenCount(pTile->GetCode(), 1);
    }
    // The melds: four 52-byte records {4 tile records, type}.
    const std::int32_t melds = Count(body, 61 + s, CMahJongPlayer::kMaxMelds);
    for (std::int32_t m = 0; m < melds; ++m) {
        // Four records make the 208 bytes of a seat. Meld 2 of seat 1 starts at 260 + 208 + 104 =
        // 572 and has its type at 620, after four tile records of 12 bytes that each begin with
        // the code.
        const std::size_t at = 260 + 208 * s + 52 * static_cast<std::size_t>(m);
        const std::int32_t type = body.I32(at + 48);
        const std::int32_t n = type == kMeldExposedKong || type == kMeldConcealedKong ? 4 : 3;
        CMahJongTile* meld[4] = {};
        std::int32_t got = 0;
        for (std::int32_t j = 0; j < n; ++j) {
            CMahJongTile* pTile = DrawTile(j == 3 ? 0 : 1, 0);
            if (!pTile || !pTile->SetCode(body.U32(at + 12 * static_cast<std::size_t>(j))))
                break;
            meld[got++] = pTile;
            AddSeenCount(pTile->GetCode(), 1);
        }
        // Only a complete meld is added, so AddMeld is not given null tiles.
        if (got == n)
            p->AddMeld(type, meld, n);
    }
    const std::int32_t flowers = Count(body, 469 + s, CMahJongPlayer::kMaxFlowers);
    for (std::int32_t k = 0; k < flowers; ++k) {
        CMahJongTile* pTile = DrawTile(1, 0);
        if (pTile && pTile->SetCode(body.U32(1892 + 32 * s + 4 * static_cast<std::size_t>(k))))
            p->AddFlower(pTile);
    }
    p->LayoutDiscards();
    p->LayoutMelds();
    p->LayoutFlowers();
    if (own) {
        p->SetOpenHand(body.I32(Word(33)));
        p->SetIsSelf(openOwn);
        p->SortOwnHand();
    }
    // The same openOwn that decided whether codes were set above is passed on to the layout.
    p->LayoutHand(true, openOwn);
    p->Unlock();
}

// Replaces the whole table state in a fixed order: the round words and claim masks are stored,
// Reset clears the table, then walls and seats are rebuilt. The steps for single phases come after
// that because they look up tiles the seats have just received.
bool CMahjongClientObj::RestoreTable(const QVMsgFrame* frame)
{
    kel::QVBodyReader body = QVFrameBody(frame);
    // Checked before anything is touched, so a refused snapshot leaves the running table as it
    // was.
    if (!body.Has(0, kSnapshotBytes)) {
        Log("【CMahjongClientObj::RestoreTable】snapshot of %u bytes refused", static_cast<unsigned>(body.Size()));
        return false;
    }
    // The deal thread must have ended before the table is rebuilt, or both would change it at
    // once.
    m_Deal.Join();
    const std::int32_t phase = body.I32(0);
    for (std::size_t i = 0; i < 4; ++i)
        m_nRoundWords[i] = body.U32(Word(1 + i));
    m_nSnapshotRules[0] = body.U32(Word(5));
    m_nSnapshotRules[1] = body.U32(Word(6));
    for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
        if (CMahjongClientPlayer* p = GetClientPlayer(s))
            p->SetClaimMask(body.U32(Word(29 + static_cast<std::size_t>(s))));
    }
    Reset();
    if (phase > 0 || m_nRoundWords[0] != 0)
        RebuildWalls(body);
    for (std::int32_t s = 0; s < GetPlayerCount(); ++s)
        RestoreSeat(s, body);
    CMahjongClientPlayer* pOwn = GetOwnPlayer();
    // RestoreSeat has already left the own seat without tiles here; the indicator and the other
    // seats' hands are dropped as well.
    if (phase == 0 && pOwn && (pOwn->GetState() & 0x02)) {
        m_pHunIndicator = nullptr;
        for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
            if (s != GetOwnSeat() && GetClientPlayer(s))
                GetClientPlayer(s)->ResetHand();
        }
    }
    // The restore itself acknowledges the deal in this phase; a spectator sends nothing.
    if (phase == 1 && m_pHost && !m_pHost->IsSpectator()) {
        const QVMsgFramePtr ack = GameMsg::DealAck(GetOwnSeat());
        if (ack)
            SendToServer(*ack);
    }
    if (phase == 4) {
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        const std::int32_t discardSeat = body.I32(Word(7), -1);
        CMahJongTile* pDiscard = FindDiscardTile(body.U32(Word(8)));
        // Seat and tile are stored together or not at all, so the remembered discard has both
        // halves. The kong below follows the same rule.
        if (IsValidSeat(discardSeat) && pDiscard) {
            m_nLastDiscardSeat = discardSeat;
            m_pLastDiscardTile = pDiscard;
            SetCurrentTile(discardSeat, pDiscard->GetCode(), nullptr);
        }
        const std::int32_t kongSeat = body.I32(Word(9), -1);
        CMahJongTile* pKong = FindMeldTile(body.U32(Word(10)));
        if (IsValidSeat(kongSeat) && pKong) {
            m_nLastKongSeat = kongSeat;
            m_pLastKongTile = pKong;
        }
        CMahjongClientPlayer* pDrawSeat = GetClientPlayer(body.I32(Word(558), -1));
        const std::uint32_t drawn = body.U32(Word(560));
        if (pDrawSeat && drawn != 0) {
            pDrawSeat->Lock();
            std::uint32_t codes[CMahJongPlayer::kMaxHand] = {};
            const std::int32_t n = pDrawSeat->GetHandCodes(codes, CMahJongPlayer::kMaxHand);
            // Each meld takes three tiles from the hand, so 14, 11, 8, 5 or 2 tiles mean a drawn
            // one is among them. At 13 or 10 the remainder is 1 and the codes are left alone.
            if (n % 3 == 2)
                pDrawSeat->SetHandCodes(codes, n, drawn);
            pDrawSeat->LayoutHand(true, pDrawSeat->IsOwnSeat());
            pDrawSeat->Unlock();
        }
    }
    if (CMahjongClientPlayer* pBanker = GetClientPlayer(GetBanker()))
        pBanker->SetPendingScore(body.I32(Word(557)));
    // Left until the seats and the drawn tile are set, so it works on the finished hands.
    CountOwnKinds();
    if (m_pHost)
        m_pHost->InvalidateTable(kRedrawAll);
    return true;
}
