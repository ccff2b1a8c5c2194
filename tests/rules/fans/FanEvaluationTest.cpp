// The evaluation driver: list selection, flag fans, the minimum points,
// flowers and the extra fans, and a total that always equals the sum of
// count x points.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/rules/fans/FanTestSupport.h"

namespace {

// Loads the judge and turns the extra fans on with no wild tiles. GoogleTest builds a new fixture
// for each test, so a test may edit the judge's fan lists or rule flags without affecting the
// others.
class FanEvaluationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Judge.Load());
        m_Judge.SetRuleFlags(1, 0);
    }

    // Scores and checks the invariant every result must keep.
    std::int32_t Score(HandFixture& fx)
    {
        const std::int32_t rc = m_Judge.Score(fx);
        // Holds for a hand refused for too few points as well, because its total is still kept.
        EXPECT_EQ(fx.result.total, SumOfPoints(m_Judge, fx.result));
        return rc;
    }

    // The list the fixture's decomposition is evaluated with.
    std::vector<std::int32_t>& ListOf(HandFixture& fx)
    {
        // The hand has to be scored first, since the list key is taken from the statistics the
        // judge gathers while scoring. The reference returned points into the judge's own lists,
        // so a change to it takes effect at the next Score of a hand with the same key.
        Score(fx);
        std::int32_t mode = 0;
        std::int32_t colour = 0;
        m_Judge.GetFanListKey(fx.result, mode, colour);
        return m_Judge.m_FanLists[mode * CMahJongJudge::kFanColors + colour];
    }

    CTestJudge m_Judge;
};

// One suit composition and the colour part of the list key it must give.
struct ColorRow {
    std::int32_t suitsPresent;
    bool winds;
    bool dragons;
    std::int32_t colour;
};

TEST_F(FanEvaluationTest, ListKeyFollowsTheSuitComposition)
{
    // The suit count alone does not decide the colour. With a count of 2, winds and dragons
    // together give 1, one of them gives 2 and neither gives 4. Counts outside 1 to 4 give 5.
    const ColorRow rows[] = {
        {1, true, false, 1}, {1, false, false, 0}, {2, true, true, 1},  {2, true, false, 2},
        {2, false, true, 2}, {2, false, false, 4}, {3, true, true, 2},  {3, true, false, 3},
        {3, false, true, 3}, {3, false, false, 4}, {4, true, true, 3},  {4, false, true, 3},
        {0, false, false, 5}, {5, true, true, 5},
    };
    FanResult result{};
    for (const ColorRow& row : rows) {
        // The statistics are written by hand and no hand is scored, so the key can come from
        // nothing but these values and the shape kind.
        m_Judge.m_WorkStats = JudgeStats{};
        m_Judge.m_WorkStats.suitsPresent = row.suitsPresent;
        m_Judge.m_WorkStats.suitTiles[3] = row.winds ? 3 : 0;
        m_Judge.m_WorkStats.suitTiles[4] = row.dragons ? 3 : 0;
        std::int32_t mode = -1;
        std::int32_t colour = -1;
        // For shape kind 0 the mode is the number of pungs, 3 here. Shape kind 6 below becomes the
        // mode itself and gives colour 5 whatever the suits are.
        m_Judge.m_MeldStats.pungCount = 3;
        result.shapeKind = 0;
        m_Judge.GetFanListKey(result, mode, colour);
        EXPECT_EQ(colour, row.colour) << row.suitsPresent << row.winds << row.dragons;
        EXPECT_EQ(mode, 3);
        result.shapeKind = 6;
        m_Judge.GetFanListKey(result, mode, colour);
        EXPECT_EQ(colour, 5);
        EXPECT_EQ(mode, 6);
    }
}

TEST_F(FanEvaluationTest, GroupShapesAreKeyedByTheirPungs)
{
    // Shape kind 4 is keyed and scored from its groups like 0.
    for (const std::int32_t shape : {0, 4}) {
        // Four pungs give mode 4, and three number suits without honours give colour 4.
        HandFixture fx = HandFixture::Groups("111m 222m 333p 4*44s 55s", shape);
        Score(fx);
        std::int32_t mode = -1;
        std::int32_t colour = -1;
        m_Judge.GetFanListKey(fx.result, mode, colour);
        EXPECT_EQ(mode, 4) << shape;
        EXPECT_EQ(colour, 4) << shape;
        // Mode 4 would also come out if shape kind 4 were taken as the key directly, so the pung
        // table is checked too: 222m is suit 0, rank 1.
        EXPECT_EQ(m_Judge.m_MeldStats.pung[0][1], 1) << shape;
    }
}

