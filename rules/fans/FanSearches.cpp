/*
 * Searches the set counts in CFanStats for runs of chows or pungs whose ranks climb or match,
 * within one suit or across the three number suits. Most searches take a pungs flag or have a twin
 * for the other kind of set. Ranks and starts count from 0, and loop limits are chosen so that the
 * highest rank looked up still exists. The searches keep no state: they return whether a pattern
 * exists, and some also report where through an output argument, which is meaningful only after a
 * true result.
 */
#include "rules/fans/FanSearches.h"

namespace FanSearches {

namespace {

constexpr std::int32_t kSuits = CFanStats::kNumberSuits;

std::int32_t RankLimit(bool pungs)
{
    return pungs ? CFanStats::kRanks : CFanStats::kChowStarts;
}

}  // namespace

bool ThreeSuitShifted(const CFanStats& stats, bool pungs, SuitRank found[3])
{
    // Looks for a suit holding one set and nothing else. In a hand of four sets and a pair, the
    // fourth set and the pair reach at most two suits, so the third has 3 tiles, or 4 for a kong.
    std::int32_t s = -1;
    for (std::int32_t t = 0; t < kSuits && s < 0; ++t) {
        const std::int32_t tiles = stats.SuitTiles(t);
        if (tiles == 0)
            return false;
        if (tiles == 3 || (pungs && tiles == 4))
            s = t;
    }
    if (s < 0)
        return false;

    const std::int32_t limit = RankLimit(pungs);
    std::int32_t r = -1;
    for (std::int32_t i = 0; i < limit && r < 0; ++i) {
        if (stats.SetAt(pungs, s, i) > 0)
            r = i;
    }
    if (r < 0)
        return false;

    const std::int32_t a = (s + 1) % kSuits;
    const std::int32_t b = (s + 2) % kSuits;
    // The anchor rank r may be the lowest, middle or highest of the three. For r = 3 the other
    // suits need 4 and 5, 2 and 4, or 1 and 2, in either order.
    const std::int32_t pairs[3][2] = {{r + 1, r + 2}, {r - 1, r + 1}, {r - 2, r - 1}};
    for (const auto& p : pairs) {
        const std::int32_t x = p[0];
        const std::int32_t y = p[1];
        if (x < 0 || y < 0 || x >= limit || y >= limit)
            continue;
        found[0] = {s, r};
        if (stats.SetAt(pungs, a, x) > 0 && stats.SetAt(pungs, b, y) > 0) {
            found[1] = {a, x};
            found[2] = {b, y};
            return true;
        }
        if (stats.SetAt(pungs, b, x) > 0 && stats.SetAt(pungs, a, y) > 0) {
            found[1] = {b, x};
            found[2] = {a, y};
            return true;
        }
    }
    return false;
}

bool MixedFourStep(const CFanStats& stats, bool pungs)
{
    // The last step lies three above the first: 5 + 3 = 8 for pungs and 3 + 3 = 6 for chows.
    const std::int32_t lastStart = pungs ? 5 : 3;
    std::int32_t r = -1;
    for (std::int32_t i = 0; i <= lastStart && r < 0; ++i) {
        for (std::int32_t s = 0; s < kSuits; ++s) {
            if (stats.SetAt(pungs, s, i) == 1) {
                r = i;
                break;
            }
        }
    }
    if (r < 0)
        return false;
    bool suitUsed[kSuits] = {false, false, false};
    // Only the first anchor is tried. Four steps use up all four sets of a hand, so the lowest set
    // has to be the first step.
    for (std::int32_t i = r; i < r + 4; ++i) {
        bool any = false;
        for (std::int32_t s = 0; s < kSuits; ++s) {
            if (stats.SetAt(pungs, s, i) > 0) {
                any = true;
                suitUsed[s] = true;
            }
        }
        if (!any)
            return false;
    }
    return suitUsed[0] && suitUsed[1] && suitUsed[2];
}

bool PureShiftedChows(const CFanStats& stats, std::int32_t suit, std::int32_t starts[3])
{
    for (std::int32_t r = 0; r <= 4; ++r) {
        if (stats.Chow(suit, r) <= 0)
            continue;
        if (stats.Chow(suit, r + 1) > 0 && stats.Chow(suit, r + 2) > 0) {
            starts[0] = r;
            starts[1] = r + 1;
            starts[2] = r + 2;
            return true;
        }
        // Steps of two need r + 4 to be a valid start, hence r < 3. Starts 0, 2 and 4 are 1-2-3,
        // 3-4-5 and 5-6-7.
        if (r < 3 && stats.Chow(suit, r + 2) > 0 && stats.Chow(suit, r + 4) > 0) {
            starts[0] = r;
            starts[1] = r + 2;
            starts[2] = r + 4;
            return true;
        }
    }
    return false;
}

bool PureShiftedPungs(const CFanStats& stats, std::int32_t suit, std::int32_t& rank)
{
    for (std::int32_t r = 0; r <= 6; ++r) {
        if (stats.Pung(suit, r) > 0 && stats.Pung(suit, r + 1) > 0 && stats.Pung(suit, r + 2) > 0) {
            rank = r;
            return true;
        }
    }
    return false;
}

bool KnittedDragon(const CFanStats& stats, SuitRank found[3])
{
    for (std::int32_t a = 0; a < kSuits; ++a) {
        if (stats.Chow(a, 0) <= 0)
            continue;
        // With the first chow in suit a, the other two suits can share starts 3 and 6 in two ways,
        // and both are tried.
        const std::int32_t b = (a + 1) % kSuits;
        const std::int32_t c = (a + 2) % kSuits;
        if (stats.Chow(b, 3) > 0 && stats.Chow(c, 6) > 0) {
            found[0] = {a, 0};
            found[1] = {b, 3};
            found[2] = {c, 6};
            return true;
        }
        if (stats.Chow(c, 3) > 0 && stats.Chow(b, 6) > 0) {
            found[0] = {a, 0};
            found[1] = {c, 3};
            found[2] = {b, 6};
            return true;
        }
    }
    return false;
}

bool MixedShifted(const CFanStats& stats, bool pungs, std::int32_t& rank)
{
    const std::int32_t lastStart = pungs ? 6 : 4;
    for (std::int32_t r = 0; r <= lastStart; ++r) {
        // Each step may come from any suit, even the same one, which makes this looser than
        // ThreeSuitShifted.
        if (SuitsWithSetAt(stats, pungs, r) > 0 && SuitsWithSetAt(stats, pungs, r + 1) > 0 &&
            SuitsWithSetAt(stats, pungs, r + 2) > 0) {
            rank = r;
            return true;
        }
    }
    return false;
}

bool ThreeSuitSameChows(const CFanStats& stats, std::int32_t& start)
{
    for (std::int32_t r = 0; r < CFanStats::kChowStarts; ++r) {
        if (SuitsWithSetAt(stats, false, r) == kSuits) {
            start = r;
            return true;
        }
    }
    return false;
}

bool ThreeSuitSamePungs(const CFanStats& stats, std::int32_t& rank)
{
    for (std::int32_t r = 0; r < CFanStats::kRanks; ++r) {
        if (SuitsWithSetAt(stats, true, r) == kSuits) {
            rank = r;
            return true;
        }
    }
    return false;
}

}  // namespace FanSearches
