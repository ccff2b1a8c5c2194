// What the game object knows of the tiles played, and the win flags built
// from it: seen counts, the wild tile, the last discard and the last kong.
#include "rules/MahJongObj.h"

#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"

// Counts are kept per kind, so equal tiles share one counter. A negative n takes counts back. Code
// 0 is refused, as it names no tile.
int CMahJongObj::AddSeenCount(std::uint32_t code, std::int32_t n)
{
    Guard guard(m_Lock);
    const std::int32_t kind = ::KindIndex(code);
    if (code == 0 || kind >= TileCode::kKindCount)
        return 0;
    m_nSeenCounts[kind] += n;
    return 1;
}

std::int32_t CMahJongObj::GetSeenCount(std::uint32_t code)
{
    const std::int32_t kind = ::KindIndex(code);
    return kind < TileCode::kKindCount ? m_nSeenCounts[kind].load() : 0;
}

// With three seen, a self-drawn tile gives true and another player's tile false; from four on both
// give true.
bool CMahJongObj::IsKindExhausted(std::uint32_t code, bool selfDrawn)
{
    const std::int32_t seen = GetSeenCount(code);
    return seen > 3 || (selfDrawn && seen >= 3);
}

bool CMahJongObj::IsHunTile(std::uint32_t code) const
{
    // No game lock here: tiles ask this while their player's lock is held.
    const std::uint32_t value = m_nHunValue.load();
    if (code == 0 || value == 0)
        return false;
    // The meaning of m_nHunValue depends on the mode. In mode 1 it is a suit, and that whole suit
    // is wild. In mode 2 it is a tile code, compared by its kind bits alone. Other modes have no
    // wild tile.
    switch (m_Param.wildMode) {
    case 1:
        return TileCode::SuitOf(code) == value;
    case 2:
        return (code & TileCode::kKindMask) == (value & TileCode::kKindMask);
    default:
        return false;
    }
}

bool CMahJongObj::IsLastKongTile(std::uint32_t code)
{
    const CMahJongTile* pTile = m_pLastKongTile.load();
    return pTile && pTile->HasCode(code);
}

int CMahJongObj::IsDiscardTile(std::uint32_t code)
{
    const CMahJongTile* pTile = m_pLastDiscardTile.load();
    if (!pTile) {
        Log("【CMahJongObj::IsDiscardTile】tile(0x%03X)", code & TileCode::kCodeMask);
        return 0;
    }
    return pTile->HasCode(code) ? 1 : 0;
}

// Changing the seat drops the remembered tile, so the new tile has to be set after this call;
// until then IsDiscardTile returns 0. A bad seat is stored as -1.
void CMahJongObj::SetLastDiscardSeat(std::int32_t seat)
{
    Guard guard(m_Lock);
    m_nLastDiscardSeat = (seat == -1 || IsValidSeat(seat)) ? seat : -1;
    m_pLastDiscardTile = nullptr;
}

// With the seat at -1, GetWinFlags gives neither of its two kong flags.
void CMahJongObj::ResetLastKong()
{
    Guard guard(m_Lock);
    m_nLastKongSeat = -1;
    m_pLastKongTile = nullptr;
    m_nLastKongFlags = 0;
    m_nLastKongSource = -1;
}

// Reads only, without the game lock: the caller may hold a player's lock.
std::int32_t CMahJongObj::GetWinFlags(std::int32_t winner, std::int32_t source, std::uint32_t code)
{
    // This also guards the indexing of m_nFirstTurn and m_pPlayers by winner further down.
    if (!IsValidSeat(winner)) {
        Log("【CMahJongObj::GetWinFlags】winner %d refused", winner);
        return 0;
    }
    std::int32_t flags = 0;
    const std::int32_t kongSeat = m_nLastKongSeat;
    // A kong by the winner and one by another seat exclude each other: with the last kong at seat
    // 1, a win by seat 1 gets kWinOwnKong and a win by seat 3 gets kWinRobKong.
    if (kongSeat != -1)
        flags |= kongSeat == winner ? kWinOwnKong : kWinRobKong;
    // Kind 4 is also the draw for which OnDraw keeps the kong streak. Here the tile must come from
    // another seat.
    if (winner != source && m_nLastDrawKind == 4)
        flags |= kWinAfterKongDraw;
    if (IsKindExhausted(code, winner == source))
        flags |= kWinKindExhausted;
    if (m_bWallEnd)
        flags |= kWinWallEnd;
    if (winner == source)
        flags |= kWinSelfDrawn;
    // At most one first-turn flag is set. The banker is tested first, so a banker gets
    // kWinBankerFirst whether or not the tile was self-drawn.
    if (m_nFirstTurn[winner]) {
        if (winner == m_nBanker)
            flags |= kWinBankerFirst;
        else if (winner == source)
            flags |= kWinFirstSelfDraw;
        else
            flags |= kWinFirstDiscard;
    }
    const std::int32_t listen = m_pPlayers[winner]->GetListenState();
    // State 2 includes state 1, so it sets both flags.
    if (listen == 2)
        flags |= kWinListenFirst | kWinListen;
    else if (listen == 1)
        flags |= kWinListen;
    return flags;
}
