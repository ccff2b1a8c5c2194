// The ready-hand analysis: waits and their points for each discard.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>

#include "tests/rules/wincheck/WinTestSupport.h"

using namespace wintest;

namespace {

// Kind code of a written tile, copy 15, as the waits carry it.
std::int32_t KindCode(const char* text)
{
    return static_cast<std::int32_t>((kel::test::TileOf(text) & 0xFF0) | 0xF);
}

std::vector<std::int32_t> WaitCodes(const ListenRec& rec)
{
    std::vector<std::int32_t> codes;
    for (int i = 0; i < rec.count; ++i)
        codes.push_back(rec.waits[i].code);
    return codes;
}

struct ListenCase {
    const char* name;
    const char* tiles;  // 13 tiles waiting
    std::vector<const char*> waits;
    std::int32_t points;  // of every wait; 0 = not pinned
};

const ListenCase kListenCases[] = {
    {"standard", "123m456s789p11m45m", {"2m", "3m", "5m", "6m"}, 0},
    {"seven pairs", "1133m5577s99pEES", {"S"}, 24},
    {"thirteen orphans",
     "19m19s19pESWNCFP",
     {"1m", "9m", "1s", "9s", "1p", "9p", "E", "S", "W", "N", "C", "F", "P"},
     88},
    {"knitted", "147m258s369pESWN", {"C", "F", "P"}, 24},
    {"four copies held leave one wait", "1111m234m456s789p", {"4m"}, 0},
};

void PrintTo(const ListenCase& c, std::ostream* os) { *os << c.name; }

class ListenCaseTest : public ::testing::TestWithParam<ListenCase> {};

TEST_P(ListenCaseTest, ListsTheWaits)
{
    const ListenCase& c = GetParam();
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Waiting(c.tiles);
    ASSERT_EQ(hand.hand.tileCount, 13);
    std::vector<ListenRec> list;
    ASSERT_EQ(judge.AnalyzeListen(hand, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].discardCode, kListenNoDiscard);
    std::vector<std::int32_t> expected;
    for (const char* w : c.waits)
        expected.push_back(KindCode(w));
    EXPECT_EQ(WaitCodes(list[0]), expected);
    for (int i = 0; i < list[0].count; ++i) {
        if (c.points != 0) {
            EXPECT_EQ(list[0].waits[i].points, c.points);
        } else {
            EXPECT_GT(list[0].waits[i].points, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, ListenCaseTest, ::testing::ValuesIn(kListenCases),
                         [](const ::testing::TestParamInfo<ListenCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ListenTest, EachDiscardGetsItsOwnRecord)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Tiles("P", "123m456s789p11m45m");
    std::vector<ListenRec> list;
    ASSERT_EQ(judge.AnalyzeListen(hand, list), 0);
    // Throwing P waits on 2-3-5-6m; throwing 2m or 5m leaves a wait on P.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].discardCode, 0x011);
    EXPECT_EQ(WaitCodes(list[0]), std::vector<std::int32_t>{KindCode("P")});
    EXPECT_EQ(list[1].discardCode, 0x041);
    EXPECT_EQ(list[2].discardCode, hand.hand.tiles[0].code);
    EXPECT_EQ(list[2].count, 4);
}

// Tiles from outside are checked before they are sorted or classified: a
// tile of a huge suit is refused, not taken through the wild-tile sums.
TEST(ListenTest, ABadTileIsRefusedBeforeTheAnalysis)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 2, 0x110));
    for (const auto& [suit, rank] : {std::pair{0x7FFFFFF0, 1}, std::pair{1, 0x7FFFFFF0}, std::pair{-1, 1}}) {
        HandBuilder hand;
        hand.Tiles("P", "123m456s789p11m45m");
        hand.hand.tiles[3].suit = suit;
        hand.hand.tiles[3].rank = rank;
        std::vector<ListenRec> list;
        EXPECT_EQ(judge.AnalyzeListen(hand, list), 2) << suit << "/" << rank;
        EXPECT_TRUE(list.empty());
        // A hand that offers a chow, a pung and a kong when it is sound.
        HandBuilder claims;
        claims.Tiles("5s", "555s46s");
        std::vector<MeldRecord> options;
        ASSERT_EQ(judge.GetClaimOptions(claims, 1 | 2 | 4, options), 3);
        claims.hand.tiles[4].suit = suit;
        claims.hand.tiles[4].rank = rank;
        options.clear();
        EXPECT_EQ(judge.GetClaimOptions(claims, 1 | 2 | 4, options), 0);
        EXPECT_TRUE(options.empty());
    }
}

TEST(ListenTest, TheCallersRecordIsLeftAsItWas)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder waiting;
    waiting.Waiting("123m456s789p11m45m");
    HandBuilder drawn;
    drawn.Tiles("P", "123m456s789p11m45m");
    for (const HandRecord* hand : {&waiting.hand, &drawn.hand}) {
        const HandRecord before = *hand;
        std::vector<ListenRec> list;
        EXPECT_EQ(judge.AnalyzeListen(*hand, list), 0);
        EXPECT_EQ(std::memcmp(&before, hand, sizeof(before)), 0) << hand->tileCount;
    }
}

