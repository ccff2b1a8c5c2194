// Data blocks that the game client core builds from server messages and hands
// to the player record.
#pragma once

#include <cstddef>
#include <cstdint>

// The user information block of one seat.
struct PlayerInfoRecord {
    char userName[20];              // at most 19 used
    char nickName[20];              // at most 19 used
    std::int32_t info10;            // word 10
    std::int32_t newValue;          // word 11
    std::int32_t info12;            // word 12
    std::int32_t info13;            // word 13
    std::int32_t seatValues[4];     // words 14-17
    std::int32_t moodId;            // word 18
    char moodText[64];              // bytes 76-139
    std::int32_t state;             // word 35
    std::int32_t seatId;            // word 36
    std::int32_t reserved37;
};

// The per-hand result; s is the seat 0-3.
struct HandResultRecord {
    std::int32_t reserved0[2];
    std::int32_t drawFlag;          // word 2: non-zero for a drawn hand
    std::int32_t reserved3[7];
    std::int32_t scoreChange[4];    // words 10+s
    std::int32_t newValue[4];       // words 14+s
    std::int32_t valueA[4];         // words 18+s
    std::int32_t valueB[4];         // words 22+s
    std::int32_t valueC[4];         // words 26+s
};

static_assert(offsetof(PlayerInfoRecord, info10) == 10 * 4, "PlayerInfoRecord layout");
static_assert(offsetof(PlayerInfoRecord, moodId) == 18 * 4, "PlayerInfoRecord layout");
static_assert(offsetof(PlayerInfoRecord, moodText) == 76, "PlayerInfoRecord layout");
static_assert(offsetof(PlayerInfoRecord, state) == 35 * 4, "PlayerInfoRecord layout");
static_assert(offsetof(PlayerInfoRecord, seatId) == 36 * 4, "PlayerInfoRecord layout");
static_assert(sizeof(PlayerInfoRecord) == 152, "PlayerInfoRecord layout");
static_assert(offsetof(HandResultRecord, drawFlag) == 2 * 4, "HandResultRecord layout");
static_assert(offsetof(HandResultRecord, scoreChange) == 10 * 4, "HandResultRecord layout");
static_assert(offsetof(HandResultRecord, valueC) == 26 * 4, "HandResultRecord layout");
static_assert(sizeof(HandResultRecord) == 30 * 4, "HandResultRecord layout");
