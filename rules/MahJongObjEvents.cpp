// The server's events on the game object: flowers, draws, discards and the
// claims and kongs that take tiles from a hand. An event that does not fit
// the table is refused with a log line.
#include "rules/MahJongObj.h"

#include <algorithm>

#include "base/ScopedLock.h"
#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"

namespace {

// A code from a server message: 0 (a face-down tile) only where allowed.
bool IsTileCode(std::uint32_t code, bool allowZero)
{
    if (code == 0)
        return allowZero;
    std::uint32_t suit = 0;
    std::uint32_t rank = 0;
    return CMahJongTile::DecodeCode(code, suit, rank) != 0;
}

bool SameTile(std::uint32_t a, std::uint32_t b)
{
    return (a & 0xFFFF) == (b & 0xFFFF);
}

}  // namespace

bool CMahJongObj::CheckEvent(const std::int32_t* msg, std::int32_t msgWords, std::int32_t needWords,
                             const char* name, std::int32_t& seat) const
{
    if (!msg || msgWords < needWords) {
        Log("【CMahJongObj::%s】message of %d words refused", name, msgWords);
        return false;
    }
    seat = msg[2];
    if (!IsValidSeat(seat)) {
        Log("【CMahJongObj::%s】seat %d refused", name, seat);
        return false;
    }
    return true;
}

bool CMahJongObj::PickHandTiles(CMahJongPlayer* pPlayer, const std::uint32_t* codes, std::int32_t n,
                                CMahJongTile** tiles) const
{
    kel::ScopedLock<CMahJongPlayer> lock(pPlayer);
    const std::int32_t count = pPlayer->GetHandCount();
    bool ok = n <= count;
    for (std::int32_t k = 0; ok && k < n; ++k) {
        tiles[k] = nullptr;
        if (!pPlayer->IsOwnSeat()) {
            // The tiles of other seats are unknown: take them from the end.
            tiles[k] = pPlayer->GetHandTile(count - 1 - k);
        } else {
            for (std::int32_t i = 0; i < count && !tiles[k]; ++i) {
                CMahJongTile* pTile = pPlayer->GetHandTile(i);
                if (pTile->HasCode(codes[k]) && std::find(tiles, tiles + k, pTile) == tiles + k)
                    tiles[k] = pTile;
            }
        }
        ok = tiles[k] != nullptr;
    }
    return ok;
}

void CMahJongObj::TakeHandTiles(CMahJongPlayer* pPlayer, const std::uint32_t* codes, std::int32_t n,
                                CMahJongTile** tiles)
{
    for (std::int32_t k = 0; k < n; ++k) {
        if (!pPlayer->IsOwnSeat())
            tiles[k]->SetCode(codes[k]);
        pPlayer->RemoveHandTile(tiles[k]);
    }
}

CMahJongTile* CMahJongObj::OnFlower(const std::int32_t* msg, std::int32_t msgWords)
{
    Guard guard(m_Lock);
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, 5, "OnFlower", seat))
        return nullptr;
    const std::uint32_t code = static_cast<std::uint32_t>(msg[4]);
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    CMahJongTile* pTile = nullptr;
    if (!IsTileCode(code, false) || pPlayer->GetFlowerCount() >= CMahJongPlayer::kMaxFlowers ||
        !PickHandTiles(pPlayer, &code, 1, &pTile)) {
        Log("【CMahJongObj::OnFlower】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    if (!pPlayer->IsOwnSeat())
        pTile->SetCode(code);
    ResetLastKong();
    pPlayer->OnFlower(pTile);
    return pTile;
}

CMahJongTile* CMahJongObj::OnDrawTile(const std::int32_t* msg, std::int32_t msgWords)
{
    Guard guard(m_Lock);
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, 7, "OnDrawTile", seat))
        return nullptr;
    const std::int32_t drawKind = msg[3];
    const std::uint32_t code = static_cast<std::uint32_t>(msg[6]);
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    if (!IsTileCode(code, true) || pPlayer->GetHandCount() >= CMahJongPlayer::kMaxHand) {
        Log("【CMahJongObj::OnDrawTile】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    CMahJongTile* pTile = DrawTile(msg[4], msg[5]);
    if (!pTile)
        return nullptr;
    pTile->SetCode(code);
    if (drawKind != 1)
        m_nCurrentSeat = seat;
    m_nLastDrawKind = drawKind;
    pPlayer->OnDraw(pTile, drawKind);
    return pTile;
}

CMahJongTile* CMahJongObj::OnDiscard(const std::int32_t* msg, std::int32_t msgWords)
{
    Guard guard(m_Lock);
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, 6, "OnDiscard", seat))
        return nullptr;
    const std::uint32_t code = static_cast<std::uint32_t>(msg[4]);
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    CMahJongTile* pTile = nullptr;
    if (!IsTileCode(code, false) || pPlayer->GetDiscardCount() >= CMahJongPlayer::kMaxDiscards ||
        !PickHandTiles(pPlayer, &code, 1, &pTile)) {
        Log("【CMahJongObj::OnDiscard】seat %d tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    if (!pPlayer->IsOwnSeat())
        pTile->SetCode(code);
    m_pLastDiscardTile = pTile;
    m_nLastDiscardSeat = seat;
    ResetLastKong();
    pPlayer->OnDiscard(pTile, msg[5]);
    AddSeenCount(code, 1);
    m_nFirstTurn[seat] = 0;
    return pTile;
}

void CMahJongObj::AfterClaim()
{
    std::fill(std::begin(m_nFirstTurn), std::end(m_nFirstTurn), 0);
    m_nLastDrawKind = 0;
}

// A claim of the last discard: chi (type 1), peng (2) or an exposed kong (4).
CMahJongTile* CMahJongObj::OnClaim(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut,
                                   std::int32_t type, const char* name)
{
    const std::int32_t n = type == kMeldExposedKong ? 4 : 3;
    const std::int32_t first = type == kMeldExposedKong ? 6 : 5;
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, first + n, name, seat))
        return nullptr;
    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    const std::uint32_t claimed = static_cast<std::uint32_t>(msg[4]);
    const std::int32_t source = m_nLastDiscardSeat;
    CMahJongPlayer* pSource = IsValidSeat(source) && source != seat ? m_pPlayers[source] : nullptr;
    CMahJongTile* pDiscard = m_pLastDiscardTile;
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
        const std::uint32_t code = static_cast<std::uint32_t>(msg[first + k]);
        if (claimedAt < 0 && SameTile(code, claimed)) {
            claimedAt = k;
            continue;
        }
        if (!IsTileCode(code, false)) {
            claimedAt = -1;
            break;
        }
        handAt[nHand] = k;
        handCodes[nHand++] = code;
    }
    CMahJongTile* handTiles[4] = {};
    if (claimedAt < 0 || !PickHandTiles(pPlayer, handCodes, nHand, handTiles)) {
        Log("【CMahJongObj::%s】seat %d meld codes refused", name, seat);
        return nullptr;
    }
    TakeHandTiles(pPlayer, handCodes, nHand, handTiles);

    CMahJongTile* pPopped = pSource->PopDiscard();
    CMahJongTile* tiles[4] = {};
    tiles[claimedAt] = pPopped;
    for (std::int32_t k = 0; k < nHand; ++k)
        tiles[handAt[k]] = handTiles[k];

    switch (type) {
    case kMeldChow:
        for (std::int32_t k = 0; k < nHand; ++k)
            AddSeenCount(handCodes[k], 1);
        pPlayer->OnChi(pPopped, tiles, source);
        break;
    case kMeldPung:
        pPlayer->OnPeng(pPopped, tiles, source);
        AddSeenCount(claimed, 2);
        break;
    default:
        m_nLastKongSeat = seat;
        m_nLastKongFlags = msg[5];
        m_pLastKongTile = pPopped;
        m_nLastKongSource = source;
        pPlayer->OnGang(pPopped, tiles, 4, source);
        AddSeenCount(claimed, 3);
        break;
    }
    if (tilesOut)
        std::copy(tiles, tiles + n, tilesOut);
    AfterClaim();
    return pPopped;
}

