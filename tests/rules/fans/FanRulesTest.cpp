// Written hands scored under the test fan lists: every fan where it holds,
// the fans each predicate clears, and the edge cases of single rules.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/rules/fans/FanTestSupport.h"

namespace {

// One written hand with the exact fans and total it must score. A fan that is absent from the
// expected list must not be counted, so a new fan that holds on one of these hands needs its row
// changed.
struct HandCase {
    const char* name;
    // Groups are separated by spaces, with the suit letter after the digits. A leading + marks a
    // declared set, # a concealed kong, and the star stands behind the winning tile: "5*67m" is
    // won on the 5.
    const char* text;
    std::int32_t shape;  // 0 or 8: groups; 5, 6, 7: tiles
    // The win flags of the hand, joined with | where several apply, as in kWinWallEnd |
    // kWinSelfDrawn.
    std::int32_t flags;
    // Pairs of fan id and count: {72, 2} means that fan 72 counts twice.
    FanCounts expected;
    std::int32_t total;
};

// Turns a table row into a fixture that is ready to score. The expected fans and total stay in the
// row for the caller to compare.
HandFixture Build(const HandCase& c)
{
    // Shapes 0 and 8 are written as finished groups, while 5, 6 and 7 list pairs or single tiles,
    // so the text has to go to a different parser.
    HandFixture fx = (c.shape == 0 || c.shape == 8) ? HandFixture::Groups(c.text, c.shape)
                                                     : HandFixture::Tiles(c.text, c.shape);
    fx.Flags(c.flags);
    return fx;
}

// Ordinary hands with the extra fans off: the totals are those of the
// official rules except where the fan lists' clears say otherwise.
const HandCase kOfficialHands[] = {
    {"no fan", "+678p 123m 5*67m 345s EE", 0, 0, {{42, 1}}, 8},
    {"big four winds", "EEE SSS WWW NNN 5*5m", 0, 0, {{0, 1}, {11, 1}, {48, 1}, {78, 1}}, 159},
    {"big three dragons", "CCC FFF PPP 123m 9*9m", 0, 0,
     {{1, 1}, {48, 1}, {32, 1}, {61, 1}, {78, 1}, {54, 1}}, 117},
    {"all green", "234s 234s 666s FFF 8*8s", 0, 0,
     {{2, 1}, {68, 1}, {65, 1}, {58, 1}, {61, 1}}, 95},
    {"nine gates on 5", "111m 234m 678m 999m 5*5m", 0, 0, {{3, 1}, {65, 1}}, 90},
    {"four kongs", "+1111m #2222s +3333p #EEEE 5*5m", 0, 0,
     {{4, 1}, {41, 1}, {65, 1}, {72, 1}, {59, 1}}, 101},
    {"seven shifted pairs", "11s 22s 33s 44s 55s 66s 77*s", 5, 0, {{5, 1}}, 88},
    {"seven shifted pairs of simples", "22m 33m 44m 55m 66m 77m 88*m", 5, 0, {{5, 1}, {67, 1}}, 90},
    {"thirteen orphans", "1m 9m 1s 9s 1p 9p E S W N C F P P*", 6, 0, {{6, 1}}, 88},
    {"all terminals", "+111m 999m 111p 999s 9*9p", 0, 0, {{7, 1}, {32, 1}, {78, 1}}, 81},
    {"little four winds", "EEE SSS WWW 123m N*N", 0, 0,
     {{8, 1}, {48, 1}, {32, 1}, {61, 1}, {78, 1}, {54, 1}, {59, 1}, {60, 1}}, 97},
    {"little three dragons", "CCC FFF 123m 789m P*P", 0, 0,
     {{9, 1}, {48, 1}, {65, 1}, {61, 1}, {78, 1}, {54, 1}, {71, 1}}, 80},
    {"all honours", "EEE SSS CCC FFF W*W", 0, 0, {{10, 1}, {11, 1}, {53, 1}, {59, 1}, {60, 1}, {78, 1}}, 139},
    {"pure terminal chows", "123m 123m 789m 789m 5*5m", 0, 0, {{12, 1}, {61, 1}, {78, 1}}, 67},
    {"quadruple chow", "123s 123s 123s 123s 9*9s", 0, 0,
     {{13, 1}, {21, 1}, {61, 1}, {78, 1}, {54, 1}, {62, 1}}, 81},
    {"four pure shifted pungs", "111p 222p 333p 444p 9*9p", 0, 0,
     {{14, 1}, {11, 1}, {21, 1}, {39, 1}, {72, 1}, {78, 1}}, 146},
    {"four pure shifted chows", "345m 456m 567m 678m 2*2m", 0, 0,
     {{15, 1}, {21, 1}, {62, 1}, {67, 1}, {61, 1}}, 62},
    {"three kongs", "+1111m #SSSS +9999p 123s 5*5s", 0, 0, {{16, 1}, {72, 2}, {60, 1}, {78, 1}}, 37},
    {"all terminals and honours", "+111m 999s EEE CCC 9*9p", 0, 0,
     {{17, 1}, {50, 1}, {32, 1}, {59, 1}, {58, 1}, {78, 1}}, 59},
    {"seven pairs", "11m 22m 55s 66s 77p EE C*C", 5, 0, {{18, 1}, {50, 1}}, 30},
    {"greater honours and knitted", "1m 4m 7m 2s 5s 3p 6p E S W N C F P*", 7, 0, {{19, 1}}, 24},
    {"all even pungs", "+222m 444s 666p 888m 2*2p", 0, 0, {{20, 1}, {32, 1}, {78, 1}}, 41},
    {"pure triple chow", "123p 123p 123p 789p 5*5m", 0, 0,
     {{22, 1}, {62, 1}, {71, 1}, {74, 1}, {61, 1}, {78, 1}}, 31},
    {"pure shifted pungs", "+555s 666s 777s 123p 9*9p", 0, 0, {{23, 1}, {65, 1}, {74, 1}, {75, 1}, {78, 1}}, 29},
    {"upper tiles", "+888p 789m 789s 999p 7*7m", 0, 0, {{24, 1}, {69, 1}, {72, 1}, {78, 1}}, 27},
    {"middle tiles", "+444p 456m 456s 555p 6*6m", 0, 0, {{25, 1}, {69, 1}}, 25},
    {"lower tiles", "+111p 123m 123s 333p 2*2m", 0, 0, {{26, 1}, {69, 1}, {72, 1}, {78, 1}}, 27},
    {"pure straight", "123s 456s 789s 234p 5*5p", 0, 0, {{27, 1}, {62, 1}, {74, 1}, {61, 1}}, 21},
    {"three-suited terminal chows", "123m 789m 123s 789s 5*5p", 0, 0, {{28, 1}, {61, 1}, {78, 1}}, 19},
    {"pure shifted chows", "234m 345m 456m 789s 1*1s", 0, 0, {{29, 1}, {74, 1}, {62, 1}, {61, 1}, {78, 1}}, 22},
    {"all fives", "+555p 345m 456s 567m 5*5s", 0, 0, {{30, 1}, {78, 1}}, 17},
    {"triple pung", "+222m 222s 222p 567m 8*8s", 0, 0, {{31, 1}, {65, 1}, {67, 1}, {78, 1}}, 21},
    {"lesser honours and knitted", "1m 4m 7m 2s 5s 8s 3p 6p 9p E S W C F*", 7, 0, {{33, 1}, {34, 1}}, 24},
    {"knitted straight", "147m 258s 369p 123m 5*5p", 8, 0, {{34, 1}, {62, 1}, {61, 1}, {78, 1}}, 17},
    {"knitted straight won on a knitted tile", "1*47m 258s 369p 234p 88s", 8, 0, {{34, 1}, {62, 1}, {61, 1}}, 16},
    {"upper four", "+666p 678m 678s 789p 9*9m", 0, 0, {{35, 1}, {69, 1}}, 13},
    {"lower four", "+444m 123m 123s 234p 1*1p", 0, 0, {{36, 1}, {69, 1}}, 13},
    {"big three winds", "EEE SSS WWW 123m 9*9p", 0, 0,
     {{37, 1}, {32, 1}, {59, 1}, {60, 1}, {61, 1}, {78, 1}, {54, 1}, {74, 1}}, 40},
    {"mixed straight", "123m 456s 789p 234m 5*5s", 0, 0, {{38, 1}, {62, 1}, {61, 1}, {78, 1}}, 13},
    {"reversible tiles", "+456s 888s 123p 345p P*P", 0, 0, {{39, 1}, {78, 1}}, 9},
    {"mixed triple chow", "234m 234s 234p 678m 9*9s", 0, 0, {{40, 1}, {62, 1}, {61, 1}, {78, 1}}, 13},
    {"mixed shifted pungs", "+333m 444s 555p 789m 1*1s", 0, 0, {{41, 1}, {65, 1}, {75, 1}, {78, 1}}, 12},
    {"all pungs", "+222m +555s 888p CCC 9*9s", 0, 0, {{47, 1}, {58, 1}, {65, 1}, {78, 1}}, 11},
    {"melded hand", "+123m +456s +789p +EEE 5*5m", 0, 0, {{51, 1}, {38, 1}, {59, 1}}, 16},
    {"two concealed kongs", "#1111m #9999s 234p 567p 8*8p", 0, 0, 
     {{52, 1}, {72, 2}, {61, 1}, {70, 1}, {75, 1}}, 12},
    {"fully concealed", "123m 456m 678s 234p 5*5p", 0, kWinSelfDrawn, {{55, 1}, {62, 1}, {70, 1}}, 7},
    {"two melded kongs", "+1111m +2222s 345p 678p 9*9p", 0, 0, {{56, 1}, {72, 1}, {75, 1}, {70, 1}}, 7},
    {"tile hog", "111m 123m 456s 789s 5*5p", 0, 0, {{63, 1}, {70, 1}, {72, 1}, {61, 1}, {75, 1}, {78, 1}}, 8},
    {"double pung", "+222m 222s 456p 789p 1*1s", 0, 0, {{64, 1}, {70, 1}, {75, 1}}, 4},
    {"concealed kong", "#5555m 123m 456s 789p 1*1s", 0, 0, {{66, 1}, {61, 1}, {38, 1}, {75, 1}, {78, 1}}, 14},
    {"melded kong", "+5555m 123m 456s 789p 1*1s", 0, 0, {{73, 1}, {38, 1}, {75, 1}, {78, 1}}, 11},
    // One-suit fans beside a second suit or honours, each under the list of
    // its suit composition.
    {"pure straight with an honour pair", "123s 456s 789s 234p E*E", 0, 0,
     {{27, 1}, {61, 1}, {74, 1}, {78, 1}}, 20},
    {"quadruple chow with a pair of another suit", "123s 123s 123s 123s 5*5p", 0, 0,
     {{13, 1}, {62, 1}, {61, 1}, {74, 1}, {78, 1}}, 54},
    {"four shifted pungs with a pair of another suit", "222m 333m 444m 555m 9*9p", 0, 0,
     {{14, 1}, {11, 1}, {74, 1}, {75, 1}, {78, 1}}, 115},
    {"big three dragons over two suits", "CCC FFF PPP 123m 9*9p", 0, 0,
     {{1, 1}, {32, 1}, {61, 1}, {74, 1}, {78, 1}, {54, 1}}, 112},
    {"tile hog in a knitted straight", "147m 258s 369p 111m 5*5p", 8, 0,
     {{34, 1}, {63, 1}, {72, 1}, {61, 1}, {75, 1}, {78, 1}}, 19},
    {"edge wait", "123*m 456m 789s 234p 55s", 0, 0, {{76, 1}, {62, 1}, {61, 1}, {70, 1}}, 6},
    {"edge wait read as 345", "123*m 345m 789s 234p 55s", 0, 0, {{62, 1}, {61, 1}}, 4},
    {"closed wait", "34*5m 789m 456s 234p 66p", 0, 0, {{77, 1}, {49, 1}, {62, 1}, {61, 1}}, 11},
    // The chow fans 一般高 喜相逢 连六 老少配 combine a chow with the others
    // once: four chows whose pairings close a ring count three of them.
    {"shifted and mixed chows in a ring", "123m 456m 123s 456s 9*9p", 0, 0,
     {{69, 2}, {70, 1}, {62, 1}, {61, 1}, {78, 1}}, 8},
    {"terminal and mixed chows in a ring", "123m 789m 123s 789s 5*5m", 0, 0,
     {{71, 1}, {69, 2}, {62, 1}, {61, 1}, {74, 1}, {78, 1}}, 9},
    {"last tile of the wall, self-drawn", "+678p 123m 5*67m 345s EE", 0, kWinWallEnd | kWinSelfDrawn,
     {{43, 1}}, 8},
    {"last tile of the wall, claimed", "+678p 123m 5*67m 345s EE", 0, kWinWallEnd, {{44, 1}}, 8},
    {"out on a replacement tile", "+678p 123m 5*67m 345s EE", 0, kWinOwnKong | kWinSelfDrawn, {{45, 1}}, 8},
    {"robbing the kong", "+678p 123m 5*67m 345s EE", 0, kWinRobKong | kWinKindExhausted, {{46, 1}}, 8},
    {"last of its kind", "+678p 123m 5*67m 345s EE", 0, kWinKindExhausted, {{57, 1}}, 4},
    {"self-drawn", "+678p 123m 5*67m 345s EE", 0, kWinSelfDrawn, {{79, 1}}, 1},
};

// Hands with the extra fans on, as the game plays.
const HandCase kExtraHands[] = {
    {"four winds and fortune", "EEE SSS WWW NNN F*F", 0, 0, {{81, 1}, {11, 1}, {78, 1}}, 233},
    {"mixed four shifted pungs", "+111m 222s 333p 444m 5*5s", 0, 0,
     {{41, 1}, {89, 1}, {32, 1}, {72, 1}, {78, 1}, {47, 1}, {75, 1}, {96, 1}}, 40},
    {"mixed four shifted chows", "123m 234s 345p 456m 7*7p", 0, 0,
     {{49, 1}, {90, 1}, {62, 1}, {61, 1}, {78, 1}, {70, 1}}, 16},
    {"mixed shifted pungs", "+111m 222s 333m 789p 5*5s", 0, 0,
     {{91, 1}, {65, 1}, {78, 1}, {75, 1}, {72, 1}, {96, 1}}, 10},
    {"mixed straight of any suits", "123m 456s 789s 234p 5*5p", 0, 0,
     {{93, 1}, {62, 1}, {61, 1}, {70, 1}, {96, 1}}, 8},
    {"mixed shifted chows", "123m 234s 345s 789p 5*5p", 0, 0, {{94, 1}, {62, 1}, {61, 1}, {78, 1}, {96, 1}}, 8},
    {"pair of 2, 5 or 8", "123m 456m 678s 234p 5*5p", 0, 0, {{62, 1}, {61, 1}, {70, 1}, {96, 1}}, 6},
    {"pair of 1 or 9", "123m 456m 678s 234p 9*9p", 0, 0, {{62, 1}, {61, 1}, {78, 1}, {70, 1}, {100, 1}}, 7},
    {"heavenly hand", "123m 456m 678s 234p 5*5p", 0, kWinBankerFirst | kWinSelfDrawn,
     {{62, 1}, {70, 1}, {82, 1}, {96, 1}}, 172},
    {"earthly hand", "123m 456m 678s 234p 5*5p", 0, kWinFirstSelfDraw | kWinSelfDrawn,
     {{62, 1}, {70, 1}, {83, 1}, {96, 1}}, 162},
    {"human hand", "123m 456m 678s 234p 5*5p", 0, kWinFirstDiscard,
     {{62, 1}, {70, 1}, {84, 1}, {96, 1}}, 112},
    {"heavenly listen", "123m 456m 678s 234p 5*5p", 0, kWinListenFirst,
     {{62, 1}, {70, 1}, {88, 1}, {96, 1}}, 36},
    {"seven rob one", "123m 456m 678s 234p 5*5p", 0, kWinClientFlag,
     {{62, 1}, {61, 1}, {70, 1}, {87, 1}, {96, 1}}, 38},
    {"declared listen", "123m 456m 678s 234p 5*5p", 0, kWinListen,
     {{62, 1}, {61, 1}, {70, 1}, {95, 1}, {96, 1}}, 8},
};

// GoogleTest builds a new fixture for each test, so the rule flags and the wild tile set in one
// test do not carry over. Each test therefore sets the flags it needs before it asks the judge
// anything.
class FanRulesTest : public ::testing::Test {
protected:
    // If the fan lists fail to load, the fatal failure here keeps the test body from running
    // against an empty judge.
    void SetUp() override { ASSERT_TRUE(m_Judge.Load()); }

