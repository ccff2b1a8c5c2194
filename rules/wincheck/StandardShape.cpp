// The standard shape: four groups and a pair found through the meld tree,
// each reading scored once, with its all-wild groups and all-wild pair
// tried as every kind they may stand for.
#include <cstring>

#include "rules/MahJongJudge.h"
#include "rules/wincheck/KindCounts.h"
#include "rules/wincheck/WildSearch.h"
#include "rules/wincheck/WinScratch.h"
#include "rules/wincheck/WinTiles.h"

using namespace WinTiles;

namespace {

constexpr int kWildGroupChoices = 55;                   // 21 chows, 34 pungs
// The total of a candidate left unscored once a check used up its limit.
constexpr std::int32_t kNotScored = -0x40000000;
// Marks the signature of a decomposition whose wild choices are still open.
constexpr std::uint64_t kUnassignedMark = 1ull << 60;

// The concealed tiles of a group-shaped candidate, in group order.
void FillTilesFromGroups(FanResult& r)
{
    int n = 0;
    for (int g = r.exposedMeldCount; g < kGroupsPerHand && g < kHandMelds; ++g) {
        const MeldRecord& m = r.melds[g];
        const int count = (m.type == kMeldPair) ? 2 : 3;
        for (int p = 0; p < count && n < kHandTiles; ++p)
            r.tiles[n++] = m.tiles[p];
    }
    for (; n < kHandTiles; ++n)
        r.tiles[n] = TileRecord{0, 0, 0};
}

// Where the predicates find the winning tile: the first group, in order,
// holding a tile with its code. Returns false when no group holds it.
bool LocateWinningTile(const FanResult& r, std::int32_t code, int& group, int& position)
{
    for (int g = 0; g < kGroupsPerHand && g < kHandMelds; ++g) {
        const int count = (r.melds[g].type == kMeldPair) ? 2 : 3;
        for (int p = 0; p < count; ++p) {
            if (r.melds[g].tiles[p].code == code) {
                group = g;
                position = p;
                return true;
            }
        }
    }
    return false;
}

// Groups, kinds and the winning tile's place, independent of group order.
std::uint64_t Signature(const FanResult& r, std::int32_t winCode)
{
    int winGroup = -1;
    int winPos = 0;
    LocateWinningTile(r, winCode, winGroup, winPos);
    std::uint32_t values[kGroupsPerHand];
    int n = 0;
    for (int g = r.exposedMeldCount; g < kGroupsPerHand; ++g) {
        const MeldRecord& m = r.melds[g];
        const std::uint32_t kind = static_cast<std::uint32_t>(KindOf(m.tiles[0])) & 63u;
        const std::uint32_t place = (g == winGroup) ? static_cast<std::uint32_t>(winPos + 1) : 0u;
        values[n++] = ((static_cast<std::uint32_t>(m.type) & 7u) << 8) | (kind << 2) | place;
    }
    // The pair stays last; the groups before it are put in order.
    for (int i = 1; i < n - 1; ++i) {
        const std::uint32_t v = values[i];
        int j = i;
        for (; j > 0 && values[j - 1] > v; --j)
            values[j] = values[j - 1];
        values[j] = v;
    }
    std::uint64_t signature = 0;
    for (int i = 0; i < n; ++i)
        signature = (signature << 11) | values[i];
    signature |= (r.shapeKind == 8) ? (3ull << 62) : (1ull << 63);
    return signature;
}

// Sets an all-wild group to choice 0-54: chows of suit i / 7 from rank
// i mod 7 for i < 21, then pungs of kinds 0-33.
void AssignWildGroup(MeldRecord& m, int choice)
{
    if (choice < 21) {
        m.type = kMeldChow;
        for (int p = 0; p < 3; ++p) {
            m.tiles[p].suit = choice / 7;
            m.tiles[p].rank = choice % 7 + p;
        }
    } else {
        m.type = kMeldPung;
        for (int p = 0; p < 3; ++p)
            AssignKind(m.tiles[p], choice - 21);
    }
}

}  // namespace

