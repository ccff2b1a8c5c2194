// The fan-hit list of a scored result: for every counted fan its recorder
// lists the tiles that made it, highest points first. Most fans share one of
// a few tile rules (FanTileRule); the others have recorders of their own
// (FanHitRecorders.cpp).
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
    // The fans of two chows record the pairs they counted, after the fans
    // of three chows combined theirs.
    m_ChowLinks.Reset(result);
    for (const std::int32_t id : {22, 27, 29, 38, 40, 49}) {
        if (result.counts[id] > 0)
            CombineThreeChowFan(id);
    }
    // Only ids 0-100 have a recorder; counts beyond them are ignored.
    for (std::int32_t id = 0; id < kFanCount; ++id) {
        const FanRecorder recorder = m_FanTable[id].recorder;
        if (result.counts[id] > 0 && recorder)
            (this->*recorder)(result, hits);
    }
}

// The recorder of every fan that follows a shared tile rule.
void CMahJongJudge::RecordByRule(std::int32_t id, FanTileRule rule, const FanResult& result,
                                 std::vector<FanHit>& hits)
{
    FanHit hit = NewHit(id, m_FanTable[id].points);
    switch (rule) {
    case FanTileRule::kNoTiles:
        break;
    case FanTileRule::kGroupsButPair:
        AddGroupsIf(hit, result, [](const MeldRecord& g, std::int32_t) { return g.type != kMeldPair; });
        break;
    case FanTileRule::kDragonLedGroups:
        AddGroupsIf(hit, result, [](const MeldRecord& g, std::int32_t) { return FirstTileSuit(g, 4); });
        break;
    case FanTileRule::kKongGroups:
        AddGroupsIf(hit, result, [](const MeldRecord& g, std::int32_t) { return FanGroups::IsKong(g); });
        break;
    case FanTileRule::kConcealedSets: {
        const std::int32_t declared = FanGroups::DeclaredCount(result);
        AddGroupsIf(hit, result, [&](const MeldRecord& g, std::int32_t index) {
            if (index < declared)
                return g.type == kMeldConcealedKong;
            return index < FanGroups::kHandGroups && FanGroups::IsConcealedPung(g, result.winCode, result.winFlags);
        });
        break;
    }
    case FanTileRule::kDragonPungs:
        AddGroupsIf(hit, result,
                    [](const MeldRecord& g, std::int32_t) { return FanGroups::IsPungGroup(g) && g.tiles[0].suit == 4; });
        break;
    case FanTileRule::kWinningTile:
        AddCode(hit, result.winCode);
        break;
    case FanTileRule::kPairGroup:
        AddFirstGroup(hit, result, [](const MeldRecord& g, std::int32_t) { return g.type == kMeldPair; });
        break;
    }
    Place(hits, hit);
}
