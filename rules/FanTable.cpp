/*
 * Holds the fixed names and points of the mahjong fans in one table and the judge's check and
 * record functions in a second, both indexed by fan id. GetFanInfo serves rows of the first table
 * to any caller, while FillFanTable merges the points with the function pointers into the judge's
 * own m_FanTable, so that a fan can be evaluated by its id alone. FanHasPredicate answers from a
 * list of ids which fans have no check function. Adding or moving a fan therefore means changing
 * both tables, that list and the ids inside the template arguments together.
 */
#include "rules/FanTable.h"

#include "rules/MahJongJudge.h"

namespace {

// The position of a row is its fan id; the trailing numbers only help the reader. A row too many
// does not compile, but a missing one goes unnoticed: later rows move up and the last is left with
// a null name and 0 points. Points fall from 88 to 1 over ids 0-80 and start again at 168 from id
// 81, so the table as a whole is not sorted by points. The names are stored as the compiler
// encodes these literals, so the GBK promised by the header depends on the source and execution
// character sets.
const FanInfo kFans[kFanCount] = {
    {"大四喜", 88},  // 0
    {"大三元", 88},  // 1
    {"绿一色", 88},  // 2
    {"九莲宝灯", 88},  // 3
    {"四杠", 88},  // 4
    {"连七对", 88},  // 5
    {"十三幺", 88},  // 6
    {"清幺九", 64},  // 7
    {"小四喜", 64},  // 8
    {"小三元", 64},  // 9
    {"字一色", 64},  // 10
    {"四暗刻", 64},  // 11
    {"一色双龙会", 64},  // 12
    {"一色四同顺", 48},  // 13
    {"一色四节高", 48},  // 14
    {"一色四步高", 32},  // 15
    {"三杠", 32},  // 16
    {"混幺九", 32},  // 17
    {"七小对", 24},  // 18
    {"七星不靠", 24},  // 19
    {"全双刻", 24},  // 20
    {"清一色", 24},  // 21
    {"一色三同顺", 24},  // 22
    {"一色三节高", 24},  // 23
    {"全大", 24},  // 24
    {"全中", 24},  // 25
    {"全小", 24},  // 26
    {"青龙", 16},  // 27
    {"三色双龙会", 16},  // 28
    {"一色三步高", 16},  // 29
    {"全带五", 16},  // 30
    {"三同刻", 16},  // 31
    {"三暗刻", 16},  // 32
    {"全不靠", 12},  // 33
    {"组合龙", 12},  // 34
    {"大于五", 12},  // 35
    {"小于五", 12},  // 36
    {"三风刻", 12},  // 37
    {"花龙", 8},  // 38
    {"推不倒", 8},  // 39
    {"三色三同顺", 8},  // 40
    {"三色三节高", 8},  // 41
    {"无番和", 8},  // 42
    {"妙手回春", 8},  // 43
    {"海底捞月", 8},  // 44
    {"杠上开花", 8},  // 45
    {"抢杠和", 8},  // 46
    {"碰碰和", 6},  // 47
    {"混一色", 6},  // 48
    {"三色三步高", 6},  // 49
    {"五门齐", 6},  // 50
    {"全求人", 6},  // 51
    {"双暗杠", 6},  // 52
    {"双箭刻", 6},  // 53
    {"全带幺", 4},  // 54
    {"不求人", 4},  // 55
    {"双明杠", 4},  // 56
    {"和绝张", 4},  // 57
    {"箭刻", 2},  // 58
    {"圈风刻", 2},  // 59
    {"门风刻", 2},  // 60
    {"门前清", 2},  // 61
    {"平和", 2},  // 62
    {"四归一", 2},  // 63
    {"双同刻", 2},  // 64
    {"双暗刻", 2},  // 65
    {"暗杠", 2},  // 66
    {"断幺九", 2},  // 67
    {"一般高", 1},  // 68
    {"喜相逢", 1},  // 69
    {"连六", 1},  // 70
    {"老少配", 1},  // 71
    {"幺九刻", 1},  // 72
    {"明杠", 1},  // 73
    {"缺一门", 1},  // 74
    {"无字", 1},  // 75
    {"边张", 1},  // 76
    {"坎张", 1},  // 77
    {"单钓将", 1},  // 78
    {"自摸", 1},  // 79
    {"花牌", 1},  // 80
    {"四方大发财", 168},  // 81
    {"天和", 168},  // 82
    {"地和", 158},  // 83
    {"人和", 108},  // 84
    {"混杠", 88},  // 85
    {"八仙过海", 88},  // 86
    {"七抢一", 32},  // 87
    {"天听", 32},  // 88
    {"混四节", 6},  // 89
    {"混四步", 4},  // 90
    {"混三节", 4},  // 91
    {"无混", 2},  // 92
    {"混龙", 2},  // 93
    {"混三步", 2},  // 94
    {"立直", 2},  // 95
    {"二五八将", 1},  // 96
    {"梅兰竹菊", 1},  // 97
    {"春夏秋冬", 1},  // 98
    {"季花", 1},  // 99
    {"么九头", 1},  // 100
};

}  // namespace

