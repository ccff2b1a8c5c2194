// Reading the kept hand result: what was sent, the fields, garbled fan
// counts, the end-of-hand sound and the start delay.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "windows/ResultRecord.h"
#include "rules/TileCode.h"
#include "tests/windows/SampleFan.h"

namespace {

using namespace ResultView;
using kel::test::SampleFan;
using kel::test::Tile;

// Builds kept hand results byte by byte and checks what ReadResultRecord makes of them, then what
// WinnerLineOf, ResultSoundId and StartButtonWaits derive from a ResultRecord. WonRecord supplies
// a complete record that single cases shorten or garble through Put. The reader must refuse a
// record too short for its fixed fields, but accept one that merely lacks later parts. The later
// tests fill a ResultRecord by hand, so they do not depend on the reader.
constexpr std::size_t kHead = 8;

// Offsets count from the body, so body offset 4 lands at byte 12 of the record. Words are stored
// low byte first: 300 becomes 2C 01 00 00.
void Put(std::vector<std::uint8_t>& b, std::size_t bodyOffset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[kHead + bodyOffset + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A whole kept record: head, then the body as the server sends it.
std::vector<std::uint8_t> WonRecord(std::size_t bodyLength = kRecordBytes - kHead)
{
    // The buffer is filled completely whatever bodyLength says; only the length word changes. A
    // shortened record therefore still has plausible data behind its end, and a reader ignoring
    // the length would fail the cases.
    std::vector<std::uint8_t> b(kRecordBytes, 0);
    Put(b, 0 - 0, 0);
    b[0] = 0x08; b[1] = 0x51; b[2] = 0x03;
    // The body length sits in bytes 4 to 7 of the head, low byte first.
    for (int i = 0; i < 4; ++i)
        b[4 + std::size_t(i)] = std::uint8_t(bodyLength >> (8 * i));
    Put(b, 4, 2);       // first winner
    Put(b, 8, kNoSeat);
    Put(b, 12, 1);      // supplied by seat 1
    Put(b, 16, kNoSeat);
    Put(b, 20, Tile(2, 5));
    // Scores take four bytes per seat from body offset 32, so this is seat 0 and offset 40 is seat
    // 2.
    Put(b, 32, std::uint32_t(-40));
    Put(b, 40, 40);
    Put(b, 528, 15);
    Put(b, 532, 5);
    const FanResult fan = SampleFan();
    std::memcpy(b.data() + kHead + 536, &fan, sizeof fan);
    Put(b, 2804, 300);
    return b;
}

TEST(ResultRecord, ReadsWhatWasSentAndRefusesWhatWasNot)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t keep;   // bytes handed to the reader
        bool ok;
        bool drawn;
        std::uint32_t winner0;
        bool fan0;
        std::int32_t countdown;
        std::int32_t shown;
    };
    std::vector<Case> cases;
    cases.push_back({"whole", WonRecord(), kRecordBytes, true, false, 2, true, 15, 0});
    cases.push_back({"head only", WonRecord(0), kRecordBytes, false, false, kNoSeat, false, 0, 0});
    // The four scores fill body bytes 32 to 47. With 44 bytes the last is missing and the record
    // is refused; the 48 of the next row is just enough.
    cases.push_back({"scores cut short", WonRecord(44), kRecordBytes, false, false, kNoSeat, false, 0, 0});
    // The countdown and the fan record were not sent: zero and absent.
    cases.push_back({"fixed fields only", WonRecord(48), kRecordBytes, true, false, 2, false, 0, 0});
    // 600 bytes of the first fan record are not the whole of it, so it counts as absent, while the
    // countdown at 528 was sent and is read.
    cases.push_back({"fan record cut", WonRecord(536 + 600), kRecordBytes, true, false, 2, false, 15, 0});
    // A length word beyond what was kept is bounded by the kept bytes.
    cases.push_back({"length word lies", WonRecord(0x7FFFFFFF), 600, true, false, 2, false, 15, 0});
    {
        auto b = WonRecord();
        // Seat 7 is read as no seat. The second winner is absent too, so the hand counts as drawn.
        Put(b, 4, 7);   // no such seat
        cases.push_back({"garbled winner", b, kRecordBytes, true, true, kNoSeat, true, 15, 0});
    }
    {
        auto b = WonRecord();
        Put(b, 28, 1);  // names the second winner, who does not exist
        // Read as signed this is -16, and a negative countdown is held to 0.
        Put(b, 528, 0xFFFFFFF0);
        cases.push_back({"shown index to a missing winner", b, kRecordBytes, true, false, 2, true, 0, 0});
    }
    {
        auto b = WonRecord();
        Put(b, 8, 3);
        Put(b, 28, 9);  // not 0 or 1
        // Too large a countdown is cut to kMaxSeconds, and the shown index 9 falls back to 0.
        Put(b, 528, 100000);
        cases.push_back({"odd shown index", b, kRecordBytes, true, false, 2, true, kMaxSeconds, 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultRecord r;
        ASSERT_EQ(ReadResultRecord(c.bytes.data(), c.keep, kHead, r), c.ok);
        // For a refused record only the return value counts; the other expectations in its row are
        // fillers.
        if (!c.ok)
            continue;
        EXPECT_EQ(r.drawn, c.drawn);
        EXPECT_EQ(r.winner[0], c.winner0);
        EXPECT_EQ(r.hasFan[0], c.fan0);
        EXPECT_EQ(r.countdown, c.countdown);
        EXPECT_EQ(r.shown, c.shown);
    }
    ResultRecord r;
    EXPECT_FALSE(ReadResultRecord(nullptr, kRecordBytes, kHead, r));
    // Four bytes cannot even hold the eight-byte head.
    EXPECT_FALSE(ReadResultRecord(WonRecord().data(), 4, kHead, r));
}

TEST(ResultRecord, FieldsOfAWholeRecord)
{
    const auto b = WonRecord();
    ResultRecord r;
    ASSERT_TRUE(ReadResultRecord(b.data(), b.size(), kHead, r));
    EXPECT_EQ(r.scores[0], -40);
    EXPECT_EQ(r.scores[2], 40);
    EXPECT_EQ(r.supplier[0], 1u);
    EXPECT_EQ(r.winTile[0], Tile(2, 5));
    EXPECT_EQ(r.startDelay, 5);
    EXPECT_EQ(r.roundEnd[0], 300u);
    EXPECT_EQ(r.fan[0].total, 12);
    EXPECT_TRUE(r.hasFan[1]);
    // This body ends inside the second fan record, so the first must be read and the second left
    // out.
    const auto cut = WonRecord(536 + 1124 + 1000);
    ASSERT_TRUE(ReadResultRecord(cut.data(), cut.size(), kHead, r));
    EXPECT_TRUE(r.hasFan[0]);
    EXPECT_FALSE(r.hasFan[1]);  // only records sent whole are read
}

TEST(ResultRecord, GarbledFanCountsAreHeldToTheirArrays)
{
    auto b = WonRecord();
    FanResult fan = SampleFan();
    // These counts bound loops over fixed arrays, so too large a value must come back as the
    // array's size and a negative one as 0.
    fan.groupCount = 1000;
    fan.exposedMeldCount = -3;
    fan.flowerCount = 99;
    fan.melds[1].tiles[0].code = 0x7FFF;  // names no tile
    fan.counts[4] = -2;
    std::memcpy(b.data() + kHead + 536, &fan, sizeof fan);
    ResultRecord r;
    ASSERT_TRUE(ReadResultRecord(b.data(), b.size(), kHead, r));
    EXPECT_EQ(r.fan[0].groupCount, kHandTiles);
    EXPECT_EQ(r.fan[0].exposedMeldCount, 0);
    EXPECT_EQ(r.fan[0].flowerCount, kHandFlowers);
    EXPECT_EQ(r.fan[0].melds[1].tiles[0].code, 0);
    EXPECT_EQ(r.fan[0].counts[4], 0);
}

TEST(ResultRecord, TheWinnerLineNamesTheWinnerAndWhoseTileWon)
{
    ResultRecord r;
    r.winner[0] = 2;
    r.winner[1] = 3;
    r.supplier[1] = 1;
    struct Case {
        const char* name;
        std::uint32_t supplier;
        std::int32_t winFlags;
        bool drawn;
        std::int32_t k;
        WinnerLine line;
    } cases[] = {
        {"self-drawn", 2, 0, false, 0, {kWinnerSelfDrawnText, 2, -1}},
        {"on a discard", 0, 0, false, 0, {kWinnerOnDiscardText, 2, 0}},
        {"the robbed kong", 0, 0x02, false, 0, {kWinnerRobbedKongText, 2, 0}},
        {"no supplier sent", kNoSeat, 0, false, 0, {kWinnerSelfDrawnText, 2, -1}},
        {"the second winner", 0, 0, false, 1, {kWinnerOnDiscardText, 3, 1}},
        {"drawn hand", 0, 0, true, 0, {0, -1, -1}},
        {"no such winner", 0, 0, false, 2, {0, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is reused for all rows, so each row sets every field it varies. supplier[1]
        // stays 1, which is how the second winner's row shows that the index picks its own
        // supplier.
        r.supplier[0] = c.supplier;
        r.hasFan[0] = true;
        r.fan[0].winFlags = c.winFlags;
        r.drawn = c.drawn;
        const WinnerLine line = WinnerLineOf(r, c.k);
        EXPECT_EQ(line.textId, c.line.textId);
        EXPECT_EQ(line.winner, c.line.winner);
        EXPECT_EQ(line.supplier, c.line.supplier);
    }
}

TEST(ResultRecord, EndOfHandSoundAndStartDelay)
{
    ResultRecord r;
    r.winner[0] = 2;
    struct Case { std::uint32_t supplier; std::int32_t own; bool drawn; std::int32_t sound; } cases[] = {
        {2, 2, false, 35}, {1, 2, false, 32}, {1, 1, false, 40}, {2, 0, false, 33}, {1, 0, false, 36},
        {1, 0, true, 34},
    };
    // Seat 2 wins throughout. Supplier 2 means self-drawn, giving 35 to the winner and 33 to a
    // bystander; supplier 1 gives 32 to the winner, 40 to the supplier and 36 to a bystander. A
    // drawn hand gives 34 despite the winner still set.
    for (const auto& c : cases) {
        r.supplier[0] = c.supplier;
        r.drawn = c.drawn;
        EXPECT_EQ(ResultSoundId(r, 0, c.own), c.sound) << c.supplier << "/" << c.own;
    }
    ResultRecord d;
    // A delay of 5 makes the button wait only when the own score changed, a delay of 3 even
    // without a change, and a delay of 0 not even with one.
    d.startDelay = 5;
    EXPECT_FALSE(StartButtonWaits(d, 0));   // 5 s and no change of its own
    d.scores[0] = -10;
    EXPECT_TRUE(StartButtonWaits(d, 0));
    d.scores[0] = 0;
    d.startDelay = 3;
    EXPECT_TRUE(StartButtonWaits(d, 0));
    d.startDelay = 0;
    d.scores[0] = 7;
    EXPECT_FALSE(StartButtonWaits(d, 0));
}

} // namespace
