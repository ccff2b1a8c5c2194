// The parameters of the speed comparison and their bounds.
#pragma once

#include <cstdint>

struct QVSpeedParams {
    std::int32_t valve = -1;       // room average at or above which the relay is tried
    std::int32_t roomAvgCnt = -1;  // room samples per average
    std::int32_t gsAvgCnt = -1;    // path-test samples per average
    std::int32_t gsTestTick = -1;  // seconds between path tests
    std::int32_t nSendStat = -1;   // seconds between statistics messages
};

// The values of the "Debug" section; each replaces its parameter when > 0.
struct QVSpeedOverrides {
    std::int32_t valve = 0;
    std::int32_t roomAvg = 0;
    std::int32_t gsAvg = 0;
    std::int32_t gsTick = 0;
    std::int32_t sendStat = 0;
};

// The server's values with their lower bounds: Valve 30, counts 1, test
// interval 30 s, statistics interval 300 s.
QVSpeedParams QVClampSpeedParams(std::int32_t valve, std::int32_t roomCount, std::int32_t serverCount,
                                 std::int32_t interval, std::int32_t statInterval);