// Returns a pointer into the constant table, so the row stays valid for the whole run and must not
// be freed. Id 21 gives the row worth 24 points; -1 and 101 give null, which the caller has to
// test before reading name or points.
const FanInfo* GetFanInfo(std::int32_t id)
{
    // The id is signed, so the lower bound needs its own test: without it a negative id would
    // index before the table.
    return (id >= 0 && id < kFanCount) ? &kFans[id] : nullptr;
}

// Lets a caller learn whether a fan has a check function without a judge object, since kBindings
// is local to FillFanTable. Id 81 gives true although it is an extra fan, 82 gives false, and 101
// gives false because of the range test.
bool FanHasPredicate(std::int32_t id)
{
    // The five excluded ids are exactly the rows with a nullptr predicate in kBindings. Keep the
    // two in step: an id missing here would announce a predicate that is null in the table.
    return id >= 0 && id < kFanCount && id != 80 && id != 82 && id != 83 && id != 84 && id != 88;
}

// Each fan's predicate and recorder; a fan whose tiles follow a shared rule
// is recorded by RecordRule with its id and rule.
void CMahJongJudge::FillFanTable()
{
    // One row of the function table. Declared inside the member function, it can be filled with
    // members of CMahJongJudge whatever their access, and nothing outside can depend on it.
    struct Binding {
        // Null in rows 80, 82, 83, 84 and 88. Calling through a null member pointer is undefined,
        // so code that walks the table has to skip those ids or test the pointer first.
        FanPredicate predicate;
        // Set in all rows, also in those without a predicate, so a fan settled by other means can
        // still be recorded through the table.
        FanRecorder recorder;
    };
    // The row position is the id here as well, but RecordRule also carries the id as a template
    // argument, so a row that moves needs its number changed too, or it would be recorded under
    // its old id. Fans may share a rule and still have separate recorders: 53 and 58 both use
    // kDragonPungs, yet RecordRule<53> and RecordRule<58> are different functions. Naming a pair
    // here makes the program need that instantiation, so the template body must be visible to this
    // file or explicitly instantiated elsewhere. The table is static, so its one copy serves all
    // judges.
    static const Binding kBindings[kFanCount] = {
        {&CMahJongJudge::CheckBigFourWinds, &CMahJongJudge::RecordRule<0, FanTileRule::kGroupsButPair>},  // 0
        {&CMahJongJudge::CheckBigThreeDragons, &CMahJongJudge::RecordRule<1, FanTileRule::kDragonLedGroups>},  // 1
        {&CMahJongJudge::CheckAllGreen, &CMahJongJudge::RecordRule<2, FanTileRule::kNoTiles>},  // 2
        {&CMahJongJudge::CheckNineGates, &CMahJongJudge::RecordRule<3, FanTileRule::kNoTiles>},  // 3
        {&CMahJongJudge::CheckFourKongs, &CMahJongJudge::RecordRule<4, FanTileRule::kKongGroups>},  // 4
        {&CMahJongJudge::CheckSevenShiftedPairs, &CMahJongJudge::RecordRule<5, FanTileRule::kNoTiles>},  // 5
        {&CMahJongJudge::CheckThirteenOrphans, &CMahJongJudge::RecordRule<6, FanTileRule::kNoTiles>},  // 6
        {&CMahJongJudge::CheckAllTerminals, &CMahJongJudge::RecordRule<7, FanTileRule::kNoTiles>},  // 7
        {&CMahJongJudge::CheckLittleFourWinds, &CMahJongJudge::RecordLittleFourWinds},  // 8
        {&CMahJongJudge::CheckLittleThreeDragons, &CMahJongJudge::RecordRule<9, FanTileRule::kDragonLedGroups>},  // 9
        {&CMahJongJudge::CheckAllHonors, &CMahJongJudge::RecordRule<10, FanTileRule::kNoTiles>},  // 10
        {&CMahJongJudge::CheckFourConcealedPungs, &CMahJongJudge::RecordFourConcealedPungs},  // 11
        {&CMahJongJudge::CheckPureTerminalChows, &CMahJongJudge::RecordRule<12, FanTileRule::kNoTiles>},  // 12
        {&CMahJongJudge::CheckQuadrupleChow, &CMahJongJudge::RecordRule<13, FanTileRule::kGroupsButPair>},  // 13
        {&CMahJongJudge::CheckFourPureShiftedPungs, &CMahJongJudge::RecordRule<14, FanTileRule::kGroupsButPair>},  // 14
        {&CMahJongJudge::CheckFourPureShiftedChows, &CMahJongJudge::RecordRule<15, FanTileRule::kGroupsButPair>},  // 15
        {&CMahJongJudge::CheckThreeKongs, &CMahJongJudge::RecordRule<16, FanTileRule::kKongGroups>},  // 16
        {&CMahJongJudge::CheckAllTerminalsAndHonors, &CMahJongJudge::RecordRule<17, FanTileRule::kNoTiles>},  // 17
        {&CMahJongJudge::CheckSevenPairs, &CMahJongJudge::RecordRule<18, FanTileRule::kNoTiles>},  // 18
        {&CMahJongJudge::CheckGreaterHonorsKnitted, &CMahJongJudge::RecordRule<19, FanTileRule::kNoTiles>},  // 19
        {&CMahJongJudge::CheckAllEvenPungs, &CMahJongJudge::RecordRule<20, FanTileRule::kNoTiles>},  // 20
        {&CMahJongJudge::CheckFullFlush, &CMahJongJudge::RecordRule<21, FanTileRule::kNoTiles>},  // 21
        {&CMahJongJudge::CheckPureTripleChow, &CMahJongJudge::RecordPureTripleChow},  // 22
        {&CMahJongJudge::CheckPureShiftedPungs, &CMahJongJudge::RecordPureShiftedPungs},  // 23
        {&CMahJongJudge::CheckUpperTiles, &CMahJongJudge::RecordRule<24, FanTileRule::kNoTiles>},  // 24
        {&CMahJongJudge::CheckMiddleTiles, &CMahJongJudge::RecordRule<25, FanTileRule::kNoTiles>},  // 25
        {&CMahJongJudge::CheckLowerTiles, &CMahJongJudge::RecordRule<26, FanTileRule::kNoTiles>},  // 26
        {&CMahJongJudge::CheckPureStraight, &CMahJongJudge::RecordPureStraight},  // 27
        {&CMahJongJudge::CheckThreeSuitedTerminalChows, &CMahJongJudge::RecordRule<28, FanTileRule::kNoTiles>},  // 28
        {&CMahJongJudge::CheckPureShiftedChows, &CMahJongJudge::RecordPureShiftedChows},  // 29
        {&CMahJongJudge::CheckAllFives, &CMahJongJudge::RecordRule<30, FanTileRule::kNoTiles>},  // 30
        {&CMahJongJudge::CheckTripleEqualPungs, &CMahJongJudge::RecordTripleEqualPungs},  // 31
        {&CMahJongJudge::CheckThreeConcealedPungs, &CMahJongJudge::RecordRule<32, FanTileRule::kConcealedSets>},  // 32
        {&CMahJongJudge::CheckLesserHonorsKnitted, &CMahJongJudge::RecordRule<33, FanTileRule::kNoTiles>},  // 33
        {&CMahJongJudge::CheckKnittedStraight, &CMahJongJudge::RecordKnittedStraight},  // 34
        {&CMahJongJudge::CheckUpperFour, &CMahJongJudge::RecordRule<35, FanTileRule::kNoTiles>},  // 35
        {&CMahJongJudge::CheckLowerFour, &CMahJongJudge::RecordRule<36, FanTileRule::kNoTiles>},  // 36
        {&CMahJongJudge::CheckBigThreeWinds, &CMahJongJudge::RecordBigThreeWinds},  // 37
        {&CMahJongJudge::CheckMixedStraight, &CMahJongJudge::RecordMixedStraight},  // 38
        {&CMahJongJudge::CheckReversibleTiles, &CMahJongJudge::RecordRule<39, FanTileRule::kNoTiles>},  // 39
        {&CMahJongJudge::CheckMixedTripleChow, &CMahJongJudge::RecordMixedTripleChow},  // 40
        {&CMahJongJudge::CheckMixedShiftedPungs, &CMahJongJudge::RecordMixedShiftedPungs},  // 41
        {&CMahJongJudge::CheckChickenHand, &CMahJongJudge::RecordRule<42, FanTileRule::kNoTiles>},  // 42
        {&CMahJongJudge::CheckLastTileDraw, &CMahJongJudge::RecordRule<43, FanTileRule::kNoTiles>},  // 43
        {&CMahJongJudge::CheckLastTileClaim, &CMahJongJudge::RecordRule<44, FanTileRule::kNoTiles>},  // 44
        {&CMahJongJudge::CheckOutWithReplacement, &CMahJongJudge::RecordRule<45, FanTileRule::kNoTiles>},  // 45
        {&CMahJongJudge::CheckRobbingTheKong, &CMahJongJudge::RecordRule<46, FanTileRule::kNoTiles>},  // 46
        {&CMahJongJudge::CheckAllPungs, &CMahJongJudge::RecordRule<47, FanTileRule::kNoTiles>},  // 47
        {&CMahJongJudge::CheckHalfFlush, &CMahJongJudge::RecordRule<48, FanTileRule::kNoTiles>},  // 48
        {&CMahJongJudge::CheckMixedShiftedChows, &CMahJongJudge::RecordMixedShiftedChows},  // 49
        {&CMahJongJudge::CheckAllTypes, &CMahJongJudge::RecordRule<50, FanTileRule::kNoTiles>},  // 50
        {&CMahJongJudge::CheckMeldedHand, &CMahJongJudge::RecordRule<51, FanTileRule::kNoTiles>},  // 51
        {&CMahJongJudge::CheckTwoConcealedKongs, &CMahJongJudge::RecordTwoConcealedKongs},  // 52
        {&CMahJongJudge::CheckTwoDragonPungs, &CMahJongJudge::RecordRule<53, FanTileRule::kDragonPungs>},  // 53
        {&CMahJongJudge::CheckOutsideHand, &CMahJongJudge::RecordRule<54, FanTileRule::kNoTiles>},  // 54
        {&CMahJongJudge::CheckFullyConcealed, &CMahJongJudge::RecordRule<55, FanTileRule::kNoTiles>},  // 55
        {&CMahJongJudge::CheckTwoMeldedKongs, &CMahJongJudge::RecordTwoMeldedKongs},  // 56
        {&CMahJongJudge::CheckLastTile, &CMahJongJudge::RecordRule<57, FanTileRule::kNoTiles>},  // 57
        {&CMahJongJudge::CheckDragonPung, &CMahJongJudge::RecordRule<58, FanTileRule::kDragonPungs>},  // 58
        {&CMahJongJudge::CheckPrevalentWind, &CMahJongJudge::RecordPrevalentWind},  // 59
        {&CMahJongJudge::CheckSeatWind, &CMahJongJudge::RecordSeatWind},  // 60
        {&CMahJongJudge::CheckConcealedHand, &CMahJongJudge::RecordRule<61, FanTileRule::kNoTiles>},  // 61
        {&CMahJongJudge::CheckAllChows, &CMahJongJudge::RecordRule<62, FanTileRule::kNoTiles>},  // 62
        {&CMahJongJudge::CheckTileHog, &CMahJongJudge::RecordTileHog},  // 63
        {&CMahJongJudge::CheckDoublePung, &CMahJongJudge::RecordDoublePung},  // 64
        {&CMahJongJudge::CheckTwoConcealedPungs, &CMahJongJudge::RecordRule<65, FanTileRule::kConcealedSets>},  // 65
        {&CMahJongJudge::CheckConcealedKong, &CMahJongJudge::RecordConcealedKong},  // 66
        {&CMahJongJudge::CheckAllSimples, &CMahJongJudge::RecordRule<67, FanTileRule::kNoTiles>},  // 67
        {&CMahJongJudge::CheckPureDoubleChow, &CMahJongJudge::RecordPureDoubleChow},  // 68
        {&CMahJongJudge::CheckMixedDoubleChow, &CMahJongJudge::RecordMixedDoubleChow},  // 69
        {&CMahJongJudge::CheckShortStraight, &CMahJongJudge::RecordShortStraight},  // 70
        {&CMahJongJudge::CheckTwoTerminalChows, &CMahJongJudge::RecordTwoTerminalChows},  // 71
        {&CMahJongJudge::CheckPungOfTerminalsOrHonors, &CMahJongJudge::RecordPungOfTerminalsOrHonors},  // 72
        {&CMahJongJudge::CheckMeldedKong, &CMahJongJudge::RecordMeldedKong},  // 73
        {&CMahJongJudge::CheckOneVoidedSuit, &CMahJongJudge::RecordRule<74, FanTileRule::kNoTiles>},  // 74
        {&CMahJongJudge::CheckNoHonors, &CMahJongJudge::RecordRule<75, FanTileRule::kNoTiles>},  // 75
        {&CMahJongJudge::CheckEdgeWait, &CMahJongJudge::RecordRule<76, FanTileRule::kWinningTile>},  // 76
        {&CMahJongJudge::CheckClosedWait, &CMahJongJudge::RecordRule<77, FanTileRule::kWinningTile>},  // 77
        {&CMahJongJudge::CheckSingleWait, &CMahJongJudge::RecordRule<78, FanTileRule::kWinningTile>},  // 78
        {&CMahJongJudge::CheckSelfDrawn, &CMahJongJudge::RecordRule<79, FanTileRule::kNoTiles>},  // 79
        {nullptr, &CMahJongJudge::RecordFlowerTiles},  // 80
        {&CMahJongJudge::CheckFourWindsFortune, &CMahJongJudge::RecordRule<81, FanTileRule::kNoTiles>},  // 81
        {nullptr, &CMahJongJudge::RecordRule<82, FanTileRule::kNoTiles>},  // 82
        {nullptr, &CMahJongJudge::RecordRule<83, FanTileRule::kNoTiles>},  // 83
        {nullptr, &CMahJongJudge::RecordRule<84, FanTileRule::kNoTiles>},  // 84
        {&CMahJongJudge::CheckHunKong, &CMahJongJudge::RecordHunKong},  // 85
        {&CMahJongJudge::CheckEightImmortals, &CMahJongJudge::RecordRule<86, FanTileRule::kNoTiles>},  // 86
        {&CMahJongJudge::CheckSevenRobOne, &CMahJongJudge::RecordRule<87, FanTileRule::kNoTiles>},  // 87
        {nullptr, &CMahJongJudge::RecordRule<88, FanTileRule::kNoTiles>},  // 88
        {&CMahJongJudge::CheckHunFourShiftedPungs, &CMahJongJudge::RecordRule<89, FanTileRule::kGroupsButPair>},  // 89
        {&CMahJongJudge::CheckHunFourShiftedChows, &CMahJongJudge::RecordRule<90, FanTileRule::kGroupsButPair>},  // 90
        {&CMahJongJudge::CheckHunShiftedPungs, &CMahJongJudge::RecordHunShiftedPungs},  // 91
        {&CMahJongJudge::CheckNoHun, &CMahJongJudge::RecordRule<92, FanTileRule::kNoTiles>},  // 92
        {&CMahJongJudge::CheckHunStraight, &CMahJongJudge::RecordHunStraight},  // 93
        {&CMahJongJudge::CheckHunShiftedChows, &CMahJongJudge::RecordHunShiftedChows},  // 94
        {&CMahJongJudge::CheckDeclaredListen, &CMahJongJudge::RecordRule<95, FanTileRule::kNoTiles>},  // 95
        {&CMahJongJudge::CheckPairOf258, &CMahJongJudge::RecordRule<96, FanTileRule::kPairGroup>},  // 96
        {&CMahJongJudge::CheckFourFlowers, &CMahJongJudge::RecordFourFlowers},  // 97
        {&CMahJongJudge::CheckFourSeasons, &CMahJongJudge::RecordFourSeasons},  // 98
        {&CMahJongJudge::CheckSeasonFlower, &CMahJongJudge::RecordSeasonFlower},  // 99
        {&CMahJongJudge::CheckTerminalPair, &CMahJongJudge::RecordRule<100, FanTileRule::kPairGroup>},  // 100
    };
    // Overwrites the four fields of rows 0 to kFanCount - 1, so a repeated call gives the same
    // result, but the call must come before anything reads m_FanTable. For id 53 the row gets 6
    // points, CheckTwoDragonPungs and RecordRule<53, kDragonPungs>; for id 82 it gets 168 points,
    // a null predicate and a recorder.
    for (std::int32_t id = 0; id < kFanCount; ++id) {
        // A copy for this judge: a later change to m_FanTable leaves kFans and the answers of
        // GetFanInfo as they were.
        m_FanTable[id].points = kFans[id].points;
        m_FanTable[id].reserved = 0;
        // The null of the five fans without a check is copied as it stands; no substitute function
        // is put in.
        m_FanTable[id].predicate = kBindings[id].predicate;
        m_FanTable[id].recorder = kBindings[id].recorder;
    }
}
