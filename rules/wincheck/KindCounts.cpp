#include "rules/wincheck/KindCounts.h"

#include <cstring>

#include "rules/TileCode.h"

namespace {

constexpr int kFirstHonour = 27;

// n mod 3 of a count that is not negative. The scans below chain one
// remainder into the next, and a rank's tiles leave at most five over in a
// real hand, so the common case is a compare and a subtraction.
constexpr int Mod3(int n)
{
    if (n >= 6)
        return static_cast<int>(static_cast<unsigned>(n) % 3u);
    return n >= 3 ? n - 3 : n;
}

bool IsOrphan(int kind)
{
    return kind >= kFirstHonour || kind % 9 == 0 || kind % 9 == 8;
}

// The nine ranks of one number suit in chows and pungs. The tiles of the
// lowest rank beyond a pung can only start chows; three chows from one rank
// hold the same tiles as three pungs, so no other split needs trying.
// `open1` and `open2` are the chows started one and two ranks below that
// still need a tile here.
bool SuitFormsSets(const std::int8_t* ranks)
{
    int open1 = 0;
    int open2 = 0;
    for (int r = 0; r < 9; ++r) {
        const int left = ranks[r] - open1 - open2;
        if (left < 0)
            return false;
        open2 = open1;
        open1 = Mod3(left);
    }
    return open1 == 0 && open2 == 0;
}

// Bit r set: a pair at rank r leaves the other tiles of one number suit
// in chows and pungs. The scan of SuitFormsSets without the pair gives the
// open chows before each rank, and the scan for a pair at rank r goes on
// from there. With `firstOnly` the scan stops at the lowest such rank.
std::uint32_t SuitPairRanks(const std::int8_t* suit, bool firstOnly = false)
{
    int open1[10];
    int open2[10];
    int scanned = 0;  // ranks the scan without the pair passed
    open1[0] = 0;
    open2[0] = 0;
    for (; scanned < 9; ++scanned) {
        const int left = suit[scanned] - open1[scanned] - open2[scanned];
        if (left < 0)
            break;
        open2[scanned + 1] = open1[scanned];
        open1[scanned + 1] = Mod3(left);
    }
    // Chows and pungs each hold ranks summing to a multiple of three, so
    // the pair's two ranks leave what the suit's ranks sum to, modulo three.
    int rankSum = 0;
    for (int r = 1; r < 9; ++r)
        rankSum += suit[r] * r;
    std::uint32_t pairs = 0;
    for (int r = 0; r < 9 && r <= scanned; ++r) {
        if (suit[r] < 2 || (rankSum - 2 * r) % 3 != 0)
            continue;
        int o1 = open1[r];
        int o2 = open2[r];
        bool sets = true;
        for (int q = r; q < 9 && sets; ++q) {
            const int left = suit[q] - (q == r ? 2 : 0) - o1 - o2;
            sets = left >= 0;
            o2 = o1;
            o1 = sets ? Mod3(left) : 0;
        }
        if (sets && o1 == 0 && o2 == 0) {
            pairs |= 1u << r;
            if (firstOnly)
                break;
        }
    }
    return pairs;
}

// Bit k set: a pair of kind k leaves every other tile in chows and pungs.
// Sets take tiles in threes, so the pair lies in the one suit (or the one
// honour kind) whose tiles leave two over; any that leaves one rules the
// hand out at once.
std::uint64_t PairsLeavingSets(const std::int8_t* counts, const int* suitTiles)
{
    int pairSuit = -1;  // 0-2 a number suit, 3 an honour
    int pairHonour = -1;
    for (int s = 0; s < 3; ++s) {
        const int over = suitTiles[s] % 3;
        if (over == 1 || (over == 2 && pairSuit >= 0))
            return 0;
        if (over == 2)
            pairSuit = s;
    }
    for (int k = kFirstHonour; k < CKindCounts::kKinds; ++k) {
        const int over = counts[k] % 3;
        if (over == 1 || (over == 2 && pairSuit >= 0))
            return 0;
        if (over == 2) {
            pairSuit = 3;
            pairHonour = k;
        }
    }
    if (pairSuit < 0)
        return 0;
    for (int s = 0; s < 3; ++s) {
        if (s != pairSuit && !SuitFormsSets(&counts[s * 9]))
            return 0;
    }
    if (pairSuit == 3)
        return std::uint64_t(1) << pairHonour;
    return std::uint64_t(SuitPairRanks(&counts[pairSuit * 9])) << (pairSuit * 9);
}

// How one group of kinds (a number suit, or one honour kind) stands toward
// the pair-and-sets shape: what it leaves over, and whether it then forms
// sets (nothing over) or a pair and sets (two over).
struct GroupStanding {
    int over;
    bool formed;
};

GroupStanding SuitStanding(const std::int8_t* ranks, int tiles)
{
    const int over = tiles % 3;
    if (over == 0)
        return {0, SuitFormsSets(ranks)};
    if (over == 2)
        return {2, SuitPairRanks(ranks, true) != 0};
    return {1, false};
}

GroupStanding HonourStanding(int held)
{
    // An honour forms a pung or a pair, or nothing at all.
    return {held % 3, held % 3 != 1};
}

// The standings of all ten groups summed up: the tiles form a pair and sets
// when no group leaves one over, one group leaves two, and every group forms.
struct Standings {
    int leavesOne = 0;
    int leavesTwo = 0;
    int unformed = 0;

