/*
 * Keeps the chows of one decomposition in a union-find forest, where a shared root means already
 * combined. Reset has to run first for each decomposition; CombineThree and Link then merge trees,
 * and those merges last until the next Reset. The order of the calls therefore decides which pairs
 * can still be counted.
 */
#include "rules/fans/ChowLinks.h"

#include <algorithm>

#include "rules/fans/FanGroups.h"

void CChowLinks::Reset(const FanResult& result)
{
    m_nChows = 0;
    // A tile shape's group count of 14 is cut to six slots and then to four sets, which is also
    // the size of the arrays here.
    const std::int32_t limit = std::min(FanGroups::GroupLimit(result), FanGroups::kSetGroups);
    for (std::int32_t g = 0; g < limit; ++g) {
        const MeldRecord& group = result.melds[g];
        if (group.type != kMeldChow || !FanGroups::IsNumberSuit(group.tiles[0].suit))
            continue;
        m_Group[m_nChows] = g;
        m_Suit[m_nChows] = group.tiles[0].suit;
        m_Start[m_nChows] = group.tiles[0].rank;
        m_Parent[m_nChows] = m_nChows;
        ++m_nChows;
    }
}

std::int32_t CChowLinks::Root(std::int32_t i)
{
    // Each step also points the chow at its grandparent, so later lookups are shorter.
    while (m_Parent[i] != i)
        i = m_Parent[i] = m_Parent[m_Parent[i]];
    return i;
}

void CChowLinks::CombineThree(const std::int32_t (&suits)[3], const std::int32_t (&starts)[3])
{
    // Lets equal entries pick different chows: three times the same suit and start takes three
    // separate groups.
    bool taken[kMaxChows] = {};
    std::int32_t first = -1;
    for (std::int32_t k = 0; k < 3; ++k) {
        for (std::int32_t i = 0; i < m_nChows; ++i) {
            if (taken[i] || m_Suit[i] != suits[k] || m_Start[i] != starts[k])
                continue;
            taken[i] = true;
            if (first < 0)
                first = i;
            else
                m_Parent[Root(i)] = Root(first);
            break;
        }
    }
}

bool CChowLinks::PairsUp(Pairing pairing, std::int32_t suitA, std::int32_t startA, std::int32_t suitB,
                         std::int32_t startB)
{
    switch (pairing) {
    case Pairing::kSame:
        return suitA == suitB && startA == startB;
    case Pairing::kSameStart:
        return suitA != suitB && startA == startB;
    case Pairing::kThreeApart:
        // Starts are zero-based ranks, so 1 and 4 stand for 234 and 567.
        return suitA == suitB && (startA - startB == 3 || startB - startA == 3);
    case Pairing::kBothEnds:
        return suitA == suitB && ((startA == 0 && startB == 6) || (startA == 6 && startB == 0));
    }
    return false;
}

std::int32_t CChowLinks::Link(Pairing pairing, std::int32_t most, std::int32_t (*groups)[2])
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < m_nChows && n < most; ++i) {
        for (std::int32_t j = i + 1; j < m_nChows && n < most; ++j) {
            if (!PairsUp(pairing, m_Suit[i], m_Start[i], m_Suit[j], m_Start[j]))
                continue;
            const std::int32_t a = Root(i);
            const std::int32_t b = Root(j);
            // Joined already, perhaps through a third chow. Four identical chows form six pairs,
            // but after three merges they share one root and the count stops at 3.
            if (a == b)
                continue;
            m_Parent[a] = b;
            if (groups) {
                groups[n][0] = m_Group[i];
                groups[n][1] = m_Group[j];
            }
            ++n;
        }
    }
    return n;
}
