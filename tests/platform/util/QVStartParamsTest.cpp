// The two forms of the start parameters over argument vectors and blocks.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/util/QVStartParams.h"

namespace {

// Fills QVStartParams from an argument vector or from a raw memory block, and checks that both
// forms obey the same rules. In both, the seat arrives counted from one and is stored counted from
// zero, texts are cut to their fields, and refused input leaves the seat as it was. Args and
// RoomBlock build well-formed input, which the tests then shorten, lengthen or spoil in one place.
std::vector<std::string> Args(const char* seat, int count)
{
    // Several samples carry the offset of the field they belong in, such as t44 for the text at
    // offset 44, so a value in the wrong field is easy to spot.
    std::vector<std::string> a = {"Kelmora.exe", seat, "user", "nick", "t44", "84", "t86", "10.0.0.5", "6001",
                                  "t168", "10.0.0.6", "7001", "t466", "484", "1"};
    a.resize(std::size_t(count));
    return a;
}

// The pointers refer to the strings in args, which must stay alive and unchanged during the call.
int ParseVector(QVStartParams& p, const std::vector<std::string>& args)
{
    std::vector<const char*> argv;
    for (const std::string& s : args)
        argv.push_back(s.c_str());
    return p.ParseArguments(int(argv.size()), argv.data());
}

// LoadBlock takes the raw bytes of a block laid out elsewhere, so a member added, resized or moved
// would shift the fields after it without any compile error.
TEST(StartParams, FieldOffsetsMatchTheRoomClientBlock)
{
    EXPECT_EQ(offsetof(QVStartParams, m_szUserName), 4u);
    EXPECT_EQ(offsetof(QVStartParams, m_szNickName), 24u);
    EXPECT_EQ(offsetof(QVStartParams, m_szLoginText), 44u);
    EXPECT_EQ(offsetof(QVStartParams, m_wLoginNumber), 84u);
    EXPECT_EQ(offsetof(QVStartParams, m_szGameText), 86u);
    EXPECT_EQ(offsetof(QVStartParams, m_szServerAddr), 126u);
    EXPECT_EQ(offsetof(QVStartParams, m_wServerPort), 166u);
    EXPECT_EQ(offsetof(QVStartParams, m_szKeptText), 168u);
    EXPECT_EQ(offsetof(QVStartParams, m_szChatAddr), 424u);
    EXPECT_EQ(offsetof(QVStartParams, m_wChatPort), 464u);
    EXPECT_EQ(offsetof(QVStartParams, m_szChatText), 466u);
    EXPECT_EQ(offsetof(QVStartParams, m_dwChatNumber), 484u);
    EXPECT_EQ(offsetof(QVStartParams, m_dwStartFlag), 488u);
    EXPECT_EQ(offsetof(QVStartParams, m_Reserved), 492u);
}

TEST(StartParams, ArgumentCounts)
{
    // The count includes the program name. 14 entries are the full set without a start flag, a
    // 15th supplies the flag, and any other count tried is refused.
    struct { int entries; int ok; std::uint32_t flag; } cases[] = {
        {13, 0, 0}, {14, 1, 0}, {15, 1, 1}, {16, 0, 0}, {2, 0, 0}, {1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        QVStartParams p{};
        p.m_nSeat = 99;
        // Args has 15 entries to give, so the 16th is added by the loop below.
        std::vector<std::string> args = Args("2", c.entries > 15 ? 15 : c.entries);
        while (int(args.size()) < c.entries)
            args.push_back("x");
        EXPECT_EQ(ParseVector(p, args), c.ok);
        if (c.ok) {
            EXPECT_EQ(p.m_nSeat, 1);
            EXPECT_EQ(p.m_dwStartFlag, c.flag);
        } else {
            EXPECT_EQ(p.m_nSeat, 99); // untouched
        }
    }
}

TEST(StartParams, FieldsFromArguments)
{
    QVStartParams p{};
    ASSERT_EQ(ParseVector(p, Args("3", 15)), 1);
    EXPECT_STREQ(p.m_szUserName, "user");
    EXPECT_STREQ(p.m_szNickName, "nick");
    EXPECT_STREQ(p.m_szLoginText, "t44");
    EXPECT_EQ(p.m_wLoginNumber, 84);
    EXPECT_STREQ(p.m_szGameText, "t86");
    EXPECT_STREQ(p.m_szServerAddr, "10.0.0.5");
    EXPECT_EQ(p.m_wServerPort, 6001);
    EXPECT_STREQ(p.m_szKeptText, "t168");
    EXPECT_STREQ(p.m_szChatAddr, "10.0.0.6");
    EXPECT_EQ(p.m_wChatPort, 7001);
    EXPECT_STREQ(p.m_szChatText, "t466");
    EXPECT_EQ(p.m_dwChatNumber, 484u);
}

TEST(StartParams, LongTextsAreCutAndTerminated)
{
    auto args = Args("1", 14);
    args[2] = std::string(25, 'u');
    args[12] = std::string(30, 'c');
    QVStartParams p{};
    ASSERT_EQ(ParseVector(p, args), 1);
    // The field runs from offset 4 to 24, so 19 characters and a terminator fit.
    EXPECT_EQ(std::string(p.m_szUserName), std::string(19, 'u'));
    // 15 characters and a zero fill 16 bytes from offset 466; the two bytes before the number at
    // 484 are padding.
    EXPECT_EQ(std::string(p.m_szChatText), std::string(15, 'c'));
}

TEST(StartParams, SeatRule)
{
    // Arguments 1 to 4 are players and 5 to 8 spectators, who get the table seat of the player
    // four below: 8 is stored as 7 and gives 3. From 9 on the parse still succeeds but the seat is
    // not allowed and the table seat is -1. The text 2222222222 is held at 2147483647 and stored
    // one lower.
    struct { const char* arg; int ok; std::int32_t seat; bool allowed; bool spectator; std::int32_t table; } cases[] = {
        {"1", 1, 0, true, false, 0},  {"4", 1, 3, true, false, 3}, {"5", 1, 4, true, true, 0},
        {"8", 1, 7, true, true, 3},   {"9", 1, 8, false, false, -1},
        {"0", 0, 0, false, false, 0}, {"x", 0, 0, false, false, 0}, {"-3", 0, 0, false, false, 0},
        // Saturating texts: refused before the shift to zero-based, and the
        // largest seat still shifts back without overflow.
        {"-2222222222", 0, 0, false, false, 0},
        {"2222222222", 1, 2147483646, false, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        QVStartParams p{};
        EXPECT_EQ(ParseVector(p, Args(c.arg, 14)), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(p.m_nSeat, c.seat);
        EXPECT_EQ(p.IsSeatAllowed(), c.allowed);
        EXPECT_EQ(p.IsSpectator(), c.spectator);
        EXPECT_EQ(p.TableSeat(), c.table);
    }
}

TEST(StartParams, ReparseWithSeatRestoredGivesTheSameSeat)
{
    QVStartParams p{};
    ASSERT_EQ(ParseVector(p, Args("6", 14)), 1);
    // Puts the seat back to counting from one. The second parse must take it from the text, not
    // shift what the field holds.
    p.m_nSeat += 1;
    auto args = Args("6", 14);
    ASSERT_EQ(ParseVector(p, args), 1);
    EXPECT_EQ(p.m_nSeat, 5);
}

std::vector<std::uint8_t> RoomBlock(std::int32_t seat)
{
    std::vector<std::uint8_t> block(QVStartParams::kBlockSize);
    // Letters fill the block, so a text field not written below has no terminator, and a byte
    // copied to the wrong place shows up.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = std::uint8_t('A' + i % 26);
    std::memcpy(block.data(), &seat, 4);
    std::memcpy(block.data() + 4, "player", 7);
    block[482] = 0x5A; // padding and reserved tail are copied as written
    block[495] = 0xC3;
    return block;
}

TEST(StartParams, BlockIsCopiedWithTheSeatMadeZeroBased)
{
    const auto block = RoomBlock(3);
    QVStartParams p{};
    ASSERT_EQ(p.LoadBlock(block.data(), block.size()), 1);
    EXPECT_EQ(p.m_nSeat, 2);
    EXPECT_STREQ(p.m_szUserName, "player");
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&p);
    EXPECT_EQ(raw[482], 0x5A);
    EXPECT_EQ(raw[495], 0xC3);
    // The name already ends inside its field, so all 20 bytes match, even the letters after its
    // zero. Fields without a terminator would differ in their last byte.
    EXPECT_EQ(0, std::memcmp(raw + 4, block.data() + 4, 20));
    EXPECT_EQ(0, std::memcmp(raw + 484, block.data() + 484, 8));
}

TEST(StartParams, BlockTextsAlwaysEndInsideTheirFields)
{
    const auto block = RoomBlock(1); // most text fields hold no terminator
    QVStartParams p{};
    ASSERT_EQ(p.LoadBlock(block.data(), block.size()), 1);
    // Each length is one less than its field: the last byte gives way to the terminator, so a text
    // cannot run on into the next field.
    EXPECT_EQ(std::strlen(p.m_szNickName), 19u);
    EXPECT_EQ(std::strlen(p.m_szServerAddr), 39u);
    EXPECT_EQ(std::strlen(p.m_szKeptText), 255u);
    EXPECT_EQ(std::strlen(p.m_szChatAddr), 39u);
    EXPECT_EQ(std::strlen(p.m_szChatText), 15u);
}

TEST(StartParams, BlockRefusals)
{
    QVStartParams p{};
    p.m_nSeat = 42;
    const auto seatZero = RoomBlock(0);
    // Seats in the block count from one, so 0 is no seat. Like the short block and the null one,
    // it is refused before anything is stored, and the seat stays 42.
    EXPECT_EQ(p.LoadBlock(seatZero.data(), seatZero.size()), 0);
    const auto good = RoomBlock(2);
    EXPECT_EQ(p.LoadBlock(good.data(), 100), 0);
    EXPECT_EQ(p.LoadBlock(nullptr, 496), 0);
    EXPECT_EQ(p.m_nSeat, 42);
}

} // namespace
