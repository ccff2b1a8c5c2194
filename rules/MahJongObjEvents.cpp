// The server's events on the game object: flowers, draws, discards and the
// claims and kongs that take tiles from a hand. An event that does not fit
// the table is refused with a log line.
#include "rules/MahJongObj.h"

#include <algorithm>

#include "base/ScopedLock.h"
#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"
#include "rules/TableEvents.h"

namespace {

// A code from a server message: 0 (a face-down tile) only where allowed.
bool IsTileCode(std::uint32_t code, bool allowZero)
{
    if (code == 0)
        return allowZero;
    std::uint32_t suit = 0;
    std::uint32_t rank = 0;
    // Only the result matters here: a code counts as valid when it decodes to a suit and rank,
    // which are then dropped.
    return CMahJongTile::DecodeCode(code, suit, rank) != 0;
}

bool SameTile(std::uint32_t a, std::uint32_t b)
{
    // Only the low 16 bits name the tile, so 0x10023 and 0x00023 count as the same one.
    return (a & 0xFFFF) == (b & 0xFFFF);
}

}  // namespace

bool CMahJongObj::CheckSeat(std::int32_t seat, const char* name) const
{
    if (!IsValidSeat(seat)) {
        Log("【CMahJongObj::%s】seat %d refused", name, seat);
        return false;
    }
    return true;
}

void CMahJongObj::RefuseShortEvent(const char* name, std::int32_t msgWords) const
{
    Log("【CMahJongObj::%s】message of %d words refused", name, msgWords);
}

bool CMahJongObj::PickHandTiles(CMahJongPlayer* pPlayer, const std::uint32_t* codes, std::int32_t n,
                                CMahJongTile** tiles) const
{
    // Callers already hold the game lock, which keeps the order of game lock first, then player
    // lock.
    kel::ScopedLock<CMahJongPlayer> lock(pPlayer);
    // Other seats' tiles are unknown: they are taken from the end.
    for (std::int32_t k = 0; k < n; ++k) {
        // The k tiles picked so far are passed along as taken, so two equal codes are matched with
        // two different tiles.
        tiles[k] = pPlayer->FindHandTile(codes[k], 1, tiles, k);
        // Nothing has left the hand yet, so the caller can refuse the event without undoing
        // anything. The array may then hold some picks and must not be used.
        if (!tiles[k])
            return false;
    }
    return true;
}

void CMahJongObj::TakeHandTiles(CMahJongPlayer* pPlayer, const std::uint32_t* codes, std::int32_t n,
                                CMahJongTile** tiles)
{
    for (std::int32_t k = 0; k < n; ++k) {
        // For another seat the picked tile stood for an unknown one, so it gets the code the
        // server has now revealed before it leaves the hand. Call this only after PickHandTiles
        // has succeeded for the same codes.
        if (!pPlayer->IsOwnSeat())
            tiles[k]->SetCode(codes[k]);
        pPlayer->RemoveHandTile(tiles[k]);
    }
}

CMahJongTile* CMahJongObj::OnFlower(const std::int32_t* msg, std::int32_t msgWords)
{
    kel::FlowerEvent event;
    if (!kel::ReadFlowerEvent(msg, msgWords, &event)) {
        RefuseShortEvent("OnFlower", msgWords);
        return nullptr;
    }
    return OnFlower(event);
}

