// The fixed data of the 101 fans: GBK names and points.
#pragma once

#include <cstdint>

struct FanInfo {
    const char* name;     // GBK
    std::int32_t points;  // of one occurrence
};

constexpr std::int32_t kOfficialFans = 81;  // ids 0-80; 81-100 are the extra fans

// Null for an id outside 0-100.
const FanInfo* GetFanInfo(std::int32_t id);

// False for the fans the evaluation driver settles without a predicate
// (80, 82, 83, 84, 88) and for ids outside 0-100.
bool FanHasPredicate(std::int32_t id);
