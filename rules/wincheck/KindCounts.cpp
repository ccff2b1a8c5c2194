#include "rules/wincheck/KindCounts.h"

#include <cstring>

#include "rules/TileCode.h"

namespace {

constexpr int kFirstHonour = 27;

bool IsOrphan(int kind)
{
    return kind >= kFirstHonour || kind % 9 == 0 || kind % 9 == 8;
}

// The nine ranks of one number suit in chows and pungs. The tiles of the
// lowest rank beyond a pung can only start chows; three chows from one rank
// hold the same tiles as three pungs, so no other split needs trying.
bool SuitFormsSets(const std::int8_t* ranks)
{
    int left[11];
    for (int r = 0; r < 9; ++r)
        left[r] = ranks[r];
    left[9] = 0;
    left[10] = 0;
    for (int r = 0; r < 9; ++r) {
        if (left[r] < 0)
            return false;
        const int chows = left[r] % 3;
        left[r + 1] -= chows;
        left[r + 2] -= chows;
    }
    return left[9] == 0 && left[10] == 0;
}

// The suit of the pair, from how many tiles each suit holds: 0-2 a number
// suit, 3 honour kind `pairHonour`; -1 when no pair can leave the rest in
// sets.
int PairSuit(const std::int8_t* counts, int& pairHonour)
{
    int pairSuit = -1;
    pairHonour = -1;
    for (int s = 0; s < 3; ++s) {
        int tiles = 0;
        for (int r = 0; r < 9; ++r)
            tiles += counts[s * 9 + r];
        const int left = tiles % 3;
        if (left == 1 || (left == 2 && pairSuit >= 0))
            return -1;
        if (left == 2)
            pairSuit = s;
    }
    for (int k = kFirstHonour; k < CKindCounts::kKinds; ++k) {
        const int left = counts[k] % 3;
        if (left == 1 || (left == 2 && pairSuit >= 0))
            return -1;
        if (left == 2) {
            pairSuit = 3;
            pairHonour = k;
        }
    }
    return pairSuit;
}

bool HonoursFormSets(const std::int8_t* counts)
{
    for (int k = kFirstHonour; k < CKindCounts::kKinds; ++k) {
        if (counts[k] % 3 != 0)
            return false;
    }
    return true;
}

bool PairAndSets(const std::int8_t* counts)
{
    int pairHonour = -1;
    const int pairSuit = PairSuit(counts, pairHonour);
    if (pairSuit < 0)
        return false;
    for (int s = 0; s < 3; ++s) {
        if (s != pairSuit && !SuitFormsSets(&counts[s * 9]))
            return false;
    }
    if (pairSuit == 3)
        return true;
    std::int8_t suit[9];
    std::memcpy(suit, &counts[pairSuit * 9], sizeof(suit));
    for (int r = 0; r < 9; ++r) {
        if (suit[r] < 2)
            continue;
        suit[r] -= 2;
        const bool sets = SuitFormsSets(suit);
        suit[r] += 2;
        if (sets)
            return true;
    }
    return false;
}

}  // namespace

void CKindCounts::Clear()
{
    std::memset(m_count, 0, sizeof(m_count));
    m_nTotal = 0;
}

bool CKindCounts::Add(const TileRecord& tile)
{
    const std::int32_t kind = TileKindIndex(tile.suit, tile.rank);
    if (kind >= kKinds)
        return false;
    Add(kind);
    return true;
}

bool CKindCounts::FormsSets() const
{
    for (int s = 0; s < 3; ++s) {
        if (!SuitFormsSets(&m_count[s * 9]))
            return false;
    }
    return HonoursFormSets(m_count);
}

bool CKindCounts::FormsPairAndSets() const
{
    return m_nTotal % 3 == 2 && PairAndSets(m_count);
}

bool CKindCounts::FormsSevenPairs() const
{
    if (m_nTotal != kHandTiles)
        return false;
    int pairs = 0;
    for (int k = 0; k < kKinds; ++k)
        pairs += m_count[k] == 4 ? 2 : (m_count[k] >= 2 ? 1 : 0);
    return pairs >= 7;
}

bool CKindCounts::FormsThirteenOrphans() const
{
    if (m_nTotal != kHandTiles)
        return false;
    for (int k = 0; k < kKinds; ++k) {
        const int allowed = IsOrphan(k) ? 2 : 0;
        if (m_count[k] > allowed || (allowed > 0 && m_count[k] == 0))
            return false;
    }
    return true;
}

bool CKindCounts::FormsKnitted() const
{
    if (m_nTotal != kHandTiles)
        return false;
    // Fourteen different kinds: no number suit above three tiles, each suit
    // on one residue of 147, 258 or 369, no two suits on the same one.
    int residue[3] = {-1, -1, -1};
    for (int s = 0; s < 3; ++s) {
        int inSuit = 0;
        for (int r = 0; r < 9; ++r) {
            const int held = m_count[s * 9 + r];
            if (held == 0)
                continue;
            if (held > 1)
                return false;
            ++inSuit;
            if (residue[s] < 0) {
                for (int other = 0; other < s; ++other) {
                    if (residue[other] == r % 3)
                        return false;
                }
                residue[s] = r % 3;
            } else if (residue[s] != r % 3) {
                return false;
            }
        }
        if (inSuit > 3)
            return false;
    }
    for (int k = kFirstHonour; k < kKinds; ++k) {
        if (m_count[k] > 1)
            return false;
    }
    return true;
}

bool CKindCounts::FormsKnittedStraight() const
{
    if (m_nTotal < 11)
        return false;
    // Residue of the knitted set of suits 0, 1 and 2 (0 = 147, 1 = 258, 2 = 369).
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : kOrders) {
        std::int8_t rest[kKinds];
        std::memcpy(rest, m_count, sizeof(rest));
        bool held = true;
        for (int s = 0; s < 3 && held; ++s) {
            for (int r = order[s]; r < 9; r += 3) {
                held = held && rest[s * 9 + r] > 0;
                --rest[s * 9 + r];
            }
        }
        if (held && PairAndSets(rest))
            return true;
    }
    return false;
}

bool CKindCounts::FormsWin(int declaredMelds) const
{
    if (FormsPairAndSets())
        return true;
    if (m_nTotal == kHandTiles && (FormsSevenPairs() || FormsThirteenOrphans() || FormsKnitted()))
        return true;
    return declaredMelds <= 1 && FormsKnittedStraight();
}
