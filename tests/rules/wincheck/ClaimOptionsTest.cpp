// Claim options: the chows, pungs and kongs a hand can make with its
// slot-0 tile.
#include <gtest/gtest.h>

#include <string>

#include "tests/rules/wincheck/WinTestSupport.h"

using namespace wintest;

namespace {

// The options as written tiles, e.g. "345s" per chow or pung; kongs "5555s".
std::vector<std::string> Written(const std::vector<MeldRecord>& options)
{
    std::vector<std::string> out;
    for (const MeldRecord& m : options) {
        // The fourth slot holds a tile only in a kong; a chow leaves it at code 0, which is not to
        // be written out.
        const int n = (m.type == kMeldExposedKong || m.type == kMeldConcealedKong) ? 4 : 3;
        out.push_back(kel::test::WriteTiles(std::vector<TileRecord>(m.tiles, m.tiles + n)));
    }
    return out;
}

struct ChiCase {
    const char* discard;
    const char* hand;
    std::vector<std::string> chows;
};

// Chows are listed from the lowest start up: 5s with 3467s gives 345s, 456s, 567s. A 9 does not
// join 1 and 2, tiles of other suits do not help, and honours make no chow.
const ChiCase kChiCases[] = {
    {"5s", "3467s", {"345s", "456s", "567s"}},
    {"5s", "46s", {"456s"}},
    {"1m", "23m9m", {"123m"}},
    {"1m", "9m2m", {}},
    {"9p", "78p12p", {"789p"}},
    {"8p", "679p", {"678p", "789p"}},
    {"3s", "12s45s", {"123s", "234s", "345s"}},
    {"3s", "12m45p", {}},
    {"C", "FP", {}},
    {"E", "SW", {}},
};

TEST(ClaimOptionsTest, ChowsInWindowOrderAtTheEdgesOfSuits)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    for (const ChiCase& c : kChiCases) {
        // The builder puts the discard into slot 0 and the other tiles from slot 1 on.
        HandBuilder hand;
        hand.Tiles(c.discard, c.hand);
        std::vector<MeldRecord> options;
        EXPECT_EQ(judge.GetChiOptions(hand, options), static_cast<std::int32_t>(c.chows.size()));
        EXPECT_EQ(Written(options), c.chows) << c.discard << " on " << c.hand;
        for (const MeldRecord& m : options) {
            EXPECT_EQ(m.type, kMeldChow);
            EXPECT_EQ(m.tiles[3].code, 0);
        }
    }
}

TEST(ClaimOptionsTest, ChowTakesTheDiscardItselfAndTheFirstTileOfEachRank)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    // Slots 1 and 2 hold the two 4s and slot 3 the 6s, so 456s must take slots 1, 0 and 3 and
    // leave the second 4s alone.
    hand.Tiles("5s", "44s6s");
    std::vector<MeldRecord> options;
    ASSERT_EQ(judge.GetChiOptions(hand, options), 1);
    EXPECT_EQ(options[0].tiles[0].code, hand.hand.tiles[1].code);
    EXPECT_EQ(options[0].tiles[1].code, hand.hand.tiles[0].code);
    EXPECT_EQ(options[0].tiles[2].code, hand.hand.tiles[3].code);
}

TEST(ClaimOptionsTest, WildTilesOfferNoChowAndNoPung)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 2, 0x041));  // 5m is wild
    HandBuilder wildDiscard;
    // Were 5m not wild, this hand would offer both 456m and a pung of 5m.
    wildDiscard.Tiles("5m", "46m55m");
    std::vector<MeldRecord> options;
    EXPECT_EQ(judge.GetClaimOptions(wildDiscard, 1 | 2, options), 0);
    EXPECT_TRUE(options.empty());

    // A wild tile in the hand does not stand in for a chow's tile.
    HandBuilder wildInHand;
    // The 5m would complete 345m at its own face, but being wild it is not used even there.
    wildInHand.Tiles("4m", "35m");
    EXPECT_EQ(judge.GetChiOptions(wildInHand, options), 0);
}