std::int32_t CMahJongJudge::ScoreCandidate(FanResult& candidate, FanResult& best,
                                           std::int32_t& bestCode)
{
    CWinScratch* scratch = m_pWinScratch;
    const bool groups = candidate.shapeKind == 0 || candidate.shapeKind == 8;
    std::int32_t* slot = nullptr;
    if (scratch != nullptr && scratch->Exhausted()) {
        candidate.total = kNotScored;
        return 2;
    }
    if (groups) {
        if (scratch != nullptr && !scratch->singleReading) {
            const std::int32_t* seen = scratch->seen.Find(Signature(candidate, scratch->winCode), slot);
            if (seen != nullptr) {
                candidate.total = *seen;
                return 2;
            }
        }
        FillTilesFromGroups(candidate);
    }
    if (scratch != nullptr)
        ++scratch->evaluations;
    const std::int32_t code = (EvaluateFans(candidate) == 0) ? 0 : 1;
    if (slot != nullptr)
        *slot = candidate.total;
    if (bestCode == 2 || candidate.total > best.total) {
        if (&best != &candidate)
            best = candidate;
        bestCode = code;
    }
    return code;
}

std::int32_t CMahJongJudge::ScoreDecomposition(int meldIndex, FanResult& work, FanResult& result,
                                               std::int32_t& bestCode)
{
    const std::int32_t winCode = (m_pWinScratch != nullptr) ? m_pWinScratch->winCode : 0;
    const int pairIndex = kGroupsPerHand - 1;

    // The free choices: every all-wild group, and the pair when both of its
    // tiles are wild.
    CWildSearch search;
    int varGroup[CWildSearch::kMaxVars];
    int wildGroups = 0;
    for (int g = meldIndex; g < pairIndex; ++g) {
        if (work.melds[g].type == kMeldWildGroup) {
            varGroup[search.VarCount()] = g;
            search.AddVar(kWildGroupChoices, 0);
            ++wildGroups;
        }
    }
    const MeldRecord& pair = work.melds[pairIndex];
    if (IsHunKind(pair.tiles[0].suit, pair.tiles[0].rank) &&
        IsHunKind(pair.tiles[1].suit, pair.tiles[1].rank)) {
        varGroup[search.VarCount()] = pairIndex;
        search.AddVar(kPlayingKinds, 1);
    }

    // A decomposition whose free choices were all tried before (reached
    // through another pair or another path of the tree) is passed over.
    if (search.VarCount() > 0 && m_pWinScratch != nullptr) {
        std::int32_t* slot = nullptr;
        if (m_pWinScratch->seen.Find(Signature(work, winCode) ^ kUnassignedMark, slot) != nullptr)
            return bestCode;
    }

    auto apply = [&](int v, int option) {
        MeldRecord& m = work.melds[varGroup[v]];
        if (varGroup[v] == pairIndex) {
            AssignKind(m.tiles[0], option);
            AssignKind(m.tiles[1], option);
        } else {
            AssignWildGroup(m, option);
        }
    };
    auto score = [&]() -> std::int32_t {
        ScoreCandidate(work, result, bestCode);
        return work.total;
    };
    // Two or more all-wild groups (six wild tiles and more) are improved one
    // at a time: every combination would stall the caller.
    search.Run(apply, score, wildGroups > 1);
    return bestCode;
}

int CMahJongJudge::FindPairCandidates(const TileRecord* tiles, int normal, int wild,
                                      int (*pairs)[2])
{
    // One candidate per run of equal normal tiles: its first two, or its
    // single tile with the last wild one; then the last two wild tiles.
    const int n = normal + wild;
    int count = 0;
    auto add = [&](int a, int b) {
        pairs[count][0] = a;
        pairs[count][1] = b;
        ++count;
    };
    for (int i = 0; i < normal;) {
        int run = 1;
        while (i + run < normal && tiles[i + run].SameType(tiles[i]))
            ++run;
        if (run > 1)
            add(i, i + 1);
        else if (wild > 0)
            add(i, n - 1);
        i += run;
    }
    if (wild >= 2)
        add(n - 2, n - 1);
    return count;
}

