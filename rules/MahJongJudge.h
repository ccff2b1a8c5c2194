// The fan judge: win check, fan evaluation, listen analysis and claim options
// over the plain rule records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/FanTable.h"
#include "rules/JudgeStats.h"
#include "rules/RuleRecords.h"
#include "rules/TileCode.h"
#include "rules/fans/ChowLinks.h"

class CKindCounts;
class CLogFile;
class CMahJongJudge;
class CWinScratch;

using FanPredicate = std::int32_t (CMahJongJudge::*)(const FanResult&);
using FanRecorder = void (CMahJongJudge::*)(const FanResult&, std::vector<FanHit>&);

// The tiles a fan's hit lists, for the fans whose recorders share one rule
// and differ only by the fan's id.
enum class FanTileRule : std::int32_t {
    kNoTiles,           // none
    kGroupsButPair,     // every group but the pair
    kDragonLedGroups,   // every group whose first tile is a dragon
    kKongGroups,        // every kong
    kConcealedSets,     // concealed kongs among the declared melds, concealed pungs after them
    kDragonPungs,       // every dragon pung or kong
    kWinningTile,       // the winning tile alone
    kPairGroup,         // the pair
};

struct FanTableEntry {
    std::int32_t points;
    std::int32_t reserved;
    FanPredicate predicate;  // null for 80, 82, 83, 84, 88
    FanRecorder recorder;
};

class CMahJongJudge {
public:
    static constexpr std::int32_t kFanLists = 54;     // mode 0-8 x colour 0-5
    static constexpr std::int32_t kFanColors = 6;
    static constexpr std::int32_t kFanModes = 9;
    static constexpr std::uint32_t kNoHunValue = 0xFFFF;

    explicit CMahJongJudge(std::int32_t extraFans = 0);
    virtual ~CMahJongJudge();
    CMahJongJudge(const CMahJongJudge&) = delete;
    CMahJongJudge& operator=(const CMahJongJudge&) = delete;

    // Virtual operations, in slot order after the destructor.
    virtual int Init();
    // 0 a win reaching the minimum points, 1 a winning shape below it, 2 none.
    virtual std::int32_t CheckWin(const HandRecord& hand, FanResult& result);
    virtual std::int32_t AnalyzeListen(const HandRecord& hand, std::vector<ListenRec>& listenList);
    virtual void SetHunTile(std::int32_t value);
    // Name (GBK) and points ("%d番") of fan 0-100; 0 and nothing written for
    // any other id.
    virtual int GetFanName(std::int32_t id, char* name, std::size_t nameSize,
                           char* points, std::size_t pointsSize) const;
    virtual void SortTiles(TileRecord* tiles, std::int32_t n) const;
    virtual std::int32_t EvaluateFans(FanResult& result);
    virtual std::int32_t GetChiOptions(const HandRecord& hand, std::vector<MeldRecord>& options);
    virtual std::int32_t GetPengOptions(const HandRecord& hand, std::vector<MeldRecord>& options);
    virtual std::int32_t GetGangOptions(const HandRecord& hand, std::vector<MeldRecord>& options);
    virtual void CountTileStats(const TileRecord* tiles, std::int32_t n, JudgeStats& block);
    virtual void CountMeldStats(const MeldRecord* melds, MeldStats& meldStats, JudgeStats& stats);

    // Set-up and rule settings.
    void SetFansPath(const std::string& path) { m_strFansPath = path; }
    const std::string& GetFansPath() const { return m_strFansPath; }
    void SetLog(CLogFile* pLog) { m_pLog = pLog; }
    void SetRuleFlags(std::int32_t extraFans, std::int32_t wildMode);
    bool LoadFanLists(const std::string& path);
    // Reads the next decimal id of a fan list. Returns 1 with the id, 0 at
    // the end of the text, -1 for a token that is not a plain decimal number
    // (the token is passed over).
    static int ParseNextInt(const char*& p, std::int32_t& value);
    static std::int32_t TileKindIndex(std::int32_t suit, std::int32_t rank) { return ::TileKindIndex(suit, rank); }

