// The end-of-hand windows' models: reading the kept hand result, rolling
// score digits, the winning hand's tile places, the scroll bar, fan-list
// paging and the popups' offers, awards and countdowns, the score sheet.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "windows/AwardNotice.h"
#include "windows/FanLines.h"
#include "windows/MultipleOffer.h"
#include "windows/ResultRecord.h"
#include "windows/ScoreDigits.h"
#include "windows/ScoreSheet.h"
#include "windows/SkinScrollModel.h"
#include "rules/TileCode.h"
#include "windows/WinnerHandLayout.h"
#include "platform/base/LittleEndian.h"

using namespace ResultView;

namespace {

// The head's second word, at byte 4, holds the length of the body alone, so a full record states
// kRecordBytes - kHead.
constexpr std::size_t kHead = 8;

// Offsets count from the body, not from the start of the buffer. Nothing checks the bounds, so the
// four bytes must fit inside b.
void Put(std::vector<std::uint8_t>& b, std::size_t bodyOffset, std::uint32_t v)
{
    kel::WriteU32LE(b.data() + kHead + bodyOffset, v);
}

// Ranks count from 0, so dots 6 is rank 5. The last argument is fixed so that codes built here
// compare equal to each other.
std::uint32_t Tile(std::uint32_t suit, std::uint32_t rank)
{
    return TileCode::Make(suit, rank, 1);
}

// The groups after the claimed pung are deliberately out of suit order (dots, characters, bamboo),
// so the layout test can tell sorting from copying. Changing their order or count alters the tile
// indexes expected there.
FanResult SampleFan()
{
    FanResult f{};
    f.total = 12;
    f.shapeKind = 0;
    f.groupCount = 5;
    f.exposedMeldCount = 1;
    // Writes only the first n tiles; the others keep the zeros from the initialisation of f.
    auto meld = [](MeldRecord& m, std::int32_t type, std::uint32_t suit, std::uint32_t rank, int n) {
        m.type = type;
        for (int j = 0; j < n; ++j)
            m.tiles[j] = TileRecord{std::int32_t(Tile(suit, rank)), std::int32_t(suit), std::int32_t(rank)};
    };
    meld(f.melds[0], kMeldPung, 3, 0, 3);           // claimed east pung
    meld(f.melds[1], kMeldConcealedKong, 2, 5, 4);  // dots 6
    meld(f.melds[2], kMeldPung, 0, 2, 3);           // characters 3
    meld(f.melds[3], kMeldExposedKong, 1, 1, 4);    // bamboo 2
    meld(f.melds[4], kMeldPair, 4, 0, 2);           // the pair stays last
    f.flowerCount = 2;
    f.flowers[0] = TileRecord{std::int32_t(Tile(5, 0)), 5, 0};
    f.flowers[1] = TileRecord{std::int32_t(Tile(6, 1)), 6, 1};
    return f;
}

// A whole kept record: head, then the body as the server sends it.
std::vector<std::uint8_t> WonRecord(std::size_t bodyLength = kRecordBytes - kHead)
{
    // The buffer has its full size whatever bodyLength says. A short length therefore leaves
    // plausible data beyond the stated end, which the reader must ignore.
    std::vector<std::uint8_t> b(kRecordBytes, 0);
    Put(b, 0 - 0, 0);
    b[0] = 0x08; b[1] = 0x51; b[2] = 0x03;
    kel::WriteU32LE(b.data() + 4, std::uint32_t(bodyLength));
    Put(b, 4, 2);       // first winner
    Put(b, 8, kNoSeat);
    Put(b, 12, 1);      // supplied by seat 1
    Put(b, 16, kNoSeat);
    Put(b, 20, Tile(2, 5));
    // Scores are four-byte words by seat starting at 32, so seat 2 is at 32 + 2 * 4 = 40 and the
    // fourth score ends at 48.
    Put(b, 32, std::uint32_t(-40));
    Put(b, 40, 40);
    Put(b, 528, 15);
    Put(b, 532, 5);
    const FanResult fan = SampleFan();
    // The struct is copied byte for byte, so its memory layout has to be the record's layout. A
    // second fan record follows at 536 + 1124.
    std::memcpy(b.data() + kHead + 536, &fan, sizeof fan);
    Put(b, 2804, 300);
    return b;
}

} // namespace