TEST(ListenTest, TheJudgeKeepsNoPointerToItsWorkingCopy)
{
    // The fan recorders read the judge's current hand after a win check; a
    // listen analysis in between must not leave it pointing at its copy.
    class PeekJudge : public CMahJongJudge {
    public:
        const HandRecord* Current() const { return m_pHand; }
    };
    PeekJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder won;
    won.Tiles("5m", "123m456s789p1155m");
    FanResult result;
    ASSERT_EQ(judge.CheckWin(won, result), 0);
    HandBuilder waiting;
    waiting.Waiting("123m456s789p11m45m");
    std::vector<ListenRec> list;
    judge.AnalyzeListen(waiting, list);
    EXPECT_EQ(judge.Current(), &won.hand);
}

TEST(ListenTest, WaitsBelowTheMinimumAreLeftOut)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Waiting("123m456s789p11m45m").Min(14);
    std::vector<ListenRec> list;
    // 6m scores 15; 2m, 3m and 5m stay below 14.
    ASSERT_EQ(judge.AnalyzeListen(hand, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(WaitCodes(list[0]), std::vector<std::int32_t>{KindCode("6m")});

    hand.Min(100);
    EXPECT_EQ(judge.AnalyzeListen(hand, list), 1);
    EXPECT_TRUE(list.empty());

    hand.Waiting("159m159s159pESWN");
    EXPECT_EQ(judge.AnalyzeListen(hand, list), 2);
    EXPECT_TRUE(list.empty());
}

TEST(ListenTest, WithoutQuanQiuRenAWaitMustReachTheMinimumOnItsOwn)
{
    // Four declared melds and a single 红中: 全求人 (6) is part of its 24.
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    HandBuilder hand;
    hand.Waiting("C").Meld(kMeldChow, "123m").Meld(kMeldChow, "456s").Meld(kMeldChow, "789p").Meld(kMeldPung, "EEE");
    hand.Min(20);
    std::vector<ListenRec> list;
    ASSERT_EQ(judge.AnalyzeListen(hand, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].waits[0].code, KindCode("C"));
    EXPECT_EQ(list[0].waits[0].points, 24);

    judge.SetListenNoQuanQiuRen(1);
    EXPECT_EQ(judge.AnalyzeListen(hand, list), 1);
    EXPECT_TRUE(list.empty());
    hand.Min(18);
    EXPECT_EQ(judge.AnalyzeListen(hand, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].waits[0].points, 24);  // the full total is what is shown
}

// Without 全求人 a wait counts toward the minimum all it scores but the
// flowers themselves and 无混; 梅兰竹菊 and 季花 on top of the flowers stay in.
TEST(ListenTest, TheReducedTotalDropsOnlyTheFlowersAndNoWilds)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge));
    judge.SetListenNoQuanQiuRen(1);
    HandBuilder hand;
    hand.Waiting("C").Meld(kMeldChow, "123m").Meld(kMeldChow, "456s").Meld(kMeldChow, "789p").Meld(kMeldPung, "EEE");
    hand.Flowers("1f 2f 3f 4f");
    hand.Min(20);  // 24 + 4 flowers + 梅兰竹菊 1 + 季花 1, less 4 flowers and 全求人 6
    std::vector<ListenRec> list;
    ASSERT_EQ(judge.AnalyzeListen(hand, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].waits[0].points, 30);
    hand.Min(21);
    EXPECT_EQ(judge.AnalyzeListen(hand, list), 1);
}

TEST(ListenTest, WildTilesAreNeitherDiscardsNorWaits)
{
    CMahJongJudge judge;
    ASSERT_TRUE(ReadyJudge(judge, 2, 0x401));
    HandBuilder hand;
    hand.Tiles("C", "123m456s789p11m2mP");  // the drawn tile is wild
    std::vector<ListenRec> list;
    ASSERT_EQ(judge.AnalyzeListen(hand, list), 0);
    for (const ListenRec& rec : list) {
        EXPECT_NE(rec.discardCode & 0xFF0, 0x400);
        for (int i = 0; i < rec.count; ++i)
            EXPECT_NE(rec.waits[i].code, KindCode("C"));
    }
    // With 123m456s789p fixed, 1-1-2m and the wild tile wait on 1m to 5m.
    HandBuilder waiting;
    waiting.Waiting("123m456s789p11m2mC");
    ASSERT_EQ(judge.AnalyzeListen(waiting, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(WaitCodes(list[0]),
              (std::vector<std::int32_t>{KindCode("1m"), KindCode("2m"), KindCode("3m"), KindCode("4m"),
                                         KindCode("5m")}));
}

}  // namespace
