/*
 * Holds one tile's code, its suit and rank, and two printable texts built from them. SetCode
 * decodes suit and rank from the code, while SetFromRecord takes all three from the judge's
 * record; both clear the tile on bad input and otherwise finish in BuildText. Wildness is not
 * stored but worked out at each call, from the tile's own wild value or else by asking the owner,
 * and IsFlower and the hand order build on that answer.
 */
#include "rules/MahJongTile.h"

#include <cstdio>
#include <cstring>

#include "rules/MahJongObj.h"
#include "rules/TileCode.h"

// The wild value is set here because Clear leaves it alone.
CMahJongTile::CMahJongTile(CMahJongObj* pOwner) : m_pOwner(pOwner), m_nHunValue(0)
{
    Clear();
}

CMahJongTile::~CMahJongTile() = default;

void CMahJongTile::Clear()
{
    m_nCode = 0;
    m_nSuit = 0;
    m_nRank = 0;
    std::memset(m_szText, 0, sizeof(m_szText));
    std::memset(m_szDebugText, 0, sizeof(m_szDebugText));
}

void CMahJongTile::Reset()
{
    Clear();
}

int CMahJongTile::SetCode(std::uint32_t code)
{
    if (code == 0) {
        Clear();
        return 1;
    }
    std::uint32_t suit = 0;
    std::uint32_t rank = 0;
    if (!DecodeCode(code, suit, rank)) {
        Clear();
        return 0;
    }
    m_nCode = code;
    m_nSuit = suit;
    m_nRank = rank;
    BuildText();
    return 1;
}

int CMahJongTile::SetFromRecord(const TileRecord& record, std::uint32_t wildValue)
{
    // A record naming no kind would index past the name tables: refuse it.
    if (record.code == 0 || record.suit < 0 || record.rank < 0 ||
        !TileCode::IsValidKind(static_cast<std::uint32_t>(record.suit), static_cast<std::uint32_t>(record.rank))) {
        Clear();
        return 0;
    }
    m_nCode = static_cast<std::uint32_t>(record.code);
    m_nSuit = static_cast<std::uint32_t>(record.suit);
    m_nRank = static_cast<std::uint32_t>(record.rank);
    BuildText();
    // Zero keeps the wild value the tile already had; it does not hand the question back to the
    // owner.
    if (wildValue != 0)
        m_nHunValue = wildValue;
    return 1;
}

int CMahJongTile::DecodeCode(std::uint32_t code, std::uint32_t& suit, std::uint32_t& rank)
{
    // This exit leaves suit and rank unwritten, while an out-of-range kind does write them, so
    // they mean something only on a return of 1.
    if (TileCode::CopyOf(code) == 0)
        return 0;
    suit = TileCode::SuitOf(code);
    rank = TileCode::RankOf(code);
    return TileCode::IsValidKind(suit, rank) ? 1 : 0;
}

void CMahJongTile::BuildText()
{
    const char* name = TileSuitName(m_nSuit, m_nRank);
    if (!name)
        return;
    const unsigned code = m_nCode & TileCode::kCodeMask;
    // Suits up to dots print the rank counted from 1: rank 4 gives 5 before the name.
    if (m_nSuit <= TileCode::kSuitDots) {
        std::snprintf(m_szText, sizeof(m_szText), "%u%s", m_nRank + 1, name);
        std::snprintf(m_szDebugText, sizeof(m_szDebugText), "%u%s(0x%03X)", m_nRank + 1, name, code);
    } else {
        std::snprintf(m_szText, sizeof(m_szText), "%s", name);
        std::snprintf(m_szDebugText, sizeof(m_szDebugText), "%s(0x%03X)", name, code);
    }
}

void CMahJongTile::GetRecord(TileRecord& record) const
{
    record.code = static_cast<std::int32_t>(m_nCode);
    record.suit = static_cast<std::int32_t>(m_nSuit);
    record.rank = static_cast<std::int32_t>(m_nRank);
}

bool CMahJongTile::HasCode(std::uint32_t code) const
{
    return (m_nCode & 0xFFFF) == (code & 0xFFFF);
}

bool CMahJongTile::IsKind(std::uint32_t suit, std::uint32_t rank) const
{
    return m_nSuit == suit && m_nRank == rank;
}

bool CMahJongTile::IsHun() const
{
    if (m_nHunValue == 0)
        return m_pOwner ? m_pOwner->IsHunTile(m_nCode) : false;
    if (m_nCode == 0)
        return false;
    // The tile's own mode comes first, then the owner's; with neither, mode 0 reaches the default
    // and the tile is not wild.
    const std::int32_t mode = m_nHunMode >= 0 ? m_nHunMode : (m_pOwner ? m_pOwner->GetHunMode() : 0);
    switch (mode) {
    case 1:
        return TileCode::SuitOf(m_nCode) == m_nHunValue;
    case 2:
        // Both codes are masked, so bits outside the kind mask cannot prevent a match.
        return (m_nCode & TileCode::kKindMask) == (m_nHunValue & TileCode::kKindMask);
    default:
        return false;
    }
}

bool CMahJongTile::IsFlower() const
{
    return m_nCode != 0 && (m_nSuit == TileCode::kSuitFlowers || m_nSuit == TileCode::kSuitSeasons) && !IsHun();
}

std::int32_t TileDistance(const CMahJongTile* a, const CMahJongTile* b)
{
    if (!a || !b)
        return 500;
    return TileCodeDistance(a->GetCode(), b->GetCode());
}

bool CompareTilesWildFirst(const CMahJongTile* a, const CMahJongTile* b)
{
    // Null entries sort last, and two nulls compare false both ways, as a sort's ordering
    // requires.
    if (!a || !b)
        return a != nullptr && b == nullptr;
    const bool wildA = a->IsHun();
    const bool wildB = b->IsHun();
    if (wildA != wildB)
        return wildA;
    return a->GetCode() < b->GetCode();
}
