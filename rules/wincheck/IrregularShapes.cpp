// The shapes beside the standard one: thirteen orphans, the knitted hands,
// the knitted straight with melds and seven pairs.
#include <cstring>

#include "rules/MahJongJudge.h"
#include "rules/wincheck/KindCounts.h"
#include "rules/wincheck/WildSearch.h"
#include "rules/wincheck/WinScratch.h"
#include "rules/wincheck/WinTiles.h"

using namespace WinTiles;

// Thirteen orphans: walks the kinds in ascending order beside the normal tiles, which must
// therefore come sorted by kind with the wild tiles behind them. A return of 2 means the shape
// does not fit, here and in the other shape methods.
std::int32_t CMahJongJudge::TryShapeMode6(const TileRecord* tiles, int normal, int wild,
                                          FanResult& result)
{
    if (normal + wild != kHandTiles)
        return 2;
    TileRecord placed[kHandTiles];
    int count = 0;
    int nextWild = normal;
    int next = 0;
    for (int k = 0; k < kPlayingKinds; ++k) {
        // An orphan may be held twice, since one of the thirteen kinds makes the pair; any other
        // kind ends the attempt.
        const int allowed = IsOrphanKind(k) ? 2 : 0;
        int held = 0;
        while (next < normal && KindOf(tiles[next]) == k) {
            if (++held > allowed || count >= kHandTiles)
                return 2;
            placed[count++] = tiles[next++];
        }
        if (allowed > 0 && held == 0) {
            if (nextWild >= normal + wild || count >= kHandTiles)
                return 2;
            placed[count] = tiles[nextWild++];
            AssignKind(placed[count++], k);
        }
    }
    // Tiles left over here were out of kind order or outside the playing kinds, so the walk never
    // matched them.
    if (next != normal)
        return 2;
    // All thirteen kinds stand once and no pair exists yet, so the last wild tile doubles kind 0.
    // For example, twelve different orphans and two wilds use one wild for the missing kind and
    // the other here.
    if (count < kHandTiles) {
        if (nextWild >= normal + wild)
            return 2;
        placed[count] = tiles[nextWild++];
        AssignKind(placed[count++], 0);
    }
    if (count != kHandTiles || nextWild != normal + wild)
        return 2;

    std::memcpy(result.tiles, placed, sizeof(placed));
    result.shapeKind = 6;
    result.groupCount = kHandTiles;
    FanResult best = result;
    std::int32_t bestCode = 2;
    ScoreCandidate(result, best, bestCode);
    result = best;
    return bestCode;
}

// Gives kinds to the wild tiles waiting at placed[count] onward and returns the new count. A
// negative residue marks a suit without tiles; counts is kept up to date so that no kind is given
// twice.
int CMahJongJudge::AssignKnittedWilds(TileRecord* placed, int count, int (&residue)[3], int* counts)
{
    // Suits without a tile take the smallest residue that no suit uses.
    for (int s = 0; s < 3; ++s) {
        if (residue[s] >= 0)
            continue;
        for (int r = 0; r < 3; ++r) {
            // With residues {1, -1, -1}, suit 1 takes 0 and suit 2 then takes 2, so the three
            // suits always end up on different residues.
            if (residue[0] != r && residue[1] != r && residue[2] != r) {
                residue[s] = r;
                break;
            }
        }
    }
    auto place = [&](int kind) {
        AssignKind(placed[count++], kind);
        ++counts[kind];
    };
    // Number tiles are filled before honours. The nine knitted ranks and seven honours make
    // sixteen kinds, more than the fourteen a hand needs.
    for (int s = 0; s < 3 && count < kHandTiles; ++s) {
        for (int r = residue[s]; r < 9 && count < kHandTiles; r += 3) {
            if (counts[s * 9 + r] == 0)
                place(s * 9 + r);
        }
    }
    for (int k = 27; k < kPlayingKinds && count < kHandTiles; ++k) {
        if (counts[k] == 0)
            place(k);
    }
    return count;
}

