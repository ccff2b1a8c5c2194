// The game object's seats: players by seat, slot, name and wind, the
// banker, the turn and the round wind.
#include "rules/MahJongObj.h"

#include "base/GbkText.h"
#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"

// A true result means m_pPlayers[seat] may be indexed and dereferenced. The order matters: both
// upper bounds are tested before the array is read, and kMaxPlayers still holds if playerCount is
// too large.
bool CMahJongObj::IsValidSeat(std::int32_t seat) const
{
    return seat >= 0 && seat < m_Param.playerCount && seat < kMaxPlayers && m_pPlayers[seat];
}

// Seats past the end wrap round: with four players, seat 5 gives seat 1. A negative seat is
// refused because % would keep it negative, and the count test also prevents a division by zero.
// The result can be null for an empty seat.
CMahJongPlayer* CMahJongObj::GetPlayer(std::int32_t seat) const
{
    const std::int32_t count = m_Param.playerCount;
    if (seat < 0 || count < 1 || count > kMaxPlayers)
        return nullptr;
    return m_pPlayers[seat % count];
}

// A slot is a place at the table and differs from the seat index, so the players have to be
// searched. Slots wrap like seats do, which lets callers pass a slot plus an offset.
CMahJongPlayer* CMahJongObj::GetPlayerAtSlot(std::int32_t slot) const
{
    const std::int32_t count = m_Param.playerCount;
    if (slot < 0 || count < 1 || count > kMaxPlayers)
        return nullptr;
    slot %= count;
    for (std::int32_t seat = 0; seat < count; ++seat) {
        if (m_pPlayers[seat] && m_pPlayers[seat]->GetTableSlot() == slot)
            return m_pPlayers[seat];
    }
    return nullptr;
}

// Neighbours follow table slots, not seat numbers. With the slots ClearAll gives four players,
// seat 2 is at slot 1, so its next seat is the one at slot 2, which is seat 1. Returns -1 when
// either player is absent.
std::int32_t CMahJongObj::GetNextSeat(std::int32_t seat) const
{
    const CMahJongPlayer* pPlayer = GetPlayer(seat);
    if (!pPlayer || pPlayer->GetTableSlot() < 0)
        return -1;
    const CMahJongPlayer* pNext = GetPlayerAtSlot(pPlayer->GetTableSlot() + 1);
    return pNext ? pNext->GetSeat() : -1;
}

std::int32_t CMahJongObj::GetPrevSeat(std::int32_t seat) const
{
    const CMahJongPlayer* pPlayer = GetPlayer(seat);
    if (!pPlayer || pPlayer->GetTableSlot() < 0)
        return -1;
    // Adding count - 1 steps back by one without going negative, which GetPlayerAtSlot would
    // refuse: slot 0 of four becomes 3.
    const CMahJongPlayer* pPrev = GetPlayerAtSlot(pPlayer->GetTableSlot() + m_Param.playerCount - 1);
    return pPrev ? pPrev->GetSeat() : -1;
}

CMahJongPlayer* CMahJongObj::FindPlayerByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (pPlayer && kel::GbkEqualNoCase(pPlayer->GetUserName(), name))
            return pPlayer;
    }
    return nullptr;
}

// Each player's search takes that player's lock; the game lock is not taken here. The first match
// in seat order is returned.
CMahJongTile* CMahJongObj::FindDiscardTile(std::uint32_t code) const
{
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (CMahJongTile* pTile = pPlayer ? pPlayer->FindDiscardTile(code) : nullptr)
            return pTile;
    }
    return nullptr;
}

CMahJongTile* CMahJongObj::FindMeldTile(std::uint32_t code) const
{
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (CMahJongTile* pTile = pPlayer ? pPlayer->FindMeldTile(code) : nullptr)
            return pTile;
    }
    return nullptr;
}

// The result points into m_KindTable itself, so a write through it changes the table.
TileKindEntry* CMahJongObj::GetKindEntry(std::uint32_t suit, std::uint32_t rank)
{
    const std::int32_t kind = TileKindIndex(static_cast<std::int32_t>(suit), static_cast<std::int32_t>(rank));
    return kind < TileCode::kKindCount ? &m_KindTable[kind] : nullptr;
}

// Seat winds come from SetWind. Until it has run, a player cleared by ClearAll has wind -1 and
// matches none of 0 to 3.
CMahJongPlayer* CMahJongObj::GetPlayerByWind(std::int32_t wind) const
{
    for (CMahJongPlayer* pPlayer : m_pPlayers) {
        if (pPlayer && pPlayer->GetSeatWind() == wind)
            return pPlayer;
    }
    return nullptr;
}

CMahJongTile* CMahJongObj::GetTile(std::int32_t index) const
{
    return (index >= 0 && index < kTileCount) ? m_pTiles[index] : nullptr;
}

// -1 stands for no banker. A refused seat leaves the old banker in place.
void CMahJongObj::SetBanker(std::int32_t seat)
{
    Guard guard(m_Lock);
    if (seat == -1 || IsValidSeat(seat))
        m_nBanker = seat;
    else
        Log("【CMahJongObj::SetBanker(%d)】seat refused", seat);
}

void CMahJongObj::SetCurrentSeat(std::int32_t seat)
{
    Guard guard(m_Lock);
    if (seat == -1 || IsValidSeat(seat))
        m_nCurrentSeat = seat;
}

// The bound is the array size, not the number of players, so an unused seat can be read as well.
std::int32_t CMahJongObj::GetFirstTurn(std::int32_t seat) const
{
    return (seat >= 0 && seat < kMaxPlayers) ? m_nFirstTurn[seat].load() : 0;
}

void CMahJongObj::SetFirstTurn(std::int32_t seat, std::int32_t value)
{
    Guard guard(m_Lock);
    if (seat >= 0 && seat < kMaxPlayers)
        m_nFirstTurn[seat] = value;
}

// The banker must be set first, because seat winds are counted from the banker's slot. With the
// banker at slot 2 of four, slots 2, 3, 0 and 1 get winds 0, 1, 2 and 3.
int CMahJongObj::SetWind(std::int32_t roundWind)
{
    Guard guard(m_Lock);
    if (roundWind < 0 || roundWind > 3) {
        // The wind goes into tile codes and table art: a value from the
        // server outside east to north is refused and the old one kept.
        Log("【CMahJongObj::SetWind(%d)】refused", roundWind);
        return 0;
    }
    // The round wind is stored before the banker is looked up, so it changes even when 0 is
    // returned below for want of a banker.
    m_nRoundWind = roundWind;
    const CMahJongPlayer* pBanker = IsValidSeat(m_nBanker) ? m_pPlayers[m_nBanker] : nullptr;
    if (!pBanker) {
        Log("【CMahJongObj::SetWind(%d)】,banker=%d", roundWind, m_nBanker.load());
        return 0;
    }
    const std::int32_t count = m_Param.playerCount;
    for (std::int32_t i = 0; i < count; ++i) {
        if (CMahJongPlayer* pPlayer = GetPlayerAtSlot(pBanker->GetTableSlot() + i))
            pPlayer->SetSeatWind(i);
    }
    return 1;
}