std::int32_t CMahJongJudge::TryStandard(const TileRecord* tiles, int normal, int wild,
                                        FanResult& result, int meldIndex, std::uint64_t pairKinds)
{
    CWinScratch* scratch = m_pWinScratch;
    if (scratch == nullptr || meldIndex < 0 || meldIndex >= kGroupsPerHand)
        return 2;
    const int n = normal + wild;

    int pairs[kMaxPairCandidates][2];
    int pairCount = 0;
    // The attempt of the win check itself, not one inside a knitted
    // straight's search, which may come here more than once.
    const bool singleShape = wild == 0 && pairKinds != kPairKindsUnknown;
    if (singleShape) {
        // The pairs that leave the rest in sets are known: the first two
        // tiles of each of those kinds, in the order of the tiles.
        int i = 0;
        for (std::uint64_t left = pairKinds; left != 0; left &= left - 1) {
            const int kind = __builtin_ctzll(left);
            while (i < normal && KindOf(tiles[i]) < kind)
                ++i;
            if (i + 1 < normal && KindOf(tiles[i]) == kind && KindOf(tiles[i + 1]) == kind) {
                pairs[pairCount][0] = i;
                pairs[pairCount][1] = i + 1;
                ++pairCount;
            }
        }
    } else {
        pairCount = FindPairCandidates(tiles, normal, wild, pairs);
    }
    if (pairCount == 0)
        return 2;

    // Without wild tiles the counts tell which pairs leave the rest in sets;
    // the tree is built only for those.
    bool counted = wild == 0;
    std::uint64_t pairsLeavingSets = pairKinds;
    if (counted && pairKinds == kPairKindsUnknown) {
        CKindCounts counts;
        for (int i = 0; i < normal && counted; ++i)
            counted = counts.Add(tiles[i]);
        pairsLeavingSets = counted ? counts.PairsLeavingSets() : 0;
    }

    // Only a scored candidate is written to the result, so a search that
    // scores none leaves it as it was. The work copy is made when a search
    // first needs one: the single decomposition is scored in the result.
    FanResult work;
    bool workFilled = false;
    std::int32_t bestCode = 2;
    for (int c = 0; c < pairCount; ++c) {
        const int a = pairs[c][0];
        const int b = pairs[c][1];
        if (counted && !(pairsLeavingSets >> KindOf(tiles[a]) & 1))
            continue;
        MeldRecord pair;
        std::memset(&pair, 0, sizeof(pair));
        pair.type = kMeldPair;
        pair.tiles[0] = tiles[a];
        pair.tiles[1] = tiles[b];
        if (a < normal && b >= normal) {
            pair.tiles[1].suit = tiles[a].suit;
            pair.tiles[1].rank = tiles[a].rank;
        }
        TileRecord rest[kHandTiles];
        int restCount = 0;
        for (int i = 0; i < n; ++i) {
            if (i != a && i != b)
                rest[restCount++] = tiles[i];
        }
        const int restNormal = normal - (a < normal ? 1 : 0) - (b < normal ? 1 : 0);
        CMeldTree& tree = scratch->tree;
        if (!tree.Build(pair, rest, restNormal, restCount - restNormal))
            continue;
        // Tiles without wild ones, one pair, one way to split the rest and
        // no limit on the scoring: the one decomposition of this attempt,
        // each tile in one place, is scored for certain, in the result.
        scratch->singleReading = singleShape && pairCount == 1 && tree.LeafCount() == 1 && scratch->limit == 0;
        for (int leaf = 0; leaf < tree.LeafCount() && !scratch->Exhausted(); ++leaf) {
            // The pair must land on the fifth group, where the evaluation
            // reads it; the tree never holds more groups than that.
            if (meldIndex + tree.PathLength(tree.Leaf(leaf)) != kGroupsPerHand)
                continue;
            if (!workFilled && !scratch->singleReading) {
                work = result;
                work.groupCount = kGroupsPerHand;
                workFilled = true;
            }
            FanResult& candidate = scratch->singleReading ? result : work;
            candidate.groupCount = kGroupsPerHand;
            tree.GetPath(tree.Leaf(leaf), &candidate.melds[meldIndex]);
            ScoreDecomposition(meldIndex, candidate, result, bestCode);
        }
    }
    scratch->singleReading = false;
    if (bestCode == 2)
        return 2;
    result.groupCount = kGroupsPerHand;
    return bestCode;
}