    void Add(const GroupStanding& g, int sign)
    {
        leavesOne += g.over == 1 ? sign : 0;
        leavesTwo += g.over == 2 ? sign : 0;
        unformed += g.formed ? 0 : sign;
    }
    bool PairAndSets() const { return leavesOne == 0 && leavesTwo == 1 && unformed == 0; }
};

// Whether one more tile in `group`, a group that leaves one or two over,
// can give the pair-and-sets shape: every other group must form, and the
// group must leave two over with the tile exactly when no other group does.
// Only the group's own new standing is then left to work out.
bool CanComplete(const Standings& all, const GroupStanding& group)
{
    Standings others = all;
    others.Add(group, -1);
    const int newOver = group.over == 1 ? 2 : 0;
    return others.leavesOne == 0 && others.unformed == 0 && others.leavesTwo + (newOver == 2 ? 1 : 0) == 1;
}

}  // namespace

void CKindCounts::Clear()
{
    std::memset(m_Count, 0, sizeof(m_Count));
    std::memset(m_nSuitTiles, 0, sizeof(m_nSuitTiles));
    m_nTotal = 0;
}

bool CKindCounts::FormsPairAndSets() const
{
    return PairsLeavingSets() != 0;
}

std::uint64_t CKindCounts::PairsLeavingSets() const
{
    return m_nTotal % 3 == 2 ? ::PairsLeavingSets(m_Count, m_nSuitTiles) : 0;
}

bool CKindCounts::FormsSevenPairs() const
{
    if (m_nTotal != kHandTiles || m_nSuitTiles[0] % 2 != 0 || m_nSuitTiles[1] % 2 != 0 || m_nSuitTiles[2] % 2 != 0)
        return false;
    // Seven pairs of fourteen tiles, four of a kind as two: every kind is
    // held an even number of times.
    for (int k = 0; k < kKinds; ++k) {
        if (m_Count[k] % 2 != 0)
            return false;
    }
    return true;
}

bool CKindCounts::FormsThirteenOrphans() const
{
    // Seven honours or eight, two or three tiles of each number suit.
    if (m_nTotal != kHandTiles || m_nSuitTiles[3] < 7)
        return false;
    for (int k = 0; k < kKinds; ++k) {
        const int allowed = IsOrphan(k) ? 2 : 0;
        if (m_Count[k] > allowed || (allowed > 0 && m_Count[k] == 0))
            return false;
    }
    return true;
}

bool CKindCounts::FormsKnitted() const
{
    // At most nine number tiles, so five honours or more.
    if (m_nTotal != kHandTiles || m_nSuitTiles[3] < 5)
        return false;
    // Fourteen different kinds: the number suits knit, no honour twice.
    int residue[3];
    if (!KnitNumberSuits(m_Count, residue))
        return false;
    for (int k = kFirstHonour; k < kKinds; ++k) {
        if (m_Count[k] > 1)
            return false;
    }
    return true;
}