CMahJongTile* CMahJongObj::OnChi(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    Guard guard(m_Lock);
    return OnClaim(msg, msgWords, tilesOut, kMeldChow, "OnChi");
}

CMahJongTile* CMahJongObj::OnPeng(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    Guard guard(m_Lock);
    return OnClaim(msg, msgWords, tilesOut, kMeldPung, "OnPeng");
}

CMahJongTile* CMahJongObj::OnGang(const std::int32_t* msg, std::int32_t msgWords, CMahJongTile** tilesOut)
{
    Guard guard(m_Lock);
    std::int32_t seat = -1;
    if (!CheckEvent(msg, msgWords, 10, "OnGang", seat))
        return nullptr;
    const std::int32_t flags = msg[5];
    if (!(flags & 0x03))
        return OnClaim(msg, msgWords, tilesOut, kMeldExposedKong, "OnGang");

    CMahJongPlayer* pPlayer = m_pPlayers[seat];
    const bool added = (flags & 0x02) != 0;
    const std::uint32_t code = static_cast<std::uint32_t>(msg[4]);
    std::uint32_t codes[4] = {};
    const std::int32_t n = added ? 1 : 4;
    for (std::int32_t k = 0; k < n; ++k)
        codes[k] = added ? code : static_cast<std::uint32_t>(msg[6 + k]);
    CMahJongTile* tiles[4] = {};
    bool ok = true;
    for (std::int32_t k = 0; k < n; ++k)
        ok = ok && IsTileCode(codes[k], !added && !pPlayer->IsOwnSeat());
    if (added) {
        std::uint32_t suit = 0;
        std::uint32_t rank = 0;
        ok = ok && CMahJongTile::DecodeCode(code, suit, rank) && pPlayer->HasPengOf(suit, rank);
    } else {
        ok = ok && pPlayer->GetMeldCount() < CMahJongPlayer::kMaxMelds;
    }
    if (!ok || !PickHandTiles(pPlayer, codes, n, tiles)) {
        Log("【CMahJongObj::OnGang】seat %d kong tile(0x%03X) refused", seat, code & TileCode::kCodeMask);
        return nullptr;
    }
    TakeHandTiles(pPlayer, codes, n, tiles);

    m_nLastKongSeat = seat;
    m_nLastKongFlags = flags;
    m_nLastKongSource = seat;
    if (added) {
        m_pLastKongTile = tiles[0];
        pPlayer->OnGang(tiles[0], tiles, 1, seat);
        AddSeenCount(code, 1);
    } else {
        m_pLastKongTile = nullptr;
        if (tiles[3]->IsHun())
            m_nHunKongSeat = seat;
        pPlayer->OnGang(nullptr, tiles, 4, seat);
        AddSeenCount(codes[0], 4);
    }
    if (tilesOut)
        std::copy(tiles, tiles + n, tilesOut);
    AfterClaim();
    return nullptr;
}
