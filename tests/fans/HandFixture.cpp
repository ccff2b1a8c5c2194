/*
 * Builds paired hand and result records for tests from short tile notation such as "+CCC 123m
 * 55*p". Text is split at spaces, each token is parsed into tiles, and every tile gets a code with
 * its own copy digit. Groups also classifies each token as a meld, while Tiles keeps a flat list;
 * both end in StoreConcealed. Hand and result hold the same codes for the same tile, which Wild
 * relies on to find a tile in both. The remaining methods adjust the fixture and can be chained;
 * FillCallerWords copies from the hand, so it belongs after the others.
 */
#include "tests/fans/HandFixture.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Suits 0, 1 and 2 are the letters m, s and p, 3 is winds and 4 is dragons. Ranks count from zero,
// so "5p" is suit 2, rank 4.
struct ParsedTile {
    std::int32_t suit;
    std::int32_t rank;
    bool winning;
};

// The rank is the letter's position in its string: 'W' gives suit 3, rank 2 and 'F' gives suit 4,
// rank 1. Case matters, since 'P' is a dragon but 'p' is a suit. On -1 the rank is left untouched.
std::int32_t HonourSuit(char c, std::int32_t& rank)
{
    const std::string winds = "ESWN";
    const std::string dragons = "CFP";
    if (winds.find(c) != std::string::npos) {
        rank = static_cast<std::int32_t>(winds.find(c));
        return 3;
    }
    if (dragons.find(c) != std::string::npos) {
        rank = static_cast<std::int32_t>(dragons.find(c));
        return 4;
    }
    return -1;
}

// Digits wait in pending until a suit letter names their suit; honour letters are complete at
// once. "12*3m" gives ranks 0, 1, 2 in suit 0 with the second tile marked winning. An empty body
// gives an empty list.
std::vector<ParsedTile> ParseGroup(const std::string& body)
{
    std::vector<ParsedTile> tiles;
    std::vector<ParsedTile> pending;
    for (const char c : body) {
        // The mark belongs to the tile written just before it, whether that digit still waits for
        // its suit or is already finished, so "55*p" and "55p*" mark the same tile.
        if (c == '*') {
            if (pending.empty() && tiles.empty())
                throw std::invalid_argument("'*' before any tile: " + body);
            (pending.empty() ? tiles.back() : pending.back()).winning = true;
        } else if (c >= '1' && c <= '9') {
            // Suit -1 is a placeholder that the next suit letter replaces.
            pending.push_back({-1, c - '1', false});
        } else if (c == 'm' || c == 's' || c == 'p') {
            const std::int32_t suit = c == 'm' ? 0 : (c == 's' ? 1 : 2);
            // One letter serves all digits since the previous suit letter; copying the whole tile
            // keeps its winning mark.
            for (ParsedTile t : pending) {
                t.suit = suit;
                tiles.push_back(t);
            }
            pending.clear();
        } else {
            std::int32_t rank = 0;
            const std::int32_t suit = HonourSuit(c, rank);
            if (suit < 0)
                throw std::invalid_argument("unknown tile letter in " + body);
            tiles.push_back({suit, rank, false});
        }
    }
    if (!pending.empty())
        throw std::invalid_argument("digits without a suit: " + body);
    return tiles;
}

// Tiles are compared in written order, with the first as reference. The prefix matters only for
// four equal tiles, where '#' selects the concealed kong. An empty list matches no size and ends
// in the throw.
std::int32_t GroupType(const std::vector<ParsedTile>& t, char prefix)
{
    bool same = true;
    for (const ParsedTile& x : t)
        same = same && x.suit == t[0].suit && x.rank == t[0].rank;
    if (t.size() == 2 && same)
        return kMeldPair;
    if (t.size() == 3 && same)
        return kMeldPung;
    if (t.size() == 4 && same)
        return prefix == '#' ? kMeldConcealedKong : kMeldExposedKong;
    if (t.size() == 3 && t[1].suit == t[0].suit && t[2].suit == t[0].suit) {
        // Ranks must rise as written: "123m" is a chow, but "321m" is rejected.
        if (t[1].rank == t[0].rank + 1 && t[2].rank == t[0].rank + 2)
            return kMeldChow;
        // Steps of three make a knitted group, as in "147s" with ranks 0, 3, 6.
        if (t[1].rank == t[0].rank + 3 && t[2].rank == t[0].rank + 6)
            return kMeldKnitted;
    }
    throw std::invalid_argument("not a group");
}

// Hands out copy indices 1, 2, ... per kind, so every tile has its own code.
class CopyCounter {
public:
    TileRecord Next(std::int32_t suit, std::int32_t rank)
    {
        // Ranks stay below 16, so suit * 16 + rank is a distinct key for each kind. A new key
        // starts at zero, which makes the first copy 1.
        const std::int32_t copy = ++m_Copies[suit * 16 + rank];
        // The code holds suit, rank and copy in successive hex digits: the second "5p" is 0x200 +
        // 0x40 + 2 = 0x242.
        return {suit * 0x100 + rank * 0x10 + copy, suit, rank};
    }

private:
    std::map<std::int32_t, std::int32_t> m_Copies;
};