// One combination of win flags and the flag fans it must give.
struct FlagRow {
    std::int32_t flags;
    FanCounts counts;  // of the flag fans below only
};

TEST_F(FanEvaluationTest, WinFlagsGiveTheirFans)
{
    // The hand may score other fans, so the comparison is limited to these ids. No row expects 82
    // or 88, so both must stay at 0 throughout.
    const std::int32_t flagFans[] = {43, 44, 45, 46, 57, 79, 82, 83, 84, 87, 88};
    // Some flags replace another fan: a self-drawn win at the wall's end gives 43 and not 79 as
    // well, and a robbed kong gives 46 without 57.
    const FlagRow rows[] = {
        {kWinWallEnd | kWinSelfDrawn, {{43, 1}}},
        {kWinWallEnd, {{44, 1}}},
        {kWinOwnKong | kWinSelfDrawn, {{45, 1}}},
        {kWinRobKong | kWinKindExhausted, {{46, 1}}},
        {kWinKindExhausted, {{57, 1}}},
        {kWinSelfDrawn, {{79, 1}}},
        {kWinFirstSelfDraw | kWinSelfDrawn, {{83, 1}}},
        {kWinFirstDiscard, {{84, 1}}},
        {kWinClientFlag, {{87, 1}}},
    };
    for (const FlagRow& row : rows) {
        // An exposed meld keeps 门前清 and 不求人 out of the way.
        HandFixture fx = HandFixture::Groups("+678p 123m 5*67m 345s EE").Flags(row.flags);
        Score(fx);
        FanCounts counts;
        for (const std::int32_t id : flagFans) {
            if (fx.result.counts[id] != 0)
                counts[id] = fx.result.counts[id];
        }
        EXPECT_EQ(Describe(counts), Describe(row.counts)) << std::hex << row.flags;
    }
}

TEST_F(FanEvaluationTest, MinimumPointsExcludeFlowers)
{
    // 边张 平和 门前清 连六: 6 points before flowers.
    m_Judge.SetRuleFlags(0, 0);
    // The extra fans are off, as the 55s pair and the flower 2f would otherwise bring in fans 96
    // and 99.
    HandFixture below = HandFixture::Groups("123*m 456m 789s 234p 55s").MinPoints(7).Flowers("1f 2f");
    // 6 points miss the minimum of 7. The two flowers would lift the hand to 8, but they are not
    // counted towards the minimum and are not added to a hand that misses it.
    EXPECT_EQ(Score(below), 1);
    EXPECT_EQ(below.result.total, 6);
    EXPECT_EQ(below.result.counts[80], 0);

    HandFixture reaches = HandFixture::Groups("123*m 456m 789s 234p 55s").MinPoints(6).Flowers("1f 2f");
    // Points equal to the minimum are enough; the flowers then come on top, 6 + 2 = 8.
    EXPECT_EQ(Score(reaches), 0);
    EXPECT_EQ(reaches.result.counts[80], 2);
    EXPECT_EQ(reaches.result.total, 8);

    HandFixture negative = HandFixture::Groups("123*m 456m 789s 234p 55s").MinPoints(-1);
    // A negative minimum refuses nothing here.
    EXPECT_EQ(Score(negative), 0);
}

TEST_F(FanEvaluationTest, FlowerFansAfterTheMinimum)
{
    // Seat wind 南: the flower and the season of rank 1 are its own.
    HandFixture fx =
        HandFixture::Groups("123m 456m 678s 234p 5*5p").Flowers("1f 2f 3f 4f 1g 2g 3g 4g").MinPoints(8);
    EXPECT_EQ(Score(fx), 0);
    EXPECT_EQ(Describe(CountsOf(fx.result)), Describe({{61, 1}, {62, 1}, {70, 1}, {80, 8}, {86, 1},
                                                       {96, 1}, {97, 1}, {98, 1}, {99, 2}}));
    // The terms follow the order of the ids above: 8 is fan 80 for the eight flowers, 88 is fan 86
    // and the final 2 is fan 99 counted twice, 106 in all.
    EXPECT_EQ(fx.result.total, 2 + 2 + 1 + 8 + 88 + 1 + 1 + 1 + 2);
}

TEST_F(FanEvaluationTest, FlowerCountOutsideTheRecordIsBounded)
{
    HandFixture many = HandFixture::Groups("123m 456m 678s 234p 5*5p");
    // The count is overwritten after the hand is built, so it no longer matches the flowers held.
    // Scoring keeps it within 0 to 8.
    many.hand.flowerCount = 40;
    Score(many);
    EXPECT_EQ(many.result.counts[80], 8);
    HandFixture negative = HandFixture::Groups("123m 456m 678s 234p 5*5p");
    negative.hand.flowerCount = -3;
    Score(negative);
    EXPECT_EQ(negative.result.counts[80], 0);
}