    // Scores one row and compares the return value, the fans and the total. These are EXPECT
    // checks, so a wrong row reports all its differences and the loop in the caller goes on to the
    // next hand.
    void ExpectScore(const HandCase& c)
    {
        SCOPED_TRACE(c.name);
        HandFixture fx = Build(c);
        EXPECT_EQ(m_Judge.Score(fx), 0) << c.name;
        // Score has to run first, because it fills fx.result. Both sides go through Describe, so a
        // mismatch shows as two descriptions of the fans.
        EXPECT_EQ(Describe(CountsOf(fx.result)), Describe(c.expected)) << c.name;
        EXPECT_EQ(fx.result.total, c.total) << c.name;
        // The total is also tied to the judge's own points per fan. This tells a wrong number in
        // the table from a total that does not match its counts.
        EXPECT_EQ(fx.result.total, SumOfPoints(m_Judge, fx.result)) << c.name;
    }

    CTestJudge m_Judge;
};

TEST_F(FanRulesTest, OrdinaryHandsScoreTheOfficialTotals)
{
    // The first argument 0 turns the extra fans off. With them on, hands in this table would gain
    // fans: "fully concealed", for instance, has a pair of 5, which counts as fan 96 in the extra
    // table.
    m_Judge.SetRuleFlags(0, 0);
    for (const HandCase& c : kOfficialHands)
        ExpectScore(c);
}

// The project's own lists (the ones the table server hands out) must give
// the same official totals as the lists that name every fan.
TEST_F(FanRulesTest, TheProjectListsScoreTheOfficialTotalsToo)
{
    // A separate judge is needed because SetUp has already loaded the test lists into m_Judge. It
    // starts without rule flags of its own, so they are set here as well.
    CTestJudge judge;
    ASSERT_TRUE(judge.LoadProjectLists());
    judge.SetRuleFlags(0, 0);
    // The same table serves both list sets, so a change to a row's fans or total has to hold for
    // both.
    for (const HandCase& c : kOfficialHands) {
        HandFixture fx = Build(c);
        judge.Score(fx);
        EXPECT_EQ(Describe(CountsOf(fx.result)), Describe(c.expected)) << c.name;
        EXPECT_EQ(fx.result.total, c.total) << c.name;
    }
}

// One hand, 123m 456m 678s 234p 5*5p, recurs in this table under different win flags. Without
// flags it totals 6. kWinClientFlag adds fan 87 and gives 38, while kWinListenFirst adds fan 88
// but loses fan 61 and gives 36.
TEST_F(FanRulesTest, ExtraFansScoreWhenSwitchedOn)
{
    m_Judge.SetRuleFlags(1, 0);
    for (const HandCase& c : kExtraHands)
        ExpectScore(c);
}

// Looks a hand up by its exact name and returns a reference into the static tables, so nothing is
// copied and the result stays valid.
const HandCase& FindCase(const std::string& name)
{
    // The official table is searched first, and that matters for "mixed shifted pungs", a name
    // found in both tables. The clear test for fan 41 needs the official hand with pungs in three
    // suits; the extra one has only two suits and holds fan 91 instead.
    for (const HandCase& c : kOfficialHands) {
        if (name == c.name)
            return c;
    }
    for (const HandCase& c : kExtraHands) {
        if (name == c.name)
            return c;
    }
    // A misspelt name ends the test with an exception instead of letting it go on with some other
    // hand.
    throw std::invalid_argument("no hand named " + name);
}

// Ties a fan to a hand on which it holds and to the fans its predicate must switch off. Several
// rows may share a hand: "big four winds" serves fan 0 and fan 11.
struct ClearCase {
    std::int32_t id;
    const char* hand;
    // Lets a row reuse a hand under another way of winning. Fan 11 is listed with and without
    // kWinSelfDrawn and must clear the same fans both times.
    std::int32_t flags;  // added to the hand's own
    // A set, so the order in which a row lists the ids does not matter. An empty set states that
    // the predicate clears nothing.
    std::set<std::int32_t> clears;
};

// Each predicate that holds clears exactly the fans it implies.
const ClearCase kClears[] = {
    {0, "big four winds", 0, {59, 60, 37, 47, 8, 72}},
    {1, "big three dragons", 0, {58, 53, 9}},
    {2, "all green", 0, {48}},
    {3, "nine gates on 5", 0, {21, 75, 55, 61, 74, 72}},
    {4, "four kongs", 0, {16, 56, 52, 66, 73, 78, 47}},
    {5, "seven shifted pairs", 0, {21, 18, 55, 78, 61, 75}},
    {6, "thirteen orphans", 0, {50, 55, 78, 61}},
    {7, "all terminals", 0, {47, 64, 75, 17, 54, 72, 100}},
    {8, "little four winds", 0, {37}},
    {9, "little three dragons", 0, {58, 53}},
    {10, "all honours", 0, {47, 17, 54, 72, 74}},
    {11, "big four winds", 0, {61, 47, 55, 32, 65}},
    {11, "big four winds", kWinSelfDrawn, {61, 47, 55, 32, 65}},
    {12, "pure terminal chows", 0, {18, 21, 75, 74, 62, 68, 71}},
    {13, "quadruple chow", 0, {23, 68, 63}},
    {14, "four pure shifted pungs", 0, {23, 22, 47}},
    {15, "four pure shifted chows", 0, {29, 70, 71}},
    {16, "three kongs", 0, {56, 52, 73, 66}},
    {17, "all terminals and honours", 0, {47, 72, 54}},
    {18, "seven pairs", 0, {61, 55, 78}},
    {19, "greater honours and knitted", 0, {61, 55, 78, 50, 33}},
    {20, "all even pungs", 0, {47, 67, 75}},
    {21, "quadruple chow", 0, {74, 75}},
    {22, "pure triple chow", 0, {}},
    {23, "pure shifted pungs", 0, {}},
    {24, "upper tiles", 0, {35, 75}},
    {25, "middle tiles", 0, {67, 75}},
    {26, "lower tiles", 0, {36, 75}},
    {27, "pure straight", 0, {70, 71, 93}},
    {28, "three-suited terminal chows", 0, {69, 71, 75, 62}},
    {29, "pure shifted chows", 0, {}},
    {30, "all fives", 0, {67, 75}},
    {31, "triple pung", 0, {64}},
    {32, "all terminals", 0, {65}},
    {33, "lesser honours and knitted", 0, {50, 55, 78, 61}},
    {34, "knitted straight", 0, {}},
    {35, "upper four", 0, {75}},
    {36, "lower four", 0, {75}},
    {37, "big three winds", 0, {}},
    {38, "mixed straight", 0, {93}},
    {39, "reversible tiles", 0, {74}},
    {40, "mixed triple chow", 0, {}},
    {41, "mixed shifted pungs", 0, {91}},
    {45, "out on a replacement tile", 0, {79}},
    {46, "robbing the kong", 0, {57}},
    {49, "mixed four shifted chows", 0, {94}},
    {51, "melded hand", 0, {78}},
    {52, "two concealed kongs", 0, {65}},
    {53, "all honours", 0, {58}},
    {55, "fully concealed", 0, {61, 79}},
    {56, "two melded kongs", 0, {73}},
    {62, "pure straight", 0, {75}},
    {67, "triple pung", 0, {75}},
    {76, "edge wait", 0, {77, 78}},
    {77, "closed wait", 0, {76, 78}},
    {81, "four winds and fortune", 0, {0, 8, 10, 59, 60, 37, 47, 17, 54, 72}},
    {89, "mixed four shifted pungs", 0, {91}},
    {90, "mixed four shifted chows", 0, {94}},
};

// Runs one predicate at a time and reads the judge's m_Countable afterwards, so what is seen is
// the effect of that predicate and not of a whole scoring.
TEST_F(FanRulesTest, EachHoldingPredicateClearsTheFansItImplies)
{
    m_Judge.SetRuleFlags(1, 0);
    for (const ClearCase& c : kClears) {
        SCOPED_TRACE(std::to_string(c.id) + " on " + c.hand);
        HandFixture fx = Build(FindCase(c.hand));
        // The row's flags are added with |=, because Build has already set the hand's own flags
        // and those may be what makes the fan hold, as for fan 45.
        fx.hand.winFlags |= c.flags;
        // The clears mean something only if the fan holds, so a predicate that returns 0 ends the
        // test here.
        ASSERT_GT(m_Judge.Predicate(fx, c.id), 0);
        std::set<std::int32_t> cleared;
        for (std::int32_t id = 0; id < kFanCountSlots; ++id) {
            // A slot that is no longer countable has been cleared.
            if (!m_Judge.m_Countable[id])
                cleared.insert(id);
        }
        // The sets must be equal, so one clear too many fails just like a missing one. This also
        // needs Predicate to begin with every slot countable: a slot left cleared by an earlier
        // row would appear here.
        EXPECT_EQ(cleared, c.clears);
    }
}

// One predicate asked about one hand. The rows come mostly in near pairs that differ by a tile, a
// mark or a flag, so that a rule is seen on both sides of its limit.
struct RuleCase {
    const char* name;
    std::int32_t id;
    const char* text;
    std::int32_t shape;
    std::int32_t flags;
    // The predicate's return value, which is a count and not just yes or no: 111m 123m 999s 789s
    // has four 1m and four 9s, so fan 63 returns 2.
    std::int32_t expected;
};

// Single rules at their edges.
const RuleCase kRuleEdges[] = {
    {"nine gates with a declared meld", 3, "+111m 234m 678m 999m 5*5m", 0, 0, 0},
    {"nine gates won on 1 needs four 1s", 3, "1*23m 111m 456m 789m 99m", 0, 0, 1},
    {"nine gates won on 2", 3, "111m 2*2m 345m 678m 999m", 0, 0, 1},
    {"one suit but no nine gates", 3, "123m 123m 456m 789m 9*9m", 0, 0, 0},
    {"four concealed pungs: a discard completes a pung", 11, "111m 222m 333s 4*44s 55p", 0, 0, 0},
    {"four concealed pungs: self-drawn pung", 11, "111m 222m 333s 4*44s 55p", 0, kWinSelfDrawn, 1},
    {"four pure shifted chows, step 2", 15, "123m 345m 567m 7*89m 55s", 0, 0, 1},
    {"four pure shifted chows with two equal chows", 15, "123m 123m 234m 345m 5*5s", 0, 0, 0},
    {"three-suited terminal chows, pair suit holds more", 28, "123m 789m 123s 789s 5*5m", 0, 0, 0},
    {"three concealed pungs, self-drawn pung", 32, "+123p 111m 222m 3*33s 55p", 0, kWinSelfDrawn, 1},
    {"three concealed pungs, discard completes one", 32, "+123p 111m 222m 3*33s 55p", 0, 0, 0},
    {"knitted hand with six honours", 34, "1m 4m 7m 2s 5s 8s 3p 6p E S W N C F*", 7, 0, 0},
    {"knitted straight in a standard hand", 34, "123m 456m 678s 234p 5*5p", 0, 0, 1},
    {"seven shifted pairs from 2", 5, "22s 33s 44s 55s 66s 77s 88*s", 5, 0, 1},
    {"seven shifted pairs from 3", 5, "33p 44p 55p 66p 77p 88p 99*p", 5, 0, 1},
    {"seven pairs with a gap", 5, "11s 22s 33s 44s 55s 66s 88*s", 5, 0, 0},
    {"little three dragons against three dragon pungs", 9, "CCC FFF PPP 123m 9*9m", 0, 0, 0},
    {"reversible tiles with 中", 39, "+456s 888s 123p 345p C*C", 0, 0, 0},
    {"reversible tiles with 3 bamboo", 39, "+345s 888s 123p 345p P*P", 0, 0, 0},
    {"all even pungs with an honour pung", 20, "222m 444s 666p SSS 8*8p", 0, 0, 0},
    {"all chows with an exposed kong", 62, "+2222m 345s 678p 234m 5*5s", 0, 0, 0},
    {"all chows with a concealed kong", 62, "#2222m 345s 678p 234m 5*5s", 0, 0, 0},
    {"all chows", 62, "123m 345s 678p 234m 5*5s", 0, 0, 1},
    {"mixed shifted pungs past a suit with a chow", 41, "333m 123m 444s 555p E*E", 0, 0, 1},
    {"mixed shifted pungs without characters", 41, "444s 555p 666s 789p E*E", 0, 0, 0},
    {"tile hog: two kinds of four", 63, "111m 123m 999s 789s 5*5p", 0, 0, 2},
    {"tile hog: the kong adds nothing", 63, "#1111m 222m 234m 567s 8*8p", 0, 0, 1},
    {"terminal pungs: 东 is the round wind", 72, "EEE WWW 123m 456s 7*7p", 0, 0, 1},
    {"terminal pungs: three wind pungs", 72, "EEE SSS WWW 123m 7*7p", 0, 0, 0},
    {"terminal pungs: 1m pung and 9p kong", 72, "+9999p 111m 456s 789s 5*5m", 0, 0, 2},
    {"edge wait 7 on 89", 76, "7*89m 123s 456s 234p 55p", 0, 0, 1},
    {"edge wait 7 on 89 with 567", 76, "7*89m 567m 456s 234p 55p", 0, 0, 0},
    {"edge wait on the banker's first turn", 76, "123*m 456m 789s 234p 55s", 0, kWinBankerFirst, 0},
    {"closed wait on 2 with 234", 77, "12*3m 234m 567s 789p 55s", 0, 0, 0},
    {"closed wait on 2", 77, "12*3m 567m 567s 789p 55s", 0, 0, 1},
    {"closed wait on 8 with 678", 77, "78*9m 678m 123s 456p 55s", 0, 0, 0},
    {"closed wait on 8", 77, "78*9m 123m 123s 456p 55s", 0, 0, 1},
    {"closed wait on the banker's first turn", 77, "34*5m 789m 456s 234p 66p", 0, kWinBankerFirst, 0},
    {"single wait on the banker's first turn", 78, "123m 456m 678s 234p 5*5p", 0, kWinBankerFirst, 0},
    {"melded hand won self-drawn", 51, "+123m +456s +789p +EEE 5*5m", 0, kWinSelfDrawn, 0},
    {"melded hand beside a concealed kong", 51, "+123m +456s +789p #EEEE 5*5m", 0, 0, 0},
    {"outside hand with a chow of no terminal", 54, "123m 789m 234s EEE 9*9p", 0, 0, 0},
    {"outside hand of terminal chows and an honour pung", 54, "123m 789m 789s EEE 9*9p", 0, 0, 1},
    {"declared listen beside a declared meld", 95, "+123m 456m 678s 234p 5*5p", 0, kWinListen, 0},
    {"pair of 2, 5 or 8 in honours", 96, "123m 456m 678s 234p F*F", 0, 0, 0},
    {"big four winds: three wind pungs and a wind pair", 0, "EEE SSS WWW 123m N*N", 0, 0, 0},
    {"little four winds: four wind pungs, a number pair", 8, "EEE SSS WWW NNN 5*5m", 0, 0, 0},
    {"big three winds: four wind pungs", 37, "EEE SSS WWW NNN 5*5m", 0, 0, 0},
    {"four concealed pungs: one is a concealed kong", 11, "#1111m 222m 333s 444p 5*5p", 0, 0, 1},
    {"four concealed pungs: one is an exposed kong", 11, "+1111m 222m 333s 444p 5*5p", 0, kWinSelfDrawn, 0},
    {"three concealed pungs: two and a concealed kong", 32, "#1111m 222m 333s 456p 7*7p", 0, 0, 1},
    {"four pure shifted pungs from 6", 14, "666m 777m 888m 999m 5*5p", 0, 0, 1},
    {"four pure shifted pungs with a gap", 14, "111m 222m 333m 555m 9*9p", 0, 0, 0},
    {"all fives with a pair of 6", 30, "+555p 345m 456s 567m 6*6s", 0, 0, 0},
    {"upper four with a 5", 35, "+666p 678m 678s 789p 5*5m", 0, 0, 0},
    {"lower four with a 5", 36, "+444m 123m 123s 234p 5*5p", 0, 0, 0},
    {"middle tiles with a 3", 25, "+444p 345m 456s 555p 6*6m", 0, 0, 0},
};

// The predicates are asked directly, without a scoring run, so no clear from another fan can hide
// a result. Take 1*23m 111m 456m 789m 99m for fan 3: without the winning 1 the tiles are
// 1112345678999, so nine gates holds although the groups do not show it.
TEST_F(FanRulesTest, SingleRulesAtTheirEdges)
{
    m_Judge.SetRuleFlags(1, 0);
    for (const RuleCase& c : kRuleEdges) {
        SCOPED_TRACE(c.name);
        HandFixture fx = (c.shape == 0 || c.shape == 8) ? HandFixture::Groups(c.text, c.shape)
                                                         : HandFixture::Tiles(c.text, c.shape);
        fx.Flags(c.flags);
        // The star matters as much as the tiles. With 3*33s won on a discard, that pung does not
        // count as concealed and fan 32 returns 0; with kWinSelfDrawn it does, and the result is
        // 1.
        EXPECT_EQ(m_Judge.Predicate(fx, c.id), c.expected);
    }
}

// Fans 91 and 94 must give way when a stronger shifted fan is already counted. The test plants
// such a count in the result by hand and asks the predicate again.
TEST_F(FanRulesTest, ShiftedFansStepBackForTheFansCountedBeforeThem)
{
    m_Judge.SetRuleFlags(1, 0);
    HandFixture pungs = HandFixture::Groups("+111m 222s 333m 789p 5*5s");
    // Shows first that the fan holds on this hand, so that a later 0 can only come from the
    // planted count.
    EXPECT_EQ(m_Judge.Predicate(pungs, 91), 1);
    for (const std::int32_t before : {41, 23, 14}) {
        pungs.result.counts[before] = 1;
        // The predicate receives only the result, so the hand it examines has to be set on the
        // judge beforehand.
        m_Judge.SetCurrentHand(&pungs.hand);
        // GetFanEntry yields a pointer to a member function, which .* binds to the judge. The
        // outer parentheses are required because a call binds tighter than .*. Calling it this way
        // passes in the result that carries the planted count.
        EXPECT_EQ((m_Judge.*m_Judge.GetFanEntry(91).predicate)(pungs.result), 0) << before;
        // Taken back so that the next id is tested alone.
        pungs.result.counts[before] = 0;
    }
    HandFixture chows = HandFixture::Groups("123m 234s 345s 789p 5*5p");
    EXPECT_EQ(m_Judge.Predicate(chows, 94), 1);
    for (const std::int32_t before : {49, 29}) {
        chows.result.counts[before] = 1;
        m_Judge.SetCurrentHand(&chows.hand);
        EXPECT_EQ((m_Judge.*m_Judge.GetFanEntry(94).predicate)(chows.result), 0) << before;
        chows.result.counts[before] = 0;
    }
    // The judge is a member of the fixture and outlives the two local hands, so it must not keep a
    // pointer to one of them.
    m_Judge.SetCurrentHand(nullptr);
}

TEST_F(FanRulesTest, SeasonFlowersCountTheSeatWindsRank)
{
    m_Judge.SetRuleFlags(1, 0);
    // Winds count from 0, so the seat wind 2 has rank 3. The 3f and the 3g match it and give 2;
    // the 1f would match only the round wind 0.
    HandFixture fx = HandFixture::Groups("123m 456m 678s 234p 5*5p").Winds(0, 2).Flowers("3f 3g 1f");
    EXPECT_EQ(m_Judge.Predicate(fx, 99), 2);
}

// Each fan is asked for by itself, so the eight tiles in the first row satisfy all three. Seven
// tiles are not enough for fan 86 even when a full set of four is among them, as the last row
// shows.
TEST_F(FanRulesTest, FlowerFansCountTheFlowersAndSeasonsHeld)
{
    m_Judge.SetRuleFlags(1, 0);
    struct {
        const char* flowers;
        // Expected results for fans 86, 97 and 98. Fan 97 needs the four f tiles, fan 98 the four
        // g tiles.
        std::int32_t eight, four, seasons;
    } const cases[] = {
        {"1f 2f 3f 4f 1g 2g 3g 4g", 1, 1, 1},
        {"1f 2f 3f 4f 1g", 0, 1, 0},
        {"1f 2f 3f 1g 2g 3g 4g", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flowers);
        HandFixture fx = HandFixture::Groups("123m 456m 678s 234p 5*5p").Flowers(c.flowers);
        EXPECT_EQ(m_Judge.Predicate(fx, 86), c.eight);
        EXPECT_EQ(m_Judge.Predicate(fx, 97), c.four);
        EXPECT_EQ(m_Judge.Predicate(fx, 98), c.seasons);
    }
}

// A hand holding a wild tile has no waits to read: 边张, 坎张 and 单钓将 read
// the winning tile's place in its groups, and whether another chow of its
// suit could have taken it.
TEST_F(FanRulesTest, WaitFansOfAWildHandReadTheGroups)
{
    // Wild mode 2 with its wild tile must be set before the predicates run, as the rows are about
    // hands that hold a wild tile.
    m_Judge.SetRuleFlags(1, 2);
    m_Judge.SetHunTile(0x300);
    struct {
        const char* name;
        std::int32_t id;
        const char* text;
        // Position of the group that gets the wild tile, counted from 0 in the text. It is not the
        // winning tile's group in these rows, so the wait itself is made of ordinary tiles.
        std::int32_t wildGroup;
        std::int32_t expected;
    } const cases[] = {
        {"edge 3 on 12", 76, "123*m 456m 789s 234p 55s", 1, 1},
        {"edge 3 on 12 beside 345", 76, "123*m 345m 789s 234p 55s", 2, 0},
        {"edge 7 on 89", 76, "7*89m 123s 456s 234p 55p", 1, 1},
        {"edge 7 on 89 beside 567", 76, "7*89m 567m 456s 234p 55p", 2, 0},
        {"edge 7 on 89 beside 567 of another suit", 76, "7*89m 567s 456s 234p 55p", 2, 1},
        {"edge 3 on 12 beside a declared 345", 76, "+345s 123*s 789m 234p 55m", 2, 1},
        {"edge 3 on 12 in a later group", 76, "789m 123*s 234p 456p 55m", 0, 1},
        {"middle of a chow", 76, "12*3m 456m 789s 234p 55s", 1, 0},
        {"closed 5 on 46", 77, "34*5m 789m 456s 234p 66p", 1, 1},
        {"closed 4 beside 234", 77, "34*5m 234m 456s 789p 66p", 1, 0},
        {"closed 4 beside 456", 77, "34*5m 456m 123s 789p 66p", 1, 0},
        {"closed 4 beside 345 and 567", 77, "34*5m 345m 567m 789p 66p", 3, 1},
        {"closed 2 beside 234", 77, "12*3m 234m 567s 789p 55s", 2, 0},
        {"closed 8 beside 678", 77, "78*9m 678m 123s 456p 55s", 2, 0},
        {"closed 8", 77, "78*9m 123m 123s 456p 55s", 1, 1},
        {"closed 3", 77, "23*4m 789m 456s 567p 55s", 1, 1},
        {"single wait on the pair", 78, "123m 456m 678s 234p 5*5p", 1, 1},
        {"winning tile in a chow", 78, "12*3m 456m 678s 234p 55p", 1, 0},
    };
    // In 123*m beside 345m the 3 could also have completed the 345, so the edge wait returns 0. A
    // declared 345 was already complete and cannot have taken the tile, so there the result is 1.
    // For a closed 4, a neighbouring 234 or 456 spoils the wait, but another 345 does not, since
    // the 4 is in its middle too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandFixture fx = HandFixture::Groups(c.text).Wild(c.wildGroup, 0, 0x301);
        EXPECT_EQ(m_Judge.Predicate(fx, c.id), c.expected);
        // The same hand on the banker's first turn must lose its wait fan, whatever the row
        // expected before. The flag is set only after the first check for that reason.
        fx.Flags(kWinBankerFirst);
        EXPECT_EQ(m_Judge.Predicate(fx, c.id), 0);
    }
}

