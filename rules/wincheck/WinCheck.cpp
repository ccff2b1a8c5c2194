// The win check: validates a hand, tries every winning shape with every
// relevant reading of its wild tiles and keeps the best-scoring candidate.
#include <cstring>

#include "rules/MahJongJudge.h"
#include "rules/TileCode.h"
#include "rules/wincheck/KindCounts.h"
#include "rules/wincheck/WinScratch.h"
#include "rules/wincheck/WinTiles.h"

using namespace WinTiles;

namespace {

// The order the shapes are tried in: on equal totals the first one stays.
const std::uint32_t kShapeOrder[] = {CKindCounts::kThirteenOrphans, CKindCounts::kKnitted,
                                     CKindCounts::kKnittedStraight, CKindCounts::kSevenPairs,
                                     CKindCounts::kPairAndSets};

}  // namespace

void CMahJongJudge::SortTiles(TileRecord* tiles, std::int32_t n) const
{
    if (tiles == nullptr || n <= 1)
        return;
    // Stable sort: wild tiles behind all others, the others by suit and
    // rank, which is the order of their kind indices. Fourteen records at
    // most: a counting sort over the kinds, with one bucket for the wild
    // tiles after the last kind; the buckets' starts are summed over the
    // buckets in use alone.
    constexpr int kWildBucket = TileCode::kInvalidKind;
    static_assert(kWildBucket < 64, "one bit per bucket");
    if (n <= kHandTiles) {
        std::uint8_t bucketOf[kHandTiles];
        std::uint8_t start[kWildBucket + 1] = {};
        std::uint64_t used = 0;
        bool kinds = true;
        for (std::int32_t i = 0; i < n && kinds; ++i) {
            const TileRecord& t = tiles[i];
            const std::int32_t bucket = IsHunKind(t.suit, t.rank) ? kWildBucket : TileKindIndex(t.suit, t.rank);
            kinds = bucket != kWildBucket || IsHunKind(t.suit, t.rank);
            bucketOf[i] = static_cast<std::uint8_t>(bucket);
            ++start[bucket];
            used |= std::uint64_t(1) << bucket;
        }
        if (kinds) {
            std::uint8_t at = 0;
            for (; used != 0; used &= used - 1) {
                const int b = __builtin_ctzll(used);
                const std::uint8_t count = start[b];
                start[b] = at;
                at = static_cast<std::uint8_t>(at + count);
            }
            TileRecord sorted[kHandTiles];
            for (std::int32_t i = 0; i < n; ++i)
                sorted[start[bucketOf[i]]++] = tiles[i];
            std::memcpy(tiles, sorted, sizeof(TileRecord) * static_cast<std::size_t>(n));
            return;
        }
    }
    // Records that name no kind (no hand holds them): the plain insertion
    // sort on suit and rank.
    auto key = [this](const TileRecord& t) -> std::int64_t {
        if (IsHunKind(t.suit, t.rank))
            return std::int64_t(1) << 40;
        return std::int64_t(t.suit) * 16 + t.rank;
    };
    for (std::int32_t i = 1; i < n; ++i) {
        const TileRecord t = tiles[i];
        const std::int64_t k = key(t);
        std::int32_t j = i;
        for (; j > 0 && key(tiles[j - 1]) > k; --j)
            tiles[j] = tiles[j - 1];
        tiles[j] = t;
    }
}

bool CMahJongJudge::HasBadTile(const TileRecord* tiles, std::int32_t count) const
{
    for (std::int32_t i = 0; i < count; ++i) {
        const TileRecord& t = tiles[i];
        if (TileKindIndex(t.suit, t.rank) >= TileCode::kKindCount)
            return true;
        if (t.code <= 0 || t.code > static_cast<std::int32_t>(TileCode::kCodeMask) ||
            (t.code & static_cast<std::int32_t>(TileCode::kKindMask)) != t.suit * 0x100 + t.rank * 0x10)
            return true;
        if (t.suit >= static_cast<std::int32_t>(TileCode::kSuitFlowers) && !IsHunKind(t.suit, t.rank))
            return true;
    }
    return false;
}

bool CMahJongJudge::IsBadShape(const HandRecord& hand) const
{
    return IsBadFrame(hand) || HasBadTile(hand.tiles, hand.tileCount);
}

bool CMahJongJudge::IsBadFrame(const HandRecord& hand) const
{
    const std::int32_t n = hand.tileCount;
    if (n < 2 || n > kHandTiles || (n - 2) % 3 != 0)
        return true;
    if (hand.meldCount < 0 || hand.meldCount > kHandMelds)
        return true;
    if (hand.flowerCount < 0 || hand.flowerCount > kHandFlowers)
        return true;
    // Four groups and a pair, counting the declared melds: the evaluation
    // finds the pair as the fifth group.
    if (hand.meldCount + (n - 2) / 3 != kGroupsPerHand - 1)
        return true;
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
        if (meld.type == kMeldChow && (meld.tiles[0].suit > 2 || meld.tiles[0].rank > 6))
            return true;
    }
    return false;
}