    // The wild test of the judge.
    bool IsHunTile(const TileRecord& record) const;
    bool IsHunCode(std::uint32_t code) const;
    bool IsHunKind(std::int32_t suit, std::int32_t rank) const
    {
        // Inline: the win check asks it of every tile it sorts or places.
        switch (m_nHunMode) {
        case 1:
            return m_nHunValue != 0 && suit == m_nHunValue;
        case 2:
            // Widened: a raw record may carry any suit and rank.
            return m_nHunValue != 0 && (std::int64_t(suit) * 0x10 + rank) * 0x10 ==
                                           (m_nHunValue & static_cast<std::int32_t>(TileCode::kKindMask));
        default:
            return false;
        }
    }
    void FillTileRecord(TileRecord& record, std::int32_t kind, int count);

    // Claim options: flags 1 chi, 2 peng, 4 kong; appends to options and
    // returns the number appended.
    std::int32_t GetClaimOptions(const HandRecord& hand, std::int32_t flags, std::vector<MeldRecord>& options);

    // Appends the fan hits of a scored result to hits, highest points first.
    void RecordFanHits(const FanResult& result, std::vector<FanHit>& hits);

    // Read access for callers and tests.
    const std::vector<std::int32_t>& GetFanList(std::int32_t index) const;
    const FanTableEntry& GetFanEntry(std::int32_t id) const;
    std::int32_t GetExtraFans() const { return m_nExtraFans; }
    std::int32_t GetHunMode() const { return m_nHunMode; }
    std::int32_t GetHunValue() const { return m_nHunValue; }
    const TileRecord& GetKindCode(std::int32_t kind) const;
    std::int32_t GetListenNoQuanQiuRen() const { return m_nListenNoQuanQiuRen; }
    void SetListenNoQuanQiuRen(std::int32_t value) { m_nListenNoQuanQiuRen = value; }
    const JudgeStats& GetHandStats() const { return m_HandStats; }
    const JudgeStats& GetWorkStats() const { return m_WorkStats; }
    const MeldStats& GetMeldStats() const { return m_MeldStats; }
    void SetCurrentHand(const HandRecord* pHand) { m_pHand = pHand; }

protected:
    void FillFanTable();
    void FillKindCodes();
    void Log(const char* format, ...) const
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Fan evaluation helpers.
    void GetFanListKey(const FanResult& result, std::int32_t& mode, std::int32_t& colour);
    void GetWinTiles(const FanResult& result, MeldStats& meldStats, JudgeStats& stats);

    // Fan-hit recording helpers.
    static std::int32_t CollectMeldTiles(const MeldRecord& group, std::int32_t* codes);
    static bool IsPungGroup(const MeldRecord& group);
    static bool IsTerminalOrWindPung(const MeldRecord& group);
    static void InsertFanHitByPoints(std::vector<FanHit>& hits, const FanHit& hit);