TEST(ClaimOptionsTest, PungNeedsTwoMoreOfTheKind)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    std::vector<MeldRecord> options;
    HandBuilder two;
    // The matching tiles sit in slots 1 and 4 with other tiles between them, so the search has to
    // go on past the 1m and 2m.
    two.Tiles("P", "P12mP");
    ASSERT_EQ(judge.GetPengOptions(two, options), 1);
    EXPECT_EQ(options[0].type, kMeldPung);
    EXPECT_EQ(options[0].tiles[0].code, two.hand.tiles[0].code);
    EXPECT_EQ(options[0].tiles[2].code, two.hand.tiles[4].code);

    // One more P makes only a pair, and a hand holding just the discard has nothing to match.
    HandBuilder one;
    one.Tiles("P", "P12m");
    options.clear();
    EXPECT_EQ(judge.GetPengOptions(one, options), 0);
    HandBuilder alone;
    alone.Tiles("P", "");
    EXPECT_EQ(judge.GetPengOptions(alone, options), 0);
}

TEST(ClaimOptionsTest, KongOnADiscardUsesOnlyTheDiscard)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    // Without the self-drawn flag slot 0 is a discard, so neither the four 1m in the hand nor the
    // 9s that would extend the declared pung is offered.
    hand.Meld(kMeldPung, "999s").Tiles("3p", "3p3p3p1111m9s");
    std::vector<MeldRecord> options;
    ASSERT_EQ(judge.GetGangOptions(hand, options), 1);
    EXPECT_EQ(options[0].type, kMeldExposedKong);
    EXPECT_EQ(Written(options), std::vector<std::string>{"3333p"});
    EXPECT_EQ(options[0].tiles[0].code, hand.hand.tiles[0].code);
}

TEST(ClaimOptionsTest, DrawnTileGivesConcealedAndAddedKongs)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Meld(kMeldPung, "999s");
    // The 2m in slots 0-3 give the concealed kong, and the 9s in slot 4 extends the declared pung.
    // The concealed kong is listed first.
    hand.Tiles("2m", "222m9s45p").Flags(kWinSelfDrawn);
    std::vector<MeldRecord> options;
    ASSERT_EQ(judge.GetGangOptions(hand, options), 2);
    EXPECT_EQ(options[0].type, kMeldConcealedKong);
    EXPECT_EQ(Written(options)[0], "2222m");
    // An added kong is typed as an exposed one, with the tile from the hand ahead of the three of
    // the pung.
    EXPECT_EQ(options[1].type, kMeldExposedKong);
    EXPECT_EQ(Written(options)[1], "9999s");
    EXPECT_EQ(options[1].tiles[0].code, hand.hand.tiles[4].code);      // the hand's 9s
    EXPECT_EQ(options[1].tiles[1].code, hand.hand.melds[0].tiles[0].code);
}

TEST(ClaimOptionsTest, WildDiscardGivesNoKongButADrawnWildKindMay)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 2, 0x401));
    HandBuilder discard;
    discard.Tiles("C", "CCC");
    std::vector<MeldRecord> options;
    EXPECT_EQ(judge.GetGangOptions(discard, options), 0);
    // The tiles stay the same and only the flag changes: as a drawn tile the wild kind may form a
    // concealed kong from its own four copies.
    discard.Flags(kWinSelfDrawn);
    EXPECT_EQ(judge.GetGangOptions(discard, options), 1);
    EXPECT_EQ(options[0].type, kMeldConcealedKong);
}

TEST(ClaimOptionsTest, FlagsChooseTheKindsInOrder)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Tiles("5s", "555s46s");
    std::vector<MeldRecord> options;
    // Bit 1 asks for chows, 2 for pungs, 4 for kongs, and the options come in that order whatever
    // the tiles. The same 5s tiles may serve several options, and the return value counts them
    // together.
    EXPECT_EQ(judge.GetClaimOptions(hand, 1 | 2 | 4, options), 3);
    EXPECT_EQ(Written(options), (std::vector<std::string>{"456s", "555s", "5555s"}));
    options.clear();
    EXPECT_EQ(judge.GetClaimOptions(hand, 2, options), 1);
    EXPECT_EQ(options[0].type, kMeldPung);
}

TEST(ClaimOptionsTest, MalformedCountsReadNoFurtherThanTheRecord)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Tiles("5s", "555s46s");
    hand.hand.tileCount = 1000;
    hand.hand.meldCount = 1000;
    std::vector<MeldRecord> options;
    // The count returned here is left open, since it depends on what the unused slots hold; the
    // call only has to come back.
    judge.GetClaimOptions(hand, 7, options);
    // Negative counts act like an empty hand, although the five-tile claim of the test above is
    // still in the slots.
    hand.hand.tileCount = -5;
    hand.hand.meldCount = -5;
    options.clear();
    EXPECT_EQ(judge.GetClaimOptions(hand, 7, options), 0);
}

}  // namespace