std::int32_t CMahJongJudge::CheckWin(const HandRecord& hand, FanResult& result)
{
    if (IsBadShape(hand))
        return 2;
    const int n = hand.tileCount;
    TileRecord tiles[kHandTiles];
    for (int i = 0; i < n; ++i)
        tiles[i] = hand.tiles[i];
    // The sort is stable: the winning tile, from slot 0, leads the tiles of
    // its kind, so it goes into the first group or pair of its kind that the
    // search forms.
    SortTiles(tiles, n);
    return CheckSortedWin(hand, tiles, nullptr, result);
}

std::int32_t CMahJongJudge::CheckSortedWin(const HandRecord& hand, const TileRecord* tiles,
                                           const CKindCounts* knownCounts, FanResult& result)
{
    std::memset(&result, 0, sizeof(result));
    for (std::int32_t m = 0; m < hand.meldCount; ++m)
        result.melds[m] = hand.melds[m];
    result.exposedMeldCount = hand.meldCount;
    m_pHand = &hand;

    const int n = hand.tileCount;
    CountTileStats(tiles, n, m_HandStats);  // fills the block afresh
    int wild = 0;
    while (wild < n && IsHunKind(tiles[n - 1 - wild].suit, tiles[n - 1 - wild].rank))
        ++wild;
    const int normal = n - wild;

    CWinScratch& scratch = CWinScratch::ForThisThread();
    scratch.Begin(hand.tiles[0].code, wild);
    CWinScratchScope scope(m_pWinScratch, &scratch);

    // Without wild tiles the counts tell at once which shapes the tiles
    // make; the attempts that cannot succeed are passed over.
    CKindCounts ownCounts;
    if (knownCounts == nullptr || wild != 0) {
        for (int i = 0; i < normal; ++i)
            ownCounts.Add(tiles[i]);
        knownCounts = &ownCounts;
    }
    const CKindCounts& counts = *knownCounts;
    if (wild == 0) {
        scratch.handCounts = counts;
        scratch.handCountsKnown = true;
    }
    // Fourteen concealed tiles: the hand's suits and kinds are its tiles'.
    const int suits = m_HandStats.suitsPresent;
    const int kinds = m_HandStats.tileKinds;
    const bool plain = wild == 0;
    std::uint64_t pairKinds = kPairKindsUnknown;
    const std::uint32_t shapes = plain ? counts.WinningShapes(hand.meldCount, &pairKinds) : CKindCounts::kAnyShape;
    if (shapes == 0)
        return 2;

    // The shapes worth an attempt.
    std::uint32_t tries = 0;
    if (n == kHandTiles && suits + wild >= 5 && kinds + wild >= 13 && (shapes & CKindCounts::kThirteenOrphans))
        tries |= CKindCounts::kThirteenOrphans;
    if (n == kHandTiles && kinds + wild == kHandTiles && (shapes & CKindCounts::kKnitted))
        tries |= CKindCounts::kKnitted;
    tries |= shapes & (CKindCounts::kKnittedStraight | CKindCounts::kSevenPairs | CKindCounts::kPairAndSets);
    if (tries == 0)
        return 2;

    // One shape, as most hands make: its attempt scores straight into the
    // result, which it leaves as it found it when it scores nothing.
    if ((tries & (tries - 1)) == 0) {
        const std::int32_t code = TryShape(tries, tiles, normal, wild, hand.meldCount, pairKinds, result);
        if (code == 2)
            result.shapeKind = 0;
        return code;
    }

    // Every attempt leaves the candidate as it found it when it returns 2,
    // so the candidate is refilled only after an attempt that scored.
    const FanResult base = result;
    FanResult candidate = base;
    bool candidateUsed = false;  // an attempt scored into it since it was refilled
    std::int32_t code = 2;
    // A later shape replaces the kept one only with a strictly higher total,
    // so on equal totals the earlier shape stays.
    for (const std::uint32_t shape : kShapeOrder) {
        if (!(tries & shape))
            continue;
        if (candidateUsed)
            candidate = base;
        candidateUsed = false;
        const std::int32_t attemptCode = TryShape(shape, tiles, normal, wild, hand.meldCount, pairKinds, candidate);
        if (attemptCode == 2)
            continue;
        if (code == 2 || candidate.total > result.total) {
            result = candidate;
            code = attemptCode;
        }
        candidateUsed = true;
    }

    if (code == 2)
        result = base;
    return code;
}

std::int32_t CMahJongJudge::TryShape(std::uint32_t shape, const TileRecord* tiles, int normal, int wild,
                                     int meldIndex, std::uint64_t pairKinds, FanResult& result)
{
    switch (shape) {
    case CKindCounts::kThirteenOrphans:
        result.shapeKind = 6;
        return TryShapeMode6(tiles, normal, wild, result);
    case CKindCounts::kKnitted:
        result.shapeKind = 7;
        return TryShapeMode7(tiles, normal, wild, result);
    case CKindCounts::kKnittedStraight:
        result.shapeKind = 8;
        return TryShapeMode8(tiles, normal, wild, result);
    case CKindCounts::kSevenPairs:
        result.shapeKind = 5;
        return TryShapeMode5(tiles, normal, wild, result);
    default:
        result.shapeKind = 0;
        return TryStandard(tiles, normal, wild, result, meldIndex, pairKinds);
    }
}
