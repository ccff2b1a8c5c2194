// A judge set up from the test fan lists, with the protected evaluation
// helpers opened for the tests.
#pragma once

#include <cstdint>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/rules/fans/HandFixture.h"
#include "rules/MahJongJudge.h"

class CTestJudge : public CMahJongJudge {
public:
    using CMahJongJudge::GetFanListKey;
    using CMahJongJudge::InsertFanHitByPoints;
    using CMahJongJudge::CollectMeldTiles;
    using CMahJongJudge::m_Countable;
    using CMahJongJudge::m_FanLists;
    using CMahJongJudge::m_MeldStats;
    using CMahJongJudge::m_WorkStats;

    // Loads fans_test.dat from the test's working directory.
    bool Load() { SetFansPath("fans_test.dat"); return Init() == 1; }
    // Loads the project's own lists, data/fans.dat beside the test.
    bool LoadProjectLists() { SetFansPath("data/fans.dat"); return Init() == 1; }

    // Scores the fixture's decomposition with its hand as the current hand.
    std::int32_t Score(HandFixture& fx)
    {
        SetCurrentHand(&fx.hand);
        const std::int32_t rc = EvaluateFans(fx.result);
        SetCurrentHand(nullptr);
        return rc;
    }

    // The fans that fan `id` clears on a scored result: its predicate run
    // alone, on the statistics of that result, with every fan countable.
    std::set<std::int32_t> ClearsOf(const HandRecord& hand, const FanResult& scored, std::int32_t id)
    {
        std::set<std::int32_t> cleared;
        const auto predicate = GetFanEntry(id).predicate;
        if (predicate == nullptr)
            return cleared;
        FanResult work = scored;
        SetCurrentHand(&hand);
        EvaluateFans(work);
        std::fill(std::begin(m_Countable), std::end(m_Countable), std::uint8_t{1});
        if ((this->*predicate)(work) > 0) {
            for (std::int32_t other = 0; other < kFanCountSlots; ++other) {
                if (!m_Countable[other])
                    cleared.insert(other);
            }
        }
        SetCurrentHand(nullptr);
        return cleared;
    }

    // Runs one predicate on the fixture after the evaluation statistics are built.
    std::int32_t Predicate(HandFixture& fx, std::int32_t id)
    {
        SetCurrentHand(&fx.hand);
        Score(fx);  // builds the statistics; the counts it leaves are cleared below
        SetCurrentHand(&fx.hand);
        std::fill(std::begin(fx.result.counts), std::end(fx.result.counts), 0);
        std::fill(std::begin(m_Countable), std::end(m_Countable), std::uint8_t{1});
        const std::int32_t n = (this->*GetFanEntry(id).predicate)(fx.result);
        SetCurrentHand(nullptr);
        return n;
    }
};

using FanCounts = std::map<std::int32_t, std::int32_t>;

// The fans a result counts, id -> count.
inline FanCounts CountsOf(const FanResult& result)
{
    FanCounts counts;
    for (std::int32_t id = 0; id < kFanCountSlots; ++id) {
        if (result.counts[id] != 0)
            counts[id] = result.counts[id];
    }
    return counts;
}

inline std::int32_t SumOfPoints(const CMahJongJudge& judge, const FanResult& result)
{
    std::int32_t sum = 0;
    for (std::int32_t id = 0; id < kFanCount; ++id)
        sum += result.counts[id] * judge.GetFanEntry(id).points;
    return sum;
}

inline std::string Describe(const FanCounts& counts)
{
    std::string text;
    for (const auto& [id, n] : counts)
        text += std::to_string(id) + "x" + std::to_string(n) + " ";
    return text;
}
