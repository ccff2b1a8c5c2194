/*
 * Builds the hand and result records that the fan tests judge, from short written tile text.
 * Groups reads a hand already split into melds and Tiles reads a flat one; both number the tile
 * copies with one TileCopies per fixture and pass the concealed tiles to StoreConcealed. The
 * remaining methods change the finished fixture in place and return it, so calls can be chained.
 * FillCallerWords copies from the hand into the result, so it belongs after the setters whose
 * values it takes. Text that fails a check here throws std::invalid_argument.
 */
#include "tests/rules/fans/HandFixture.h"

#include <sstream>
#include <stdexcept>

namespace {

using kel::test::ParseTiles;
using kel::test::TileCopies;
using kel::test::WrittenTile;

// The type follows from size and content alone; the prefix matters only for four equal tiles,
// where '#' makes the kong concealed and anything else makes it exposed.
std::int32_t GroupType(const std::vector<WrittenTile>& t, char prefix)
{
    bool same = true;
    for (const WrittenTile& x : t)
        same = same && x.suit == t[0].suit && x.rank == t[0].rank;
    if (t.size() == 2 && same)
        return kMeldPair;
    if (t.size() == 3 && same)
        return kMeldPung;
    if (t.size() == 4 && same)
        return prefix == '#' ? kMeldConcealedKong : kMeldExposedKong;
    // Ranks are compared in written order: 1-2-3 is a chow and 1-4-7 is knitted, but 3-2-1 matches
    // neither and reaches the throw.
    if (t.size() == 3 && t[1].suit == t[0].suit && t[2].suit == t[0].suit) {
        if (t[1].rank == t[0].rank + 1 && t[2].rank == t[0].rank + 2)
            return kMeldChow;
        if (t[1].rank == t[0].rank + 3 && t[2].rank == t[0].rank + 6)
            return kMeldKnitted;
    }
    throw std::invalid_argument("not a group");
}

// Runs of spaces produce no empty tokens, so Groups can read token[0] without a length check.
std::vector<std::string> Tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string token;
    while (in >> token)
        out.push_back(token);
    return out;
}

// Puts the concealed tiles into the result in written order and into the
// hand with the winning tile (the first tile when none is marked) in slot 0.
void StoreConcealed(HandFixture& fx, const std::vector<TileRecord>& tiles, std::int32_t winIndex)
{
    if (tiles.size() > static_cast<std::size_t>(kHandTiles))
        throw std::invalid_argument("more than 14 concealed tiles");
    if (tiles.empty())
        return;
    const std::size_t win = winIndex < 0 ? 0 : static_cast<std::size_t>(winIndex);
    fx.hand.tiles[0] = tiles[win];
    std::int32_t slot = 1;
    // With tiles A B C and winIndex 2, the result keeps A B C while the hand becomes C A B.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        fx.result.tiles[i] = tiles[i];
        if (i != win)
            fx.hand.tiles[slot++] = tiles[i];
    }
    fx.hand.tileCount = static_cast<std::int32_t>(tiles.size());
}

}  // namespace

HandFixture HandFixture::Groups(const std::string& text, std::int32_t shape)
{
    HandFixture fx;
    TileCopies copies;
    std::vector<TileRecord> concealed;
    std::int32_t winIndex = -1;
    std::int32_t g = 0;
    // Turns false at the first concealed group; a declared group after that is rejected.
    bool declaring = true;
    for (std::string token : Tokens(text)) {
        const char prefix = (token[0] == '+' || token[0] == '#') ? token[0] : ' ';
        if (prefix != ' ')
            token.erase(0, 1);
        if (g >= kHandMelds)
            throw std::invalid_argument("more than six groups");
        const std::vector<WrittenTile> tiles = ParseTiles(token);
        MeldRecord& group = fx.result.melds[g];
        group.type = GroupType(tiles, prefix);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            group.tiles[i] = copies.Next(tiles[i].suit, tiles[i].rank);
            if (prefix == ' ') {
                if (tiles[i].winning && winIndex >= 0)
                    throw std::invalid_argument("two winning tiles");
                // The index counts concealed tiles only, as StoreConcealed expects: after a
                // declared pung, a mark on the third tile of the next group gives 2, not 5.
                if (tiles[i].winning)
                    winIndex = static_cast<std::int32_t>(concealed.size());
                concealed.push_back(group.tiles[i]);
            }
        }
        if (prefix != ' ') {
            if (!declaring)
                throw std::invalid_argument("declared melds come first");
            fx.hand.melds[fx.hand.meldCount++] = group;
            fx.hand.exposedKongCount += group.type == kMeldExposedKong;
            fx.hand.concealedKongCount += group.type == kMeldConcealedKong;
        } else {
            declaring = false;
        }
        ++g;
    }
    StoreConcealed(fx, concealed, winIndex);
    fx.result.shapeKind = shape;
    // Fixed at 5 rather than taken from g, whatever number of groups the text holds.
    fx.result.groupCount = 5;
    fx.result.exposedMeldCount = fx.hand.meldCount;
    fx.hand.roundWindCode = 0x300;
    fx.hand.seatWindCode = 0x310;
    return fx;
}

