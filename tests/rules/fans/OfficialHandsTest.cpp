// Whole won hands as the official rules score them: the win check finds the
// reading, and its fans and total must be the official ones (the project's
// fan lists, the extra fans off).
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "tests/rules/fans/FanTestSupport.h"
#include "tests/rules/wincheck/WinTestSupport.h"

namespace {

struct WinCase {
    const char* name;
    const char* win;    // the winning tile
    const char* rest;   // the other concealed tiles
    const char* melds;  // declared melds: "+" claimed, "#" a concealed kong
    std::int32_t flags;
    std::int32_t roundWind;
    std::int32_t seatWind;
    std::int32_t wild;  // code of the wild kind, 0 for none
    FanCounts fans;
    std::int32_t total;
};

constexpr std::int32_t kRed = 0x401;  // 红中

const WinCase kWins[] = {
    // A wait fan of a hand that waited on several kinds is not counted.
    {"single wait on 9s of 6789s", "9s", "9s EEE 678s", "+SSS +888p", kWinSelfDrawn, 0, 0, 0,
     {{59, 1}, {60, 1}, {72, 1}, {74, 1}, {79, 1}}, 7},
    {"nine gates waiting on all nine", "5m", "1112345678999m", "", kWinSelfDrawn, 0, 1, 0,
     {{3, 1}, {65, 1}, {79, 1}}, 91},
    {"closed wait among 5s 6s 7s", "7s", "68s 444s 666m 222m 88s", "", 0, 0, 1, 0,
     {{32, 1}, {61, 1}, {67, 1}, {74, 1}}, 21},
    {"edge wait beside a C pair", "7s", "345s 89s 777s CC", "+111s", 0, 0, 1, 0, {{48, 1}, {63, 1}, {72, 1}}, 9},
    // A hand that waited on one kind counts its wait fan wherever the
    // winning tile can stand, not only where the win check put it.
    {"closed wait of 678s beside 789s", "7s", "68s 789s 123m CC", "+222p", 0, 0, 1, 0, {{77, 1}}, 1},
    {"closed wait of 789p beside 678p", "8p", "67789p 123m 44s", "+5555p", 0, 0, 1, 0,
     {{73, 1}, {75, 1}, {77, 1}}, 3},
    {"edge wait of 789m, 4m held four times", "7m", "567m 89m 22m", "+4444m +1111p", 0, 0, 1, 0,
     {{56, 1}, {72, 1}, {74, 1}, {75, 1}, {76, 1}}, 8},
    {"single wait on N", "N", "123m 456s 789p EEE N", "", 0, 0, 1, 0, {{38, 1}, {59, 1}, {61, 1}, {78, 1}}, 13},
    {"edge wait on 3m", "3m", "12m 456m 789s 234p 55s", "", 0, 0, 1, 0, {{61, 1}, {62, 1}, {70, 1}, {76, 1}}, 6},
    {"closed wait on 4m", "4m", "35m 789m 456s 234p 66p", "", 0, 0, 1, 0, {{49, 1}, {61, 1}, {62, 1}, {77, 1}}, 11},
    {"big four winds self-drawn on a single wait", "5m", "EEE SSS WWW NNN 5m", "", kWinSelfDrawn, 0, 1, 0,
     {{0, 1}, {11, 1}, {48, 1}, {78, 1}, {79, 1}}, 160},
    // 四暗刻 won on a discard keeps 单钓将; a hand holding a wild tile has
    // no known waits, and its pair won on a discard stays within 四暗刻.
    {"four concealed pungs on a single wait", "5s", "5s EEE 555m", "#9999s #6666s", 0, 0, 1, 0,
     {{11, 1}, {52, 1}, {59, 1}, {72, 1}, {74, 1}, {78, 1}}, 75},
    {"four concealed pungs with a wild tile, won on the pair", "N", "11mC 222p 333s 999s N", "", 0, 0, 1, kRed,
     {{11, 1}, {41, 1}, {72, 2}}, 74},
    // 一色四步高 holds 老少配.
    {"four shifted chows waiting on 1 and 4", "1m", "123m 345m 567m 789m 1m", "", kWinSelfDrawn, 0, 1, 0,
     {{15, 1}, {21, 1}, {55, 1}, {62, 1}}, 62},
    // Four chows make at most three fans of two chows, and a chow beside the
    // three of a three-chow fan makes one.
    {"mixed straight and a fourth chow", "2p", "13p 99s", "+456s +789m +456m", 0, 0, 1, 0,
     {{38, 1}, {62, 1}, {69, 1}, {77, 1}}, 12},
    {"four chows in a ring", "8m", "8m", "+456p +123m +123p +456m", 0, 0, 1, 0,
     {{51, 1}, {62, 1}, {69, 2}, {70, 1}, {74, 1}}, 12},
    {"mixed straight and a chow pairing it twice", "9s", "123m 456m 123p 789s 9s", "", 0, 0, 1, 0,
     {{38, 1}, {61, 1}, {62, 1}, {69, 1}}, 13},
    {"three chows pairing each other", "5p", "123m 123m 123p 789s 5p", "", 0, 0, 1, 0,
     {{61, 1}, {62, 1}, {68, 1}, {69, 1}, {78, 1}}, 7},
    {"three chows pairing in a row", "5s", "123m 456m 123p 999s 5s", "", 0, 0, 1, 0,
     {{61, 1}, {69, 1}, {70, 1}, {72, 1}, {75, 1}, {78, 1}}, 7},
    {"mixed triple chow and a fourth chow", "9s", "123m 123m 123p 123s 9s", "", 0, 0, 1, 0,
     {{40, 1}, {54, 1}, {61, 1}, {62, 1}, {68, 1}, {78, 1}}, 18},
    {"shifted chows and a fourth chow", "9s", "123m 234m 345m 234p 9s", "", 0, 0, 1, 0,
     {{29, 1}, {61, 1}, {62, 1}, {69, 1}, {78, 1}}, 22},
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

HandRecord Build(const WinCase& c)
{
    wintest::HandBuilder b;
    b.Tiles(c.win, c.rest).Flags(c.flags);
    std::istringstream melds(c.melds);
    std::string meld;
    while (melds >> meld) {
        const std::string tiles = meld.substr(1);
        const std::vector<kel::test::WrittenTile> written = kel::test::ParseTiles(tiles);
        std::int32_t type = kMeldChow;
        if (written.size() == 4)
            type = meld[0] == '#' ? kMeldConcealedKong : kMeldExposedKong;
        else if (written[0].rank == written[1].rank && written[0].suit == written[1].suit)
            type = kMeldPung;
        b.Meld(type, tiles);
    }
    b.hand.roundWindCode = 0x300 + 0x10 * c.roundWind;
    b.hand.seatWindCode = 0x300 + 0x10 * c.seatWind;
    return b.hand;
}

class OfficialHandsTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(OfficialHandsTest, ScoresTheOfficialFans)
{
    const WinCase& c = GetParam();
    CTestJudge judge;
    ASSERT_TRUE(judge.LoadProjectLists());
    judge.SetRuleFlags(0, c.wild != 0 ? 2 : 0);
    if (c.wild != 0)
        judge.SetHunTile(c.wild);
    const HandRecord hand = Build(c);
    FanResult result;
    ASSERT_EQ(judge.CheckWin(hand, result), 0);
    EXPECT_EQ(Describe(CountsOf(result)), Describe(c.fans));
    EXPECT_EQ(result.total, c.total);
}

INSTANTIATE_TEST_SUITE_P(Wins, OfficialHandsTest, ::testing::ValuesIn(kWins),
                         [](const ::testing::TestParamInfo<WinCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
