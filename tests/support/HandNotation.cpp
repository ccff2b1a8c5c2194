/*
 * Turns tile text into suits, ranks and tile codes, and back. ParseTiles does the reading, and
 * TileRecords and TileOf build on it. TileRecords takes its copy numbers from the caller's
 * TileCopies, so texts that share one go on counting instead of starting again at 1. WriteTiles
 * makes text from records.
 */
#include "tests/support/HandNotation.h"

#include <stdexcept>

namespace kel::test {

namespace {

// A letter's place here is the index of its number in kNumberSuitCodes, so both must keep the same
// order: 'f' is at 3, which gives suit 5.
constexpr char kNumberSuits[] = "mspfg";  // suits 0, 1, 2, 5, 6
constexpr std::int32_t kNumberSuitCodes[] = {0, 1, 2, 5, 6};
const std::string kWinds = "ESWN";        // suit 3
const std::string kDragons = "CFP";       // suit 4

bool HonourTile(char c, WrittenTile& tile)
{
    // The place in the string is the rank: 'W' becomes suit 3, rank 2.
    if (kWinds.find(c) != std::string::npos) {
        tile = {3, static_cast<std::int32_t>(kWinds.find(c)), false};
        return true;
    }
    if (kDragons.find(c) != std::string::npos) {
        tile = {4, static_cast<std::int32_t>(kDragons.find(c)), false};
        return true;
    }
    return false;
}

} // namespace

std::vector<WrittenTile> ParseTiles(const std::string& text)
{
    std::vector<WrittenTile> tiles;
    std::vector<WrittenTile> pending;  // digits waiting for their suit letter
    for (const char c : text) {
        WrittenTile honour{};
        const std::string::size_type suit = std::string(kNumberSuits).find(c);
        if (c == '*') {
            // The mark belongs to the tile just before it: a digit still waiting for its letter,
            // or else the last finished tile.
            if (pending.empty() && tiles.empty())
                throw std::invalid_argument("'*' before any tile: " + text);
            (pending.empty() ? tiles.back() : pending.back()).winning = true;
        } else if (c >= '1' && c <= '9') {
            // Suit -1 holds the place until the letter comes. Ranks count from 0, so '5' is rank
            // 4.
            pending.push_back({-1, c - '1', false});
        } else if (c != '\0' && suit != std::string::npos) {
            if (pending.empty())
                throw std::invalid_argument("a suit letter without digits: " + text);
            for (WrittenTile t : pending) {
                t.suit = kNumberSuitCodes[suit];
                tiles.push_back(t);
            }
            pending.clear();
        } else if (c == ' ') {
            // A space may not part digits from their letter: "12 3m" throws.
            if (!pending.empty())
                throw std::invalid_argument("digits without a suit: " + text);
        } else if (HonourTile(c, honour) && pending.empty()) {
            // An honour behind waiting digits, as in "12E", goes to the error below instead.
            tiles.push_back(honour);
        } else {
            throw std::invalid_argument(std::string("unexpected '") + c + "' in " + text);
        }
    }
    if (!pending.empty())
        throw std::invalid_argument("digits without a suit: " + text);
    return tiles;
}

TileRecord TileCopies::Next(std::int32_t suit, std::int32_t rank)
{
    // A new key starts at 0, so the first copy is 1. The second "5m" (suit 0, rank 4) gets code
    // 0x42.
    const std::int32_t copy = ++m_Copies[suit * 16 + rank];
    return {suit * 0x100 + rank * 0x10 + copy, suit, rank};
}

std::vector<TileRecord> TileRecords(const std::string& text, TileCopies& copies)
{
    std::vector<TileRecord> records;
    // The winning mark is dropped here; a record has only code, suit and rank.
    for (const WrittenTile& t : ParseTiles(text))
        records.push_back(copies.Next(t));
    return records;
}

std::uint32_t TileOf(const std::string& text)
{
    const std::vector<WrittenTile> tiles = ParseTiles(text);
    if (tiles.empty())
        throw std::invalid_argument("no tile in: " + text);
    // "5m" gives 0x41 and "E" gives 0x301.
    return static_cast<std::uint32_t>(tiles[0].suit * 0x100 + tiles[0].rank * 0x10 + 1);
}

std::string WriteTiles(const std::vector<TileRecord>& tiles)
{
    std::string text;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileRecord& t = tiles[i];
        if (t.suit == 3 || t.suit == 4) {
            // at() throws std::out_of_range for a rank without a letter.
            text += (t.suit == 3 ? kWinds : kDragons).at(static_cast<std::size_t>(t.rank));
            continue;
        }
        text += static_cast<char>('1' + t.rank);
        // The letter is written once, after the last tile of a run; a change of suit, honours
        // included, ends the run.
        const bool runEnds = i + 1 == tiles.size() || tiles[i + 1].suit != t.suit;
        if (runEnds) {
            for (std::size_t s = 0; s < sizeof kNumberSuitCodes / sizeof kNumberSuitCodes[0]; ++s) {
                if (kNumberSuitCodes[s] == t.suit)
                    text += kNumberSuits[s];
            }
        }
    }
    return text;
}

} // namespace kel::test