    // Win check helpers.
    bool IsBadShape(const HandRecord& hand) const;
    // IsBadShape without looking at the concealed tiles themselves.
    bool IsBadFrame(const HandRecord& hand) const;
    // The win check of a hand that IsBadShape passed, its tiles given in the
    // order SortTiles puts them, with their kind counts when none is wild
    // (null to count them here).
    std::int32_t CheckSortedWin(const HandRecord& hand, const TileRecord* sorted, const CKindCounts* counts,
                                FanResult& result);
    // Whether any of `count` tiles names no tile kind, carries a code that
    // disagrees with its suit and rank, or is a flower; checked before the
    // tiles are sorted or classified.
    bool HasBadTile(const TileRecord* tiles, std::int32_t count) const;
    // The attempt of one shape (a bit of CKindCounts::WinningShapes) with
    // the candidate's shape kind set; returns 0, 1 or 2 like CheckWin.
    std::int32_t TryShape(std::uint32_t shape, const TileRecord* tiles, int normal, int wild, int meldIndex,
                          std::uint64_t pairKinds, FanResult& result);
    // Each shape attempt takes the sorted tiles (normal ones first, wild ones
    // after them), scores its candidates and leaves the best in result; it
    // returns 0, 1 or 2 like CheckWin.
    std::int32_t TryShapeMode6(const TileRecord* tiles, int normal, int wild, FanResult& result);
    std::int32_t TryShapeMode7(const TileRecord* tiles, int normal, int wild, FanResult& result);
    // Gives the wild tiles of a knitted hand, placed[count] to the end, the
    // knitted kinds it lacks: each number suit without a tile takes the
    // smallest residue no suit uses, then the suits' missing knitted ranks
    // and the missing honours are filled in order. Returns the new count.
    static int AssignKnittedWilds(TileRecord* placed, int count, int (&residue)[3], int* counts);
    std::int32_t TryShapeMode8(const TileRecord* tiles, int normal, int wild, FanResult& result);
    std::int32_t TryShapeMode5(const TileRecord* tiles, int normal, int wild, FanResult& result);
    // `pairKinds`, for tiles without wild ones, may give the kinds whose
    // pair leaves the rest in sets (bit k for kind k) when the caller has
    // worked them out already.
    static constexpr std::uint64_t kPairKindsUnknown = ~std::uint64_t(0);
    // The pairs the standard shape may take, as index pairs into the sorted
    // tiles (normal ones, then wild ones); returns their number.
    static constexpr int kMaxPairCandidates = kHandTiles + 1;
    static int FindPairCandidates(const TileRecord* tiles, int normal, int wild, int (*pairs)[2]);
    std::int32_t TryStandard(const TileRecord* tiles, int normal, int wild, FanResult& result,
                             int meldIndex, std::uint64_t pairKinds = kPairKindsUnknown);
    // Scores one decomposition, the groups from meldIndex on, with every
    // reading of its all-wild groups and all-wild pair; keeps the best.
    std::int32_t ScoreDecomposition(int meldIndex, FanResult& work, FanResult& best,
                                    std::int32_t& bestCode);
    // Scores one fully assigned candidate and keeps it in best when its
    // total is higher; returns the evaluation's code, 2 for a repeat.
    std::int32_t ScoreCandidate(FanResult& candidate, FanResult& best, std::int32_t& bestCode);

    // The waits of a hand before its winning tile (bit k for kind k): the
    // kinds that complete `rest`, its tiles but slot 0, beside its declared
    // melds, less the wild kinds and the kinds it holds all four of. Once a
    // wait among `stopAt` is found the search ends, with the waits so far.
    std::uint64_t WaitKinds(const HandRecord& hand, const CKindCounts& rest, std::uint64_t stopAt = 0) const;
    // Of the kinds `among`, the wild ones and those the hand (`rest` and
    // its declared melds) holds all four of: no tile of them can come.
    std::uint64_t BarredKinds(const HandRecord& hand, const CKindCounts& rest, std::uint64_t among) const;
    // Looks for the three chows of fan `id` (一色三同顺, 青龙, 一色三步高,
    // 花龙, 三色三同顺, 三色三步高) and combines them; false when the hand
    // has none, and nothing is combined. The fan's check is this search.
    bool CombineThreeChowFan(std::int32_t id);
    // Of `count` occurrences of fan `id`, a fan of two chows (一般高,
    // 喜相逢, 连六, 老少配), those that combine chows not yet combined;
    // `groups` as CChowLinks::Link gives them.
    std::int32_t LinkChowPairs(std::int32_t id, std::int32_t count, std::int32_t (*groups)[2] = nullptr);

    // Whether a tile of the current hand is wild: its waits are not known.
    bool HandHoldsWild() const;
    // Whether the current hand, which holds no wild tile, waited on its
    // winning tile's kind alone.
    bool WaitsOnWinningKindAlone();

