// Level and grade tables of the platform's player records.
#pragma once

#include <cstdint>
#include <ctime>

std::int32_t QVLevelFromPoints(std::int32_t points); // 0..12
std::int32_t QVPointsForLevel(std::int32_t level);   // threshold of levels 2..12, else 0
// The level table applied to whole days between since and now (0: the clock).
std::int32_t QVLevelFromAge(std::time_t since, std::time_t now);
std::int32_t QVBonusFromAge(std::time_t since, std::time_t now); // 5, 10, 15 or 20
std::int32_t QVGradeFromScore(std::int32_t score);   // 0..20
std::int32_t QVScoreForGrade(std::int32_t grade);    // threshold of grades 2..20, else 0
