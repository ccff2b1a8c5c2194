// Written hands for the win-check tests, in the tests' one notation
// (tests/support/HandNotation.h): "123mCC" is 1-2-3 characters and two 中.
// Each tile gets its own code; copies of a kind are numbered 1, 2, 3 ... in
// the order they are written.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rules/MahJongJudge.h"
#include "rules/RuleRecords.h"
#include "rules/TileCode.h"
#include "tests/support/HandNotation.h"

namespace wintest {

// The fan lists the table server sends, one line per mode.
inline const char* FansDat()
{
    // The adjacent literals join into one string, so each line needs its own \r\n or it would run
    // into the next. Several keys may share one literal, as in mode7, and a section need not list
    // all the colors: mode6 has only color5.
    return "[Info]\r\nVersion=1100\r\n"
           "[mode0]\r\n"
           "color0=2 3 12 13 15 21 22 24 25 26 27 29 30 35 36 39 51 54 55 61 62 63 67 68 70 71 75 76 77 78 90 93 94\r\n"
           "color1=39 51 54 55 61 63 76 77 78 93\r\n"
           "color2=2 13 15 22 27 29 39 48 51 54 55 61 63 68 70 71 76 77 78 90 93 94\r\n"
           "color3=38 39 40 49 51 54 55 61 63 68 69 70 71 74 76 77 78 93\r\n"
           "color4=24 25 26 28 30 35 36 38 39 40 49 51 54 55 61 62 63 67 68 69 70 71 74 75 76 77 78 93\r\n"
           "color5=38 39 40 49 50 51 54 55 61 62 63 68 69 70 71 76 77 78 93\r\n"
           "[mode1]\r\n"
           "color0=2 3 21 22 24 25 26 27 29 30 35 36 39 51 54 55 61 63 66 67 68 70 71 72 73 75 76 77 78 93 94\r\n"
           "color1=39 51 54 55 58 59 60 61 63 66 72 73 76 77 78 93\r\n"
           "color2=2 22 27 29 39 48 51 54 55 58 59 60 61 63 66 68 70 71 72 73 76 77 78 93 94\r\n"
           "color3=38 39 40 49 51 54 55 58 59 60 61 63 66 68 69 70 71 72 73 74 76 77 78 93\r\n"
           "color4=24 25 26 30 35 36 38 39 40 49 51 54 55 61 63 66 67 68 69 70 71 72 73 74 75 76 77 78 93\r\n"
           "color5=38 39 40 49 50 51 54 55 58 59 60 61 63 66 68 69 70 71 72 73 76 77 78 93\r\n"
           "[mode2]\r\n"
           "color0=2 3 21 24 25 26 30 35 36 39 51 52 54 55 56 61 63 65 66 67 68 70 71 72 73 75 76 77 78\r\n"
           "color1=9 39 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78\r\n"
           "color2=2 9 39 48 51 52 53 54 55 56 58 59 60 61 63 65 66 68 70 71 72 73 76 77 78\r\n"
           "color3=9 39 51 52 53 54 55 56 58 59 60 61 63 64 65 66 68 69 70 71 72 73 74 76 77 78\r\n"
           "color4=24 25 26 30 35 36 39 51 52 54 55 56 61 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78\r\n"
           "color5=9 39 50 51 52 53 54 55 56 58 59 60 61 63 64 65 66 68 69 70 71 72 73 76 77 78\r\n"
           "[mode3]\r\n"
           "color0=2 3 16 21 23 24 25 26 30 32 35 36 39 51 52 54 55 56 61 63 65 66 67 72 73 75 76 77 78 91\r\n"
           "color1=1 8 9 16 32 37 39 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78 81\r\n"
           "color2=1 2 8 9 16 23 32 37 39 48 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78 81 91\r\n"
           "color3=1 8 9 16 31 32 37 39 41 51 52 53 54 55 56 58 59 60 61 63 64 65 66 72 73 74 76 77 78 81\r\n"
           "color4=16 24 25 26 30 31 32 35 36 39 41 51 52 54 55 56 61 63 64 65 66 67 72 73 74 75 76 77 78\r\n"
           "color5=1 8 9 16 31 32 37 39 41 50 51 52 53 54 55 56 58 59 60 61 63 64 65 66 72 73 76 77 78 81\r\n"
           "[mode4]\r\n"
           "color0=2 3 4 7 11 14 16 20 21 23 24 25 26 30 32 35 36 39 47 51 52 54 55 56 61 63 65 66 67 72 73 75 76 77 78 89 91\r\n"
           "color1=0 1 4 8 9 10 11 16 17 32 37 39 47 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78 81\r\n"
           "color2=0 1 2 4 8 9 11 14 16 17 23 32 37 39 47 48 51 52 53 54 55 56 58 59 60 61 63 65 66 72 73 76 77 78 81 89 91\r\n"
           "color3=0 1 4 8 9 11 16 17 31 32 37 39 41 47 51 52 53 54 55 56 58 59 60 61 63 64 65 66 72 73 74 76 77 78 81\r\n"
           "color4=4 7 11 16 20 24 25 26 30 31 32 35 36 39 41 47 51 52 54 55 56 61 63 64 65 66 67 72 73 74 75 76 77 78\r\n"
           "color5=0 1 4 8 9 11 16 17 31 32 37 39 41 47 50 51 52 53 54 55 56 58 59 60 61 63 64 65 66 72 73 76 77 78 81\r\n"
           "[mode5]\r\n"
           "color0=2 5 7 18 20 21 24 25 26 35 36 39 63 67 75\r\n"
           "color1=10 17 18 39 63\r\n"
           "color2=2 17 18 39 48 63\r\n"
           "color3=17 18 39 63 74\r\n"
           "color4=7 18 20 24 25 26 35 36 39 63 67 74 75\r\n"
           "color5=17 18 39 50 63\r\n"
           "[mode6]\r\n"
           "color5=6\r\n"
           "[mode7]\r\n"
           "color0=19 33 34\r\ncolor1=19 33 34\r\ncolor2=19 33 34\r\n"
           "color3=19 33 34\r\ncolor4=19 33 34\r\ncolor5=19 33 34\r\n"
           "[mode8]\r\n"
           "color0=34 39 55 61 62 66 72 73 75 76 77 78\r\n"
           "color1=34 39 55 58 59 60 61 66 72 73 76 77 78\r\n"
           "color2=34 39 55 58 59 60 61 66 72 73 76 77 78\r\n"
           "color3=34 39 55 58 59 60 61 66 72 73 76 77 78\r\n"
           "color4=34 39 55 61 62 66 72 73 75 76 77 78\r\n"
           "color5=34 39 50 55 58 59 60 61 62 66 72 73 76 77 78\r\n";
}

// Writes the fan lists next to the test and readies a judge with them.
// wildMode 1 takes a suit as the wild value, 2 a tile code.
inline bool ReadyJudge(CMahJongJudge& judge, std::int32_t wildMode = 0, std::int32_t wildValue = 0)
{
    // The name is relative, so the file lands in the working directory. Every call rewrites it,
    // and tests that share the directory share the file.
    static const char* const kPath = "win_test_fans.dat";
    // Binary mode keeps the \r\n of the text as written. Text mode on Windows would turn each one
    // into \r\r\n.
    if (std::FILE* f = std::fopen(kPath, "wb")) {
        std::fputs(FansDat(), f);
        std::fclose(f);
    }
    // The path has to be set before Init runs. A return of 0 from Init counts as failure, and the
    // judge is then left without rule flags or a wild tile.
    judge.SetFansPath(kPath);
    if (judge.Init() == 0)
        return false;
    judge.SetRuleFlags(1, wildMode);
    // Mode 0 has no wild tile, so wildValue is ignored there and callers may pass anything. In the
    // other modes the value is set after the mode that gives it its meaning.
    if (wildMode != 0)
        judge.SetHunTile(wildValue);
    return true;
}

// Suit, rank and copy each take one hex digit, with ranks counted from 0: suit 1, rank 2, copy 3
// gives 0x123. The caller picks the copy, and must vary it if two tiles of a kind are to have
// different codes.
inline TileRecord Tile(std::int32_t suit, std::int32_t rank, std::int32_t copy)
{
    return TileRecord{suit * 0x100 + rank * 0x10 + copy, suit, rank};
}

using kel::test::TileCopies;
using kel::test::TileRecords;

// A hand record: `win` goes to slot 0, `rest` to slots 1 onward; each meld
// text is one declared meld of the given type. Wind codes default to 东.
struct HandBuilder {
    // The chained calls fill this one record in place, so a builder describes a single hand and a
    // second hand needs a new builder.
    HandRecord hand;
    // Tiles, Waiting, Meld and Flowers all draw on this one tally, so copy numbers run on across
    // the calls. One tile written in Tiles and three of the same kind in a later Meld get copies
    // 1, then 2 to 4.
    TileCopies copies;