bool CKindCounts::FormsKnittedStraight() const
{
    if (m_nTotal < 11 || m_nSuitTiles[0] < 3 || m_nSuitTiles[1] < 3 || m_nSuitTiles[2] < 3)
        return false;
    // The residues each suit holds a whole knitted set of.
    int whole[3] = {};
    for (int s = 0; s < 3; ++s) {
        for (int r = 0; r < 3; ++r) {
            if (m_Count[s * 9 + r] > 0 && m_Count[s * 9 + r + 3] > 0 && m_Count[s * 9 + r + 6] > 0)
                whole[s] |= 1 << r;
        }
        if (whole[s] == 0)
            return false;
    }
    // Residue of the knitted set of suits 0, 1 and 2 (0 = 147, 1 = 258, 2 = 369).
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : kOrders) {
        if (!(whole[0] >> order[0] & 1) || !(whole[1] >> order[1] & 1) || !(whole[2] >> order[2] & 1))
            continue;
        std::int8_t rest[kKinds];
        std::memcpy(rest, m_Count, sizeof(rest));
        bool held = true;
        for (int s = 0; s < 3 && held; ++s) {
            for (int r = order[s]; r < 9; r += 3) {
                held = held && rest[s * 9 + r] > 0;
                --rest[s * 9 + r];
            }
        }
        const int restSuitTiles[3] = {m_nSuitTiles[0] - 3, m_nSuitTiles[1] - 3, m_nSuitTiles[2] - 3};
        if (held && ::PairsLeavingSets(rest, restSuitTiles) != 0)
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

int CKindCounts::KnittedTiles() const
{
    int knitted = 0;
    for (int s = 0; s < 3; ++s) {
        int best = 0;
        for (int r = 0; r < 3; ++r) {
            const int held = (m_Count[s * 9 + r] > 0) + (m_Count[s * 9 + r + 3] > 0) + (m_Count[s * 9 + r + 6] > 0);
            best = held > best ? held : best;
        }
        knitted += best;
    }
    return knitted;
}

int CKindCounts::OddKinds() const
{
    int odd = 0;
    for (int k = 0; k < kKinds; ++k)
        odd += m_Count[k] & 1;
    return odd;
}

std::uint64_t CKindCounts::CompletingKinds(int declaredMelds, std::uint64_t stopAt) const
{
    // One more tile adds at most one knitted tile: a knitted straight needs
    // eight of its nine already.
    const bool straightPossible = declaredMelds <= 1 && m_nTotal >= 10 && KnittedTiles() >= 8;
    const bool fourteen = m_nTotal == kHandTiles - 1;
    // Thirteen orphans and knitted tiles need five honours or more; the
    // first holds no tile but orphans, the second no kind twice, and one
    // more tile mends neither.
    bool orphansOnly = true;
    bool singles = true;
    if (fourteen && m_nSuitTiles[3] >= 4) {
        for (int k = 0; k < kKinds; ++k) {
            orphansOnly = orphansOnly && (m_Count[k] == 0 || IsOrphan(k));
            singles = singles && m_Count[k] <= 1;
        }
    }
    const bool thirteenOrphans = fourteen && m_nSuitTiles[3] >= 4 && orphansOnly;
    const bool knitted = fourteen && m_nSuitTiles[3] >= 4 && singles;
    const bool honourShapes = thirteenOrphans || knitted;
    // A tile that neither matches a held kind nor lies within two ranks of
    // a held tile of its suit joins no group and no pair: only the tile
    // shapes can take it.
    const bool farTiles = honourShapes || straightPossible;

    // Seven pairs take the one kind held an odd number of times.
    const bool sevenPairs = fourteen && OddKinds() == 1;

    // The pair-and-sets shape, group by group: one more tile changes only
    // the standing of its own group.
    const bool standardPossible = m_nTotal % 3 == 1;
    GroupStanding standing[3 + kKinds - kFirstHonour];
    Standings all;
    if (standardPossible) {
        for (int s = 0; s < 3; ++s) {
            standing[s] = SuitStanding(&m_Count[s * 9], m_nSuitTiles[s]);
            all.Add(standing[s], 1);
        }
        for (int k = kFirstHonour; k < kKinds; ++k) {
            standing[3 + k - kFirstHonour] = HonourStanding(m_Count[k]);
            all.Add(standing[3 + k - kFirstHonour], 1);
        }
    }

    // Bit k set: kind k is held, or lies within two ranks of a held tile.
    std::uint64_t nearKinds = 0;
    for (int k = 0; k < kKinds; ++k)
        nearKinds |= std::uint64_t(m_Count[k] > 0) << k;
    for (int s = 0; s < 3; ++s) {
        const std::uint64_t ranks = nearKinds >> (s * 9) & 0x1FF;
        const std::uint64_t spread = ranks | ranks << 1 | ranks << 2 | ranks >> 1 | ranks >> 2;
        nearKinds |= (spread & 0x1FF) << (s * 9);
    }

    // The kinds worth a look: near ones in a group whose tile could give the
    // pair-and-sets shape (a group that leaves nothing over would leave one
    // with the tile), near ones held an odd number of times for seven pairs,
    // and every kind when the tile shapes may take a far tile.
    std::uint64_t completable = 0;
    if (standardPossible) {
        for (int g = 0; g < 3 + kKinds - kFirstHonour; ++g) {
            if (standing[g].over != 0 && CanComplete(all, standing[g]))
                completable |= g < 3 ? std::uint64_t(0x1FF) << (g * 9) : std::uint64_t(1) << (kFirstHonour + g - 3);
        }
    }
    std::uint64_t candidates = nearKinds & (sevenPairs ? ~std::uint64_t(0) : completable);
    if (farTiles)
        candidates = (std::uint64_t(1) << kKinds) - 1;

    CKindCounts work = *this;
    std::uint64_t kinds = 0;
    for (; candidates != 0; candidates &= candidates - 1) {
        const int k = __builtin_ctzll(candidates);
        const std::uint64_t bit = std::uint64_t(1) << k;
        if ((completable & nearKinds & bit) != 0) {
            bool formed;
            if (k < kFirstHonour) {
                const int s = k / 9;
                std::int8_t ranks[9];
                std::memcpy(ranks, &m_Count[s * 9], sizeof(ranks));
                ++ranks[k % 9];
                formed = SuitStanding(ranks, m_nSuitTiles[s] + 1).formed;
            } else {
                formed = HonourStanding(m_Count[k] + 1).formed;
            }
            if (formed) {
                kinds |= bit;
                if (bit & stopAt)
                    return kinds;
                continue;
            }
        }
        if (sevenPairs && (m_Count[k] & 1)) {
            kinds |= bit;
            if (bit & stopAt)
                return kinds;
            continue;
        }
        if (!honourShapes && !straightPossible)
            continue;
        work.Add(k);
        const bool tileShape =
            (thirteenOrphans && work.FormsThirteenOrphans()) || (knitted && work.FormsKnitted());
        if (tileShape || (straightPossible && work.FormsKnittedStraight())) {
            kinds |= bit;
            if (bit & stopAt)
                return kinds;
        }
        work.Remove(k);
    }
    return kinds;
}

std::uint32_t CKindCounts::WinningShapes(int declaredMelds, std::uint64_t* pairKinds) const
{
    std::uint32_t shapes = 0;
    const std::uint64_t pairs = PairsLeavingSets();
    if (pairKinds != nullptr)
        *pairKinds = pairs;
    if (pairs != 0)
        shapes |= kPairAndSets;
    if (m_nTotal == kHandTiles) {
        if (FormsSevenPairs())
            shapes |= kSevenPairs;
        if (FormsThirteenOrphans())
            shapes |= kThirteenOrphans;
        if (FormsKnitted())
            shapes |= kKnitted;
    }
    if (declaredMelds <= 1 && FormsKnittedStraight())
        shapes |= kKnittedStraight;
    return shapes;
}
