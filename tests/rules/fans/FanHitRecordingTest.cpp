// The fan-hit list of a scored result: entries, their tiles and their order.
#include <gtest/gtest.h>

#include "tests/rules/fans/FanTestSupport.h"

namespace {

// Each test starts with a newly loaded judge, the extra fans on and no wild tiles.
class FanHitRecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Judge.Load());
        m_Judge.SetRuleFlags(1, 0);
    }

    // Score has to run before the recording, because the recorder takes the counts and the groups
    // from fx.result. FillCallerWords then completes the result before it is handed over.
    std::vector<FanHit> Record(HandFixture& fx)
    {
        m_Judge.Score(fx);
        fx.FillCallerWords();
        std::vector<FanHit> hits;
        m_Judge.RecordFanHits(fx.result, hits);
        return hits;
    }

    static std::vector<std::int32_t> Ids(const std::vector<FanHit>& hits)
    {
        std::vector<std::int32_t> ids;
        for (const FanHit& h : hits)
            ids.push_back(h.id);
        return ids;
    }

    // Returns the first entry with this id, or null when there is none. The pointer leads into the
    // vector passed in, so that vector must outlive it unchanged.
    static const FanHit* Find(const std::vector<FanHit>& hits, std::int32_t id)
    {
        for (const FanHit& h : hits) {
            if (h.id == id)
                return &h;
        }
        return nullptr;
    }

    // Comparing this sum with the result's total shows that no counted fan was dropped from the
    // list or entered twice.
    static std::int32_t PointsOf(const std::vector<FanHit>& hits)
    {
        std::int32_t sum = 0;
        for (const FanHit& h : hits)
            sum += h.points;
        return sum;
    }

    CTestJudge m_Judge;
};

TEST_F(FanHitRecordingTest, FourKongsFillAllSixteenCodes)
{
    HandFixture fx = HandFixture::Groups("+1111m #2222s +3333p #EEEE 5*5m");
    const std::vector<FanHit> hits = Record(fx);
    const FanHit* kongs = Find(hits, 4);
    ASSERT_NE(kongs, nullptr);
    // Four kongs of four tiles take up the entry's 16 code slots exactly. They are filled group by
    // group, so the last slot is the fourth tile of the fourth kong.
    EXPECT_EQ(kongs->count, 16);
    EXPECT_EQ(kongs->codes[0], fx.result.melds[0].tiles[0].code);
    EXPECT_EQ(kongs->codes[15], fx.result.melds[3].tiles[3].code);
    EXPECT_EQ(kongs->points, 88);
}