TEST_F(FanEvaluationTest, ExtraFansOffSkipsTheirIds)
{
    // Extra fans off, with a wild kind set. The hand, flags and flowers would otherwise give extra
    // fans such as 81, 82 and 86, so an id from 81 up that slipped through would show.
    m_Judge.SetRuleFlags(0, 2);
    m_Judge.SetHunTile(0x300);
    HandFixture fx = HandFixture::Groups("EEE SSS WWW NNN F*F")
                         .Flags(kWinBankerFirst | kWinSelfDrawn | kWinListen)
                         .Flowers("1f 2f 3f 4f 1g 2g 3g 4g");
    Score(fx);
    for (std::int32_t id = 81; id < kFanCountSlots; ++id)
        EXPECT_EQ(fx.result.counts[id], 0) << id;
    // The ids below 81 are still counted.
    EXPECT_EQ(fx.result.counts[0], 1);
    EXPECT_EQ(fx.result.counts[80], 8);
}

// A switch other than 0 and 1 walks the lists with their extra fans but
// counts none of the fans the driver sets from the win flags.
TEST_F(FanEvaluationTest, ExtraFansOtherThanOneCountOnlyTheListedOnes)
{
    m_Judge.SetRuleFlags(2, 0);
    HandFixture fx = HandFixture::Groups("123m 456m 678s 234p 5*5p").Flags(kWinBankerFirst | kWinSelfDrawn);
    // ListOf has already scored the hand once; the Score below replaces that result and walks the
    // list with 96 on its end.
    ListOf(fx).push_back(96);
    Score(fx);
    EXPECT_EQ(fx.result.counts[96], 1);  // 二五八将, listed
    EXPECT_EQ(fx.result.counts[82], 0);  // 天和, a flag fan
}

TEST_F(FanEvaluationTest, NoWildTilesOnlyInAWildGame)
{
    HandFixture plain = HandFixture::Groups("123m 456m 678s 234p 5*5p");
    Score(plain);
    EXPECT_EQ(plain.result.counts[92], 0);

    m_Judge.SetRuleFlags(1, 1);
    // Mode 1 with value 3 makes the winds wild. The plain hand holds no wind, so it now earns fan
    // 92.
    m_Judge.SetHunTile(3);
    Score(plain);
    EXPECT_EQ(plain.result.counts[92], 1);
    // 0x301 is a wind and therefore wild, which takes fan 92 away again.
    HandFixture wild = HandFixture::Groups("123m 456m 678s 234p 5*5p").Wild(1, 1, 0x301);
    Score(wild);
    EXPECT_EQ(wild.result.counts[92], 0);
}

TEST_F(FanEvaluationTest, HeavenlyHandTakesOffTheFansItReplaces)
{
    // The same tiles without flags earn fan 61, and these flags could also give 79 and 88. Fan 82
    // takes their place, so the zeros below are removals and not fans that the hand lacked.
    HandFixture fx = HandFixture::Groups("123m 456m 678s 234p 5*5p")
                         .Flags(kWinBankerFirst | kWinSelfDrawn | kWinListenFirst);
    Score(fx);
    EXPECT_EQ(fx.result.counts[82], 1);
    EXPECT_EQ(fx.result.counts[88], 0);
    EXPECT_EQ(fx.result.counts[79], 0);
    EXPECT_EQ(fx.result.counts[55], 0);
    EXPECT_EQ(fx.result.counts[61], 0);

    HandFixture listen = HandFixture::Groups("123m 456m 678s 234p 5*5p").Flags(kWinListenFirst);
    Score(listen);
    EXPECT_EQ(listen.result.counts[88], 1);
    // Fan 88 takes fan 61 off too, even when fan 82 is not there.
    EXPECT_EQ(listen.result.counts[61], 0);
}

TEST_F(FanEvaluationTest, FanListedAndSetByTheDriverScoresOnce)
{
    HandFixture fx = HandFixture::Groups("123m 456m 678s 234p 5*5p").Flags(kWinOwnKong | kWinKindExhausted | kWinListen);
    std::vector<std::int32_t>& list = ListOf(fx);
    // 45 goes in twice, so the fans meet both a repeated listing and a count that the driver sets
    // itself.
    for (const std::int32_t id : {57, 95, 96, 45, 45})
        list.push_back(id);
    Score(fx);
    for (const std::int32_t id : {45, 57, 95, 96})
        EXPECT_EQ(fx.result.counts[id], 1) << id;
    // 平和 门前清 连六 + 杠上开花 和绝张 立直 二五八将 (the hand waited on 2饼
    // and 5饼: no 单钓将)
    EXPECT_EQ(fx.result.total, 2 + 2 + 1 + 8 + 4 + 2 + 1);
}

