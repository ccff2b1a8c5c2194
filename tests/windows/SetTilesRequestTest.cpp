// The tile-setting requests of the test table.
#include <gtest/gtest.h>

#include <cstring>

#include "windows/SetTilesRequest.h"

namespace {

// Checks the byte layout of the three tile-setting request bodies by reading 32-bit words back at
// fixed offsets. Each builder splits a picker's tile code into suit and rank: 288 is 1 * 256 + 2 *
// 16, so suit 1, rank 2. The hand and chosen bodies have a fixed size with unused places zero,
// whatever the number of tiles.
std::uint32_t Word(const std::vector<std::uint8_t>& body, std::size_t at)
{
    std::uint32_t w = 0;
    std::memcpy(&w, body.data() + at, 4);
    return w;
}

// 3 of dots (suit 1, rank 2), east wind (3, 0), red dragon (4, 0) as the
// pickers code them.
constexpr std::uint32_t kDots3 = (1 * 16 + 2) * 16;
constexpr std::uint32_t kEast = (3 * 16 + 0) * 16;
// The low four bits are no part of suit or rank, so the added 1 must not show in the body.
constexpr std::uint32_t kRed = (4 * 16 + 0) * 16 + 1;

TEST(SetTilesRequest, HandBodyHoldsSuitsThenRanks)
{
    // Twenty suits start at byte 4 and twenty ranks at byte 84, so tile i has its words at 4 + 4i
    // and 84 + 4i.
    const auto body = kel::SetTilesHandBody(2, {kDots3, kEast, kRed});
    ASSERT_EQ(168u, body.size());
    EXPECT_EQ(2u, Word(body, 0));
    EXPECT_EQ(1u, Word(body, 4));
    EXPECT_EQ(3u, Word(body, 8));
    EXPECT_EQ(4u, Word(body, 12));
    EXPECT_EQ(0u, Word(body, 16));
    EXPECT_EQ(2u, Word(body, 84));
    EXPECT_EQ(0u, Word(body, 88));
    EXPECT_EQ(0u, Word(body, 164));
    // A 21st tile is left out.
    const auto full = kel::SetTilesHandBody(0, std::vector<std::uint32_t>(21, kDots3));
    EXPECT_EQ(1u, Word(full, 4 + 4 * 19));
    EXPECT_EQ(2u, Word(full, 84 + 4 * 19));
    // A 21st rank would land here, so this word must stay zero.
    EXPECT_EQ(0u, Word(full, 164));
}

TEST(SetTilesRequest, WallBodyInvertsTheFlagAndHoldsTheNumber)
{
    struct Case {
        bool flag;
        std::int32_t number;
        std::uint32_t inverse, held;
    };
    // The number is held to 0 to 144: 200 becomes 144 and -4 becomes 0.
    const Case cases[] = {{true, 36, 0, 36}, {false, 0, 1, 0}, {false, 200, 1, 144}, {true, -4, 0, 0}};
    for (const Case& c : cases) {
        const auto body = kel::SetTilesWallBody(3, c.flag, c.number, kDots3);
        ASSERT_EQ(20u, body.size());
        EXPECT_EQ(3u, Word(body, 0));
        EXPECT_EQ(c.inverse, Word(body, 4));
        EXPECT_EQ(c.held, Word(body, 8));
        EXPECT_EQ(1u, Word(body, 12));
        EXPECT_EQ(2u, Word(body, 16));
    }
}

TEST(SetTilesRequest, ChosenBodyCountsItsPairs)
{
    // Here suit and rank alternate from byte 8, after the count.
    const auto body = kel::SetTilesChosenBody(1, {kEast, kDots3});
    ASSERT_EQ(168u, body.size());
    EXPECT_EQ(1u, Word(body, 0));
    EXPECT_EQ(2u, Word(body, 4));
    EXPECT_EQ(3u, Word(body, 8));
    EXPECT_EQ(0u, Word(body, 12));
    EXPECT_EQ(1u, Word(body, 16));
    EXPECT_EQ(2u, Word(body, 20));
    EXPECT_EQ(0u, Word(body, 24));
    // The count is cut to 20 along with the tiles, so it never exceeds the pairs the body has room
    // for.
    EXPECT_EQ(20u, Word(kel::SetTilesChosenBody(1, std::vector<std::uint32_t>(25, kEast)), 4));
}

} // namespace