// Nine gates won on a wild tile: the hand is tested at the tile the wild
// tile stands for, in the hand's own suit.
TEST_F(FanRulesTest, NineGatesOnAWildTileInEitherWildMode)
{
    // Each wild mode comes with its own form of wild tile value, so the two are changed together.
    for (const auto& [mode, value] : {std::pair<std::int32_t, std::int32_t>{1, 3}, {2, 0x300}}) {
        SCOPED_TRACE(mode);
        m_Judge.SetRuleFlags(1, mode);
        m_Judge.SetHunTile(value);
        // Group 4, tile 1 is the starred 5, so the winning tile itself is wild. The other thirteen
        // tiles are 1112345678999, the nine gates shape.
        HandFixture fx = HandFixture::Groups("111s 234s 678s 999s 55*s").Wild(4, 1, 0x301);
        EXPECT_EQ(m_Judge.Predicate(fx, 3), 1);
        // A stand-in the groups do not show: still tested in bamboos.
        fx.hand.tiles[0].code = 0x30F;
        EXPECT_EQ(m_Judge.Predicate(fx, 3), 1);
        // The thirteen tiles beside the winning one lack a 5 and a third 9. One wild tile can
        // supply only one of them, so the fan must fail whatever it stands for.
        HandFixture broken = HandFixture::Groups("111s 234s 678s 789s 99*s").Wild(4, 1, 0x301);
        broken.hand.tiles[0].code = 0x30F;
        EXPECT_EQ(m_Judge.Predicate(broken, 3), 0);
    }
}

