// The win check: validates a hand, tries every winning shape with every
// relevant reading of its wild tiles and keeps the best-scoring candidate.
#include <cstring>

#include "MahJongJudge.h"
#include "TileCode.h"
#include "win/WildSearch.h"
#include "win/WinScratch.h"

namespace {

constexpr int kPlayingKinds = TileCode::kPlayingKinds;  // kinds 0-33
constexpr int kGroupsPerHand = 5;                       // four groups and the pair
// The 21 chows are three suits of seven start ranks, and the 34 pungs cover each playing kind.
// AssignWildGroup decodes a choice in that same order, so the two must change together.
constexpr int kWildGroupChoices = 55;                   // 21 chows, 34 pungs
// Marks the signature of a decomposition whose wild choices are still open.
constexpr std::uint64_t kUnassignedMark = 1ull << 60;

// Kind index 0-41 of a tile; 42 for anything else.
inline int KindOf(const TileRecord& t)
{
    // First kind index and number of ranks for suits 0 to 6. The ranks add up to 42, so suit 6
    // rank 3 gives 38 + 3 = 41, the last index.
    static const int kBase[7] = {0, 9, 18, 27, 31, 34, 38};
    static const int kRanks[7] = {9, 9, 9, 4, 3, 4, 4};
    // The suit is tested before it indexes kRanks, so a suit outside 0-6 never reaches the tables.
    if (t.suit < 0 || t.suit > 6 || t.rank < 0 || t.rank >= kRanks[t.suit])
        return TileCode::kInvalidKind;
    return kBase[t.suit] + t.rank;
}

bool IsOrphanKind(int kind)
{
    // Kinds from 27 up are the seven honours. Below that, remainder 0 or 8 picks the lowest and
    // highest rank of each number suit, which makes thirteen kinds in all.
    return kind >= 27 || kind % 9 == 0 || kind % 9 == 8;
}

// Suit and rank of kind index 0-33.
void KindToSuitRank(int kind, std::int32_t& suit, std::int32_t& rank)
{
    if (kind < 27) {
        suit = kind / 9;
        rank = kind % 9;
    } else if (kind < 31) {
        suit = 3;
        rank = kind - 27;
    } else {
        suit = 4;
        rank = kind - 31;
    }
}

// Only suit and rank change. The code stays, so a wild tile that plays as another kind can still
// be found by LocateWinningTile when it is the winning tile.
void AssignKind(TileRecord& t, int kind) { KindToSuitRank(kind, t.suit, t.rank); }

int GroupTileCount(const MeldRecord& m)
{
    switch (m.type) {
    case kMeldPair:
        return 2;
    case kMeldExposedKong:
    case kMeldConcealedKong:
        return 4;
    default:
        return 3;
    }
}

// Kind counts of the normal tiles.
void CountKinds(const TileRecord* tiles, int normal, int* counts)
{
    std::memset(counts, 0, sizeof(int) * kPlayingKinds);
    for (int i = 0; i < normal; ++i) {
        const int kind = KindOf(tiles[i]);
        // Flower kinds and invalid tiles index past the array, which has room for the 34 playing
        // kinds only, so they are left out.
        if (kind < kPlayingKinds)
            ++counts[kind];
    }
}

// The concealed tiles of a group-shaped candidate, in group order.
void FillTilesFromGroups(FanResult& r)
{
    int n = 0;
    // Declared melds come first in melds and are skipped. With one declared meld, groups 1 to 4
    // give 3 + 3 + 3 + 2 = 11 tiles and the last three records are zeroed.
    for (int g = r.exposedMeldCount; g < kGroupsPerHand && g < kHandMelds; ++g) {
        const MeldRecord& m = r.melds[g];
        const int count = (m.type == kMeldPair) ? 2 : 3;
        for (int p = 0; p < count && n < kHandTiles; ++p)
            r.tiles[n++] = m.tiles[p];
    }
    // A candidate is reused for many readings, so the tail is cleared to keep tiles of an earlier
    // use out of it.
    for (; n < kHandTiles; ++n)
        r.tiles[n] = TileRecord{0, 0, 0};
}

// Where the predicates find the winning tile: the first group, in order,
// holding a tile with its code. Returns false when no group holds it.
bool LocateWinningTile(const FanResult& r, std::int32_t code, int& group, int& position)
{
    // The search starts at group 0, so declared melds are looked at too. On failure group and
    // position keep the caller's values.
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
    // Stays -1 when no group holds the winning tile, so that no group gets a place mark below.
    int winGroup = -1;
    int winPos = 0;
    LocateWinningTile(r, winCode, winGroup, winPos);
    std::uint32_t values[kGroupsPerHand];
    int n = 0;
    // Declared melds are left out because they are the same for every decomposition of one check.
    for (int g = r.exposedMeldCount; g < kGroupsPerHand; ++g) {
        const MeldRecord& m = r.melds[g];
        const std::uint32_t kind = static_cast<std::uint32_t>(KindOf(m.tiles[0])) & 63u;
        const std::uint32_t place = (g == winGroup) ? static_cast<std::uint32_t>(winPos + 1) : 0u;
        // Eleven bits for each group: type in bits 8-10, kind in bits 2-7, and in bits 0-1 the
        // winning tile's position plus one, or 0. Kind 20 with the winning tile at position 1
        // gives 20 * 4 + 2 = 82 below the type bits.
        values[n++] = ((static_cast<std::uint32_t>(m.type) & 7u) << 8) | (kind << 2) | place;
    }
    // The pair stays last; the groups before it are put in order.
    for (int i = 1; i < n - 1; ++i) {
        // Insertion sort over all values but the last, so the order in which the groups were found
        // does not alter the signature.
        const std::uint32_t v = values[i];
        int j = i;
        for (; j > 0 && values[j - 1] > v; --j)
            values[j] = values[j - 1];
        values[j] = v;
    }
    // Five groups of eleven bits fill bits 0-54, which leaves the mark bits 60, 62 and 63 free.
    std::uint64_t signature = 0;
    for (int i = 0; i < n; ++i)
        signature = (signature << 11) | values[i];
    // Shape 8 sets both top bits and the other shape only the highest, so equal groups scored
    // under different shapes never share a total.
    signature |= (r.shapeKind == 8) ? (3ull << 62) : (1ull << 63);
    return signature;
}

// Sets an all-wild group to choice 0-54: chows of suit i / 7 from rank
// i mod 7 for i < 21, then pungs of kinds 0-33.
void AssignWildGroup(MeldRecord& m, int choice)
{
    // Choice 17 is a chow in suit 17 / 7 = 2 from rank 17 mod 7 = 3, so ranks 3, 4 and 5. Choice
    // 23 is a pung of kind 2. The group type is overwritten as well, so a caller must note which
    // groups are wild before the first call.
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

void CMahJongJudge::SortTiles(TileRecord* tiles, std::int32_t n) const
{
    if (tiles == nullptr || n <= 1)
        return;
    // Stable insertion sort: wild tiles behind all others, the others by
    // suit and rank. Fourteen records at most, so this beats any library sort.
    auto key = [this](const TileRecord& t) -> std::int64_t {
        // A 32-bit suit times 16 plus a rank stays far below this key, so a wild tile sorts last
        // whatever its own suit is. CheckWin counts the wild tiles from the end and relies on it.
        if (IsHunKind(t.suit, t.rank))
            return std::int64_t(1) << 40;
        // Ranks stay below 16, so suits never interleave, and for suits 0-4 this is also the order
        // of the kind indices. TryShapeMode6 walks the tiles by kind and needs that.
        return std::int64_t(t.suit) * 16 + t.rank;
    };
    for (std::int32_t i = 1; i < n; ++i) {
        const TileRecord t = tiles[i];
        const std::int64_t k = key(t);
        std::int32_t j = i;
        // Strictly greater, so tiles with equal keys keep their order.
        for (; j > 0 && key(tiles[j - 1]) > k; --j)
            tiles[j] = tiles[j - 1];
        tiles[j] = t;
    }
}

bool CMahJongJudge::IsBadShape(const HandRecord& hand) const
{
    const std::int32_t n = hand.tileCount;
    // Leaves 2, 5, 8, 11 or 14 concealed tiles. With two declared melds the sum test further down
    // then demands 8, since 2 + 6 / 3 = 4.
    if (n < 2 || n > kHandTiles || (n - 2) % 3 != 0)
        return true;
    // Must come before the loop over the melds, which uses this count as its bound.
    if (hand.meldCount < 0 || hand.meldCount > kHandMelds)
        return true;
    if (hand.flowerCount < 0 || hand.flowerCount > kHandFlowers)
        return true;
    // Four groups and a pair, counting the declared melds: the evaluation
    // finds the pair as the fifth group.
    if (hand.meldCount + (n - 2) / 3 != kGroupsPerHand - 1)
        return true;
    for (std::int32_t i = 0; i < n; ++i) {
        const TileRecord& t = hand.tiles[i];
        if (TileKindIndex(t.suit, t.rank) >= TileCode::kKindCount)
            return true;
        // The kind bits of a code must agree with suit and rank: suit 2 rank 4 needs 0x240. The
        // search finds the winning tile by code but forms groups by suit and rank, so the two may
        // not disagree.
        if (t.code <= 0 || t.code > static_cast<std::int32_t>(TileCode::kCodeMask) ||
            (t.code & static_cast<std::int32_t>(TileCode::kKindMask)) != t.suit * 0x100 + t.rank * 0x10)
            return true;
        // Tiles from the flower suits on may be among the concealed tiles only when they count as
        // wild.
        if (t.suit >= static_cast<std::int32_t>(TileCode::kSuitFlowers) && !IsHunKind(t.suit, t.rank))
            return true;
    }
    for (std::int32_t m = 0; m < hand.meldCount; ++m) {
        const MeldRecord& meld = hand.melds[m];
        if (meld.type != kMeldChow && meld.type != kMeldPung && meld.type != kMeldExposedKong &&
            meld.type != kMeldConcealedKong)
            return true;
        const int count = GroupTileCount(meld);
        for (int p = 0; p < count; ++p) {
            const TileRecord& t = meld.tiles[p];
            if (t.suit < 0 || t.suit >= static_cast<std::int32_t>(TileCode::kSuitFlowers) ||
                TileKindIndex(t.suit, t.rank) >= kPlayingKinds)
                return true;
        }
        // Rank 6 is the last start that leaves two ranks above it, and honours form no chows.
        if (meld.type == kMeldChow && (meld.tiles[0].suit > 2 || meld.tiles[0].rank > 6))
            return true;
    }
    return false;
}

// Returns 2 when the hand is malformed or fits no shape, otherwise the 0 or 1 that ScoreCandidate
// gave the kept candidate. A malformed hand leaves result untouched; a hand that fits no shape
// leaves just its declared melds in it.
std::int32_t CMahJongJudge::CheckWin(const HandRecord& hand, FanResult& result)
{
    if (IsBadShape(hand))
        return 2;

    // One scratch for each thread, reused by later checks, which keeps the large signature table
    // off the stack.
    static thread_local CWinScratch t_scratch;
    // The winning tile is the first record of the hand. It is read here from the unsorted hand,
    // because sorting the copy below loses that place.
    t_scratch.Begin(hand.tiles[0].code);
    // TryStandard refuses to run while m_pWinScratch is null, so this has to stand before the
    // attempts.
    CWinScratchScope scope(m_pWinScratch, &t_scratch);

    std::memset(&result, 0, sizeof(result));
    for (std::int32_t m = 0; m < hand.meldCount; ++m)
        result.melds[m] = hand.melds[m];
    result.exposedMeldCount = hand.meldCount;
    // TryShapeMode5 reads the tile count of the whole hand through this pointer.
    m_pHand = &hand;

    const int n = hand.tileCount;
    TileRecord tiles[kHandTiles];
    for (int i = 0; i < n; ++i)
        tiles[i] = hand.tiles[i];
    // Sorting first puts equal kinds side by side and the wild tiles at the end. The count below
    // and each attempt depend on both.
    SortTiles(tiles, n);
    std::memset(&m_HandStats, 0, sizeof(m_HandStats));
    CountTileStats(tiles, n, m_HandStats);
    int wild = 0;
    while (wild < n && IsHunKind(tiles[n - 1 - wild].suit, tiles[n - 1 - wild].rank))
        ++wild;
    const int normal = n - wild;

    int counts[kPlayingKinds];
    CountKinds(tiles, normal, counts);
    int kinds = 0;
    int suits = 0;
    bool suitSeen[5] = {};
    for (int k = 0; k < kPlayingKinds; ++k) {
        if (counts[k] == 0)
            continue;
        ++kinds;
        std::int32_t s = 0;
        std::int32_t r = 0;
        KindToSuitRank(k, s, r);
        if (!suitSeen[s]) {
            suitSeen[s] = true;
            ++suits;
        }
    }

    // Every attempt leaves the candidate as it found it when it returns 2,
    // so the candidate is refilled only after an attempt that scored.
    const FanResult base = result;
    FanResult candidate = base;
    std::int32_t code = 2;
    // A later shape replaces the kept one only with a strictly higher total,
    // so on equal totals the earlier shape stays.
    auto attempt = [&](std::int32_t attemptCode) {
        // On 2 the candidate was not changed apart from shapeKind, which is set again before each
        // attempt.
        if (attemptCode == 2)
            return;
        // The first shape that scores is kept whatever its total, even zero.
        if (code == 2 || candidate.total > result.total) {
            result = candidate;
            code = attemptCode;
        }
        candidate = base;
    };

    // A cheap filter: the shape needs thirteen kinds over all five suits, and a wild tile can
    // stand for one missing kind or suit. Twelve kinds and two wild tiles pass; eleven kinds and
    // one wild tile do not.
    if (n == kHandTiles && suits + wild >= 5 && kinds + wild >= 13) {
        candidate.shapeKind = 6;
        attempt(TryShapeMode6(tiles, normal, wild, candidate));
    }
    // The sum reaches fourteen only when no kind is held twice, which this shape requires.
    if (n == kHandTiles && kinds + wild == kHandTiles) {
        candidate.shapeKind = 7;
        attempt(TryShapeMode7(tiles, normal, wild, candidate));
    }
    candidate.shapeKind = 8;
    attempt(TryShapeMode8(tiles, normal, wild, candidate));
    candidate.shapeKind = 5;
    attempt(TryShapeMode5(tiles, normal, wild, candidate));
    candidate.shapeKind = 0;
    // The declared melds fill the first groups, so their count is the index of the first group
    // still to be found.
    attempt(TryStandard(tiles, normal, wild, candidate, hand.meldCount));

    if (code == 2)
        result = base;
    return code;
}

// Scores one complete reading and keeps it in best when it wins. Candidate.total is valid on every
// return, also on 2, which here means the same reading was scored before and has already competed
// for best.
std::int32_t CMahJongJudge::ScoreCandidate(FanResult& candidate, FanResult& best,
                                           std::int32_t& bestCode)
{
    CWinScratch* scratch = m_pWinScratch;
    // Only these shapes are built from groups. The others write their tiles themselves, have no
    // signature and are evaluated each time.
    const bool groups = candidate.shapeKind == 0 || candidate.shapeKind == 8;
    std::int32_t* slot = nullptr;
    if (groups) {
        if (scratch != nullptr) {
            const std::int32_t* seen = scratch->seen.Find(Signature(candidate, scratch->winCode), slot);
            if (seen != nullptr) {
                candidate.total = *seen;
                return 2;
            }
        }
        // The tile list is rebuilt from the groups because wild choices and trades of the winning
        // tile change the groups alone.
        FillTilesFromGroups(candidate);
    }
    if (scratch != nullptr)
        ++scratch->evaluations;
    const std::int32_t code = (EvaluateFans(candidate) == 0) ? 0 : 1;
    // Find stored 0 for the new signature, so the real total has to be written back. The slot is
    // null when the set was full.
    if (slot != nullptr)
        *slot = candidate.total;
    if (bestCode == 2 || candidate.total > best.total) {
        best = candidate;
        bestCode = code;
    }
    return code;
}

// Scores each reading of one decomposition whose groups from meldIndex to the pair are already in
// work. The readings are left in work, so the caller must write those groups again before the next
// call.
std::int32_t CMahJongJudge::ScoreDecomposition(int meldIndex, FanResult& work, FanResult& result,
                                               std::int32_t& bestCode)
{
    const std::int32_t winCode = (m_pWinScratch != nullptr) ? m_pWinScratch->winCode : 0;
    const int pairIndex = kGroupsPerHand - 1;

    // The free choices: every all-wild group, and the pair when both of its
    // tiles are wild.
    CWildSearch search;
    int varGroup[CWildSearch::kMaxVars];
    for (int g = meldIndex; g < pairIndex; ++g) {
        if (work.melds[g].type == kMeldWildGroup) {
            // Stored before AddVar, while VarCount is still the number the new variable will get.
            // This ties a search variable to its group even after AssignWildGroup has changed the
            // group's type.
            varGroup[search.VarCount()] = g;
            search.AddVar(kWildGroupChoices, 0);
        }
    }
    const MeldRecord& pair = work.melds[pairIndex];
    // A pair with one wild tile was already given its partner's kind by TryStandard, so only a
    // pair of two wild tiles is open here.
    if (IsHunKind(pair.tiles[0].suit, pair.tiles[0].rank) &&
        IsHunKind(pair.tiles[1].suit, pair.tiles[1].rank)) {
        varGroup[search.VarCount()] = pairIndex;
        search.AddVar(kPlayingKinds, 1);
    }

    // A decomposition whose free choices were all tried before (reached
    // through another pair or another path of the tree) is passed over.
    if (search.VarCount() > 0 && m_pWinScratch != nullptr) {
        std::int32_t* slot = nullptr;
        // Signature never sets bit 60, so the mark keeps this entry apart from those of finished
        // readings. Find also remembers a new signature, which is what stops the next equal
        // decomposition; the slot is not needed.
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
    // Each reading is also scored with the winning tile traded for a tile
    // of its kind in another group: which copy completed the hand decides
    // fans such as the concealed pungs and the single wait.
    auto score = [&]() -> std::int32_t {
        // The result for the search is the highest total among this reading and its trades, while
        // ScoreCandidate updates result along the way.
        ScoreCandidate(work, result, bestCode);
        std::int32_t total = work.total;
        int wg = 0;
        int wp = 0;
        // A winning tile in a group before meldIndex, such as a knitted set of shape 8, is not
        // traded.
        if (!LocateWinningTile(work, winCode, wg, wp) || wg < meldIndex)
            return total;
        // A copy, since the trade below overwrites the record it comes from.
        const TileRecord winTile = work.melds[wg].tiles[wp];
        for (int g = meldIndex; g <= pairIndex; ++g) {
            if (g == wg)
                continue;
            MeldRecord& m = work.melds[g];
            const int count = (m.type == kMeldPair) ? 2 : 3;
            for (int p = 0; p < count; ++p) {
                if (!m.tiles[p].SameType(winTile) || m.tiles[p].code == winCode)
                    continue;
                const TileRecord other = m.tiles[p];
                // The two records swap places, so the groups keep their kinds and only the place
                // of the winning tile moves. With a pair of kind 5 and a chow 5-6-7, both the pair
                // and the chow get scored as the group it completed.
                m.tiles[p] = winTile;
                work.melds[wg].tiles[wp] = other;
                ScoreCandidate(work, result, bestCode);
                if (work.total > total)
                    total = work.total;
                // Both records go back before the next group is tried, so each trade starts from
                // the same reading.
                work.melds[wg].tiles[wp] = winTile;
                m.tiles[p] = other;
                // One trade for each group is enough to make it the group that holds the winning
                // tile.
                break;
            }
        }
        return total;
    };
    search.Run(apply, score);
    return bestCode;
}

// Tries each possible pair and lets the meld tree split the remaining tiles into groups. The tiles
// must have equal kinds side by side and the wild tiles last. On 2, result is as it was.
std::int32_t CMahJongJudge::TryStandard(const TileRecord* tiles, int normal, int wild,
                                        FanResult& result, int meldIndex)
{
    CWinScratch* scratch = m_pWinScratch;
    // Index 4 is allowed: four groups are then fixed and only the pair is left to find.
    if (scratch == nullptr || meldIndex < 0 || meldIndex >= kGroupsPerHand)
        return 2;
    const int n = normal + wild;

    // Pair candidates: (first, second) indices into tiles.
    int pairs[kHandTiles + 1][2];
    int pairCount = 0;
    // Each kind gives at most one candidate. A kind held two or more times pairs with itself; a
    // kind held once takes the last wild tile, if there is one.
    for (int i = 0; i < normal;) {
        int run = 1;
        while (i + run < normal && tiles[i + run].SameType(tiles[i]))
            ++run;
        if (run == 1) {
            if (wild > 0) {
                pairs[pairCount][0] = i;
                pairs[pairCount][1] = n - 1;
                ++pairCount;
            }
        } else {
            pairs[pairCount][0] = i;
            pairs[pairCount][1] = i + 1;
            ++pairCount;
        }
        i += run;
    }
    if (wild >= 2) {
        pairs[pairCount][0] = n - 2;
        pairs[pairCount][1] = n - 1;
        ++pairCount;
    }
    if (pairCount == 0)
        return 2;

    const FanResult base = result;
    FanResult work = base;
    work.groupCount = kGroupsPerHand;
    std::int32_t bestCode = 2;
    for (int c = 0; c < pairCount; ++c) {
        const int a = pairs[c][0];
        const int b = pairs[c][1];
        MeldRecord pair;
        std::memset(&pair, 0, sizeof(pair));
        pair.type = kMeldPair;
        pair.tiles[0] = tiles[a];
        pair.tiles[1] = tiles[b];
        // The wild tile takes its partner's kind but keeps its code. A pair of two wild tiles
        // keeps its wild kind, by which ScoreDecomposition knows it is open.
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
        // Each pair tile that is not wild lowers the count by one. Thirteen normal tiles and one
        // wild tile, with a single paired to the wild tile, leave twelve normal and no wild.
        const int restNormal = normal - (a < normal ? 1 : 0) - (b < normal ? 1 : 0);
        CMeldTree& tree = scratch->tree;
        if (!tree.Build(pair, rest, restNormal, restCount - restNormal))
            continue;
        for (int leaf = 0; leaf < tree.LeafCount(); ++leaf) {
            // The pair must land on the fifth group, where the evaluation
            // reads it; the tree never holds more groups than that.
            if (meldIndex + tree.PathLength(tree.Leaf(leaf)) != kGroupsPerHand)
                continue;
            // The path fills the groups from meldIndex up to the pair, replacing what the last
            // decomposition left in work.
            tree.GetPath(tree.Leaf(leaf), &work.melds[meldIndex]);
            ScoreDecomposition(meldIndex, work, result, bestCode);
        }
    }
    if (bestCode == 2) {
        result = base;
        return 2;
    }
    result.groupCount = kGroupsPerHand;
    return bestCode;
}

// Walks the kinds in order alongside the sorted tiles: each orphan kind must be there once, one of
// them twice, and wild tiles fill the gaps.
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
        // Zero for other kinds, so a single tile that is no orphan ends the attempt.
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
    // Tiles left over have a kind outside 0-33, which the walk could not place.
    if (next != normal)
        return 2;
    // Thirteen kinds are placed and one wild tile remains, so it becomes the second copy of kind
    // 0. Twelve single orphans and two wild tiles end here: the first wild tile fills the gap and
    // the second doubles kind 0.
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
    // With bestCode at 2 the call below always takes the candidate, so best needs no meaningful
    // total beforehand.
    FanResult best = result;
    std::int32_t bestCode = 2;
    ScoreCandidate(result, best, bestCode);
    result = best;
    return bestCode;
}

// Needs fourteen different tiles: honours, and in each number suit ranks with one remainder by 3
// that no other suit shares. Wild tiles get one fixed placement and are not searched.
std::int32_t CMahJongJudge::TryShapeMode7(const TileRecord* tiles, int normal, int wild,
                                          FanResult& result)
{
    if (normal + wild != kHandTiles)
        return 2;
    int counts[kPlayingKinds];
    CountKinds(tiles, normal, counts);
    int residue[3] = {-1, -1, -1};
    for (int s = 0; s < 3; ++s) {
        int inSuit = 0;
        for (int r = 0; r < 9; ++r) {
            const int held = counts[s * 9 + r];
            if (held == 0)
                continue;
            if (held > 1)
                return 2;
            inSuit += held;
            // The first tile of a suit fixes its remainder. Ranks 0, 3 and 6 share remainder 0, so
            // rank 4 in the same suit fails, as does a later suit that starts on remainder 0.
            if (residue[s] < 0) {
                for (int other = 0; other < 3; ++other) {
                    if (other != s && residue[other] == r % 3)
                        return 2;
                }
                residue[s] = r % 3;
            } else if (residue[s] != r % 3) {
                return 2;
            }
        }
        if (inSuit > 3)
            return 2;
    }
    int honours = 0;
    for (int k = 27; k < kPlayingKinds; ++k) {
        if (counts[k] > 1)
            return 2;
        honours += counts[k];
    }

    TileRecord placed[kHandTiles];
    for (int i = 0; i < normal; ++i)
        placed[i] = tiles[i];
    int count = normal;
    int nextWild = normal;
    auto place = [&](int kind) {
        placed[count] = tiles[nextWild++];
        AssignKind(placed[count++], kind);
        // Marks the kind as held, so the later loops do not fill it a second time.
        ++counts[kind];
    };
    if (wild > 0) {
        // Enough wild tiles for all seven honours: they go there first.
        if (honours + wild >= 7) {
            for (int k = 27; k < kPlayingKinds && nextWild < kHandTiles; ++k) {
                if (counts[k] == 0)
                    place(k);
            }
        }
        // Suits without a tile take the smallest residue that no suit uses.
        for (int s = 0; s < 3; ++s) {
            if (residue[s] >= 0)
                continue;
            for (int r = 0; r < 3; ++r) {
                if (residue[0] != r && residue[1] != r && residue[2] != r) {
                    residue[s] = r;
                    break;
                }
            }
        }
        // Nine knitted places and seven honours make sixteen for fourteen tiles. What wild tiles
        // remain go to the knitted gaps first and then to the honours.
        for (int s = 0; s < 3 && nextWild < kHandTiles; ++s) {
            for (int r = residue[s]; r < 9 && nextWild < kHandTiles; r += 3) {
                if (counts[s * 9 + r] == 0)
                    place(s * 9 + r);
            }
        }
        for (int k = 27; k < kPlayingKinds && nextWild < kHandTiles; ++k) {
            if (counts[k] == 0)
                place(k);
        }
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

std::int32_t CMahJongJudge::TryShapeMode8(const TileRecord* tiles, int normal, int wild,
                                          FanResult& result)
{
    const int first = result.exposedMeldCount;
    // The knitted set takes three groups. With no declared meld one group and the pair remain,
    // with one meld only the pair, and with two there is no room left.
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
        // Counts kinds and not copies, since a second copy does not help the knitted set.
        for (int r = 0; r < 9; ++r)
            held[s][r % 3] += counts[s * 9 + r] > 0 ? 1 : 0;
    }
    const std::int32_t winCode = (m_pWinScratch != nullptr) ? m_pWinScratch->winCode : 0;
    const FanResult base = result;
    std::int32_t bestCode = 2;

    for (const auto& order : kOrders) {
        // The set needs nine different tiles. Holding 3, 2 and 3 of them with one wild tile is
        // just enough.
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
                    if (tiles[i].code != winCode) {
                        // The winning tile is kept for the rest of the hand, where it can complete
                        // the last group or the pair and where ScoreDecomposition may trade it.
                        pick = i;
                        break;
                    }
                }
                if (pick >= 0) {
                    taken[pick] = true;
                    group.tiles[p] = tiles[pick];
                } else if (wildLeft > 0) {
                    // Wild tiles are taken from the back, so those still free are the first
                    // wildLeft ones, which is the range copied into rest below.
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
        // Passing first + 3 protects the knitted groups: the standard search writes and trades
        // only in the groups after them.
        const std::int32_t code = TryStandard(rest, restNormal, wildLeft, work, first + 3);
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

std::int32_t CMahJongJudge::TryShapeMode5(const TileRecord* tiles, int normal, int wild,
                                          FanResult& result)
{
    // This shape uses the whole hand, so fourteen concealed tiles are required and declared melds
    // rule it out.
    if (normal + wild != kHandTiles || m_pHand == nullptr || m_pHand->tileCount != kHandTiles)
        return 2;
    int counts[kPlayingKinds];
    CountKinds(tiles, normal, counts);
    int pairsHeld = 0;
    for (int k = 0; k < kPlayingKinds; ++k)
        pairsHeld += (counts[k] == 4) ? 2 : (counts[k] >= 2 ? 1 : 0);
    // Each single needs a wild tile, and two wild tiles make a pair. Five pairs, two singles and
    // two wild tiles give 5 + 2 = 7 and pass.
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
        while (i + run < normal && tiles[i + run].SameType(tiles[i]))
            ++run;
        for (int r = 0; r < run; ++r)
            work.tiles[count++] = tiles[i + r];
        // Three of a kind take one wild tile and become two pairs; four need none.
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
    while (nextWild + 1 < kHandTiles) {
        work.tiles[count++] = tiles[nextWild++];
        work.tiles[count++] = tiles[nextWild++];
        search.AddVar(kPlayingKinds, 0);
    }
    if (count != kHandTiles)
        return 2;

    FanResult best = result;
    std::int32_t bestCode = 2;
    FanResult sorted;
    auto apply = [&](int v, int option) {
        AssignKind(work.tiles[freeStart + 2 * v], option);
        AssignKind(work.tiles[freeStart + 2 * v + 1], option);
    };
    auto score = [&]() -> std::int32_t {
        // A copy is sorted because apply writes to fixed places in work; sorting work itself would
        // move the open pairs away from them.
        sorted = work;
        SortTiles(sorted.tiles, kHandTiles);
        ScoreCandidate(sorted, best, bestCode);
        return sorted.total;
    };
    search.Run(apply, score);
    if (bestCode != 2)
        result = best;
    return bestCode;
}
