// Written hands for the fan tests: a decomposition as text, turned into the
// HandRecord that the judge scores and the FanResult it scores it in.
//
//   "+678p 123m 5*67m 345s EE"
//
// Tiles are written in the tests' one notation (tests/support/HandNotation.h);
// here each space-separated token is one group. Two equal tiles are the pair, three a pung, four a kong, three ascending a
// chow, r r+3 r+6 a knitted group. "+" declares an exposed meld, "#" a
// concealed kong; declared melds come first. "*" after a tile marks the
// winning tile (slot 0 of the hand). Every tile gets its own copy index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/RuleRecords.h"
#include "tests/support/HandNotation.h"

struct HandFixture {
    HandRecord hand{};
    FanResult result{};

    // A standard decomposition (shape 0, or 8 with knitted groups).
    static HandFixture Groups(const std::string& text, std::int32_t shape = 0);
    // A tile shape (5, 6 or 7): 14 tiles, written like groups.
    static HandFixture Tiles(const std::string& text, std::int32_t shape);

    HandFixture& Flags(std::int32_t flags);
    HandFixture& Winds(std::int32_t roundWind, std::int32_t seatWind);
    HandFixture& MinPoints(std::int32_t points);
    // Flowers as "1f 2f 3g": rank 1-4, f = flower (suit 5), g = season (suit 6).
    HandFixture& Flowers(const std::string& text);
    // Makes the tile at (group, slot) the physical tile wildCode: the hand
    // holds it as it is, the result keeps the kind it stands for.
    HandFixture& Wild(std::int32_t group, std::int32_t slot, std::uint32_t wildCode);
    // Copies the caller's words of the result from the hand, as the game
    // client core does before asking for the fan hits.
    HandFixture& FillCallerWords();
};

// Code of a written tile such as "5m" or "E" with copy 1.
using kel::test::TileOf;
