// The fan-hit list of a scored result: for every counted fan its recorder
// lists the tiles that made it, highest points first.
#include "rules/MahJongJudge.h"
#include "rules/fans/FanHitBuilder.h"

using namespace FanHitBuilder;

std::int32_t CMahJongJudge::CollectMeldTiles(const MeldRecord& group, std::int32_t* codes)
{
    return CopyGroupCodes(group, codes);
}

bool CMahJongJudge::IsPungGroup(const MeldRecord& group) { return FanGroups::IsPungGroup(group); }

bool CMahJongJudge::IsTerminalOrWindPung(const MeldRecord& group)
{
    return FanGroups::IsTerminalOrWindPung(group);
}

void CMahJongJudge::InsertFanHitByPoints(std::vector<FanHit>& hits, const FanHit& hit)
{
    InsertByPoints(hits, hit);
}

void CMahJongJudge::RecordFanHits(const FanResult& result, std::vector<FanHit>& hits)
{
    m_WorkStats = JudgeStats{};
    m_MeldStats = MeldStats{};
    GetWinTiles(result, m_MeldStats, m_WorkStats);
    // Only ids 0-100 have a recorder; counts beyond them are ignored.
    for (std::int32_t id = 0; id < kFanCount; ++id) {
        const FanRecorder recorder = m_FanTable[id].recorder;
        if (result.counts[id] > 0 && recorder)
            (this->*recorder)(result, hits);
    }
}

// Recorders of the fans that list no tiles.
void CMahJongJudge::RecordAllGreen(const FanResult&, std::vector<FanHit>& hits)  // 2
{
    Place(hits, NewHit(2, m_FanTable[2].points));
}

void CMahJongJudge::RecordNineGates(const FanResult&, std::vector<FanHit>& hits)  // 3
{
    Place(hits, NewHit(3, m_FanTable[3].points));
}

void CMahJongJudge::RecordSevenShiftedPairs(const FanResult&, std::vector<FanHit>& hits)  // 5
{
    Place(hits, NewHit(5, m_FanTable[5].points));
}

void CMahJongJudge::RecordThirteenOrphans(const FanResult&, std::vector<FanHit>& hits)  // 6
{
    Place(hits, NewHit(6, m_FanTable[6].points));
}

void CMahJongJudge::RecordAllTerminals(const FanResult&, std::vector<FanHit>& hits)  // 7
{
    Place(hits, NewHit(7, m_FanTable[7].points));
}

void CMahJongJudge::RecordAllHonors(const FanResult&, std::vector<FanHit>& hits)  // 10
{
    Place(hits, NewHit(10, m_FanTable[10].points));
}

void CMahJongJudge::RecordPureTerminalChows(const FanResult&, std::vector<FanHit>& hits)  // 12
{
    Place(hits, NewHit(12, m_FanTable[12].points));
}

void CMahJongJudge::RecordAllTerminalsAndHonors(const FanResult&, std::vector<FanHit>& hits)  // 17
{
    Place(hits, NewHit(17, m_FanTable[17].points));
}

void CMahJongJudge::RecordSevenPairs(const FanResult&, std::vector<FanHit>& hits)  // 18
{
    Place(hits, NewHit(18, m_FanTable[18].points));
}

void CMahJongJudge::RecordGreaterHonorsKnitted(const FanResult&, std::vector<FanHit>& hits)  // 19
{
    Place(hits, NewHit(19, m_FanTable[19].points));
}

void CMahJongJudge::RecordAllEvenPungs(const FanResult&, std::vector<FanHit>& hits)  // 20
{
    Place(hits, NewHit(20, m_FanTable[20].points));
}

void CMahJongJudge::RecordFullFlush(const FanResult&, std::vector<FanHit>& hits)  // 21
{
    Place(hits, NewHit(21, m_FanTable[21].points));
}

void CMahJongJudge::RecordUpperTiles(const FanResult&, std::vector<FanHit>& hits)  // 24
{
    Place(hits, NewHit(24, m_FanTable[24].points));
}

void CMahJongJudge::RecordMiddleTiles(const FanResult&, std::vector<FanHit>& hits)  // 25
{
    Place(hits, NewHit(25, m_FanTable[25].points));
}

void CMahJongJudge::RecordLowerTiles(const FanResult&, std::vector<FanHit>& hits)  // 26
{
    Place(hits, NewHit(26, m_FanTable[26].points));
}

void CMahJongJudge::RecordThreeSuitedTerminalChows(const FanResult&, std::vector<FanHit>& hits)  // 28
{
    Place(hits, NewHit(28, m_FanTable[28].points));
}

void CMahJongJudge::RecordAllFives(const FanResult&, std::vector<FanHit>& hits)  // 30
{
    Place(hits, NewHit(30, m_FanTable[30].points));
}

void CMahJongJudge::RecordLesserHonorsKnitted(const FanResult&, std::vector<FanHit>& hits)  // 33
{
    Place(hits, NewHit(33, m_FanTable[33].points));
}

void CMahJongJudge::RecordUpperFour(const FanResult&, std::vector<FanHit>& hits)  // 35
{
    Place(hits, NewHit(35, m_FanTable[35].points));
}

void CMahJongJudge::RecordLowerFour(const FanResult&, std::vector<FanHit>& hits)  // 36
{
    Place(hits, NewHit(36, m_FanTable[36].points));
}