// Extraction skips runs of whitespace and yields no empty token, so callers can read token[0]
// directly.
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
    // A negative index means no tile was marked. The empty list has already returned, so index 0
    // exists here.
    const std::size_t win = winIndex < 0 ? 0 : static_cast<std::size_t>(winIndex);
    fx.hand.tiles[0] = tiles[win];
    std::int32_t slot = 1;
    // With tiles a b c d and c winning, the result gets a b c d and the hand gets c a b d.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        fx.result.tiles[i] = tiles[i];
        if (i != win)
            fx.hand.tiles[slot++] = tiles[i];
    }
    fx.hand.tileCount = static_cast<std::int32_t>(tiles.size());
}

}  // namespace

// Gives the code of the first tile's first copy: "5p" is 0x241. Text without tiles throws from
// at().
std::uint32_t TileOf(const std::string& text)
{
    const std::vector<ParsedTile> t = ParseGroup(text);
    return static_cast<std::uint32_t>(t.at(0).suit * 0x100 + t.at(0).rank * 0x10 + 1);
}

HandFixture HandFixture::Groups(const std::string& text, std::int32_t shape)
{
    HandFixture fx;
    CopyCounter copies;
    std::vector<TileRecord> concealed;
    // Counts positions in the concealed list, not in the text, so declared melds do not shift it.
    std::int32_t winIndex = -1;
    std::int32_t g = 0;
    bool declaring = true;
    for (std::string token : Tokens(text)) {
        const char prefix = (token[0] == '+' || token[0] == '#') ? token[0] : ' ';
        // ParseGroup would reject the prefix as an unknown letter.
        if (prefix != ' ')
            token.erase(0, 1);
        if (g >= kHandMelds)
            throw std::invalid_argument("more than six groups");
        const std::vector<ParsedTile> tiles = ParseGroup(token);
        MeldRecord& group = fx.result.melds[g];
        group.type = GroupType(tiles, prefix);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // The code is drawn once and then copied to the other lists, so the result's meld and
            // the hand's tile agree on it.
            group.tiles[i] = copies.Next(tiles[i].suit, tiles[i].rank);
            if (prefix == ' ') {
                if (tiles[i].winning && winIndex >= 0)
                    throw std::invalid_argument("two winning tiles");
                // Taken before the push, so the current size is the index this tile is about to
                // get.
                if (tiles[i].winning)
                    winIndex = static_cast<std::int32_t>(concealed.size());
                concealed.push_back(group.tiles[i]);
            }
        }
        if (prefix != ' ') {
            // Keeping declared melds in front gives each one the same index in the hand's melds as
            // in the result's.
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
    fx.result.groupCount = 5;
    fx.result.exposedMeldCount = fx.hand.meldCount;
    // These are the first two winds in the code layout with copy digit 0: E for the round, S for
    // the seat.
    fx.hand.roundWindCode = 0x300;
    fx.hand.seatWindCode = 0x310;
    return fx;
}

// For hands not divided into melds: the result's melds stay as constructed, and spaces only
// separate tokens. The prefixes '+' and '#' are not accepted here, because ParseGroup throws on
// them.
HandFixture HandFixture::Tiles(const std::string& text, std::int32_t shape)
{
    HandFixture fx;
    CopyCounter copies;
    std::vector<TileRecord> tiles;
    std::int32_t winIndex = -1;
    for (const std::string& token : Tokens(text)) {
        for (const ParsedTile& t : ParseGroup(token)) {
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
    // Replaces the whole word, so flags from an earlier call are dropped.
    hand.winFlags = flags;
    return *this;
}

HandFixture& HandFixture::Winds(std::int32_t roundWind, std::int32_t seatWind)
{
    // Winds count from zero in the order E, S, W, N: Winds(2, 3) stores 0x320 and 0x330.
    hand.roundWindCode = 0x300 + 0x10 * roundWind;
    hand.seatWindCode = 0x300 + 0x10 * seatWind;
    return *this;
}

HandFixture& HandFixture::MinPoints(std::int32_t points)
{
    hand.minPoints = points;
    return *this;
}

HandFixture& HandFixture::Flowers(const std::string& text)
{
    // Restarting the count makes a second call replace the first list instead of extending it.
    hand.flowerCount = 0;
    for (const std::string& token : Tokens(text)) {
        if (hand.flowerCount >= kHandFlowers)
            throw std::invalid_argument("more than eight flowers");
        // "3f" becomes suit 5, rank 2, code 0x521; a second letter other than 'f' selects suit 6.
        // A one-character token throws from at().
        const std::int32_t suit = token.at(1) == 'f' ? 5 : 6;
        const std::int32_t rank = token.at(0) - '1';
        hand.flowers[hand.flowerCount++] = {suit * 0x100 + rank * 0x10 + 1, suit, rank};
    }
    return *this;
}

// Puts a wild tile in the place of one already dealt. The result's tile changes only its code and
// keeps the suit and rank it stands for. Group and slot are not range-checked, so they must name a
// filled tile.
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
    // Slot 0 holds the winning tile; if Wild replaced that tile, this is the wild tile's code.
    result.winCode = hand.tiles[0].code;
    for (std::int32_t i = 0; i < kHandFlowers; ++i)
        result.flowers[i] = hand.flowers[i];
    result.flowerCount = hand.flowerCount;
    result.roundWindCode = hand.roundWindCode;
    result.seatWindCode = hand.seatWindCode;
    result.winFlags = hand.winFlags;
    return *this;
}