TEST_F(FanRulesTest, NoWildTilesHoldsOnlyInAWildGame)
{
    HandFixture clean = HandFixture::Groups("123m 456m 678s 234p 5*5p");
    HandFixture wild = HandFixture::Groups("123m 456m 678s 234p 5*5p").Wild(1, 0, 0x301);
    HandFixture empty = clean;
    // Only the copy loses its tiles; the clean hand keeps its own count.
    empty.hand.tileCount = 0;
    m_Judge.SetRuleFlags(1, 0);
    // Without a wild mode the fan returns 0 even for a hand free of wild tiles; otherwise it would
    // be added to ordinary games.
    EXPECT_EQ(m_Judge.Predicate(clean, 92), 0);
    for (const auto& [mode, value] : {std::pair<std::int32_t, std::int32_t>{1, 3}, {2, 0x300}}) {
        SCOPED_TRACE(mode);
        m_Judge.SetRuleFlags(1, mode);
        m_Judge.SetHunTile(value);
        EXPECT_EQ(m_Judge.Predicate(clean, 92), 1);
        EXPECT_EQ(m_Judge.Predicate(wild, 92), 0);
        // A hand that lists no tiles contains no wild one, so the fan holds.
        EXPECT_EQ(m_Judge.Predicate(empty, 92), 1);
    }
}

