/*
 * Draws complete random hands, working in kind indices 0-33 until the last step. Next picks a
 * shape once, then redraws the palette of suits until a hand of that shape comes out. The shape
 * methods only collect the concealed kinds, and declared melds go straight into the hand. Finish
 * must run last, because it numbers the copies over melds and concealed tiles together and then
 * sets the win flag and winds. The random draws share one engine, so adding, dropping or
 * reordering a draw changes the hands a seed gives.
 */
#include "tests/rules/fans/WinningHandGenerator.h"

#include <algorithm>
#include <cstring>

namespace {

// Kind indices: 0 and 8 are ranks 1 and 9 of suit 0, 9 and 17 of suit 1, 18 and 26 of suit 2, and
// 27-33 are the winds and dragons.
constexpr std::int32_t kOrphans[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

}  // namespace

TileRecord CWinningHandGenerator::KindTile(std::int32_t kind, std::int32_t copy)
{
    // Kinds 0-26 are three suits of nine, 27-30 the winds, 31-33 the dragons. Kind 13 with copy 2
    // gives suit 1, rank 4, code 0x142.
    const std::int32_t suit = kind < 27 ? kind / 9 : (kind < 31 ? 3 : 4);
    const std::int32_t rank = kind < 27 ? kind % 9 : (kind < 31 ? kind - 27 : kind - 31);
    return TileRecord{suit * 0x100 + rank * 0x10 + copy, suit, rank};
}

HandRecord CWinningHandGenerator::Next()
{
    HandRecord hand;
    // Drawn outside the loop so that failed tries do not shift the shares: of 100 values, 70 give
    // standard hands, 12 seven pairs, 4 orphans, 7 knitted hands and 7 knitted straights.
    const std::int32_t shape = Pick(0, 99);
    for (;;) {
        // A palette too small for the shape (three dragons for four pungs)
        // is drawn again.
        m_nPalette = Pick(1, 3);
        // The three entries are drawn even when fewer are used, and they may repeat, so a palette
        // of three can still be one suit.
        for (std::int32_t& suit : m_Palette)
            suit = Pick(0, 4);
        if (shape < 70 || shape >= 93) {
            if (TryStandard(hand, shape >= 93))
                return hand;
            continue;
        }
        std::memset(&hand, 0, sizeof(hand));
        // Fresh for each try, so the pairs of a failed SevenPairs are dropped.
        std::vector<std::int32_t> kinds;
        if (shape < 82 && !SevenPairs(kinds))
            continue;
        if (shape >= 82 && shape < 86)
            ThirteenOrphans(kinds);
        else if (shape >= 86)
            Knitted(kinds);
        Finish(hand, kinds);
        return hand;
    }
}

std::int32_t CWinningHandGenerator::PaletteKind()
{
    const std::int32_t suit = m_Palette[Pick(0, m_nPalette - 1)];
    if (suit < 3)
        return suit * 9 + Pick(0, 8);
    return suit == 3 ? 27 + Pick(0, 3) : 31 + Pick(0, 2);
}

bool CWinningHandGenerator::TryStandard(HandRecord& hand, bool knittedStraight)
{
    // Cleared here because a failed try leaves its melds and counts in the hand.
    std::memset(&hand, 0, sizeof(hand));
    std::int32_t used[34] = {};
    std::vector<std::int32_t> concealed;
    if (knittedStraight)
        concealed = KnittedNumbers();
    for (const std::int32_t kind : concealed)
        ++used[kind];
    // The nine knitted tiles replace three groups: 9 + 3 + 2 makes 14.
    const std::int32_t groups = knittedStraight ? 1 : 4;
    const std::int32_t declared = Pick(0, 2) == 0 ? Pick(1, groups) : 0;
    for (std::int32_t g = 0; g < groups; ++g) {
        const bool isDeclared = g < declared;
        const std::int32_t kind = PaletteKind();
        std::vector<std::int32_t> group;
        std::int32_t type = kMeldPung;
        // Rank index 6 is the highest chow start (789); a higher one would run into the next suit.
        if (kind < 27 && kind % 9 <= 6 && Pick(0, 1) == 0) {
            group = {kind, kind + 1, kind + 2};
            type = kMeldChow;
        } else if (isDeclared && Pick(0, 3) == 0) {
            // A kong is made only when declared, so a concealed group is three tiles.
            group.assign(4, kind);
            type = Pick(0, 1) ? kMeldExposedKong : kMeldConcealedKong;
        } else {
            group.assign(3, kind);
        }
        for (const std::int32_t k : group) {
            if (++used[k] > 4)
                return false;
        }
        if (!isDeclared) {
            concealed.insert(concealed.end(), group.begin(), group.end());
            continue;
        }
        MeldRecord& meld = hand.melds[hand.meldCount++];
        meld.type = type;
        for (std::size_t i = 0; i < group.size(); ++i)
            meld.tiles[i] = KindTile(group[i], 0);  // copies are numbered by Finish
        hand.exposedKongCount += type == kMeldExposedKong ? 1 : 0;
        hand.concealedKongCount += type == kMeldConcealedKong ? 1 : 0;
    }
    const std::int32_t pair = PaletteKind();
    used[pair] += 2;
    if (used[pair] > 4)
        return false;
    concealed.push_back(pair);
    concealed.push_back(pair);
    Finish(hand, concealed);
    return true;
}

bool CWinningHandGenerator::SevenPairs(std::vector<std::int32_t>& kinds)
{
    std::int32_t used[34] = {};
    for (std::int32_t tries = 0; tries < 7; ++tries) {
        const std::int32_t kind = PaletteKind();
        // Two pairs of one kind pass as four equal tiles; a third pair fails the try.
        if (used[kind] + 2 > 4)
            return false;
        used[kind] += 2;
        kinds.insert(kinds.end(), 2, kind);
    }
    return true;
}

void CWinningHandGenerator::ThirteenOrphans(std::vector<std::int32_t>& kinds)
{
    kinds.assign(std::begin(kOrphans), std::end(kOrphans));
    kinds.push_back(kOrphans[Pick(0, 12)]);
}

void CWinningHandGenerator::Knitted(std::vector<std::int32_t>& kinds)
{
    kinds = KnittedNumbers();
    for (std::int32_t honour = 27; honour < 34; ++honour)
        kinds.push_back(honour);
    // Nine numbers and seven honours make 16 different kinds; the shuffle decides which two are
    // cut.
    std::shuffle(kinds.begin(), kinds.end(), m_Random);
    kinds.resize(14);
}

std::vector<std::int32_t> CWinningHandGenerator::KnittedNumbers()
{
    std::int32_t suits[3] = {0, 1, 2};
    std::shuffle(std::begin(suits), std::end(suits), m_Random);
    std::vector<std::int32_t> kinds;
    // Each residue takes one suit of the shuffled three: residue 0 gives 147, 1 gives 258, 2 gives
    // 369.
    for (std::int32_t residue = 0; residue < 3; ++residue) {
        for (std::int32_t rank = residue; rank < 9; rank += 3)
            kinds.push_back(suits[residue] * 9 + rank);
    }
    return kinds;
}

void CWinningHandGenerator::Finish(HandRecord& hand, std::vector<std::int32_t>& concealed)
{
    // Puts a random concealed tile into slot 0, the winning tile.
    std::shuffle(concealed.begin(), concealed.end(), m_Random);
    std::int32_t copies[34] = {};
    for (std::int32_t m = 0; m < hand.meldCount; ++m) {
        MeldRecord& meld = hand.melds[m];
        const std::int32_t tiles = meld.type == kMeldExposedKong || meld.type == kMeldConcealedKong ? 4 : 3;
        for (std::int32_t i = 0; i < tiles; ++i) {
            const TileRecord& t = meld.tiles[i];
            // The kind has to be read before the assignment below, since t refers to the slot
            // being overwritten.
            const std::int32_t kind = t.suit < 3 ? t.suit * 9 + t.rank : (t.suit == 3 ? 27 : 31) + t.rank;
            meld.tiles[i] = KindTile(kind, ++copies[kind]);
        }
    }
    for (std::size_t i = 0; i < concealed.size(); ++i)
        hand.tiles[i] = KindTile(concealed[i], ++copies[concealed[i]]);
    hand.tileCount = static_cast<std::int32_t>(concealed.size());
    hand.winFlags = Pick(0, 2) == 0 ? kWinSelfDrawn : 0;
    hand.roundWindCode = 0x300 + 0x10 * Pick(0, 3);
    hand.seatWindCode = 0x300 + 0x10 * Pick(0, 3);
}