void CMahJongJudge::RecordReversibleTiles(const FanResult&, std::vector<FanHit>& hits)  // 39
{
    Place(hits, NewHit(39, m_FanTable[39].points));
}

void CMahJongJudge::RecordChickenHand(const FanResult&, std::vector<FanHit>& hits)  // 42
{
    Place(hits, NewHit(42, m_FanTable[42].points));
}

void CMahJongJudge::RecordLastTileDraw(const FanResult&, std::vector<FanHit>& hits)  // 43
{
    Place(hits, NewHit(43, m_FanTable[43].points));
}

void CMahJongJudge::RecordLastTileClaim(const FanResult&, std::vector<FanHit>& hits)  // 44
{
    Place(hits, NewHit(44, m_FanTable[44].points));
}

void CMahJongJudge::RecordOutWithReplacement(const FanResult&, std::vector<FanHit>& hits)  // 45
{
    Place(hits, NewHit(45, m_FanTable[45].points));
}

void CMahJongJudge::RecordRobbingTheKong(const FanResult&, std::vector<FanHit>& hits)  // 46
{
    Place(hits, NewHit(46, m_FanTable[46].points));
}

void CMahJongJudge::RecordAllPungs(const FanResult&, std::vector<FanHit>& hits)  // 47
{
    Place(hits, NewHit(47, m_FanTable[47].points));
}

void CMahJongJudge::RecordHalfFlush(const FanResult&, std::vector<FanHit>& hits)  // 48
{
    Place(hits, NewHit(48, m_FanTable[48].points));
}

void CMahJongJudge::RecordAllTypes(const FanResult&, std::vector<FanHit>& hits)  // 50
{
    Place(hits, NewHit(50, m_FanTable[50].points));
}

void CMahJongJudge::RecordMeldedHand(const FanResult&, std::vector<FanHit>& hits)  // 51
{
    Place(hits, NewHit(51, m_FanTable[51].points));
}

void CMahJongJudge::RecordOutsideHand(const FanResult&, std::vector<FanHit>& hits)  // 54
{
    Place(hits, NewHit(54, m_FanTable[54].points));
}

void CMahJongJudge::RecordFullyConcealed(const FanResult&, std::vector<FanHit>& hits)  // 55
{
    Place(hits, NewHit(55, m_FanTable[55].points));
}

void CMahJongJudge::RecordLastTile(const FanResult&, std::vector<FanHit>& hits)  // 57
{
    Place(hits, NewHit(57, m_FanTable[57].points));
}

void CMahJongJudge::RecordConcealedHand(const FanResult&, std::vector<FanHit>& hits)  // 61
{
    Place(hits, NewHit(61, m_FanTable[61].points));
}

void CMahJongJudge::RecordAllChows(const FanResult&, std::vector<FanHit>& hits)  // 62
{
    Place(hits, NewHit(62, m_FanTable[62].points));
}

void CMahJongJudge::RecordAllSimples(const FanResult&, std::vector<FanHit>& hits)  // 67
{
    Place(hits, NewHit(67, m_FanTable[67].points));
}

void CMahJongJudge::RecordOneVoidedSuit(const FanResult&, std::vector<FanHit>& hits)  // 74
{
    Place(hits, NewHit(74, m_FanTable[74].points));
}

void CMahJongJudge::RecordNoHonors(const FanResult&, std::vector<FanHit>& hits)  // 75
{
    Place(hits, NewHit(75, m_FanTable[75].points));
}

void CMahJongJudge::RecordSelfDrawn(const FanResult&, std::vector<FanHit>& hits)  // 79
{
    Place(hits, NewHit(79, m_FanTable[79].points));
}

void CMahJongJudge::RecordFourWindsFortune(const FanResult&, std::vector<FanHit>& hits)  // 81
{
    Place(hits, NewHit(81, m_FanTable[81].points));
}

void CMahJongJudge::RecordHeavenlyHand(const FanResult&, std::vector<FanHit>& hits)  // 82
{
    Place(hits, NewHit(82, m_FanTable[82].points));
}

void CMahJongJudge::RecordEarthlyHand(const FanResult&, std::vector<FanHit>& hits)  // 83
{
    Place(hits, NewHit(83, m_FanTable[83].points));
}

void CMahJongJudge::RecordHumanHand(const FanResult&, std::vector<FanHit>& hits)  // 84
{
    Place(hits, NewHit(84, m_FanTable[84].points));
}

void CMahJongJudge::RecordEightImmortals(const FanResult&, std::vector<FanHit>& hits)  // 86
{
    Place(hits, NewHit(86, m_FanTable[86].points));
}

void CMahJongJudge::RecordSevenRobOne(const FanResult&, std::vector<FanHit>& hits)  // 87
{
    Place(hits, NewHit(87, m_FanTable[87].points));
}

void CMahJongJudge::RecordHeavenlyListen(const FanResult&, std::vector<FanHit>& hits)  // 88
{
    Place(hits, NewHit(88, m_FanTable[88].points));
}

void CMahJongJudge::RecordNoHun(const FanResult&, std::vector<FanHit>& hits)  // 92
{
    Place(hits, NewHit(92, m_FanTable[92].points));
}

void CMahJongJudge::RecordDeclaredListen(const FanResult&, std::vector<FanHit>& hits)  // 95
{
    Place(hits, NewHit(95, m_FanTable[95].points));
}