// The concealed kong, written with #, counts as a declared meld here. The three hands have the
// same tiles and differ only in where the wild tile is: nowhere, in the kong, or in the concealed
// 123m.
TEST_F(FanRulesTest, WildKongCountsOnlyWithAWildTileInADeclaredMeld)
{
    m_Judge.SetRuleFlags(1, 2);
    m_Judge.SetHunTile(0x300);
    HandFixture plain = HandFixture::Groups("#5555m 123m 456s 789p 1*1s");
    EXPECT_EQ(m_Judge.Predicate(plain, 85), 0);
    HandFixture wild = HandFixture::Groups("#5555m 123m 456s 789p 1*1s").Wild(0, 0, 0x301);
    EXPECT_EQ(m_Judge.Predicate(wild, 85), 1);
    // Group 1 is the concealed chow 123m. A wild tile there does not give the fan, even though the
    // hand also has a kong.
    HandFixture concealedWild = HandFixture::Groups("#5555m 123m 456s 789p 1*1s").Wild(1, 0, 0x301);
    EXPECT_EQ(m_Judge.Predicate(concealedWild, 85), 0);

    // Scored in full: 混杠 with 暗杠 门前清 花龙 无字 单钓将 无混 么九头.
    m_Judge.Score(wild);
    // Fan 92 is counted although the kong holds a wild tile, whereas a wild tile in a concealed
    // group makes it return 0 in the test above. A change to either fan has to keep this
    // combination.
    EXPECT_EQ(Describe(CountsOf(wild.result)),
              Describe({{38, 1}, {61, 1}, {66, 1}, {75, 1}, {78, 1}, {85, 1}, {92, 1}, {100, 1}}));
    // The terms follow the ids of the list above, from 8 for fan 38 to 1 for fan 100, with 88 for
    // fan 85. They add up to 105.
    EXPECT_EQ(wild.result.total, 8 + 2 + 2 + 1 + 1 + 88 + 2 + 1);
}

}  // namespace
