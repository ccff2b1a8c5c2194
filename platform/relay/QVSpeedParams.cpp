/*
 * Raises each value to a fixed floor and sets no ceiling: a valve of 10 becomes 30, while 5000
 * stays 5000.
 */
#include "platform/relay/QVSpeedParams.h"

#include <algorithm>

QVSpeedParams QVClampSpeedParams(std::int32_t valve, std::int32_t roomCount, std::int32_t serverCount,
                                 std::int32_t interval, std::int32_t statInterval)
{
    QVSpeedParams p;
    p.valve = std::max(valve, 30);
    p.roomAvgCnt = std::max(roomCount, 1);
    p.gsAvgCnt = std::max(serverCount, 1);
    p.gsTestTick = std::max(interval, 30);
    p.nSendStat = std::max(statInterval, 300);
    return p;
}
