// The counts-only wait test against asking the shapes one tile at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <algorithm>
#include <string>

#include "rules/wincheck/KindCounts.h"

namespace {

// Kinds from a compact text: "m1112345678999" = characters 1-9 as kinds
// 0-8, "p" the second suit, "s" the third, "z1".."z7" the honours.
CKindCounts Counts(const std::string& text)
{
    CKindCounts counts;
    int base = 0;
    for (char c : text) {
        if (c == 'm' || c == 'p' || c == 's' || c == 'z') {
            base = c == 'm' ? 0 : c == 'p' ? 9 : c == 's' ? 18 : 27;
            continue;
        }
        counts.Add(base + (c - '1'));
    }
    return counts;
}

std::uint64_t OneAtATime(const CKindCounts& counts, int declaredMelds)
{
    CKindCounts work = counts;
    std::uint64_t kinds = 0;
    for (int k = 0; k < CKindCounts::kKinds; ++k) {
        if (work.Count(k) >= 4)
            continue;
        work.Add(k);
        if (work.FormsWin(declaredMelds))
            kinds |= std::uint64_t(1) << k;
        work.Remove(k);
    }
    return kinds;
}

std::uint64_t Held4(const CKindCounts& counts)
{
    std::uint64_t kinds = 0;
    for (int k = 0; k < CKindCounts::kKinds; ++k) {
        if (counts.Count(k) >= 4)
            kinds |= std::uint64_t(1) << k;
    }
    return kinds;
}

// Kinds already held four times may still be named: the caller leaves out
// what cannot come.
std::uint64_t Completing(const CKindCounts& counts, int declaredMelds)
{
    return counts.CompletingKinds(declaredMelds) & ~Held4(counts);
}

std::uint64_t Bit(int kind) { return std::uint64_t(1) << kind; }

TEST(KindCountsTest, NamedWaits)
{
    const std::uint64_t orphans = Bit(0) | Bit(8) | Bit(9) | Bit(17) | Bit(18) | Bit(26) | (std::uint64_t(0x7F) << 27);
    struct Case {
        const char* tiles;
        int declared;
        std::uint64_t waits;
    } const cases[] = {
        {"m1112345678999", 0, 0x1FF},               // nine gates: every tile of the suit
        {"m19p19s19z1234567", 0, orphans},          // thirteen orphans, thirteen ways
        {"m1133p2255s4477z1", 0, Bit(27)},          // seven pairs on the single
        {"m147p258s369z1234", 0, std::uint64_t(7) << 31},  // knitted tiles: the honours not held
        {"m147p258s36z11", 1, Bit(26)},             // knitted straight less its last tile
        {"m2355", 3, Bit(0) | Bit(3)},              // two ways round a pair
        {"z1", 4, Bit(27)},                         // the pair's single
    };
    for (const Case& c : cases) {
        const CKindCounts counts = Counts(c.tiles);
        EXPECT_EQ(Completing(counts, c.declared), c.waits) << c.tiles;
        EXPECT_EQ(Completing(counts, c.declared), OneAtATime(counts, c.declared)) << c.tiles;
    }
}

TEST(KindCountsTest, AgreesWithOneAtATimeOnCrowdedHands)
{
    std::mt19937 rng(20261213u);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 60000; ++n) {
        const int declared = pick(0, 4);
        const int tiles = 13 - 3 * declared;
        // Crowd the tiles into few suits now and then, where the sets
        // overlap most.
        const int lowest = pick(0, 1) == 0 ? 0 : pick(0, 26);
        const int highest = pick(0, 2) == 0 ? std::min(33, lowest + pick(3, 9)) : 33;
        CKindCounts counts;
        for (int placed = 0; placed < tiles;) {
            const int k = pick(lowest, highest);
            if (counts.Count(k) < 4) {
                counts.Add(k);
                ++placed;
            }
        }
        const std::uint64_t all = OneAtATime(counts, declared);
        ASSERT_EQ(Completing(counts, declared), all) << "hand " << n;
        // A search told to stop at kinds it may name ends with one of them
        // found, or with every wait when none of them completes.
        const std::uint64_t stopAt = (std::uint64_t(pick(0, 0xFFFF)) << pick(0, 18)) & ~Held4(counts);
        const std::uint64_t found = counts.CompletingKinds(declared, stopAt) & ~Held4(counts);
        ASSERT_EQ(found & ~all, 0u) << "hand " << n;
        if (all & stopAt)
            ASSERT_NE(found & stopAt, 0u) << "hand " << n;
        else
            ASSERT_EQ(found, all) << "hand " << n;
    }
}

}  // namespace