// Knitted tiles with honours: every kind may appear once only, and each number suit keeps to its
// own residue of rank modulo three.
std::int32_t CMahJongJudge::TryShapeMode7(const TileRecord* tiles, int normal, int wild,
                                          FanResult& result)
{
    if (normal + wild != kHandTiles)
        return 2;
    int counts[kPlayingKinds];
    CountKinds(tiles, normal, counts);
    int residue[3];
    if (!KnitNumberSuits(counts, residue))
        return 2;
    int honours = 0;
    for (int k = 27; k < kPlayingKinds; ++k) {
        if (counts[k] > 1)
            return 2;
        honours += counts[k];
    }

    // The wild tiles keep their places behind the normal ones and take
    // their kinds there, in order.
    TileRecord placed[kHandTiles];
    for (int i = 0; i < kHandTiles; ++i)
        placed[i] = tiles[i];
    int count = normal;
    if (wild > 0) {
        // Enough wild tiles for all seven honours: they go there first.
        if (honours + wild >= 7) {
            for (int k = 27; k < kPlayingKinds && count < kHandTiles; ++k) {
                if (counts[k] == 0) {
                    AssignKind(placed[count++], k);
                    ++counts[k];
                }
            }
        }
        count = AssignKnittedWilds(placed, count, residue, counts);
        if (count != kHandTiles)
            return 2;
    }

    std::memcpy(result.tiles, placed, sizeof(placed));
    result.shapeKind = 7;
    result.groupCount = kHandTiles;
    FanResult best = result;
    std::int32_t bestCode = 2;
    ScoreCandidate(result, best, bestCode);
    result = best;
    return bestCode;
}