CMahJongTile* CMahJongObj::OnFlower(const kel::FlowerEvent& event)
{
    Guard guard(m_Lock);
    const std::int32_t seat = event.seat;
    if (!CheckSeat(seat, "OnFlower"))
        return nullptr;
    const std::uint32_t code = event.code;
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    CMahJongTile* pTile = nullptr;
    // The hand is searched last, only when the code is a real tile and the seat has room for
    // another flower.
    if (!IsTileCode(code, false) || pPlayer->GetFlowerCount() >= CMahJongPlayer::kMaxFlowers ||
        !PickHandTiles(pPlayer, &code, 1, &pTile)) {
        Log("【CMahJongObj::OnFlower】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    if (!pPlayer->IsOwnSeat())
        pTile->SetCode(code);
    // The kong record is dropped before the flower is laid out, as OnDiscard also does before its
    // discard.
    ResetLastKong();
    pPlayer->OnFlower(pTile);
    return pTile;
}

CMahJongTile* CMahJongObj::OnDrawTile(const std::int32_t* msg, std::int32_t msgWords)
{
    kel::DrawEvent event;
    if (!kel::ReadDrawEvent(msg, msgWords, &event)) {
        RefuseShortEvent("OnDrawTile", msgWords);
        return nullptr;
    }
    return OnDrawTile(event);
}

CMahJongTile* CMahJongObj::OnDrawTile(const kel::DrawEvent& event)
{
    Guard guard(m_Lock);
    const std::int32_t seat = event.seat;
    if (!CheckSeat(seat, "OnDrawTile"))
        return nullptr;
    const std::uint32_t code = event.code;
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    // Code 0 is accepted because a draw may be face down. The full hand is checked before
    // DrawTile, so an event refused here never touches the wall.
    if (!IsTileCode(code, true) || pPlayer->GetHandCount() >= CMahJongPlayer::kMaxHand) {
        Log("【CMahJongObj::OnDrawTile】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    CMahJongTile* pTile = DrawTile(event.fromFront, event.skip);
    if (!pTile)
        return nullptr;
    pTile->SetCode(code);
    // Kind 1 leaves the current seat as it was; every other kind makes the drawing seat current.
    // The draw kind is recorded either way.
    if (event.kind != 1)
        m_nCurrentSeat = seat;
    m_nLastDrawKind = event.kind;
    pPlayer->OnDraw(pTile, event.kind);
    return pTile;
}

CMahJongTile* CMahJongObj::OnDiscard(const std::int32_t* msg, std::int32_t msgWords)
{
    kel::DiscardEvent event;
    if (!kel::ReadDiscardEvent(msg, msgWords, &event)) {
        RefuseShortEvent("OnDiscard", msgWords);
        return nullptr;
    }
    return OnDiscard(event);
}

CMahJongTile* CMahJongObj::OnDiscard(const kel::DiscardEvent& event)
{
    Guard guard(m_Lock);
    const std::int32_t seat = event.seat;
    if (!CheckSeat(seat, "OnDiscard"))
        return nullptr;
    const std::uint32_t code = event.code;
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    CMahJongTile* pTile = nullptr;
    if (!IsTileCode(code, false) || pPlayer->GetDiscardCount() >= CMahJongPlayer::kMaxDiscards ||
        !PickHandTiles(pPlayer, &code, 1, &pTile)) {
        Log("【CMahJongObj::OnDiscard】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    if (!pPlayer->IsOwnSeat())
        pTile->SetCode(code);
    // OnClaim reads this tile and seat to decide whether the discard can be claimed.
    m_pLastDiscardTile = pTile;
    m_nLastDiscardSeat = seat;
    ResetLastKong();
    pPlayer->OnDiscard(pTile, event.mark);
    // The discard is counted once here, so a later claim adds only the tiles from the hand: a peng
    // makes 1 + 2 = 3, an exposed kong 1 + 3 = 4.
    AddSeenCount(code, 1);
    m_nFirstTurn[seat] = 0;
    return pTile;
}

void CMahJongObj::AfterClaim()
{
    // A claim or kong ends the first turn for every seat, while a plain discard ends it only for
    // the seat that made it.
    std::fill(std::begin(m_nFirstTurn), std::end(m_nFirstTurn), 0);
    m_nLastDrawKind = 0;
}

// A claim of the last discard: chi (type 1), peng (2) or an exposed kong (4).
CMahJongTile* CMahJongObj::OnClaim(const kel::ClaimEvent& event, CMahJongTile** tilesOut, std::int32_t type,
                                   const char* name)
{
    // The caller holds the game lock. The arrays below have four places, so count must be at most
    // 4.
    const std::int32_t n = event.count;
    const std::int32_t seat = event.seat;
    if (!CheckSeat(seat, name))
        return nullptr;
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    const std::uint32_t claimed = event.code;
    const std::int32_t source = m_nLastDiscardSeat;
    // A seat cannot claim its own discard: an equal source gives null here and is refused below.
    CMahJongPlayer* pSource = IsValidSeat(source) && source != seat ? m_pPlayers[source] : nullptr;
    CMahJongTile* pDiscard = m_pLastDiscardTile;
    // The recorded tile must still be the last in the source's pile. Once a claim has popped it, a
    // repeated claim of the same discard fails here. The claimed code must also match that tile,
    // and the seat needs room for a meld.
    if (!pSource || !pDiscard || pSource->GetDiscardTile(pSource->GetDiscardCount() - 1) != pDiscard ||
        !IsTileCode(claimed, false) || !pDiscard->HasCode(claimed) ||
        pPlayer->GetMeldCount() >= CMahJongPlayer::kMaxMelds) {
        Log("【CMahJongObj::%s】seat %d cannot claim tile(0x%03X)", name, seat, claimed & TileCode::kCodeMask);
        return nullptr;
    }

    // The first code naming the claimed tile takes the discard; the others
    // come from the claiming seat's hand.
    std::int32_t claimedAt = -1;
    std::uint32_t handCodes[4] = {};
    std::int32_t handAt[4] = {};
    std::int32_t nHand = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::uint32_t code = event.codes[k];
        // With codes for ranks 3, 4, 5 and rank 4 claimed, claimedAt becomes 1 and handAt holds 0
        // and 2. In a peng the first code takes the discard and the other two, though equal, come
        // from the hand.
        if (claimedAt < 0 && SameTile(code, claimed)) {
            claimedAt = k;
            continue;
        }
        if (!IsTileCode(code, false)) {
            // An invalid code puts -1 back even if the claimed tile was already found, so one test
            // below covers both refusals.
            claimedAt = -1;
            break;
        }
        handAt[nHand] = k;
        handCodes[nHand++] = code;
    }
    CMahJongTile* handTiles[4] = {};
    // This is the last refusal. Up to here neither hand nor pile has changed; from here on the
    // claim is carried through.
    if (claimedAt < 0 || !PickHandTiles(pPlayer, handCodes, nHand, handTiles)) {
        Log("【CMahJongObj::%s】seat %d meld codes refused", name, seat);
        return nullptr;
    }
    TakeHandTiles(pPlayer, handCodes, nHand, handTiles);

    CMahJongTile* pPopped = pSource->PopDiscard();
    CMahJongTile* tiles[4] = {};
    // The tiles are put back in the order of the event's codes. In the 3, 4, 5 example the discard
    // goes to place 1 and the hand tiles to places 0 and 2.
    tiles[claimedAt] = pPopped;
    for (std::int32_t k = 0; k < nHand; ++k)
        tiles[handAt[k]] = handTiles[k];

    switch (type) {
    case kMeldChow:
        // The hand tiles of a chow are of different kinds, so each is counted under its own code.
        // Peng and kong add to the claimed kind in one step.
        for (std::int32_t k = 0; k < nHand; ++k)
            AddSeenCount(handCodes[k], 1);
        pPlayer->OnChi(pPopped, tiles, source);
        break;
    case kMeldPung:
        pPlayer->OnPeng(pPopped, tiles, source);
        AddSeenCount(claimed, 2);
        break;
    default:
        // The kong is recorded before the player lays it out, with the discarding seat as its
        // source. A kong from the hand names its own seat there instead.
        m_nLastKongSeat = seat;
        m_nLastKongFlags = event.kongFlags;
        m_pLastKongTile = pPopped;
        m_nLastKongSource = source;
        pPlayer->OnGang(pPopped, tiles, 4, source);
        AddSeenCount(claimed, 3);
        break;
    }
    // The caller may pass null; otherwise its array needs room for count tiles. It is written only
    // after success.
    if (tilesOut)
        std::copy(tiles, tiles + n, tilesOut);
    AfterClaim();
    return pPopped;
}

CMahJongTile* CMahJongObj::OnChi(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    kel::ClaimEvent event;
    if (!kel::ReadMeldEvent(msg, msgWords, &event)) {
        RefuseShortEvent("OnChi", msgWords);
        return nullptr;
    }
    return OnChi(event, tilesOut);
}

CMahJongTile* CMahJongObj::OnChi(const kel::ClaimEvent& event, CMahJongTile** tilesOut)
{
    // OnClaim takes no lock itself, so the lock is held here over its checks and all its changes.
    Guard guard(m_Lock);
    return OnClaim(event, tilesOut, kMeldChow, "OnChi");
}

CMahJongTile* CMahJongObj::OnPeng(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    kel::ClaimEvent event;
    if (!kel::ReadMeldEvent(msg, msgWords, &event)) {
        RefuseShortEvent("OnPeng", msgWords);
        return nullptr;
    }
    return OnPeng(event, tilesOut);
}

CMahJongTile* CMahJongObj::OnPeng(const kel::ClaimEvent& event, CMahJongTile** tilesOut)
{
    Guard guard(m_Lock);
    return OnClaim(event, tilesOut, kMeldPung, "OnPeng");
}

CMahJongTile* CMahJongObj::OnGang(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    kel::ClaimEvent event;
    if (!kel::ReadKongEvent(msg, msgWords, &event)) {
        RefuseShortEvent("OnGang", msgWords);
        return nullptr;
    }
    return OnGang(event, tilesOut);
}

CMahJongTile* CMahJongObj::OnGang(const kel::ClaimEvent& event, CMahJongTile** tilesOut)
{
    Guard guard(m_Lock);
    const std::int32_t seat = event.seat;
    if (!CheckSeat(seat, "OnGang"))
        return nullptr;
    const std::int32_t flags = event.kongFlags;
    // Bits 0x01 and 0x02 mark kongs made from the seat's own hand. With neither set, the kong
    // claims the last discard and follows the same path as chi and peng.
    if (!(flags & 0x03))
        return OnClaim(event, tilesOut, kMeldExposedKong, "OnGang");

    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    // Bit 0x02 decides: flags 0x02 or 0x03 add one tile to an existing peng, while 0x01 alone
    // takes four tiles from the hand.
    const bool added = (flags & 0x02) != 0;
    const std::uint32_t code = event.code;
    std::uint32_t codes[4] = {};
    const std::int32_t n = added ? 1 : 4;
    for (std::int32_t k = 0; k < n; ++k)
        codes[k] = added ? code : event.codes[k];
    CMahJongTile* tiles[4] = {};
    bool ok = true;
    // Code 0 passes only for a four-tile kong of another seat, whose tiles may stay face down. An
    // added tile must be known.
    for (std::int32_t k = 0; k < n; ++k)
        ok = ok && IsTileCode(codes[k], !added && !pPlayer->IsOwnSeat());
    if (added) {
        std::uint32_t suit = 0;
        std::uint32_t rank = 0;
        // The order matters: suit and rank are filled by DecodeCode, and HasPengOf runs only if
        // that worked. No meld limit is tested here, because the tile joins a peng already on the
        // table.
        ok = ok && CMahJongTile::DecodeCode(code, suit, rank) && pPlayer->HasPengOf(suit, rank);
    } else {
        ok = ok && pPlayer->GetMeldCount() < CMahJongPlayer::kMaxMelds;
    }
    if (!ok || !PickHandTiles(pPlayer, codes, n, tiles)) {
        Log("【CMahJongObj::OnGang】seat %d kong tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    // Must follow all the checks, since it removes the tiles, and come before the IsHun test
    // below, since it gives another seat's tiles their codes.
    TakeHandTiles(pPlayer, codes, n, tiles);

    m_nLastKongSeat = seat;
    m_nLastKongFlags = flags;
    m_nLastKongSource = seat;
    if (added) {
        m_pLastKongTile = tiles[0];
        pPlayer->OnGang(tiles[0], tiles, 1, seat);
        // The peng already brought the count to 3, so the added tile makes it 4.
        AddSeenCount(code, 1);
    } else {
        // Four tiles from the hand leave no single added or claimed tile to name, so the record
        // holds the seat and flags without a tile.
        m_pLastKongTile = nullptr;
        if (tiles[3]->IsHun())
            m_nHunKongSeat = seat;
        pPlayer->OnGang(nullptr, tiles, 4, seat);
        AddSeenCount(codes[0], 4);
    }
    if (tilesOut)
        std::copy(tiles, tiles + n, tilesOut);
    AfterClaim();
    // No discard was taken, so null comes back even on success. The caller can tell it from a
    // refusal by tilesOut, which is filled only when the kong was carried out.
    return nullptr;
}