TEST_F(FanHitRecordingTest, TileHogListsTheKindNotHeldAsAKong)
{
    // 1m occurs four times but as a kong, which does not count. 222m and the 2m of 234m make four
    // loose copies, so fan 63 counts once, for 2m.
    HandFixture fx = HandFixture::Groups("#1111m 222m 234m 567s 8*8p");
    const std::vector<FanHit> hits = Record(fx);
    ASSERT_EQ(fx.result.counts[63], 1);
    std::int32_t entries = 0;
    for (const FanHit& h : hits) {
        if (h.id != 63)
            continue;
        ++entries;
        ASSERT_EQ(h.count, 4);
        // The mask drops the copy digit, leaving suit 0 and rank 1.
        for (std::int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(h.codes[i] & 0xFF0, 0x010);  // 2 characters
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FanHitRecordingTest, DoublePungAtTwoRanksGivesTwoEntries)
{
    // The 2s and the 5s each pair up across two suits, so fan 64 counts twice. Each pair gets its
    // own entry with six tiles and the points of one count.
    HandFixture fx = HandFixture::Groups("+222m 222s 555m 555p 9*9s");
    const std::vector<FanHit> hits = Record(fx);
    ASSERT_EQ(fx.result.counts[64], 2);
    std::vector<std::int32_t> counts;
    for (const FanHit& h : hits) {
        if (h.id == 64) {
            EXPECT_EQ(h.points, 2);
            counts.push_back(h.count);
        }
    }
    EXPECT_EQ(counts, (std::vector<std::int32_t>{6, 6}));
}

TEST_F(FanHitRecordingTest, ChowPairingsListTheChowsTheyCounted)
{
    // A ring of four chows: 喜相逢 twice, 连六 once (123m with 456m; 123s
    // with 456s would close the ring). 花龙 combines 123p 456s 789m, and
    // the fourth chow 456m pairs with 456s alone.
    struct Case {
        const char* hand;
        // For the first hand the entries are 123m with 123s, 456m with 456s, and 123m with 456m.
        std::vector<std::int32_t> ids;         // the pairing entries, in list order
        std::vector<std::int32_t> firstTiles;  // the first tiles of each entry's two chows
    } const cases[] = {
        {"123m 456m 123s 456s 9*9p", {69, 69, 70}, {0x001, 0x101, 0x031, 0x131, 0x001, 0x031}},
        {"123p 456s 789m 456m 9*9s", {69}, {0x131, 0x031}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        HandFixture fx = HandFixture::Groups(c.hand);
        const std::vector<FanHit> hits = Record(fx);
        std::vector<std::int32_t> ids;
        std::vector<std::int32_t> firstTiles;
        for (const FanHit& h : hits) {
            if (h.id < 68 || h.id > 71)
                continue;
            ids.push_back(h.id);
            ASSERT_EQ(h.count, 6);
            // Each chow takes three codes, so the second begins at index 3. Setting the copy digit
            // to 1 makes the codes comparable whichever copies the hand was dealt. In the second
            // hand 456s comes out before 456m, as it does in the hand.
            firstTiles.push_back((h.codes[0] & 0xFF0) | 1);
            firstTiles.push_back((h.codes[3] & 0xFF0) | 1);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(firstTiles, c.firstTiles);
        // The fans outside 68 to 71 are in this sum too, so the whole list has to add up to the
        // score.
        EXPECT_EQ(PointsOf(hits), fx.result.total);
    }
}

TEST_F(FanHitRecordingTest, FlowersGoInByPoints)
{
    m_Judge.SetRuleFlags(0, 0);
    // 门前清 平和 (2 each), 连六 边张 (1 each).
    HandFixture three = HandFixture::Groups("123*m 456m 789s 234p 55s").Flowers("1f 2f 3g");
    std::vector<FanHit> hits = Record(three);
    // Three flowers are worth 3 points and go before the fans of 2.
    EXPECT_EQ(Ids(hits), (std::vector<std::int32_t>{80, 61, 62, 70, 76}));
    EXPECT_EQ(hits[0].points, 3);
    EXPECT_EQ(hits[0].count, 3);

    HandFixture two = HandFixture::Groups("123*m 456m 789s 234p 55s").Flowers("1f 2f");
    hits = Record(two);
    // Two flowers are worth 2 points: they go behind 61 and 62, which have as many, and before the
    // fans of 1.
    EXPECT_EQ(Ids(hits), (std::vector<std::int32_t>{61, 62, 80, 70, 76}));
}

TEST_F(FanHitRecordingTest, ExtraFansGoBeforeTheBaseFans)
{
    HandFixture fx = HandFixture::Groups("EEE SSS WWW NNN F*F").Flowers("1f 2f 3f");
    const std::vector<FanHit> hits = Record(fx);
    // Fan 81 leads with its 168 points. The three flowers stand at 3 points between 11 and 78, and
    // fan 99, worth 1 for the one flower of the seat, closes the list.
    EXPECT_EQ(Ids(hits), (std::vector<std::int32_t>{81, 11, 80, 78, 99}));
    EXPECT_EQ(PointsOf(hits), fx.result.total);
}

TEST_F(FanHitRecordingTest, EqualPointsKeepTheirOrder)
{
    std::vector<FanHit> hits;
    FanHit hit{};
    // The starting list is already in falling order of points, which the insertion relies on.
    for (const auto& [id, points] : {std::pair<std::int32_t, std::int32_t>{61, 2}, {62, 2}, {70, 1}}) {
        hit.id = id;
        hit.points = points;
        hits.push_back(hit);
    }
    hit.id = 95;
    hit.points = 2;
    CTestJudge::InsertFanHitByPoints(hits, hit);
    hit.id = 90;
    hit.points = 4;
    CTestJudge::InsertFanHitByPoints(hits, hit);
    hit.id = 99;
    hit.points = 0;
    CTestJudge::InsertFanHitByPoints(hits, hit);
    // An entry goes in before the first one with fewer points: 95 with 2 points lands behind 62
    // and before 70, 90 with 4 goes to the front and 99 with 0 to the end.
    EXPECT_EQ(Ids(hits), (std::vector<std::int32_t>{90, 61, 62, 95, 70, 99}));
}

TEST_F(FanHitRecordingTest, NothingCountedLeavesTheListAlone)
{
    FanResult result{};
    result.groupCount = 5;
    // The list is filled beforehand to show that the recorder does not empty it when there is
    // nothing to add.
    std::vector<FanHit> hits(2);
    hits[0].id = 7;
    m_Judge.RecordFanHits(result, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].id, 7);
}

TEST_F(FanHitRecordingTest, BigThreeWindsListsWindsOnly)
{
    // CCC is a pung of honours too, but a dragon, so fan 37 must leave it out and list three pungs
    // of three tiles.
    HandFixture fx = HandFixture::Groups("EEE SSS WWW CCC 9*9p");
    const std::vector<FanHit> hits = Record(fx);
    const FanHit* winds = Find(hits, 37);
    ASSERT_NE(winds, nullptr);
    ASSERT_EQ(winds->count, 9);
    // Shifting out the rank and copy leaves the suit, which is 3 for the winds.
    for (std::int32_t i = 0; i < winds->count; ++i)
        EXPECT_EQ(winds->codes[i] >> 8, 3);
}

TEST_F(FanHitRecordingTest, TerminalPungsListWhatThePredicateCounted)
{
    // Three wind pungs with 三风刻 out of the list: the predicate leaves
    // the winds out, and so does the recorder.
    HandFixture fx = HandFixture::Groups("EEE SSS WWW 111m 5*5p");
    std::int32_t mode = 0;
    std::int32_t colour = 0;
    // This first scoring is needed for the list key. Record scores the hand again, this time with
    // 37 gone from the list.
    m_Judge.Score(fx);
    m_Judge.GetFanListKey(fx.result, mode, colour);
    auto& list = m_Judge.m_FanLists[mode * CMahJongJudge::kFanColors + colour];
    list.erase(std::remove(list.begin(), list.end(), 37), list.end());
    const std::vector<FanHit> hits = Record(fx);
    // Of the four pungs just 111m counts, so there has to be one entry and not four.
    ASSERT_EQ(fx.result.counts[72], 1);
    std::int32_t entries = 0;
    for (const FanHit& h : hits) {
        if (h.id == 72) {
            ++entries;
            EXPECT_EQ(h.codes[0] & 0xFF0, 0x000);  // the 1 characters
        }
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(PointsOf(hits), fx.result.total);
}

TEST_F(FanHitRecordingTest, ResultsFromOutsideStayInsideTheRecord)
{
    // A tile shape carries group count 14; a result from the server may
    // carry anything. Every recorder runs; none reads past the six groups,
    // and counts beyond fan 100 are ignored.
    for (const std::int32_t groupCount : {14, 1000, -7, 6, 5}) {
        SCOPED_TRACE(groupCount);
        // Seven pairs have no groups in the usual sense, so the recorders that look for groups
        // meet a result not made for them.
        HandFixture fx = HandFixture::Tiles("11m 22m 55s 66s 77p EE C*C", 5);
        fx.result.groupCount = groupCount;
        fx.FillCallerWords();
        // Both numbers are far more than the record can hold tiles for.
        fx.result.flowerCount = 99;
        fx.result.exposedMeldCount = 50;
        // The run with group count 5 uses the largest possible count, so a recorder that took the
        // count as the bound of its loop would run far past the 16 codes. The other runs give each
        // id a count of 1.
        for (std::int32_t id = 0; id < kFanCountSlots; ++id)
            fx.result.counts[id] = groupCount == 5 ? 0x7FFFFFFF : 1;
        std::vector<FanHit> hits;
        m_Judge.RecordFanHits(fx.result, hits);
        for (const FanHit& h : hits) {
            EXPECT_LE(h.id, 100);
            EXPECT_LE(h.count, 16);
        }
    }
}

TEST_F(FanHitRecordingTest, WildKongListsTheKongsLedByAWildTile)
{
    // Both settings make 0x301 wild: in mode 1 value 3 means the whole wind suit, in mode 2 value
    // 0x300 means the East wind.
    for (const auto& [mode, value] : {std::pair<std::int32_t, std::int32_t>{1, 3}, {2, 0x300}}) {
        SCOPED_TRACE(mode);
        m_Judge.SetRuleFlags(1, mode);
        m_Judge.SetHunTile(value);
        // The wild tile becomes the first tile of the 5m kong. The 9s kong starts with an ordinary
        // tile, so fan 85 counts once and lists four codes, not eight.
        HandFixture fx = HandFixture::Groups("#5555m +9999s 123m 456s 7*7p").Wild(0, 0, 0x301);
        const std::vector<FanHit> hits = Record(fx);
        ASSERT_EQ(fx.result.counts[85], 1);
        const FanHit* kong = Find(hits, 85);
        ASSERT_NE(kong, nullptr);
        EXPECT_EQ(kong->count, 4);
        EXPECT_EQ(kong->codes[0], 0x301);
        EXPECT_EQ(hits.front().id, 85);
    }
}

TEST_F(FanHitRecordingTest, SearchedFansListTheGroupsTheSearchFound)
{
    // Each fan recorded alone, on a hand its predicate holds for: the kinds
    // of its codes, in recording order. Decoys of the right shape in the
    // wrong place show a recorder that looks at the wrong group.
    struct Case {
        // A case names the fan, a hand that holds it and the kinds to be listed.
        std::int32_t id;
        const char* hand;
        // The order is the one in which the recorder writes the groups, not always that of the
        // hand: for fan 41 the 333s comes before 222m and 444p. Groups that do not belong are left
        // out, such as +777p and C*CC for fan 65.
        std::vector<std::int32_t> kinds;  // code & 0xFF0 of every code
        // Rows that leave this out are built from groups. The rows for 34 and 63 set it, as those
        // hands do not split into groups.
        std::int32_t shape = 0;           // 5 and 7 are written as tiles
    } const cases[] = {
        {22, "123s 234m 234m 234m 9*9m", {0x010, 0x020, 0x030, 0x010, 0x020, 0x030, 0x010, 0x020, 0x030}},
        {23, "222m 333m 444m 666s 9*9p", {0x010, 0x010, 0x010, 0x020, 0x020, 0x020, 0x030, 0x030, 0x030}},
        {27, "123m 123m 456m 789m 5*5p", {0x000, 0x010, 0x020, 0x030, 0x040, 0x050, 0x060, 0x070, 0x080}},
        {29, "123m 345m 567m 789s 5*5p", {0x000, 0x010, 0x020, 0x020, 0x030, 0x040, 0x040, 0x050, 0x060}},
        {31, "222m 222s 555m 222p 9*9s", {0x010, 0x010, 0x010, 0x110, 0x110, 0x110, 0x210, 0x210, 0x210}},
        {38, "123p 123m 456s 789p E*E", {0x000, 0x010, 0x020, 0x130, 0x140, 0x150, 0x260, 0x270, 0x280}},
        {40, "345m 345s 678m 345p 9*9p", {0x020, 0x030, 0x040, 0x120, 0x130, 0x140, 0x220, 0x230, 0x240}},
        {41, "222m 333s 444p 789m 5*5p", {0x120, 0x120, 0x120, 0x010, 0x010, 0x010, 0x230, 0x230, 0x230}},
        {49, "123m 234s 345p 789m 5*5p", {0x110, 0x120, 0x130, 0x000, 0x010, 0x020, 0x220, 0x230, 0x240}},
        {59, "SSS EEE 123m 456p 9*9s", {0x300, 0x300, 0x300}},
        {60, "SSS EEE 123m 456p 9*9s", {0x310, 0x310, 0x310}},
        {91, "222m 333s 444s 789p 5*5p", {0x010, 0x010, 0x010, 0x120, 0x120, 0x120, 0x130, 0x130, 0x130}},
        {93, "123m 456s 789s 123p 5*5p", {0x000, 0x010, 0x020, 0x130, 0x140, 0x150, 0x160, 0x170, 0x180}},
        {94, "123m 234s 345s 789p 5*5p", {0x000, 0x010, 0x020, 0x110, 0x120, 0x130, 0x120, 0x130, 0x140}},
        {96, "123m 456s 789p EEE 5*5p", {0x240, 0x240}},
        {65, "+777p 222m 333s C*CC 55p", {0x010, 0x010, 0x010, 0x120, 0x120, 0x120}},
        {99, "123m 456s 789p EEE 5*5p", {0x510, 0x610}},
        {78, "123m 456s 789p EEE 5*5p", {0x240}},
        {34, "1*47m 258s 369p E S W N C", {0x000, 0x030, 0x060, 0x110, 0x140, 0x170, 0x220, 0x250, 0x280}, 7},
        {63, "1*1m 11m 22s 33s 44p 55p EE", {0x000, 0x000, 0x000, 0x000}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        SCOPED_TRACE(c.id);
        HandFixture fx = c.shape == 0 ? HandFixture::Groups(c.hand) : HandFixture::Tiles(c.hand, c.shape);
        // These settings decide three rows. Fan 59 must list the East pung and fan 60 the South
        // pung, although the hand has both. For fan 99 the seat owns 2f and 2g, and 1f is the
        // decoy.
        fx.Winds(0, 1).Flowers("1f 2f 2g");
        const std::int32_t n = m_Judge.Predicate(fx, c.id);
        ASSERT_GT(n, 0);
        fx.FillCallerWords();
        // The predicate is run alone and its count entered by hand, so the other counts stay 0 and
        // exactly one entry is expected.
        fx.result.counts[c.id] = n;
        std::vector<FanHit> hits;
        m_Judge.RecordFanHits(fx.result, hits);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].id, c.id);
        // An entry normally carries the points of a single count. Fan 99 puts its whole count in
        // one entry, so its two flowers give twice the points.
        EXPECT_EQ(hits[0].points, m_Judge.GetFanEntry(c.id).points * (c.id == 99 ? n : 1));
        std::vector<std::int32_t> kinds;
        for (std::int32_t i = 0; i < hits[0].count; ++i)
            kinds.push_back(hits[0].codes[i] & 0xFF0);
        EXPECT_EQ(kinds, c.kinds);
        // The slots past the count must stay 0 and hold no leftover tiles.
        for (std::int32_t i = hits[0].count; i < 16; ++i)
            EXPECT_EQ(hits[0].codes[i], 0);
    }
}

}  // namespace