// Knitted straight: tries each assignment of residues to suits, takes nine tiles out as three
// knitted groups, and lets TryStandard arrange what is left. The best total over all assignments
// wins.
std::int32_t CMahJongJudge::TryShapeMode8(const TileRecord* tiles, int normal, int wild,
                                          FanResult& result)
{
    const int first = result.exposedMeldCount;
    // The knitted groups take three group slots after the exposed melds, and at least one slot
    // must remain for the rest of the hand.
    if (normal + wild < 9 || first + 3 >= kGroupsPerHand)
        return 2;
    // Residue of the knitted set of suits 0, 1 and 2 (0 = 147, 1 = 258, 2 = 369).
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                      {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    int counts[kPlayingKinds];
    CountKinds(tiles, normal, counts);
    // Knitted kinds of each suit and residue that the hand holds.
    int held[3][3] = {};
    for (int s = 0; s < 3; ++s) {
        for (int r = 0; r < 9; ++r)
            held[s][r % 3] += counts[s * 9 + r] > 0 ? 1 : 0;
    }
    const std::int32_t winCode = (m_pWinScratch != nullptr) ? m_pWinScratch->winCode : 0;
    // Each assignment starts from this copy, so groups written by an earlier attempt do not carry
    // over.
    const FanResult base = result;
    std::int32_t bestCode = 2;

    for (const auto& order : kOrders) {
        // Each missing knitted kind costs one wild tile: seven kinds held and one wild make 8,
        // which cannot fill nine places.
        if (held[0][order[0]] + held[1][order[1]] + held[2][order[2]] + wild < 9)
            continue;
        bool taken[kHandTiles] = {};
        int wildLeft = wild;
        FanResult work = base;
        work.shapeKind = 8;
        bool ok = true;
        for (int s = 0; s < 3 && ok; ++s) {
            MeldRecord& group = work.melds[first + s];
            std::memset(&group, 0, sizeof(group));
            group.type = kMeldKnitted;
            for (int p = 0; p < 3; ++p) {
                const int rank = order[s] + 3 * p;
                // The first tile of the kind, passing over the winning tile
                // when another copy can stand in the set.
                int pick = -1;
                for (int i = 0; i < normal; ++i) {
                    if (taken[i] || tiles[i].suit != s || tiles[i].rank != rank)
                        continue;
                    if (pick < 0)
                        pick = i;
                    // Leaving the winning tile out of the knitted set keeps it among the tiles
                    // passed to TryStandard. If it is the only copy, the pick made just above
                    // stands.
                    if (tiles[i].code != winCode) {
                        pick = i;
                        break;
                    }
                }
                if (pick >= 0) {
                    taken[pick] = true;
                    group.tiles[p] = tiles[pick];
                } else if (wildLeft > 0) {
                    // Wilds are taken from the back, so those left stay contiguous from
                    // tiles[normal]. Of three wilds the first use takes tiles[normal + 2], and the
                    // copy of the rest below relies on this.
                    group.tiles[p] = tiles[normal + wildLeft - 1];
                    group.tiles[p].suit = s;
                    group.tiles[p].rank = rank;
                    --wildLeft;
                } else {
                    ok = false;
                    break;
                }
            }
        }
        if (!ok)
            continue;
        TileRecord rest[kHandTiles];
        int restNormal = 0;
        for (int i = 0; i < normal; ++i) {
            if (!taken[i])
                rest[restNormal++] = tiles[i];
        }
        for (int w = 0; w < wildLeft; ++w)
            rest[restNormal + w] = tiles[normal + w];
        const std::int32_t code = TryStandard(rest, restNormal, wildLeft, work, first + 3);
        // The first arrangement that fits is taken whatever its total, because result.total does
        // not yet belong to a candidate; later ones must beat it.
        if (code != 2 && (bestCode == 2 || work.total > result.total)) {
            result = work;
            bestCode = code;
        }
    }
    if (bestCode == 2) {
        result = base;
        return 2;
    }
    result.shapeKind = 8;
    result.groupCount = kGroupsPerHand;
    return bestCode;
}

// Seven pairs: completes odd kinds with wild tiles, then searches the kinds of the pairs made of
// wilds alone. All fourteen tiles must be in the hand itself, and result is untouched unless a
// candidate is accepted.
std::int32_t CMahJongJudge::TryShapeMode5(const TileRecord* tiles, int normal, int wild,
                                          FanResult& result)
{
    if (normal + wild != kHandTiles || m_pHand == nullptr || m_pHand->tileCount != kHandTiles)
        return 2;
    int counts[kPlayingKinds];
    CountKinds(tiles, normal, counts);
    int pairsHeld = 0;
    for (int k = 0; k < kPlayingKinds; ++k)
        pairsHeld += (counts[k] == 4) ? 2 : (counts[k] >= 2 ? 1 : 0);
    // With p pairs, s unpaired tiles and w wilds, 2p + s + w = 14, so p + w >= 7 says the same as
    // w >= s. Six pairs, one single and one wild give exactly 7.
    if (pairsHeld + wild < 7)
        return 2;

    // Normal tiles in kind order; a kind held an odd number of times is
    // completed by a wild tile.
    FanResult work = result;
    work.shapeKind = 5;
    work.groupCount = kHandTiles;
    int count = 0;
    int nextWild = normal;
    for (int i = 0; i < normal;) {
        int run = 1;
        // Equal tiles must be adjacent for the run to be counted whole. A run of three takes one
        // wild and becomes two pairs.
        while (i + run < normal && tiles[i + run].SameType(tiles[i]))
            ++run;
        for (int r = 0; r < run; ++r)
            work.tiles[count++] = tiles[i + r];
        if (run % 2 == 1) {
            if (nextWild >= kHandTiles)
                return 2;
            work.tiles[count] = tiles[nextWild++];
            work.tiles[count].suit = tiles[i].suit;
            work.tiles[count].rank = tiles[i].rank;
            ++count;
        }
        i += run;
    }
    // The wild tiles left pair up; each pair may be any kind.
    const int freeStart = count;
    CWildSearch search;
    // Each run was filled to an even length, so an even number of wilds is left. Every two of them
    // become one search variable with all playing kinds as options.
    while (nextWild + 1 < kHandTiles) {
        work.tiles[count++] = tiles[nextWild++];
        work.tiles[count++] = tiles[nextWild++];
        search.AddVar(kPlayingKinds, 0);
    }
    if (count != kHandTiles)
        return 2;

    FanResult best = result;
    std::int32_t bestCode = 2;
    TileRecord placed[kHandTiles];
    std::memcpy(placed, work.tiles, sizeof(placed));
    auto apply = [&](int v, int option) {
        // Variable v owns the two slots from freeStart + 2v, and both get the same kind.
        AssignKind(placed[freeStart + 2 * v], option);
        AssignKind(placed[freeStart + 2 * v + 1], option);
    };
    auto score = [&]() -> std::int32_t {
        // Sorting happens on a copy: placed must keep its order, or the next apply would overwrite
        // the wrong slots.
        std::memcpy(work.tiles, placed, sizeof(placed));
        SortTiles(work.tiles, kHandTiles);
        ScoreCandidate(work, best, bestCode);
        return work.total;
    };
    search.Run(apply, score);
    if (bestCode != 2)
        result = best;
    return bestCode;
}
