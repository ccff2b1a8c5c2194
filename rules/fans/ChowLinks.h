// The chows of one decomposition as the fans of two chows combine them. A
// chow may be combined with chows it is already combined with only once:
// a fan of two chows counts where it brings in a chow not yet combined
// with the other, so four chows make at most three such fans, and a chow
// beside the three of a three-chow fan makes at most one.
#pragma once

#include <cstdint>

#include "rules/RuleRecords.h"

class CChowLinks {
public:
    static constexpr std::int32_t kMaxChows = 4;

    // How two chows of the number suits pair up.
    enum class Pairing {
        kSame,           // 一般高: the same chow twice
        kSameStart,      // 喜相逢: the same ranks in two suits
        kThreeApart,     // 连六: one suit, starts three apart
        kBothEnds,       // 老少配: one suit, 123 and 789
    };

    // The chows among the four sets of a decomposition; none combined.
    void Reset(const FanResult& result);

    // Combines the chows of a three-chow fan: for each (suit, start) the
    // first chow there not yet taken by this call.
    void CombineThree(const std::int32_t (&suits)[3], const std::int32_t (&starts)[3]);

    // Counts the pairs of chows that pair up so and are not yet combined,
    // in group order and at most `most` of them, combining each as it is
    // counted. `groups`, when given, receives the group indices of each
    // counted pair (three at most).
    std::int32_t Link(Pairing pairing, std::int32_t most, std::int32_t (*groups)[2] = nullptr);

private:
    std::int32_t Root(std::int32_t i);
    static bool PairsUp(Pairing pairing, std::int32_t suitA, std::int32_t startA, std::int32_t suitB,
                        std::int32_t startB);

    std::int32_t m_nChows = 0;
    std::int32_t m_Group[kMaxChows] = {};
    std::int32_t m_Suit[kMaxChows] = {};
    std::int32_t m_Start[kMaxChows] = {};
    std::int32_t m_Parent[kMaxChows] = {};
};
