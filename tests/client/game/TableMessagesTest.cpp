// The table messages' readers: each field from its offset, and a body too
// short for the required fields refused.
#include <gtest/gtest.h>

#include <vector>

#include "client/game/GameMessages.h"
#include "client/game/TableMessages.h"

namespace {

// Each word fills four bytes of the body, so word n sits at offset 4 * n. The tests pass the raw
// pointer from get() while the returned owner is still a temporary; it lives until the end of the
// full expression, so a reader must be done with it by then.
QVMsgFramePtr Msg(std::uint32_t id, std::vector<std::uint32_t> words)
{
    return GameMsg::Words(id, 0, words);
}

TEST(TableMessagesTest, FieldsComeFromTheirOffsets)
{
    kel::SeatEffect effect;
    // The variant, pack and effect id are words 6, 7 and 8, so nine words are needed.
    ASSERT_TRUE(kel::ReadSeatEffect(Msg(0x35120, {2, 0, 0, 0, 0, 0, 7, 3, 0x1234}).get(), effect));
    EXPECT_EQ(effect.seat, 2);
    EXPECT_EQ(effect.variant, 7);
    EXPECT_EQ(effect.pack, 3);
    EXPECT_EQ(effect.effectId, 0x1234u);

    kel::HandUpdateHead head;
    ASSERT_TRUE(kel::ReadHandUpdateHead(Msg(0x35114, {1, 0x2201, 0x22, 15}).get(), head));
    EXPECT_EQ(head.seat, 1);
    EXPECT_EQ(head.state, 0x2201u);
    EXPECT_EQ(head.flags, 0x22u);
    EXPECT_EQ(head.seconds, 15);
    // The seconds are optional. Leaving them out must set 0 in the reused head, not keep the 15
    // read before.
    ASSERT_TRUE(kel::ReadHandUpdateHead(Msg(0x35114, {1, 0x2201, 0x22}).get(), head));
    EXPECT_EQ(head.seconds, 0);

    kel::ClaimButtons buttons;
    ASSERT_TRUE(kel::ReadClaimButtons(Msg(0x80035114, {0, 0x2201, 0x13}).get(), buttons));
    EXPECT_EQ(buttons.state, 0x2201u);
    EXPECT_EQ(buttons.allowed, 0x13u);

    kel::ListenDeclaration listen;
    ASSERT_TRUE(kel::ReadListenDeclaration(Msg(0x35118, {3, 0, 0x231, 1, 0, 2, 4}).get(), listen));
    EXPECT_EQ(listen.seat, 3);
    EXPECT_EQ(listen.discardCode, 0x231u);
    EXPECT_EQ(listen.selfDrawOnly, 1);
    EXPECT_EQ(listen.kongAllowed, 0);
    EXPECT_EQ(listen.state, 2);
    EXPECT_EQ(listen.discardFlag, 4u);

    std::vector<std::uint32_t> table(33, 0);
    table[32] = 0x120;
    // The flags are word 32, the last of 33. This reader returns its result by value and has no
    // refusal: one word fewer just gives flags of 0.
    EXPECT_EQ(kel::ReadSeatsAndTable(Msg(0x35102, table).get()).flags, 0x120u);
    table.pop_back();
    EXPECT_EQ(kel::ReadSeatsAndTable(Msg(0x35102, table).get()).flags, 0u);

    kel::RecodedTiles tiles;
    // The count comes first, then all the old codes, then all the new ones, so a count of 2 needs
    // five words. The 14 is the largest count accepted.
    ASSERT_TRUE(kel::ReadRecodedTiles(Msg(0x35160, {2, 0x011, 0x021, 0x012, 0x022}).get(), 14, tiles));
    EXPECT_EQ(tiles.oldCodes, (std::vector<std::uint32_t>{0x011, 0x021}));
    EXPECT_EQ(tiles.newCodes, (std::vector<std::uint32_t>{0x012, 0x022}));
}

TEST(TableMessagesTest, ShortBodiesAreRefused)
{
    kel::SeatEffect effect;
    // Eight words, one short of the effect id.
    EXPECT_FALSE(kel::ReadSeatEffect(Msg(0x35120, {2, 0, 0, 0, 0, 0, 7, 3}).get(), effect));
    EXPECT_FALSE(kel::ReadSeatEffect(nullptr, effect));
    kel::ListenDeclaration listen;
    // Six words, one short of the discard flag.
    EXPECT_FALSE(kel::ReadListenDeclaration(Msg(0x35118, {3, 0, 0x231, 1, 0, 2}).get(), listen));
    kel::SeatTip tip;
    EXPECT_FALSE(kel::ReadSeatTip(Msg(0x35123, {1}).get(), tip));
    kel::HandUpdateHead head;
    EXPECT_FALSE(kel::ReadHandUpdateHead(Msg(0x35114, {1, 0x2201}).get(), head));
    kel::ListenCheck check;
    EXPECT_FALSE(kel::ReadListenCheck(Msg(0x35162, {}).get(), check));
    kel::ClaimButtons buttons;
    EXPECT_FALSE(kel::ReadClaimButtons(Msg(0x80035114, {0}).get(), buttons));

    // Re-coded tiles: no codes, more than a hand, or codes past the end.
    struct Case {
        // In order: a count of 0, a count of 15 against the limit of 14, a count of 2 with four
        // words where five are needed, and a body without even the count.
        std::vector<std::uint32_t> words;
    } const kCases[] = {{{0}}, {{15}}, {{2, 0x011, 0x021, 0x012}}, {{}}};
    for (const Case& c : kCases) {
        kel::RecodedTiles tiles;
        EXPECT_FALSE(kel::ReadRecodedTiles(Msg(0x35160, c.words).get(), 14, tiles)) << c.words.size();
    }
}

// The count is word 2 and the dice start at word 3. The number kept is the smallest of the count's
// low four bits, four, and the dice present: 0x12 counts as 2, and a count of 6 with six dice
// keeps the first four. A body that ends before the count yields no dice and is not an error.
TEST(TableMessagesTest, DiceThrowHoldsOnlyTheDiceTheBodyCarries)
{
    struct Case {
        std::vector<std::uint32_t> words;
        std::vector<std::int32_t> values;
    } const kCases[] = {
        {{0, 0, 2, 3, 5}, {3, 5}},
        {{0, 0, 0x12, 3, 5}, {3, 5}},          // the count's low four bits
        {{0, 0, 3, 3, 5}, {3, 5}},             // a third die the body lacks
        {{0, 0, 6, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},  // never more than four
        {{0, 0}, {}},
    };
    for (const Case& c : kCases) {
        // The bytes are laid out low byte first by hand, so the body is the same whatever the byte
        // order of the machine running the test.
        std::vector<std::uint8_t> bytes(4 * c.words.size());
        for (std::size_t i = 0; i < c.words.size(); ++i)
            for (std::size_t b = 0; b < 4; ++b)
                bytes[4 * i + b] = static_cast<std::uint8_t>(c.words[i] >> (8 * b));
        EXPECT_EQ(kel::ReadDiceThrow(bytes.data(), bytes.size()).values, c.values) << c.words.size();
    }
    // The last byte is the top one of word 1, making it 0x08000000. The flags must be read even
    // though this body ends before the dice count.
    const std::uint8_t flags[] = {0, 0, 0, 0, 0, 0, 0, 0x08};
    EXPECT_EQ(kel::ReadDiceThrow(flags, sizeof flags).flags & kel::DiceThrow::kLongerFlight,
              kel::DiceThrow::kLongerFlight);
}

} // namespace
