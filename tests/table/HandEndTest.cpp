/*
 * Checks what happens to the data that arrives when a hand ends: a result block is copied into a
 * HandResult, whose scores, levels and fan records then decide who levelled up and how long the
 * result waits. Further tests cover the ready marks that clear themselves with the last seat, the
 * choices for awards and win shows, and the parsers for interface commands and end-of-hand
 * messages. The parsers fill a struct passed by reference and return false for a body that is too
 * short. Blocks are built as zeroed bytes and patched field by field, so a field the test did not
 * set reads as zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "table/HandEnd.h"

using namespace HandEnd;

namespace {

// Bytes in front of the body in a block. Assign is given the whole block and this length, while
// the kOff offsets count from the body.
constexpr std::size_t kHeader = 8;

// Writes one word in the byte order of the machine at an offset counted from the body. Nothing
// checks that the block is long enough, so the offset must lie at least four bytes before its end.
void Put(std::vector<std::uint8_t>& block, std::size_t bodyOffset, std::uint32_t v)
{
    std::memcpy(block.data() + kHeader + bodyOffset, &v, 4);
}

// A result block as the server sends it: 2812 body bytes after the header.
std::vector<std::uint8_t> ResultBlock(std::size_t bodyLength = 2812)
{
    return std::vector<std::uint8_t>(kHeader + bodyLength, 0);
}

} // namespace

TEST(HandResultTest, KeepsTheFixedFieldsAndRefusesShortBodies)
{
    auto block = ResultBlock();
    Put(block, 0, 1);
    Put(block, kOffScores + 4 * 2, std::uint32_t(-24));
    Put(block, kOffLevels + 4 * 3, 7);
    HandResult r;
    ASSERT_TRUE(r.Assign(block.data(), block.size(), kHeader));
    EXPECT_EQ(1u, r.ResultWord());
    EXPECT_EQ(-24, r.Score(2));
    EXPECT_EQ(7u, r.Level(3));
    // A seat outside the four reads as zero, on either side of the range, so callers can pass an
    // unknown seat without a check of their own.
    EXPECT_EQ(0, r.Score(4));
    EXPECT_EQ(0u, r.Level(-1));

    HandResult shortOne;
    // One byte below the minimum is enough for a refusal, and the object then reports itself
    // invalid.
    auto cut = ResultBlock(kResultMinBody - 1);
    EXPECT_FALSE(shortOne.Assign(cut.data(), cut.size(), kHeader));
    EXPECT_FALSE(shortOne.IsValid());
    EXPECT_FALSE(shortOne.Assign(nullptr, 0, kHeader));
}

TEST(HandResultTest, FanResultIndexStaysInsideWhatWasSent)
{
    auto block = ResultBlock();
    Put(block, kOffFanResults + kFanResultBytes, 88);  // total of record 1
    HandResult r;
    ASSERT_TRUE(r.Assign(block.data(), block.size(), kHeader));
    FanResult fan{};
    ASSERT_TRUE(r.GetFanResult(1, fan));
    EXPECT_EQ(88, fan.total);
    // Record 2 would run past the kept 2820 bytes; a huge index must not wrap.
    EXPECT_FALSE(r.GetFanResult(2, fan));
    EXPECT_FALSE(r.GetFanResult(0xFFFFFFFFu, fan));

    // A body that stops inside record 0 holds no fan result at all.
    auto cut = ResultBlock(kOffFanResults + 100);
    // Assign accepts this body because the fixed fields are complete. Being valid therefore says
    // nothing about the fan records, and GetFanResult has to test the length for each index.
    ASSERT_TRUE(r.Assign(cut.data(), cut.size(), kHeader));
    EXPECT_FALSE(r.GetFanResult(0, fan));
}

TEST(HandResultTest, LevelUpMaskAndResultTiming)
{
    auto block = ResultBlock();
    Put(block, kOffLevels + 0, 3);
    Put(block, kOffLevels + 4, 5);
    Put(block, kOffLevels + 8, 2);
    Put(block, kOffScores + 4, std::uint32_t(-8));
    HandResult r;
    ASSERT_TRUE(r.Assign(block.data(), block.size(), kHeader));
    const std::uint32_t recorded[4] = {3, 4, 1, 0};
    // Seat s sets bit s + 1. Levels 3, 5, 2, 0 against the recorded 3, 4, 1, 0 are higher for
    // seats 1 and 2, which gives bits 2 and 3; with a count of 2 seat 2 is not compared and bit 2
    // remains.
    EXPECT_EQ((1u << 2) | (1u << 3), LevelUpMask(r, recorded, 4));
    EXPECT_EQ(1u << 2, LevelUpMask(r, recorded, 2));

    EXPECT_TRUE(DelayResult(r, 0));   // won hand, own score 0
    EXPECT_FALSE(DelayResult(r, 1));  // own score negative
    Put(block, 0, 1);
    ASSERT_TRUE(r.Assign(block.data(), block.size(), kHeader));
    EXPECT_FALSE(DelayResult(r, 0));  // a drawn hand is shown at once

    // The given delay of 900 is used for a first argument of 0 or 1. Values on either side of
    // these get the short delay of 10.
    EXPECT_EQ(900u, RoundAckDelay(0, 900));
    EXPECT_EQ(900u, RoundAckDelay(1, 900));
    EXPECT_EQ(10u, RoundAckDelay(-1, 900));
    EXPECT_EQ(10u, RoundAckDelay(2, 900));

    // Two little-endian words, the first argument and then the second: 0x1234 is sent as 34 12 00
    // 00.
    const std::vector<std::uint8_t> expected = {2, 0, 0, 0, 0x34, 0x12, 0, 0};
    EXPECT_EQ(expected, BuildResultAck(2, 0x1234));
}

TEST(SeatReadyMarksTest, LastSeatClearsTheMarksInTheSameMessage)
{
    SeatReadyMarks marks;
    EXPECT_FALSE(marks.Mark(1, 4));
    EXPECT_TRUE(marks.IsMarked(1));
    EXPECT_FALSE(marks.IsMarked(0));
    EXPECT_FALSE(marks.Mark(1, 4));  // again: still one seat
    EXPECT_FALSE(marks.Mark(0, 4));
    EXPECT_FALSE(marks.Mark(3, 4));
    // This call completes the four seats, returns true and clears the marks itself. A caller that
    // needs to know who was ready has to act on the return value, as IsMarked is already false
    // afterwards.
    EXPECT_TRUE(marks.Mark(2, 4));
    for (int s = 0; s < 4; ++s)
        EXPECT_FALSE(marks.IsMarked(s));
    // Seats outside the player count are refused.
    EXPECT_FALSE(marks.Mark(-1, 4));
    EXPECT_FALSE(marks.Mark(3, 2));
    EXPECT_FALSE(marks.IsMarked(3));
    EXPECT_FALSE(marks.Mark(0, 2));
    EXPECT_TRUE(marks.Mark(1, 2));
}

TEST(HandEndChoicesTest, MultipleAwardAndWinShow)
{
    // The value is the base shifted left by the count: 5 << 3 is 40. A shift of 35 is undefined
    // for a 32-bit value in C++, so the count is reduced first: 35 modulo 32 is 3 and the result
    // is again 40.
    EXPECT_EQ(40u, MultipleValue(5, 3));
    EXPECT_EQ(5u << 3, MultipleValue(5, 35));  // shift taken modulo 32

    EXPECT_EQ(AwardAction::ShowAll, ChooseAward(-1, 1, 0).action);
    EXPECT_TRUE(ChooseAward(2, 1, 1).pauseReading);
    EXPECT_FALSE(ChooseAward(2, 1, 2).pauseReading);  // mode 2: the tip without pausing
    EXPECT_EQ(AwardAction::TipAndTimer, ChooseAward(2, 1, 2).action);
    EXPECT_EQ(AwardAction::PlayerState, ChooseAward(2, 0, 0).action);

    struct Case {
        std::int32_t seat, source;
        std::uint32_t flags;
        bool spectator, robbed;
        std::int32_t sound, variant;
    };
    // Each row changes one thing about a win by seat 1, seen from seat 0. On a self-drawn win the
    // flags choose among three sounds; a win from the own seat's tile has sound 22, but 21 for a
    // spectator; a robbed kong has a variant of its own.
    const Case cases[] = {
        {1, 1, 0x20, false, false, 25, 0x90000}, {1, 1, 0x01, false, false, 21, 0x40000},
        {1, 1, 0x00, false, false, 23, 0x50000}, {1, 0, 0, false, false, 22, 0x40000},
        {1, 0, 0, true, false, 21, 0x40000},     {1, 2, 0, false, true, 21, 0x60000},
    };
    for (const Case& c : cases) {
        WinShowInput in;
        in.seat = c.seat;
        in.source = c.source;
        in.flags = c.flags;
        in.ownSeat = 0;
        in.spectator = c.spectator;
        in.robbedKong = c.robbed;
        const WinShowChoice w = ChooseWinShow(in);
        EXPECT_EQ(c.sound, w.soundId) << c.seat << c.source << c.flags;
        EXPECT_EQ(c.variant, w.variant) << c.seat << c.source << c.flags;
        // Winner and source are packed into one number: seat 1 winning from seat 2 gives 1 * 256 +
        // 2 = 258.
        EXPECT_EQ(std::uint32_t(c.seat * 256 + c.source), w.target);
        EXPECT_EQ(1u, w.mode);
    }
    WinShowInput longer;
    longer.longerShow = true;
    EXPECT_EQ(2u, ChooseWinShow(longer).mode);
    EXPECT_EQ(40u, ChooseWinShow(longer).value);
}

TEST(GameUiCommandTest, TextAndNumberArguments)
{
    GameUiCommand cmd;
    const std::uint8_t only[] = {18, 0, 0, 0};
    ASSERT_TRUE(ParseGameUiCommand(only, sizeof only, cmd));
    EXPECT_EQ(18u, cmd.subCode);
    EXPECT_FALSE(cmd.hasArgument);
    EXPECT_FALSE(ParseGameUiCommand(only, 3, cmd));

    const std::uint8_t text[] = {8, 0, 0, 0, 'h', 'i', 0, 'x'};
    ASSERT_TRUE(ParseGameUiCommand(text, sizeof text, cmd));
    // The text stops at its zero, so the byte after it is not taken over.
    EXPECT_EQ("hi", cmd.text);
    // Text without its zero ends with the body.
    const std::uint8_t open[] = {8, 0, 0, 0, 'a', 'b', 'c'};
    ASSERT_TRUE(ParseGameUiCommand(open, sizeof open, cmd));
    EXPECT_EQ("abc", cmd.text);
    const std::uint8_t ms[] = {13, 0, 0, 0, 0xD0, 0x07, 0, 0};
    ASSERT_TRUE(ParseGameUiCommand(ms, sizeof ms, cmd));
    EXPECT_EQ(2000u, cmd.value);

    char buffer[4];
    // One of the four places is kept for the closing zero, which leaves room for three characters.
    CopyBounded("abcdef", buffer, sizeof buffer);
    EXPECT_STREQ("abc", buffer);
}

namespace {

QVMsgFramePtr Words(std::uint32_t id, const std::vector<std::uint32_t>& words)
{
    return QVMsgFrame::Make(id, 0, words.data(), 4 * words.size());
}

} // namespace

TEST(HandEndMessagesTest, FieldsFromTheirOffsetsAndShortBodiesRefused)
{
    // Fourteen words are the least this message may have. The four values for the next hand are
    // its last words, 10 to 13, so with one word fewer the fourth would lie past the end and the
    // whole message is refused.
    std::vector<std::uint32_t> ready(14, 0);
    ready[0] = 2;
    ready[10] = 5;
    ready[13] = 8;
    SeatReady r;
    ASSERT_TRUE(ReadSeatReady(Words(0x80035103, ready).get(), r));
    EXPECT_EQ(r.seat, 2);
    EXPECT_EQ(r.nextHandValues[0], 5u);
    EXPECT_EQ(r.nextHandValues[3], 8u);
    ready.pop_back();
    EXPECT_FALSE(ReadSeatReady(Words(0x80035103, ready).get(), r));

    WinOrFail w;
    ASSERT_TRUE(ReadWinOrFail(Words(0x8003511C, {1, 3, 0x231, 0x20, 2}).get(), w));
    EXPECT_EQ(w.seat, 1);
    EXPECT_EQ(w.source, 3);
    EXPECT_EQ(w.tile, 0x231u);
    EXPECT_EQ(w.flags, 0x20u);
    EXPECT_EQ(w.kind, 2u);
    EXPECT_FALSE(ReadWinOrFail(Words(0x8003511C, {1, 3, 0x231, 0x20}).get(), w));

    MultipleScoreOutcome o;
    ASSERT_TRUE(ReadMultipleScoreOutcome(Words(0x8003510A, {0, 1, 2, 3, 10}).get(), o));
    EXPECT_EQ(o.shifts[3], 3u);
    EXPECT_EQ(o.base, 10u);
    EXPECT_FALSE(ReadMultipleScoreOutcome(Words(0x8003510A, {0, 1, 2, 3}).get(), o));

    MultipleScoreOffer offer;
    ASSERT_TRUE(ReadMultipleScoreOffer(Words(0x3510A, {0, 6, 15}).get(), offer));
    EXPECT_EQ(offer.offer, 6u);
    EXPECT_EQ(offer.seconds, 15u);
    EXPECT_FALSE(ReadMultipleScoreOffer(Words(0x3510A, {0, 6}).get(), offer));

    AwardMessage a;
    // The seat is signed, and -1 has to survive the trip through an unsigned word because
    // ChooseAward treats it as a case of its own. Flag and mode come from words 2 and 3.
    ASSERT_TRUE(ReadAwardMessage(Words(0x3510B, {std::uint32_t(-1), 0, 1, 2}).get(), a));
    EXPECT_EQ(a.seat, -1);
    EXPECT_EQ(a.flag, 1u);
    EXPECT_EQ(a.mode, 2u);
    EXPECT_FALSE(ReadAwardMessage(Words(0x3510B, {0, 0, 1}).get(), a));
    EXPECT_FALSE(ReadAwardMessage(nullptr, a));
}