TEST_F(FanEvaluationTest, RobbedKongBlocksLastTileOnlyAfterIt)
{
    // 46 stands before 57 in the test lists: 和绝张 is never counted.
    HandFixture robbed = HandFixture::Groups("+678p 123m 5*67m 345s EE").Flags(kWinRobKong | kWinKindExhausted);
    Score(robbed);
    EXPECT_EQ(robbed.result.counts[57], 0);

    // With 57 listed first its count stands: a clear stops later fans only.
    HandFixture early = HandFixture::Groups("+678p 123m 5*67m 345s EE").Flags(kWinRobKong | kWinKindExhausted);
    std::vector<std::int32_t>& list = ListOf(early);
    // 57 now stands both before and after 46. The later entry is blocked, but the count from the
    // first one is not taken back.
    list.insert(list.begin(), 57);
    Score(early);
    EXPECT_EQ(early.result.counts[46], 1);
    EXPECT_EQ(early.result.counts[57], 1);
    // The total includes the 4 points of fan 57 and not just its count.
    EXPECT_EQ(early.result.total, 12);
}

TEST_F(FanEvaluationTest, ListIdsTheDriverCannotEvaluateArePassedOver)
{
    HandFixture fx = HandFixture::Groups("+678p 123m 5*67m 345s EE");
    std::vector<std::int32_t>& list = ListOf(fx);
    // -5 and the ids from 101 up have no fan behind them and must not be used as an index. Fan 80
    // comes from the flowers and others, such as 82 and 79, from the win flags, neither of which
    // this hand has. That leaves fan 42.
    list = {-5, 101, 127, 128, 5000, 80, 82, 83, 84, 88, 42, 43, 44, 79, 87};
    EXPECT_EQ(Score(fx), 0);
    EXPECT_EQ(Describe(CountsOf(fx.result)), Describe({{42, 1}}));
}

TEST_F(FanEvaluationTest, ClearsStopOnlyTheFansListedAfterThem)
{
    // 一般高 before 一色双龙会 keeps its count; listed after, it is cleared.
    HandFixture late = HandFixture::Groups("123m 123m 789m 789m 5*5m");
    std::vector<std::int32_t>& list = ListOf(late);
    // With the list cut down to two ids, the order is the one thing that differs between the two
    // runs.
    list = {12, 68};
    Score(late);
    EXPECT_EQ(late.result.counts[68], 0);
    list = {68, 12};
    // The same fixture is scored again, so the counts and the total have to start afresh for the
    // sums below to hold.
    Score(late);
    EXPECT_EQ(late.result.counts[68], 2);
    // 64 is fan 12 and 2 is fan 68 counted twice. The last point is fan 96, which is not in the
    // list and so is added outside the walk through it.
    EXPECT_EQ(late.result.total, 64 + 2 + 1);  // with 二五八将
}

TEST_F(FanEvaluationTest, FanNamesAndPointsInGbk)
{
    char name[16] = "unchanged";
    char points[16] = "unchanged";
    for (const std::int32_t id : {-1, 101, 128}) {
        // An id without a fan returns 0 and writes to neither buffer.
        EXPECT_EQ(m_Judge.GetFanName(id, name, sizeof(name), points, sizeof(points)), 0);
        EXPECT_STREQ(name, "unchanged");
        EXPECT_STREQ(points, "unchanged");
    }
    ASSERT_EQ(m_Judge.GetFanName(0, name, sizeof(name), points, sizeof(points)), 1);
    EXPECT_STREQ(name, "大四喜");
    EXPECT_STREQ(points, "88番");
    // The same name as bytes, which holds whatever encoding the source literals are compiled to.
    EXPECT_EQ(std::string(name), "\xB4\xF3\xCB\xC4\xCF\xB2");
    ASSERT_EQ(m_Judge.GetFanName(99, name, sizeof(name), points, sizeof(points)), 1);
    EXPECT_STREQ(name, "季花");
    EXPECT_STREQ(points, "1番");
    ASSERT_EQ(m_Judge.GetFanName(81, name, sizeof(name), points, sizeof(points)), 1);
    EXPECT_STREQ(name, "四方大发财");
    // Five characters of two bytes each; with the closing zero they fit the 16 bytes.
    EXPECT_EQ(std::strlen(name), 10u);
    EXPECT_STREQ(points, "168番");
}

}  // namespace