TEST(ResultRecord, ReadsWhatWasSentAndRefusesWhatWasNot)
{
    // For a row with ok false only the return value is checked; its remaining expectations are
    // never compared.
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
    // 44 bytes hold three of the four scores, and a record without all four is refused.
    cases.push_back({"scores cut short", WonRecord(44), kRecordBytes, false, false, kNoSeat, false, 0, 0});
    // The countdown and the fan record were not sent: zero and absent.
    cases.push_back({"fixed fields only", WonRecord(48), kRecordBytes, true, false, 2, false, 0, 0});
    // Only 600 of the fan record's 1124 bytes count as sent, so it is absent, while the countdown
    // at 528 lies before the cut and is still read.
    cases.push_back({"fan record cut", WonRecord(536 + 600), kRecordBytes, true, false, 2, false, 15, 0});
    // A length word beyond what was kept is bounded by the kept bytes.
    cases.push_back({"length word lies", WonRecord(0x7FFFFFFF), 600, true, false, 2, false, 15, 0});
    {
        auto b = WonRecord();
        // With the first winner unreadable and no second one, the hand counts as drawn. The fan
        // record is still reported, since its bytes arrived.
        Put(b, 4, 7);   // no such seat
        cases.push_back({"garbled winner", b, kRecordBytes, true, true, kNoSeat, true, 15, 0});
    }
    {
        auto b = WonRecord();
        Put(b, 28, 1);  // names the second winner, who does not exist
        // Read as a signed number this is -16, and a negative countdown becomes 0.
        Put(b, 528, 0xFFFFFFF0);
        cases.push_back({"shown index to a missing winner", b, kRecordBytes, true, false, 2, true, 0, 0});
    }
    {
        auto b = WonRecord();
        // A second winner exists here, so the shown index falls back to 0 because of its own value
        // and not for want of a winner.
        Put(b, 8, 3);
        Put(b, 28, 9);  // not 0 or 1
        Put(b, 528, 100000);
        cases.push_back({"odd shown index", b, kRecordBytes, true, false, 2, true, kMaxSeconds, 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh result for each case keeps values read from one record from satisfying the
        // checks on the next.
        ResultRecord r;
        ASSERT_EQ(ReadResultRecord(c.bytes.data(), c.keep, kHead, r), c.ok);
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
    // Four bytes do not even cover the head, so the length word cannot be read.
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
    // The second fan record counts as present though no second winner is named: presence follows
    // the bytes sent, not the winners.
    EXPECT_TRUE(r.hasFan[1]);
    // The second fan record gets 1000 of its 1124 bytes here.
    const auto cut = WonRecord(536 + 1124 + 1000);
    ASSERT_TRUE(ReadResultRecord(cut.data(), cut.size(), kHead, r));
    EXPECT_TRUE(r.hasFan[0]);
    EXPECT_FALSE(r.hasFan[1]);  // only records sent whole are read
}

TEST(ResultRecord, GarbledFanCountsAreHeldToTheirArrays)
{
    auto b = WonRecord();
    FanResult fan = SampleFan();
    // Counts above an array's size are held to that size and negative ones to 0, so loops over the
    // stored counts stay inside the arrays.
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

TEST(ResultRecord, EndOfHandSoundAndStartDelay)
{
    ResultRecord r;
    r.winner[0] = 2;
    // The winner is seat 2. Supplier 2 means the winner drew the tile, with one sound for the
    // winner and another for the rest; supplier 1 separates winner, supplier and onlooker. A drawn
    // hand overrides all of these.
    struct Case { std::uint32_t supplier; std::int32_t own; bool drawn; std::int32_t sound; } cases[] = {
        {2, 2, false, 35}, {1, 2, false, 32}, {1, 1, false, 40}, {2, 0, false, 33}, {1, 0, false, 36},
        {1, 0, true, 34},
    };
    for (const auto& c : cases) {
        r.supplier[0] = c.supplier;
        r.drawn = c.drawn;
        EXPECT_EQ(ResultSoundId(r, 0, c.own), c.sound) << c.supplier << "/" << c.own;
    }
    ResultRecord d;
    d.startDelay = 5;
    EXPECT_FALSE(StartButtonWaits(d, 0));   // 5 s and no change of its own
    d.scores[0] = -10;
    EXPECT_TRUE(StartButtonWaits(d, 0));
    d.scores[0] = 0;
    // A delay of 3 waits even without a score change, unlike the delay of 5 above.
    d.startDelay = 3;
    EXPECT_TRUE(StartButtonWaits(d, 0));
    // With no delay there is nothing to wait for, even when the score changed.
    d.startDelay = 0;
    d.scores[0] = 7;
    EXPECT_FALSE(StartButtonWaits(d, 0));
}

TEST(ScoreDigits, ScaleSignAndDigits)
{
    // Magnitudes below 100000 are shown whole, those below 1000000000 are divided by 10000, and
    // larger ones by 100000000, dropping the remainder. So 123456789 becomes 12345. INT_MIN is
    // included because its magnitude does not fit in an int32_t.
    struct Case { std::int32_t v; std::int32_t scale; const char* digits; } cases[] = {
        {0, 0, "00000000"},
        {99999, 0, "00099999"},
        {-99999, 0, "00099999"},
        {100000, 1, "00000010"},
        {-123456789, 1, "00012345"},
        {999999999, 1, "00099999"},
        {1000000000, 2, "00000010"},
        {-1000000001, 2, "00000010"},
        {INT_MIN, 2, "00000021"},
    };
    for (const auto& c : cases) {
        const ScoreDigits d = ScoreDigits::For(c.v);
        std::string s;
        for (std::int32_t t : d.target)
            s += char('0' + t);
        EXPECT_EQ(d.scale, c.scale) << c.v;
        EXPECT_EQ(s, c.digits) << c.v;
        // The sign is still 0 for negative values at this point; it is set in the course of
        // stepping.
        EXPECT_EQ(d.sign, 0);
    }
}

TEST(ScoreDigits, RollsThroughTheBlurCellsAndSettles)
{
    // The last two cells aim at 3 and 9. A cell counts up from 10 to 10 plus its digit and then
    // settles, so the tens pass 13 and become 3 on the fifth step.
    ScoreDigits d = ScoreDigits::For(-39);
    std::vector<std::int32_t> tens, units;
    bool moving = true;
    while (moving) {
        moving = d.Step(18);
        tens.push_back(d.rolling[6]);
        units.push_back(d.rolling[7]);
        // Ends the test if the roll never settles, instead of looping for ever.
        ASSERT_LT(units.size(), 20u);
    }
    EXPECT_EQ(d.sign, -1);
    EXPECT_EQ((std::vector<std::int32_t>{10, 11, 12, 13, 3, 3, 3, 3, 3}), tens);
    // 9 passes every blur cell and snaps at the limit.
    EXPECT_EQ((std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 9}), units);
    EXPECT_EQ(d.rolling[7], 9);
    EXPECT_FALSE(d.Moving());
    for (std::int32_t r : d.rolling)
        EXPECT_LT(r, 18);

    ScoreDigits zero = ScoreDigits::For(0);
    // With every target at 0 there is nothing to roll, so the first step already reports the end.
    EXPECT_FALSE(zero.Step(18));
    EXPECT_EQ(zero.sign, 0);

    // Cells 0 to 9 are the digits themselves, so a count of 10 or less leaves no blur cells and
    // gives the limit 18.
    EXPECT_EQ(DigitRollLimit(0), 18);
    EXPECT_EQ(DigitRollLimit(-4), 18);
    EXPECT_EQ(DigitRollLimit(10), 18);
    EXPECT_EQ(DigitRollLimit(20), 20);
}

TEST(WinnerHandLayout, MeldsSortedKongsRaisedConcealedFaceDown)
{
    HandLayoutMetrics m;
    m.tileWidth = 20;
    m.tileHeight = 30;
    const auto tiles = LayoutWinnerHand(SampleFan(), kel::QVPoint{100, 50}, m, 26);
    // claimed pung (3), then characters 3 pung, bamboo 2 kong, dots 6
    // concealed kong, then the pair: 3 + 3 + 4 + 4 + 2.
    ASSERT_EQ(tiles.size(), 16u);
    EXPECT_EQ(tiles[0].code, Tile(3, 0));
    EXPECT_EQ(tiles[3].code, Tile(0, 2));
    // Three claimed tiles of width 20 come first, then a gap of 4 between groups.
    EXPECT_EQ(tiles[3].x, 100 + 60 + 4);
    EXPECT_EQ(tiles[6].code, Tile(1, 1));
    // The kong's fourth: over its middle tile, a tile height up.
    EXPECT_EQ(tiles[9].x, tiles[7].x);
    EXPECT_EQ(tiles[9].y, 50 - 30);
    // The concealed kong: three face down, the fourth face up.
    EXPECT_EQ(tiles[10].image, 9);
    EXPECT_EQ(tiles[12].image, 9);
    EXPECT_EQ(tiles[13].image, 19);
    EXPECT_EQ(tiles[14].code, Tile(4, 0));
    EXPECT_EQ(tiles[15].x, tiles[14].x + 20);

    // Special shapes: the fourteen tiles in a row, empty codes skipped.
    FanResult seven{};
    seven.shapeKind = 5;
    // One code in the middle is left empty to show that a skipped tile leaves no hole: the 13
    // others are packed, the last at 12 * 20.
    for (int i = 0; i < 14; ++i)
        seven.tiles[i].code = i == 3 ? 0 : std::int32_t(Tile(0, std::uint32_t(i % 9)));
    const auto row = LayoutWinnerHand(seven, kel::QVPoint{0, 0}, m, 26);
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[12].x, 12 * 20);
    // The last argument caps the number of tiles returned.
    EXPECT_EQ(LayoutWinnerHand(seven, kel::QVPoint{0, 0}, m, 5).size(), 5u);
}

TEST(WinnerHandLayout, FlowersAndTheDoubleWinRow)
{
    HandLayoutMetrics m;
    m.tileWidth = 20;
    FanResult f{};
    f.flowerCount = 6;
    for (int i = 0; i < 6; ++i)
        f.flowers[i].code = std::int32_t(Tile(5, std::uint32_t(i % 4)));
    const auto plain = LayoutFlowers(f, kel::QVPoint{10, 5}, m, false, 26);
    ASSERT_EQ(plain.size(), 6u);
    EXPECT_EQ(plain[5].x, 10 + 100);
    // The winning tile is centred at (600 - 20) / 2 = 290. Four flowers of 20 and a gap of 2 go to
    // its left, so the row starts at 208.
    const kel::QVPoint start = DoubleWinFlowerStart(600, 20, 70);
    EXPECT_EQ(start.x, 290 - 80 - 2);
    EXPECT_EQ(start.y, 77);
    const auto twin = LayoutFlowers(f, start, m, true, 26);
    // The fourth flower is at 268, so the fifth lands at 312, which is 2 past the winning tile's
    // right edge at 310.
    EXPECT_EQ(twin[4].x, twin[3].x + 20 + 20 + 4);  // skips the winning tile
    EXPECT_EQ(DoubleWinTileX(600, 20), 290);
}

TEST(SkinScrollModel, RangeThumbAndScrolling)
{
    SkinScrollModel bar(true);
    bar.SetSize(16, 116);  // arrows of 16, a track of 84
    // The arguments are page and range. A refused call leaves the range as it was, here still 0.
    EXPECT_FALSE(bar.SetRange(0, 5));
    EXPECT_FALSE(bar.SetRange(4, -1));
    EXPECT_EQ(bar.Range(), 0);
    ASSERT_TRUE(bar.SetRange(4, 12));
    EXPECT_EQ(bar.ThumbLength(), 84 * 4 / 12);
    bool notify = true;
    // A move by nothing succeeds but clears notify, so callers must look at both results.
    EXPECT_TRUE(bar.ScrollBy(0, 0, 0, &notify));
    EXPECT_FALSE(notify);
    EXPECT_TRUE(bar.ScrollBy(3, 0, 0, &notify));
    EXPECT_TRUE(notify);
    EXPECT_EQ(bar.Pos(), 3);
    // The thumb has 84 - 28 = 56 free pixels for 12 - 4 = 8 positions, so position 3 puts it at
    // 21.
    EXPECT_EQ(bar.ThumbOffset(), (84 - 28) * 3 / 8);
    bar.ScrollBy(100, 0, 0, &notify);
    EXPECT_EQ(bar.Pos(), 8);
    bar.ScrollBy(-100, 0, 0, &notify);
    EXPECT_EQ(bar.Pos(), 0);
    EXPECT_FALSE(bar.ScrollBy(1, -1, 0, &notify));  // a negative low cancels
    EXPECT_FALSE(bar.ScrollBy(1, 5, 2, &notify));   // low above high cancels
    // A high of 0 sets no upper limit. From position 0 the step leads to 1, and the low of 5
    // raises it to 5.
    EXPECT_TRUE(bar.ScrollBy(1, 5, 0, &notify));
    EXPECT_EQ(bar.Pos(), 5);

    // A page as large as the range: no thumb, position 0.
    ASSERT_TRUE(bar.SetRange(6, 5));
    EXPECT_FALSE(bar.HasThumb());
    bar.SetPos(3);
    EXPECT_EQ(bar.Pos(), 0);
    int dragged = -1;
    EXPECT_FALSE(bar.DragPosition(60, &dragged));

    // A bar too short for its arrows has no thumb either.
    SkinScrollModel tiny(true);
    // Two arrows of 16 need 32 pixels, more than the 30 available.
    tiny.SetSize(16, 30);
    tiny.SetRange(1, 10);
    EXPECT_FALSE(tiny.HasThumb());
}

TEST(SkinScrollModel, PartsAndDragging)
{
    SkinScrollModel bar(true);
    bar.SetSize(16, 116);
    bar.SetRange(4, 12);
    // At position 0 the first arrow covers 0 to 15, the thumb 16 to 43, the track up to 99 and the
    // last arrow the rest.
    EXPECT_EQ(bar.PartAt(5, 2), SkinScrollModel::kFirstArrow);
    EXPECT_EQ(bar.PartAt(5, 20), SkinScrollModel::kThumb);
    EXPECT_EQ(bar.PartAt(5, 60), SkinScrollModel::kTrackAfter);
    EXPECT_EQ(bar.PartAt(5, 110), SkinScrollModel::kLastArrow);
    EXPECT_EQ(SkinScrollModel::ClickDelta(SkinScrollModel::kTrackBefore), -3);
    EXPECT_EQ(SkinScrollModel::ClickDelta(SkinScrollModel::kLastArrow), 1);
    bar.BeginDrag(20);  // 4 pixels into the thumb
    int pos = -1;
    // Dragging 28 of the 56 free pixels covers half of the 8 positions, giving 4.
    ASSERT_TRUE(bar.DragPosition(20 + 28, &pos));
    EXPECT_EQ(pos, 28 * 8 / 56);
    // DragPosition only reports a position and does not move the bar. The bar is still at 0, so
    // returning to the starting point is no change.
    EXPECT_FALSE(bar.DragPosition(20, &pos));       // unchanged
    EXPECT_FALSE(bar.DragPosition(400, &pos));      // beyond the range

    SkinScrollModel across(false);
    across.SetSize(100, 10);
    // Here the long side is the width, so parts are told apart by x.
    across.SetRange(2, 4);
    EXPECT_EQ(across.PartAt(2, 5), SkinScrollModel::kFirstArrow);
    EXPECT_EQ(across.PartAt(95, 5), SkinScrollModel::kLastArrow);
}

TEST(FanLines, PagingAndCountdown)
{
    EXPECT_FALSE(FanListNeedsScroll(4, 4));
    EXPECT_TRUE(FanListNeedsScroll(5, 4));
    EXPECT_FALSE(FanListNeedsScroll(3, 3));
    FanLineSpan s = VisibleFanLines(9, 1, 6);
    EXPECT_EQ(s.first, 1);
    EXPECT_EQ(s.end, 7);
    s = VisibleFanLines(5, 4, 6);
    EXPECT_EQ(s.end, 5);
    s = VisibleFanLines(2, 7, 6);  // a position past the list shows nothing
    EXPECT_EQ(s.first, s.end);
    s = VisibleFanLines(0, -3, 3);
    EXPECT_EQ(s.first, 0);
    EXPECT_EQ(s.end, 0);

    SecondsCountdown once;
    once.Start(1);
    EXPECT_TRUE(once.Tick());
    SecondsCountdown none;
    none.Start(SecondsCountdown::kNone);
    EXPECT_FALSE(none.Tick());
    EXPECT_FALSE(none.Running());
    SecondsCountdown big;
    big.Start(250);
    EXPECT_EQ(big.Tens(), 9);
    EXPECT_EQ(big.Units(), 9);
    big.Start(37);
    EXPECT_EQ(big.Tens(), 3);
    EXPECT_EQ(big.Units(), 7);
}

TEST(MultipleOffer, ButtonsChoiceAndRequest)
{
    // The low byte is the highest button on offer and bits 16 and up are the base.
    const MultipleOffer offer = MultipleOffer::Unpack(1u << 16 | 0u << 8 | 2u);
    EXPECT_EQ(offer.highest, 2);
    EXPECT_EQ(offer.base, 1u);
    EXPECT_EQ(offer.Multiple(2), 4u);
    MultipleChoice choice;
    choice.Offer(offer, false);
    EXPECT_EQ(choice.Chosen(), 2);
    EXPECT_EQ(choice.Button(0), MultipleButton::Enabled);
    EXPECT_EQ(choice.Button(2), MultipleButton::Enabled);
    EXPECT_EQ(choice.Button(3), MultipleButton::Hidden);
    // A later offer with a lower ceiling lowers the choice.
    choice.Offer(MultipleOffer::Unpack(2u << 16 | 3u << 8 | 1u), true);
    EXPECT_EQ(choice.Chosen(), 1);
    // The middle byte, 3, keeps buttons up to 3 in view, while those above the highest of 1 are
    // disabled.
    EXPECT_EQ(choice.Button(2), MultipleButton::ShownDisabled);
    EXPECT_EQ(choice.Button(3), MultipleButton::ShownDisabled);
    EXPECT_EQ(choice.Button(4), MultipleButton::Hidden);
    // An offer beyond the five buttons is held to the last.
    choice.Offer(MultipleOffer::Unpack(1u << 16 | 200u), false);
    EXPECT_EQ(choice.Current().highest, 4);
    EXPECT_FALSE(choice.Choose(5));
    EXPECT_TRUE(choice.Choose(0));
    // The request is three little-endian 32-bit words: the two arguments in order, then 0.
    EXPECT_EQ(BuildMultipleChoice(3, 2), (std::vector<std::uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AwardNotice, ReadingKindsAndAnimations)
{
    // Little-endian words: seat at 0, amount at 8, kind at 12 and value at 16. The value packs two
    // tile codes, 0x132 in its low half and 0x131 in its high half.
    const std::uint8_t body[20] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 50, 0, 0, 0, 5, 0, 0, 0, 0x32, 0x01, 0x31, 0x01};
    AwardNotice n;
    ASSERT_TRUE(AwardNotice::Read(body, sizeof body, n));
    EXPECT_EQ(n.seat, AwardNotice::kAwardItself);
    EXPECT_EQ(n.amount, 50u);
    EXPECT_EQ(n.kind, 5);
    EXPECT_EQ(n.value >> 16, 0x131u);
    EXPECT_EQ(n.value & 0xFFFF, 0x132u);
    EXPECT_FALSE(AwardNotice::Read(body, 19, n));
    EXPECT_EQ(AwardLineOf(0), AwardLine::FanName);
    EXPECT_EQ(AwardLineOf(3), AwardLine::SetCount);
    EXPECT_EQ(AwardLineOf(7), AwardLine::TilePair);
    EXPECT_EQ(AwardLineOf(8), AwardLine::None);
    EXPECT_EQ(AwardAnimation::TimerOf(1), 1);
    EXPECT_EQ(AwardAnimation::TimerOf(6), 2);
    EXPECT_EQ(AwardAnimation::TimerOf(-1), 3);

    AwardAnimation a;
    a.Start(1);
    a.Start(3);
    int ticks1 = 0, ticks3 = 0;
    // The count covers the ticks that returned true; the one that passes the limit returns false.
    // Running timer 1 to its end must leave timer 3 untouched.
    while (a.Tick(1, 4, 2))
        ++ticks1;
    while (a.Tick(3, 4, 2))
        ++ticks3;
    EXPECT_EQ(ticks1, 8);   // stops once past 2 x q1
    EXPECT_EQ(ticks3, 6);   // and past 3 x q2
    EXPECT_FALSE(a.Tick(2, 4, 2));
    EXPECT_EQ(AwardAnimation::Frame(7, 4), 3);
    // A count of 0 yields frame 0 instead of a division by zero.
    EXPECT_EQ(AwardAnimation::Frame(7, 0), 0);
}

TEST(ScoreSheet, RowsTotalsScrollingAndNames)
{
    ScoreSheet sheet;
    sheet.Rebuild("合计");
    ASSERT_EQ(sheet.Count(), 1);
    EXPECT_STREQ(sheet.Total().label, "合计");
    EXPECT_EQ(sheet.Total().change[0], 0);
    // The fourth value is the largest possible, so adding it for a player who does not take part
    // would overflow the total.
    const std::int32_t a[4] = {10, -10, 5, INT32_MAX};
    bool scroll = false;
    for (int i = 0; i < 9; ++i)
        scroll = sheet.Add("第1局", a, 3, nullptr, 0, 9);
    EXPECT_TRUE(scroll);  // nine hands and the total: more than nine rows
    EXPECT_EQ(sheet.Count(), 10);
    // Ten rows in nine places: adding a hand scrolls to the end, which leaves row 0 out of view.
    EXPECT_EQ(sheet.FirstShown(), 1);
    EXPECT_EQ(sheet.Total().change[0], 90);
    EXPECT_EQ(sheet.Total().change[3], 0);  // beyond the player count
    EXPECT_STREQ(sheet.Row(0).label, "第1局");

    ScoreListGeometry g;
    g.listX = 20;
    g.listY = 50;
    g.rowHeight = 16;
    g.maxRows = 9;
    g.barLeft = 570;
    EXPECT_EQ(sheet.RowAt(g, 30, 50), 1);
    // This point is in the ninth visible place, index 8, and the first shown row adds 1.
    EXPECT_EQ(sheet.RowAt(g, 30, 50 + 16 * 8 + 3), 9);
    EXPECT_EQ(sheet.RowAt(g, 30, 50 + 16 * 9), -1);
    EXPECT_EQ(sheet.RowAt(g, 19, 60), -1);
    EXPECT_EQ(sheet.RowAt(g, 571, 60), -1);

    EXPECT_EQ(ShortName("abcdefghijkl"), "abcdefghijkl");
    // Twelve bytes fit as they are; a longer name keeps up to nine bytes before the dots.
    EXPECT_EQ(ShortName("abcdefghijklm"), "abcdefghi...");
    // Double-byte names are never split inside a character.
    EXPECT_EQ(ShortName("一二三四五六七"), "一二三四...");
    char label[16];
    CopyLabel("第一二三四五六七八九局", label);
    // 15 bytes fit beside the terminator, but only seven whole two-byte characters do. The
    // expected 14 depends on the literals being compiled to a double-byte encoding.
    EXPECT_EQ(std::strlen(label), 14u);
}