    // Fan predicates (count, 0 = the fan does not hold), by fan id.
    std::int32_t CheckBigFourWinds(const FanResult& result);  // 0
    std::int32_t CheckBigThreeDragons(const FanResult& result);  // 1
    std::int32_t CheckAllGreen(const FanResult& result);  // 2
    std::int32_t CheckNineGates(const FanResult& result);  // 3
    std::int32_t CheckFourKongs(const FanResult& result);  // 4
    std::int32_t CheckSevenShiftedPairs(const FanResult& result);  // 5
    std::int32_t CheckThirteenOrphans(const FanResult& result);  // 6
    std::int32_t CheckAllTerminals(const FanResult& result);  // 7
    std::int32_t CheckLittleFourWinds(const FanResult& result);  // 8
    std::int32_t CheckLittleThreeDragons(const FanResult& result);  // 9
    std::int32_t CheckAllHonors(const FanResult& result);  // 10
    std::int32_t CheckFourConcealedPungs(const FanResult& result);  // 11
    std::int32_t CheckPureTerminalChows(const FanResult& result);  // 12
    std::int32_t CheckQuadrupleChow(const FanResult& result);  // 13
    std::int32_t CheckFourPureShiftedPungs(const FanResult& result);  // 14
    std::int32_t CheckFourPureShiftedChows(const FanResult& result);  // 15
    std::int32_t CheckThreeKongs(const FanResult& result);  // 16
    std::int32_t CheckAllTerminalsAndHonors(const FanResult& result);  // 17
    std::int32_t CheckSevenPairs(const FanResult& result);  // 18
    std::int32_t CheckGreaterHonorsKnitted(const FanResult& result);  // 19
    std::int32_t CheckAllEvenPungs(const FanResult& result);  // 20
    std::int32_t CheckFullFlush(const FanResult& result);  // 21
    std::int32_t CheckPureTripleChow(const FanResult& result);  // 22
    std::int32_t CheckPureShiftedPungs(const FanResult& result);  // 23
    std::int32_t CheckUpperTiles(const FanResult& result);  // 24
    std::int32_t CheckMiddleTiles(const FanResult& result);  // 25
    std::int32_t CheckLowerTiles(const FanResult& result);  // 26
    std::int32_t CheckPureStraight(const FanResult& result);  // 27
    std::int32_t CheckThreeSuitedTerminalChows(const FanResult& result);  // 28
    std::int32_t CheckPureShiftedChows(const FanResult& result);  // 29
    std::int32_t CheckAllFives(const FanResult& result);  // 30
    std::int32_t CheckTripleEqualPungs(const FanResult& result);  // 31
    std::int32_t CheckThreeConcealedPungs(const FanResult& result);  // 32
    std::int32_t CheckLesserHonorsKnitted(const FanResult& result);  // 33
    std::int32_t CheckKnittedStraight(const FanResult& result);  // 34
    std::int32_t CheckUpperFour(const FanResult& result);  // 35
    std::int32_t CheckLowerFour(const FanResult& result);  // 36
    std::int32_t CheckBigThreeWinds(const FanResult& result);  // 37
    std::int32_t CheckMixedStraight(const FanResult& result);  // 38
    std::int32_t CheckReversibleTiles(const FanResult& result);  // 39
    std::int32_t CheckMixedTripleChow(const FanResult& result);  // 40
    std::int32_t CheckMixedShiftedPungs(const FanResult& result);  // 41
    std::int32_t CheckChickenHand(const FanResult& result);  // 42
    std::int32_t CheckLastTileDraw(const FanResult& result);  // 43
    std::int32_t CheckLastTileClaim(const FanResult& result);  // 44
    std::int32_t CheckOutWithReplacement(const FanResult& result);  // 45
    std::int32_t CheckRobbingTheKong(const FanResult& result);  // 46
    std::int32_t CheckAllPungs(const FanResult& result);  // 47
    std::int32_t CheckHalfFlush(const FanResult& result);  // 48
    std::int32_t CheckMixedShiftedChows(const FanResult& result);  // 49
    std::int32_t CheckAllTypes(const FanResult& result);  // 50
    std::int32_t CheckMeldedHand(const FanResult& result);  // 51
    std::int32_t CheckTwoConcealedKongs(const FanResult& result);  // 52
    std::int32_t CheckTwoDragonPungs(const FanResult& result);  // 53
    std::int32_t CheckOutsideHand(const FanResult& result);  // 54
    std::int32_t CheckFullyConcealed(const FanResult& result);  // 55
    std::int32_t CheckTwoMeldedKongs(const FanResult& result);  // 56
    std::int32_t CheckLastTile(const FanResult& result);  // 57
    std::int32_t CheckDragonPung(const FanResult& result);  // 58
    std::int32_t CheckPrevalentWind(const FanResult& result);  // 59
    std::int32_t CheckSeatWind(const FanResult& result);  // 60
    std::int32_t CheckConcealedHand(const FanResult& result);  // 61
    std::int32_t CheckAllChows(const FanResult& result);  // 62
    std::int32_t CheckTileHog(const FanResult& result);  // 63
    std::int32_t CheckDoublePung(const FanResult& result);  // 64
    std::int32_t CheckTwoConcealedPungs(const FanResult& result);  // 65
    std::int32_t CheckConcealedKong(const FanResult& result);  // 66
    std::int32_t CheckAllSimples(const FanResult& result);  // 67
    std::int32_t CheckPureDoubleChow(const FanResult& result);  // 68
    std::int32_t CheckMixedDoubleChow(const FanResult& result);  // 69
    std::int32_t CheckShortStraight(const FanResult& result);  // 70
    std::int32_t CheckTwoTerminalChows(const FanResult& result);  // 71
    std::int32_t CheckPungOfTerminalsOrHonors(const FanResult& result);  // 72
    std::int32_t CheckMeldedKong(const FanResult& result);  // 73
    std::int32_t CheckOneVoidedSuit(const FanResult& result);  // 74
    std::int32_t CheckNoHonors(const FanResult& result);  // 75
    std::int32_t CheckEdgeWait(const FanResult& result);  // 76
    std::int32_t CheckClosedWait(const FanResult& result);  // 77
    std::int32_t CheckSingleWait(const FanResult& result);  // 78
    std::int32_t CheckSelfDrawn(const FanResult& result);  // 79
    std::int32_t CheckFourWindsFortune(const FanResult& result);  // 81
    std::int32_t CheckHunKong(const FanResult& result);  // 85
    std::int32_t CheckEightImmortals(const FanResult& result);  // 86
    std::int32_t CheckSevenRobOne(const FanResult& result);  // 87
    std::int32_t CheckHunFourShiftedPungs(const FanResult& result);  // 89
    std::int32_t CheckHunFourShiftedChows(const FanResult& result);  // 90
    std::int32_t CheckHunShiftedPungs(const FanResult& result);  // 91
    std::int32_t CheckNoHun(const FanResult& result);  // 92
    std::int32_t CheckHunStraight(const FanResult& result);  // 93
    std::int32_t CheckHunShiftedChows(const FanResult& result);  // 94
    std::int32_t CheckDeclaredListen(const FanResult& result);  // 95
    std::int32_t CheckPairOf258(const FanResult& result);  // 96
    std::int32_t CheckFourFlowers(const FanResult& result);  // 97
    std::int32_t CheckFourSeasons(const FanResult& result);  // 98
    std::int32_t CheckSeasonFlower(const FanResult& result);  // 99
    std::int32_t CheckTerminalPair(const FanResult& result);  // 100

