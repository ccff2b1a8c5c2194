// The table messages' readers: each field from its offset, and a body too
// short for the required fields refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "table/GameMessages.h"
#include "table/TableMessages.h"
#include "tests/table/GameMsgWords.h"

namespace {

using kel::test::Msg;

// Feeds hand-built message bodies to the table's readers and compares the fields that come out.
// The readers follow two conventions: those that return bool refuse a body lacking a required
// word, while those that return a struct by value accept a short body and give the absent fields a
// default. Codes are clipped to the body and a limit in some messages, but refused as a whole in
// the recoding one. The snapshot differs again, since it stays a view of the message and computes
// places by seat and index.
TEST(TableMessagesTest, FieldsComeFromTheirOffsets)
{
    kel::SeatEffect effect;
    // Words 1 to 5 are not checked here; the variant, pack and effect stand at words 6, 7 and 8.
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
    // The seconds are optional. head still holds 15 from the read above, so the 0 below shows that
    // the reader resets the field instead of leaving the old value.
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

    // 33 words end exactly at the flags, word 32, so this body is long enough for them but has no
    // word 49.
    std::vector<std::uint32_t> table(33, 0);
    table[32] = 0x120;
    EXPECT_EQ(kel::ReadSeatsAndTable(Msg(0x35102, table).get()).flags, 0x120u);
    // Word 49 at 0 closes the table to watchers; a body without it does not.
    EXPECT_TRUE(kel::ReadSeatsAndTable(Msg(0x35102, table).get()).watchControl);
    // Without word 32 the flags fall back to 0; there is no failure result to test.
    table.pop_back();
    EXPECT_EQ(kel::ReadSeatsAndTable(Msg(0x35102, table).get()).flags, 0u);

    kel::RecodedTiles tiles;
    // After the count come all the old codes, then all the new ones, not pairs: with a count of 2,
    // words 1 and 2 are old, words 3 and 4 new.
    ASSERT_TRUE(kel::ReadRecodedTiles(Msg(0x35160, {2, 0x011, 0x021, 0x012, 0x022}).get(), 14, tiles));
    EXPECT_EQ(tiles.oldCodes, (std::vector<std::uint32_t>{0x011, 0x021}));
    EXPECT_EQ(tiles.newCodes, (std::vector<std::uint32_t>{0x012, 0x022}));
}

// Most of these bodies are cut just before a word the reader needs, so a reader that relaxes its
// length check by one word fails here. A null frame must be refused as well.
TEST(TableMessagesTest, ShortBodiesAreRefused)
{
    kel::SeatEffect effect;
    EXPECT_FALSE(kel::ReadSeatEffect(Msg(0x35120, {2, 0, 0, 0, 0, 0, 7, 3}).get(), effect));
    EXPECT_FALSE(kel::ReadSeatEffect(nullptr, effect));
    kel::ListenDeclaration listen;
    EXPECT_FALSE(kel::ReadListenDeclaration(Msg(0x35118, {3, 0, 0x231, 1, 0, 2}).get(), listen));
    kel::SeatTip tip;
    EXPECT_FALSE(kel::ReadSeatTip(Msg(0x35123, {1}).get(), tip));
    kel::HandUpdateHead head;
    EXPECT_FALSE(kel::ReadHandUpdateHead(Msg(0x35114, {1, 0x2201}).get(), head));
    kel::ListenCheck check;
    EXPECT_FALSE(kel::ReadListenCheck(Msg(0x35162, {}).get(), check));
    EXPECT_FALSE(kel::ReadListenCheck(Msg(0x35162, {1, 0}).get(), check));
    kel::ClaimButtons buttons;
    EXPECT_FALSE(kel::ReadClaimButtons(Msg(0x80035114, {0}).get(), buttons));
    EXPECT_FALSE(kel::ReadClaimButtons(Msg(0x80035114, {0, 0x2201}).get(), buttons));

    // Re-coded tiles: no codes, more than a hand, or codes past the end.
    struct Case {
        std::vector<std::uint32_t> words;
    } const kCases[] = {{{0}}, {{15}}, {{2, 0x011, 0x021, 0x012}}, {{}}};
    // With the limit of 14 a count of 15 is too many. A count of 2 needs 1 + 2 + 2 = 5 words and
    // the third body has 4. The empty body lacks even the count.
    for (const Case& c : kCases) {
        kel::RecodedTiles tiles;
        EXPECT_FALSE(kel::ReadRecodedTiles(Msg(0x35160, c.words).get(), 14, tiles)) << c.words.size();
    }
}

// The count is word 2 and the dice follow it. A count of up to four is cut to the dice present, so
// 3 with two dice gives two, but a count of five or six gives none even though the body carries
// them all.
TEST(TableMessagesTest, DiceThrowHoldsOnlyTheDiceTheBodyCarries)
{
    struct Case {
        std::vector<std::uint32_t> words;
        std::vector<std::int32_t> values;
    } const kCases[] = {
        {{0, 0, 2, 3, 5}, {3, 5}},
        {{0, 0, 0x12, 3, 5}, {3, 5}},          // the count's low four bits
        {{0, 0, 3, 3, 5}, {3, 5}},             // a third die the body lacks
        {{0, 0, 4, 1, 2, 3, 4}, {1, 2, 3, 4}},
        {{0, 0, 5, 1, 2, 3, 4, 5}, {}},        // five or more: no throw at all
        {{0, 0, 6, 1, 2, 3, 4, 5, 6}, {}},
        {{0, 0}, {}},
    };
    for (const Case& c : kCases) {
        // This reader takes raw bytes and a length, so the words are laid out here low byte first,
        // whatever the byte order of the machine.
        std::vector<std::uint8_t> bytes(4 * c.words.size());
        for (std::size_t i = 0; i < c.words.size(); ++i)
            for (std::size_t b = 0; b < 4; ++b)
                bytes[4 * i + b] = static_cast<std::uint8_t>(c.words[i] >> (8 * b));
        EXPECT_EQ(kel::ReadDiceThrow(bytes.data(), bytes.size()).values, c.values) << c.words.size();
    }
    // Byte 7 is the top byte of word 1, so the flag is bit 27 of that word. The body ends before
    // the count, and the flags must still be read.
    const std::uint8_t flags[] = {0, 0, 0, 0, 0, 0, 0, 0x08};
    EXPECT_EQ(kel::ReadDiceThrow(flags, sizeof flags).flags & kel::DiceThrow::kLongerFlight,
              kel::DiceThrow::kLongerFlight);
}

TEST(TableMessagesTest, GameMessagesOfTheRunningHand)
{
    kel::GameObjectStart start;
    // The deal's take and rounds are words 4 and 5 and the wild mode is word 7, the last one
    // required: the same body without it is refused below.
    ASSERT_TRUE(kel::ReadGameObjectStart(Msg(0x35101, {0, 4, 0x1F, 0, 2, 3, 1, 2}).get(), start));
    EXPECT_EQ(start.param.playerCount, 4);
    EXPECT_EQ(start.param.ruleFlags, 0x1F);
    EXPECT_EQ(start.param.dealTake, 2);
    EXPECT_EQ(start.param.dealRounds, 3);
    EXPECT_EQ(start.param.wildMode, 2);
    EXPECT_FALSE(kel::ReadGameObjectStart(Msg(0x35101, {0, 4, 0x1F, 0, 2, 3, 1}).get(), start));

    std::vector<std::uint32_t> info(50, 0);
    // Writes the name into words 16 to 31, four characters to a word with the first in the low
    // byte, so the 7 of "Room 7" lands in the second byte of word 17. The old name is cleared
    // first because the characters are ORed in. Call it only while info has at least 32 words.
    const auto name = [&info](const std::string& text) {
        std::fill(info.begin() + 16, info.begin() + 32, 0u);
        for (std::size_t i = 0; i < text.size() && i < 64; ++i)
            info[16 + i / 4] |= std::uint32_t(std::uint8_t(text[i])) << (8 * (i % 4));
    };
    name("Room 7");
    info[32] = 0x121;
    info[33] = 1;
    info[34] = 50;
    info[35] = 3;
    info[37] = 8;
    info[41] = 0x10;
    info[44] = 0x40;
    info[36] = 1;
    info[46] = 1;
    info[49] = 1;
    const kel::SeatsAndTable table = kel::ReadSeatsAndTable(Msg(0x35102, info).get());
    EXPECT_EQ(table.tableName, "Room 7");
    EXPECT_EQ(table.flags, 0x121u);
    EXPECT_EQ(table.ruleWord, 1u);
    EXPECT_EQ(table.base, 50);
    EXPECT_EQ(table.multiple, 3);
    EXPECT_EQ(table.minPoints, 8);
    // The four panel words run from 41 to 44, and the ready words from 45, so word 46 is seat 1's.
    EXPECT_EQ(table.panelFlags[0], 0x10u);
    EXPECT_EQ(table.panelFlags[3], 0x40u);
    EXPECT_TRUE(table.trusteeButton);
    EXPECT_FALSE(table.ready[0]);
    EXPECT_TRUE(table.ready[1]);
    EXPECT_TRUE(table.watchControl);
    info[36] = 2;  // only 1 makes the button usable
    info[49] = 0;  // a table without watchers
    name(std::string(64, 'A'));  // a name that fills its field ends there, before the flags
    const kel::SeatsAndTable closed = kel::ReadSeatsAndTable(Msg(0x35102, info).get());
    EXPECT_FALSE(closed.trusteeButton);
    EXPECT_FALSE(closed.watchControl);
    // A name of 64 characters leaves no room for a terminator. Word 32 behind it is 0x121, so a
    // reader that ran on would append a '!' from its low byte.
    EXPECT_EQ(closed.tableName, std::string(64, 'A'));
    // 17 words keep just word 16 of the name, hence four letters.
    info.resize(17);  // a name the body cuts short ends with it
    EXPECT_EQ(kel::ReadSeatsAndTable(Msg(0x35102, info).get()).tableName, "AAAA");

    kel::SeatSlots seats;
    ASSERT_TRUE(kel::ReadSeatSlots(Msg(0x35105, {3, 0, 1, 2, 2, 0x07}).get(), seats));
    EXPECT_EQ(seats.slots[0], 3);
    EXPECT_EQ(seats.slots[3], 2);
    EXPECT_EQ(seats.banker, 2);
    EXPECT_EQ(seats.claimMask, 0x07u);
    EXPECT_FALSE(kel::ReadSeatSlots(Msg(0x35105, {3, 0, 1, 2, 2}).get(), seats));

    kel::RoundWind wind;
    ASSERT_TRUE(kel::ReadRoundWind(Msg(0x35106, {3}).get(), wind));
    EXPECT_EQ(wind.wind, 3);
    EXPECT_FALSE(kel::ReadRoundWind(Msg(0x35106, {}).get(), wind));

    // The stacks start at word 2, so five words cover three sides and the fourth reads as 0.
    const kel::WallBuild walls = kel::ReadWallBuild(Msg(0x35110, {0, 0, 17, 16, 15}).get());
    EXPECT_EQ(walls.stacks[0], 17);
    EXPECT_EQ(walls.stacks[2], 15);
    EXPECT_EQ(walls.stacks[3], 0);  // past the body's end

    const kel::WildTile indicator = kel::ReadWildTile(Msg(0x35113, {1, 2, 0x231, 1, 0x241}).get());
    EXPECT_EQ(indicator.mode, 1);
    EXPECT_EQ(indicator.skip, 2);
    EXPECT_EQ(indicator.code, 0x231u);
    EXPECT_EQ(indicator.indicator, 1u);
    EXPECT_EQ(indicator.value, 0x241u);
}

// Here a count larger than the body or the limit shortens the list instead of refusing the
// message. Three words are still required, since the count itself must be present.
TEST(TableMessagesTest, ShownCodesStopAtTheBodyAndTheLimit)
{
    struct Case {
        std::vector<std::uint32_t> words;  // dice seat, total, count, codes
        std::int32_t limit;
        std::vector<std::uint32_t> codes;
    } const kCases[] = {
        {{1, 7, 2, 0x011, 0x021}, 20, {0x011, 0x021}},
        {{1, 7, 3, 0x011, 0x021}, 20, {0x011, 0x021}},   // a third code the body lacks
        {{1, 7, 3, 0x011, 0x021, 0x031}, 2, {0x011, 0x021}},
        {{1, 7, 0xFFFFFFFF, 0x011}, 20, {}},             // a negative count
        {{1, 7, 0}, 20, {}},
    };
    for (const Case& c : kCases) {
        kel::Deal deal;
        // The limit is the caller's: in the third case three codes are present and the limit of 2
        // drops the last.
        ASSERT_TRUE(kel::ReadDeal(Msg(0x35112, c.words).get(), c.limit, deal));
        EXPECT_EQ(deal.diceSeat, 1);
        EXPECT_EQ(deal.diceTotal, 7);
        EXPECT_EQ(deal.codes, c.codes) << c.words.size() << " " << c.limit;
    }
    kel::Deal deal;
    EXPECT_FALSE(kel::ReadDeal(Msg(0x35112, {1, 7}).get(), 20, deal));

    kel::WatchedHand watched;
    // The count says 3 but two codes follow. declared keeps the 3, while Holds answers by the
    // codes that arrived, so callers can tell a complete hand from a cut one.
    ASSERT_TRUE(kel::ReadWatchedHand(Msg(0x80035107, {5, 2, 1, 3, 0x011, 0x021}).get(), 14, watched));
    EXPECT_EQ(watched.watcher, 5);
    EXPECT_EQ(watched.seat, 2);
    EXPECT_EQ(watched.open, 1);
    EXPECT_EQ(watched.hand.declared, 3);
    EXPECT_TRUE(watched.hand.Holds(2));
    EXPECT_FALSE(watched.hand.Holds(3));
    EXPECT_FALSE(kel::ReadWatchedHand(Msg(0x80035107, {5, 2, 1}).get(), 14, watched));

    kel::WinShow show;
    ASSERT_TRUE(kel::ReadWinShow(Msg(0x8003511C, {1, 3, 0x231, 0x20, 2, 2, 1600, 0x011, 0x021}).get(), 14, show));
    EXPECT_EQ(show.winner, 1);
    EXPECT_EQ(show.source, 3);
    EXPECT_EQ(show.code, 0x231u);
    EXPECT_EQ(show.flags, 0x20u);
    EXPECT_EQ(show.winKind, 2);
    EXPECT_EQ(show.duration, 1600u);
    EXPECT_TRUE(show.handShown);
    EXPECT_EQ(show.hand.codes, (std::vector<std::uint32_t>{0x011, 0x021}));
    // Four words suffice for the win itself; the kind, duration and hand are optional. show is
    // reused, so handShown must be cleared from the read before.
    ASSERT_TRUE(kel::ReadWinShow(Msg(0x8003511C, {1, 3, 0x231, 0x20}).get(), 14, show));
    EXPECT_FALSE(show.handShown);
    EXPECT_FALSE(kel::ReadWinShow(Msg(0x8003511C, {1, 3}).get(), 14, show));
}

// Puts a distinct value at chosen places, often the last of a row, so that a wrong stride or base
// misses it. Word 560 is the last one read, which makes 561 words the least the snapshot accepts.
TEST(TableMessagesTest, SnapshotPlacesAndItsLength)
{
    std::vector<std::uint32_t> words(561, 0);
    words[0] = 4;                    // phase
    words[14] = 9;                   // dice total
    words[19] = 0x231;               // indicator
    words[23] = 0x02;                // seat 2's state
    words[33] = 1;                   // open hand
    words[38] = 13;                  // seat 1's hand count
    words[164 / 4 + 2] = 0x051;      // the own hand's third code
    // Byte offsets are divided by 4 to give words. A seat's melds take 208 bytes, four of 52, and
    // the type follows twelve words of tiles: (260 + 208 + 104) / 4 + 12 = word 155.
    words[(260 + 208 * 1 + 52 * 2) / 4 + 12] = 4;       // seat 1's third meld: a kong
    words[(260 + 208 * 1 + 52 * 2) / 4 + 3] = 0x0A1;    // its second tile
    // 192 bytes a seat are 48 discard places, so 47 is the last.
    words[(1108 + 192 * 3) / 4 + 47] = 0x0B1;           // seat 3's last discard place
    words[(1892 + 32 * 2) / 4 + 7] = 0x521;             // seat 2's last flower place
    // The score words are grouped by kind and then by seat, which is why ScoreWord takes the row 3
    // before seat 1.
    words[505 + 4 * 3 + 1] = 250;    // seat 1's fourth score word
    words[522] = 6;                  // seat 1's shaded discards
    words[557] = 40;
    words[558] = 2;
    words[560] = 0x0C1;
    // A temporary, as in the other tests, would be gone before the checks below; msg has to
    // outlive snap.
    const QVMsgFramePtr msg = Msg(0x3511D, words);  // the snapshot reads it in place
    kel::TableSnapshot snap;
    ASSERT_TRUE(kel::ReadTableSnapshot(msg.get(), snap));
    EXPECT_EQ(snap.Phase(), 4);
    EXPECT_EQ(snap.DiceTotal(), 9);
    EXPECT_EQ(snap.IndicatorCode(), 0x231u);
    EXPECT_EQ(snap.SeatState(2), 0x02u);
    EXPECT_EQ(snap.OpenHand(), 1);
    EXPECT_EQ(snap.HandCount(1), 13);
    EXPECT_EQ(snap.OwnHandCode(2), 0x051u);
    EXPECT_EQ(snap.MeldType(1, 2), 4);
    EXPECT_EQ(snap.MeldCode(1, 2, 1), 0x0A1u);
    EXPECT_EQ(snap.DiscardCode(3, 47), 0x0B1u);
    EXPECT_EQ(snap.FlowerCode(2, 7), 0x521u);
    EXPECT_EQ(snap.ScoreWord(3, 1), 250);
    EXPECT_EQ(snap.ShadedUpTo(1), 6);
    EXPECT_EQ(snap.PendingScore(), 40);
    EXPECT_EQ(snap.DrawSeat(), 2);
    EXPECT_EQ(snap.DrawnCode(), 0x0C1u);
    words.pop_back();
    EXPECT_FALSE(kel::ReadTableSnapshot(Msg(0x3511D, words).get(), snap));
}

} // namespace
