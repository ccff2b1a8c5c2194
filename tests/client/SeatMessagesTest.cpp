#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/SeatMessages.h"
#include "tests/support/BodyBytes.h"

using namespace Seats;

namespace {

using kel::test::PutText;
using kel::test::PutU32;

// A player list as the server sends it.
struct Player {
    std::uint32_t seat;
    std::string user;
    std::string nick;
    std::uint32_t value;
};
std::vector<std::uint8_t> PlayerList(const std::vector<Player>& players, std::uint32_t count)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, count);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::size_t at = 4 + i * kPlayerEntryBytes;
        b.resize(at + kPlayerEntryBytes, 0);
        PutText(b, at, players[i].user);
        PutText(b, at + 20, players[i].nick);
        PutU32(b, at + 48, 12);
        PutU32(b, at + 144, players[i].seat);
        PutU32(b, at + 148, players[i].value);
    }
    return b;
}

} // namespace

TEST(SeatMessagesTest, PlayerListKeepsWholeEntriesAndFlagsShortBodies)
{
    const std::vector<Player> players = {{2, "alice", "小红", 7}, {0, "bob", "", 0}};
    std::vector<PlayerEntry> out;
    auto body = PlayerList(players, 2);
    ASSERT_TRUE(ParsePlayerList(body.data(), body.size(), out));
    ASSERT_EQ(2u, out.size());
    EXPECT_STREQ("alice", out[0].info.userName);
    EXPECT_STREQ("小红", out[0].info.nickName);
    EXPECT_EQ(12, out[0].info.info12);
    EXPECT_EQ(2u, out[0].seat);
    EXPECT_EQ(7u, out[0].value);
    EXPECT_EQ(0u, out[1].seat);

    // The count names three, two were sent: the two are kept, the body is
    // reported short.
    body = PlayerList(players, 3);
    EXPECT_FALSE(ParsePlayerList(body.data(), body.size(), out));
    EXPECT_EQ(2u, out.size());
    // A huge count with a cut last entry keeps only the whole one.
    body = PlayerList(players, 0xFFFFFFFFu);
    body.resize(body.size() - 1);
    EXPECT_FALSE(ParsePlayerList(body.data(), body.size(), out));
    EXPECT_EQ(1u, out.size());
    // Fewer named than sent: only the named ones.
    body = PlayerList(players, 1);
    EXPECT_TRUE(ParsePlayerList(body.data(), body.size(), out));
    EXPECT_EQ(1u, out.size());
    EXPECT_FALSE(ParsePlayerList(body.data(), 3, out));
    EXPECT_TRUE(out.empty());
}

TEST(SeatMessagesTest, NamesFillingTheirFieldsEndInsideThemOnACharacterBoundary)
{
    // 20 bytes of name with no terminator: 9 characters of two bytes and
    // then a lone lead byte and one more byte.
    std::string full;
    for (int i = 0; i < 9; ++i)
        full += "中";
    full += "\xB0\x41";
    ASSERT_EQ(20u, full.size());
    auto body = PlayerList({{1, full, std::string(20, 'n'), 0}}, 1);
    std::vector<PlayerEntry> out;
    ASSERT_TRUE(ParsePlayerList(body.data(), body.size(), out));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(18u, std::strlen(out[0].info.userName));
    EXPECT_EQ(19u, std::strlen(out[0].info.nickName));

    const char odd[] = "ab\xD6";  // a lead byte cut off by the field's end
    EXPECT_EQ("ab", BoundedGbk(odd, 3, 40));
    EXPECT_EQ("ab", BoundedGbk("abcdef", 6, 3));
}

TEST(SeatMessagesTest, OwnSeatTableStateAndPlayerCount)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, 0xFFFFFFFFu);
    std::uint32_t seat = 0;
    ASSERT_TRUE(ParseSeatWord(b.data(), b.size(), seat));
    EXPECT_FALSE(IsSeatOfTable(seat, 4));
    EXPECT_FALSE(IsSeatOfTable(4, 4));
    EXPECT_FALSE(IsSeatOfTable(2, 2));
    EXPECT_TRUE(IsSeatOfTable(3, 4));
    EXPECT_FALSE(IsSeatOfTable(0, 0));
    EXPECT_FALSE(ParseSeatWord(b.data(), 3, seat));

    std::vector<std::uint8_t> t;
    PutU32(t, 0, 1);
    for (std::uint32_t s = 0; s < 4; ++s) {
        PutU32(t, 4 + 4 * s, s == 2);
        PutU32(t, 20 + 4 * s, s != 1);
    }
    TableState state;
    ASSERT_TRUE(ParseTableState(t.data(), t.size(), state));
    EXPECT_EQ(1u, state.spectator);
    EXPECT_EQ((std::array<std::uint32_t, 4>{0, 0, 1, 0}), state.ready);
    EXPECT_EQ((std::array<std::uint32_t, 4>{1, 0, 1, 1}), state.seated);
    EXPECT_FALSE(ParseTableState(t.data(), kTableStateBody - 1, state));
}

TEST(SeatMessagesTest, SeatChangeReply)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, 0x0102);  // only the low byte is the seat
    PutU32(b, 4, 1);
    PutText(b, 8, std::string("房间七") + '\0');
    SeatChangeReply r;
    ASSERT_TRUE(ParseSeatChangeReply(1, b.data(), b.size(), r));
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(2u, r.newSeat);
    EXPECT_EQ(1u, r.spectator);
    EXPECT_EQ("房间七", r.text);

    // Text without a terminator stops at the body's end and at 39 bytes.
    b.resize(8);
    PutText(b, 8, std::string(60, 'x'));
    ASSERT_TRUE(ParseSeatChangeReply(5, b.data(), b.size(), r));
    EXPECT_EQ(std::string(39, 'x'), r.text);

    // A refusal needs no body; an acceptance without one is refused.
    ASSERT_TRUE(ParseSeatChangeReply(0, nullptr, 0, r));
    EXPECT_FALSE(r.accepted);
    EXPECT_FALSE(ParseSeatChangeReply(1, b.data(), 7, r));
    EXPECT_FALSE(r.accepted);
}

TEST(SeatMessagesTest, Requests)
{
    const std::vector<std::uint8_t> change = BuildSeatChange(3, kWatch);
    const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(expected, change);
    EXPECT_EQ(0u, BuildSeatChange(1, kSitDown)[8]);

    const std::vector<std::uint8_t> kick = BuildKick("张三");
    ASSERT_EQ(kKickBody, kick.size());
    EXPECT_EQ(0, std::memcmp(kick.data(), "张三", 4));
    for (std::size_t i = 4; i < 20; ++i)
        EXPECT_EQ(0, kick[i]) << i;
    EXPECT_EQ(8, kick[20]);
    // A name too long for the field is cut, and the field still ends in 0.
    const std::vector<std::uint8_t> longKick = BuildKick(std::string(30, 'k').c_str());
    ASSERT_EQ(kKickBody, longKick.size());
    EXPECT_EQ(0, longKick[19]);
    EXPECT_EQ(kKickBody, BuildKick(nullptr).size());
}