    // The recorder of a fan that follows a shared tile rule: the fan table
    // binds one instance per fan, all running RecordByRule.
    template <std::int32_t Id, FanTileRule Rule>
    void RecordRule(const FanResult& result, std::vector<FanHit>& hits)
    {
        RecordByRule(Id, Rule, result, hits);
    }
    void RecordByRule(std::int32_t id, FanTileRule rule, const FanResult& result, std::vector<FanHit>& hits);

    // The fan recorders of their own, by fan id.
    void RecordLittleFourWinds(const FanResult& result, std::vector<FanHit>& hits);  // 8
    void RecordFourConcealedPungs(const FanResult& result, std::vector<FanHit>& hits);  // 11
    void RecordPureTripleChow(const FanResult& result, std::vector<FanHit>& hits);  // 22
    void RecordPureShiftedPungs(const FanResult& result, std::vector<FanHit>& hits);  // 23
    void RecordPureStraight(const FanResult& result, std::vector<FanHit>& hits);  // 27
    void RecordPureShiftedChows(const FanResult& result, std::vector<FanHit>& hits);  // 29
    void RecordTripleEqualPungs(const FanResult& result, std::vector<FanHit>& hits);  // 31
    void RecordKnittedStraight(const FanResult& result, std::vector<FanHit>& hits);  // 34
    void RecordBigThreeWinds(const FanResult& result, std::vector<FanHit>& hits);  // 37
    void RecordMixedStraight(const FanResult& result, std::vector<FanHit>& hits);  // 38
    void RecordMixedTripleChow(const FanResult& result, std::vector<FanHit>& hits);  // 40
    void RecordMixedShiftedPungs(const FanResult& result, std::vector<FanHit>& hits);  // 41
    void RecordMixedShiftedChows(const FanResult& result, std::vector<FanHit>& hits);  // 49
    void RecordTwoConcealedKongs(const FanResult& result, std::vector<FanHit>& hits);  // 52
    void RecordTwoMeldedKongs(const FanResult& result, std::vector<FanHit>& hits);  // 56
    void RecordPrevalentWind(const FanResult& result, std::vector<FanHit>& hits);  // 59
    void RecordSeatWind(const FanResult& result, std::vector<FanHit>& hits);  // 60
    void RecordTileHog(const FanResult& result, std::vector<FanHit>& hits);  // 63
    void RecordDoublePung(const FanResult& result, std::vector<FanHit>& hits);  // 64
    void RecordConcealedKong(const FanResult& result, std::vector<FanHit>& hits);  // 66
    void RecordChowPairs(std::int32_t id, const FanResult& result, std::vector<FanHit>& hits);  // 68-71
    void RecordPureDoubleChow(const FanResult& result, std::vector<FanHit>& hits);  // 68
    void RecordMixedDoubleChow(const FanResult& result, std::vector<FanHit>& hits);  // 69
    void RecordShortStraight(const FanResult& result, std::vector<FanHit>& hits);  // 70
    void RecordTwoTerminalChows(const FanResult& result, std::vector<FanHit>& hits);  // 71
    void RecordPungOfTerminalsOrHonors(const FanResult& result, std::vector<FanHit>& hits);  // 72
    void RecordMeldedKong(const FanResult& result, std::vector<FanHit>& hits);  // 73
    void RecordFlowerTiles(const FanResult& result, std::vector<FanHit>& hits);  // 80
    void RecordHunKong(const FanResult& result, std::vector<FanHit>& hits);  // 85
    void RecordHunShiftedPungs(const FanResult& result, std::vector<FanHit>& hits);  // 91
    void RecordHunStraight(const FanResult& result, std::vector<FanHit>& hits);  // 93
    void RecordHunShiftedChows(const FanResult& result, std::vector<FanHit>& hits);  // 94
    void RecordFourFlowers(const FanResult& result, std::vector<FanHit>& hits);  // 97
    void RecordFourSeasons(const FanResult& result, std::vector<FanHit>& hits);  // 98
    void RecordSeasonFlower(const FanResult& result, std::vector<FanHit>& hits);  // 99

    std::int32_t m_nReserved;
    std::int32_t m_nExtraFans;   // fans 81-100 are evaluated while non-zero
    std::int32_t m_nHunMode;     // 0 none, 1 suit, 2 kind
    std::int32_t m_nHunValue;    // suit or tile code of the wild tile
    JudgeStats m_HandStats;
    std::int32_t m_nOfficialFans;
    std::int32_t m_nHandSize;
    std::int32_t m_nGroups;
    std::vector<std::int32_t> m_FanLists[kFanLists];
    FanTableEntry m_FanTable[kFanCount];
    const HandRecord* m_pHand;
    JudgeStats m_WorkStats;
    MeldStats m_MeldStats;
    std::uint8_t m_Countable[kFanCountSlots];
    CChowLinks m_ChowLinks;  // the chows the fans of the evaluation combined
    TileRecord m_KindCodes[34];
    std::int32_t m_nListenNoQuanQiuRen;  // the listen analysis discounts fan 51

    CWinScratch* m_pWinScratch = nullptr;  // work areas of the win check in progress

    std::string m_strFansPath;  // "fans.dat" in the working directory unless set
    CLogFile* m_pLog;           // null = the program log
};
