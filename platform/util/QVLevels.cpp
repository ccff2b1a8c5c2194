/*
 * Turns points, elapsed time and scores into small ranks by comparing them with fixed thresholds.
 * Elapsed time becomes whole days first, and for levels those days go through the same table as
 * points. Grade thresholds are computed by doubling instead of being listed.
 */
#include "platform/util/QVLevels.h"

namespace {

constexpr std::int32_t kLevelPoints[] = {300, 610, 930, 1260, 1600, 1950, 2310, 2680, 3060, 3450, 3850};
constexpr std::int32_t kGradeBase = 500;
constexpr std::int32_t kTopGrade = 20;

std::int32_t DaysBetween(std::time_t since, std::time_t now)
{
    if (now == 0)
        now = std::time(nullptr);
    // A since that lies ahead of now counts as 0 days, which gives level 0.
    const std::time_t seconds = now > since ? now - since : 0;
    return std::int32_t(seconds / 86400);
}

} // namespace

std::int32_t QVLevelFromPoints(std::int32_t points)
{
    if (points < 1)
        return 0;
    std::int32_t level = 1;
    // 930 points reach 300, 610 and 930, so the level is 1 + 3 = 4.
    for (std::int32_t threshold : kLevelPoints)
        if (points >= threshold)
            ++level;
    return level;
}

std::int32_t QVPointsForLevel(std::int32_t level)
{
    return (level >= 2 && level <= 12) ? kLevelPoints[level - 2] : 0;
}

std::int32_t QVLevelFromAge(std::time_t since, std::time_t now)
{
    return QVLevelFromPoints(DaysBetween(since, now));
}

std::int32_t QVBonusFromAge(std::time_t since, std::time_t now)
{
    const std::int32_t days = DaysBetween(since, now);
    if (days < 930)
        return 5;
    if (days < 1950)
        return 10;
    if (days < 3060)
        return 15;
    return 20;
}

std::int32_t QVGradeFromScore(std::int32_t score)
{
    if (score < 1)
        return 0;
    std::int32_t grade = 1;
    // The bound on g is needed because QVScoreForGrade gives 0 above grade 20, which every score
    // here would pass. A score of 1200 passes 500 and 1000 but not 2000, so it is grade 3.
    for (std::int32_t g = 2; g <= kTopGrade && score >= QVScoreForGrade(g); ++g)
        grade = g;
    return grade;
}

std::int32_t QVScoreForGrade(std::int32_t grade)
{
    return (grade >= 2 && grade <= kTopGrade) ? kGradeBase << (grade - 2) : 0;
}
