// The win check: validates a hand, tries every winning shape with every
// relevant reading of its wild tiles and keeps the best-scoring candidate.
#include <cstring>

#include "rules/MahJongJudge.h"
#include "rules/TileCode.h"
#include "rules/wincheck/KindCounts.h"
#include "rules/wincheck/WinScratch.h"
#include "rules/wincheck/WinTiles.h"

using namespace WinTiles;

void CMahJongJudge::SortTiles(TileRecord* tiles, std::int32_t n) const
{
    if (tiles == nullptr || n <= 1)
        return;
    // Stable sort: wild tiles behind all others, the others by suit and
    // rank. Fourteen records at most: an insertion sort of small keys, each
    // carrying its tile's index below it so that equal keys keep their
    // order, then one pass that moves the tiles.
    constexpr std::uint32_t kWildKey = 0xFFFFF;
    std::uint32_t keys[kHandTiles];
    bool small = n <= kHandTiles;
    for (std::int32_t i = 0; i < n && small; ++i) {
        const TileRecord& t = tiles[i];
        if (IsHunKind(t.suit, t.rank)) {
            keys[i] = kWildKey << 4 | static_cast<std::uint32_t>(i);
            continue;
        }
        const std::int64_t key = std::int64_t(t.suit) * 16 + t.rank;
        small = key >= 0 && key < kWildKey;
        keys[i] = static_cast<std::uint32_t>(key) << 4 | static_cast<std::uint32_t>(i);
    }
    if (small) {
        for (std::int32_t i = 1; i < n; ++i) {
            const std::uint32_t k = keys[i];
            std::int32_t j = i;
            for (; j > 0 && keys[j - 1] > k; --j)
                keys[j] = keys[j - 1];
            keys[j] = k;
        }
        TileRecord sorted[kHandTiles];
        for (std::int32_t i = 0; i < n; ++i)
            sorted[i] = tiles[keys[i] & 0xF];
        std::memcpy(tiles, sorted, sizeof(TileRecord) * static_cast<std::size_t>(n));
        return;
    }
    // Keys out of the small range (records no hand holds): the plain
    // insertion sort.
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
    std::memset(&m_HandStats, 0, sizeof(m_HandStats));
    CountTileStats(tiles, n, m_HandStats);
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

    // Every attempt leaves the candidate as it found it when it returns 2,
    // so the candidate is refilled only after an attempt that scored.
    const FanResult base = result;
    FanResult candidate = base;
    std::int32_t code = 2;
    // A later shape replaces the kept one only with a strictly higher total,
    // so on equal totals the earlier shape stays.
    auto attempt = [&](std::int32_t attemptCode) {
        if (attemptCode == 2)
            return;
        if (code == 2 || candidate.total > result.total) {
            result = candidate;
            code = attemptCode;
        }
        candidate = base;
    };

    if (n == kHandTiles && suits + wild >= 5 && kinds + wild >= 13 && (shapes & CKindCounts::kThirteenOrphans)) {
        candidate.shapeKind = 6;
        attempt(TryShapeMode6(tiles, normal, wild, candidate));
    }
    if (n == kHandTiles && kinds + wild == kHandTiles && (shapes & CKindCounts::kKnitted)) {
        candidate.shapeKind = 7;
        attempt(TryShapeMode7(tiles, normal, wild, candidate));
    }
    if (shapes & CKindCounts::kKnittedStraight) {
        candidate.shapeKind = 8;
        attempt(TryShapeMode8(tiles, normal, wild, candidate));
    }
    if (shapes & CKindCounts::kSevenPairs) {
        candidate.shapeKind = 5;
        attempt(TryShapeMode5(tiles, normal, wild, candidate));
    }
    if (shapes & CKindCounts::kPairAndSets) {
        candidate.shapeKind = 0;
        attempt(TryStandard(tiles, normal, wild, candidate, hand.meldCount, pairKinds));
    }

    if (code == 2)
        result = base;
    return code;
}