HandFixture HandFixture::Tiles(const std::string& text, std::int32_t shape)
{
    HandFixture fx;
    TileCopies copies;
    std::vector<TileRecord> tiles;
    std::int32_t winIndex = -1;
    for (const std::string& token : Tokens(text)) {
        for (const WrittenTile& t : ParseTiles(token)) {
            if (t.winning && winIndex >= 0)
                throw std::invalid_argument("two winning tiles");
            if (t.winning)
                winIndex = static_cast<std::int32_t>(tiles.size());
            tiles.push_back(copies.Next(t.suit, t.rank));
        }
    }
    StoreConcealed(fx, tiles, winIndex);
    fx.result.shapeKind = shape;
    fx.result.groupCount = 14;
    fx.hand.roundWindCode = 0x300;
    fx.hand.seatWindCode = 0x310;
    return fx;
}

HandFixture& HandFixture::Flags(std::int32_t flags)
{
    hand.winFlags = flags;
    return *this;
}

// The arguments are offsets into the second hex digit, so 2 gives 0x320; the default set by Groups
// and Tiles equals Winds(0, 1).
HandFixture& HandFixture::Winds(std::int32_t roundWind, std::int32_t seatWind)
{
    hand.roundWindCode = 0x300 + 0x10 * roundWind;
    hand.seatWindCode = 0x300 + 0x10 * seatWind;
    return *this;
}

HandFixture& HandFixture::MinPoints(std::int32_t points)
{
    hand.minPoints = points;
    return *this;
}

// Replaces any earlier flowers. Suit 5, rank 2 becomes code 0x521, with the last digit always 1.
HandFixture& HandFixture::Flowers(const std::string& text)
{
    hand.flowerCount = 0;
    for (const WrittenTile& t : ParseTiles(text)) {
        if (hand.flowerCount >= kHandFlowers)
            throw std::invalid_argument("more than eight flowers");
        if (t.suit != 5 && t.suit != 6)
            throw std::invalid_argument("not a flower or season: " + text);
        hand.flowers[hand.flowerCount++] = {t.suit * 0x100 + t.rank * 0x10 + 1, t.suit, t.rank};
    }
    return *this;
}

// Needs a fixture from Groups, since Tiles fills no result melds. In the result only the code
// changes, so the tile keeps the suit and rank it stands for. A wildCode of 0x251 gives the
// physical tile suit 2, rank 5.
HandFixture& HandFixture::Wild(std::int32_t group, std::int32_t slot, std::uint32_t wildCode)
{
    const TileRecord physical = {static_cast<std::int32_t>(wildCode), static_cast<std::int32_t>(wildCode >> 8),
                                 static_cast<std::int32_t>((wildCode >> 4) & 0xF)};
    TileRecord& assigned = result.melds[group].tiles[slot];
    // Saved before the overwrite, because the loops below find the other copies of this tile by
    // its old code.
    const std::int32_t old = assigned.code;
    assigned.code = physical.code;
    for (TileRecord& t : result.tiles) {
        if (t.code == old)
            t.code = physical.code;
    }
    // The hand holds the physical tile: its own suit and rank.
    for (TileRecord& t : hand.tiles) {
        if (t.code == old)
            t = physical;
    }
    // Groups stored declared melds in the hand as separate copies, so they need the same
    // replacement.
    for (std::int32_t m = 0; m < hand.meldCount; ++m) {
        for (TileRecord& t : hand.melds[m].tiles) {
            if (t.code == old)
                t = physical;
        }
    }
    return *this;
}

HandFixture& HandFixture::FillCallerWords()
{
    // Slot 0 holds the winning tile, or the first concealed tile when none was marked.
    result.winCode = hand.tiles[0].code;
    for (std::int32_t i = 0; i < kHandFlowers; ++i)
        result.flowers[i] = hand.flowers[i];
    result.flowerCount = hand.flowerCount;
    result.roundWindCode = hand.roundWindCode;
    result.seatWindCode = hand.seatWindCode;
    result.winFlags = hand.winFlags;
    return *this;
}