    // HandRecord is not initialized by its declaration here, and the methods below count up from
    // zero, so the whole record is cleared first.
    HandBuilder() { std::memset(&hand, 0, sizeof(hand)); hand.roundWindCode = 0x300; hand.seatWindCode = 0x300; }

    HandBuilder& Tiles(const std::string& win, const std::string& rest)
    {
        // The winning tile is read first and so gets the lower copy number when `rest` holds the
        // same kind. If `win` is empty, `rest` begins in slot 0; Waiting is the call for a hand
        // with that slot free.
        std::vector<TileRecord> all = TileRecords(win, copies);
        std::vector<TileRecord> more = TileRecords(rest, copies);
        all.insert(all.end(), more.begin(), more.end());
        // The count is of all tiles written, while only 14 are stored: a text of 15 gives a
        // tileCount of 15 and 14 filled slots.
        hand.tileCount = static_cast<std::int32_t>(all.size());
        for (size_t i = 0; i < all.size() && i < 14; ++i)
            hand.tiles[i] = all[i];
        return *this;
    }
    // A hand waiting for its tile: the tiles in slots 1 onward, slot 0 empty.
    HandBuilder& Waiting(const std::string& tiles)
    {
        std::vector<TileRecord> all = TileRecords(tiles, copies);
        // The empty slot 0 is not counted: 13 tiles give a tileCount of 13 and fill slots 1 to 13.
        // Slot 0 is empty only because the constructor cleared it, so Tiles must not be called on
        // the same builder first.
        hand.tileCount = static_cast<std::int32_t>(all.size());
        for (size_t i = 0; i < all.size() && i < 13; ++i)
            hand.tiles[i + 1] = all[i];
        return *this;
    }
    HandBuilder& Meld(std::int32_t type, const std::string& text)
    {
        std::vector<TileRecord> tiles = TileRecords(text, copies);
        // Melds are stored in call order. The index is not checked, so a test must not declare
        // more melds than the record has room for.
        MeldRecord& m = hand.melds[hand.meldCount++];
        std::memset(&m, 0, sizeof(m));
        m.type = type;
        for (size_t i = 0; i < tiles.size() && i < 4; ++i)
            m.tiles[i] = tiles[i];
        // The kong counts follow the given type and not the number of tiles in the text, so they
        // stay in step with the meld types.
        if (type == kMeldExposedKong)
            ++hand.exposedKongCount;
        if (type == kMeldConcealedKong)
            ++hand.concealedKongCount;
        return *this;
    }
    // This replaces the flags, so several flags have to be combined in a single call.
    HandBuilder& Flags(std::int32_t flags) { hand.winFlags = flags; return *this; }
    HandBuilder& Min(std::int32_t points) { hand.minPoints = points; return *this; }
    HandBuilder& Flowers(const std::string& text)
    {
        std::vector<TileRecord> tiles = TileRecords(text, copies);
        // Flowers from repeated calls are appended. As with melds, the caller keeps the number
        // within the record's array.
        for (const TileRecord& t : tiles)
            hand.flowers[hand.flowerCount++] = t;
        return *this;
    }
    // The reference points into the builder. Passing a temporary builder straight to a call works,
    // but a hand needed after that statement must be copied into a HandRecord.
    operator const HandRecord&() const { return hand; }
};

// The tile codes of a record, sorted, to compare multisets.
inline std::vector<std::int32_t> SortedCodes(const TileRecord* tiles, int n)
{
    // Sorting makes the order irrelevant while repeated codes still count. A count of zero or less
    // gives an empty list, and a larger one must not exceed the array behind `tiles`.
    std::vector<std::int32_t> codes;
    for (int i = 0; i < n; ++i)
        codes.push_back(tiles[i].code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace wintest
