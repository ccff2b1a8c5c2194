/*
 * Computes tile positions for a finished hand without drawing anything. LayoutWinnerHand takes one
 * of two paths: special shapes become a plain row, while ordinary ones are copied, sorted by
 * SortConcealedMelds and placed group by group. On both paths FindApart names the one tile to
 * leave out. LayoutFlowers places the flowers, and the two double-win functions share one centre
 * formula, so their results fit the jump that LayoutFlowers makes after its fourth flower.
 */
#include "windows/WinnerHandLayout.h"

#include <algorithm>
#include <utility>

#include "rules/TileCode.h"

namespace {

bool OrdinaryShape(std::int32_t kind)
{
    return kind == 0 || kind == 8;
}

std::int32_t SortKey(const MeldRecord& m)
{
    return m.tiles[0].suit * 16 + m.tiles[0].rank;
}

// Where the copy of the winning tile lies that the layout leaves out: the
// same code, else the same kind, the last such place of the concealed
// tiles (claimed melds and kongs keep theirs). -1 when there is none.
struct ApartSpot {
    std::int32_t group = -1;  // the group, or -1 for the row of a special shape
    std::int32_t index = -1;  // the tile in the group or the row
};

ApartSpot FindApart(const FanResult& fan, std::uint32_t apart, bool ordinary)
{
    ApartSpot spot;
    if (apart == 0)
        return spot;
    // The whole hand is searched for the exact code before a copy of the same kind is accepted, so
    // an exact match in an early group beats a looser one in a later group.
    for (const bool exact : {true, false}) {
        const auto same = [&](std::int32_t code) {
            const std::uint32_t c = std::uint32_t(code);
            return code != 0 && (exact ? c == apart : (c & TileCode::kKindMask) == (apart & TileCode::kKindMask));
        };
        if (!ordinary) {
            for (std::int32_t i = kHandTiles - 1; i >= 0; --i)
                if (same(fan.tiles[i].code))
                    return ApartSpot{-1, i};
            continue;
        }
        const std::int32_t count = std::clamp(fan.groupCount, 0, kHandMelds);
        // Clamping to count keeps the range valid when the record claims more exposed melds than
        // groups.
        const std::int32_t first = std::clamp(fan.exposedMeldCount, 0, count);
        for (std::int32_t g = count - 1; g >= first; --g) {
            const MeldRecord& meld = fan.melds[g];
            if (meld.type == kMeldExposedKong || meld.type == kMeldConcealedKong)
                continue;
            for (std::int32_t j = 2; j >= 0; --j)
                if (same(meld.tiles[j].code))
                    return ApartSpot{g, j};
        }
    }
    return spot;
}

} // namespace

void SortConcealedMelds(FanResult& fan)
{
    const std::int32_t count = std::clamp(fan.groupCount, 0, kHandMelds);
    const std::int32_t first = std::clamp(fan.exposedMeldCount, 0, count);
    const std::int32_t end = count - 1;  // the last one (the pair) stays
    // A selection sort over the middle groups: with count 5 and first 1 it orders groups 1 to 3
    // and leaves group 4. With no groups, end is -1 and nothing runs.
    for (std::int32_t i = first; i < end; ++i) {
        std::int32_t best = i;
        for (std::int32_t j = i + 1; j < end; ++j)
            if (SortKey(fan.melds[j]) < SortKey(fan.melds[best]))
                best = j;
        if (best != i)
            std::swap(fan.melds[i], fan.melds[best]);
    }
}

std::vector<WinnerTilePlace> LayoutWinnerHand(const FanResult& source, kel::QVPoint start, const HandLayoutMetrics& m,
                                              std::size_t maxTiles, std::uint32_t apart)
{
    std::vector<WinnerTilePlace> out;
    // Tiles beyond maxTiles are dropped here while the callers keep advancing x, so the limit does
    // not shift the tiles already placed.
    const auto put = [&](std::int32_t x, std::int32_t y, std::int32_t code, std::int32_t image) {
        if (out.size() < maxTiles)
            out.push_back(WinnerTilePlace{x, y, std::uint32_t(code), image});
    };
    std::int32_t x = start.x;
    if (!OrdinaryShape(source.shapeKind)) {
        const ApartSpot skip = FindApart(source, apart, false);
        for (std::int32_t i = 0; i < kHandTiles; ++i) {
            // Empty slots and the left-out tile take no width, so the row closes up. A skip index
            // of -1 matches no tile.
            if (source.tiles[i].code == 0 || i == skip.index)
                continue;
            put(x, start.y, source.tiles[i].code, m.faceUpImage);
            x += m.tileWidth;
        }
        return out;
    }
    FanResult fan = source;
    SortConcealedMelds(fan);
    // Must follow the sort, because the spot is a group index into the sorted copy.
    const ApartSpot skip = FindApart(fan, apart, true);
    const std::int32_t count = std::clamp(fan.groupCount, 0, kHandMelds);
    for (std::int32_t g = 0; g < count; ++g) {
        const MeldRecord& meld = fan.melds[g];
        const std::int32_t image = meld.type == kMeldConcealedKong ? m.faceDownImage : m.faceUpImage;
        bool placed = false;
        for (std::int32_t j = 0; j < 3; ++j) {
            if (meld.tiles[j].code == 0 || (g == skip.group && j == skip.index))
                continue;
            put(x, start.y, meld.tiles[j].code, image);
            x += m.tileWidth;
            placed = true;
        }
        // x already stands past three tiles, so two widths back is the middle one: from 100 with
        // width 30, x is 190 and the fourth tile goes to 130. This counts on all three being
        // placed, which is why FindApart passes over kongs. The raised tile is face up even on a
        // concealed kong.
        if (meld.tiles[3].code != 0)
            put(x - 2 * m.tileWidth, start.y - m.tileHeight, meld.tiles[3].code, m.faceUpImage);
        if (placed)
            x += m.meldGap;
    }
    return out;
}

std::vector<WinnerTilePlace> LayoutFlowers(const FanResult& fan, kel::QVPoint start, const HandLayoutMetrics& m,
                                           bool doubleWin, std::size_t maxTiles)
{
    std::vector<WinnerTilePlace> out;
    const std::int32_t n = std::clamp(fan.flowerCount, 0, kHandFlowers);
    std::int32_t x = start.x;
    for (std::int32_t i = 0; i < n && out.size() < maxTiles; ++i) {
        if (fan.flowers[i].code == 0)
            continue;
        out.push_back(WinnerTilePlace{x, start.y, std::uint32_t(fan.flowers[i].code), m.faceUpImage});
        x += m.tileWidth;
        // Counts placed flowers, not slots, so empty entries do not bring the jump forward. The
        // extra step is the winning tile's width plus 2 pixels on each side.
        if (doubleWin && out.size() == 4)
            x += m.tileWidth + 4;
    }
    return out;
}

kel::QVPoint DoubleWinFlowerStart(std::int32_t windowWidth, std::int32_t tileWidth, std::int32_t winTileY)
{
    // For window width 400 and tile width 30 the winning tile is at 185 and the flowers start at
    // 185 - 120 - 2 = 63. Four of them end at 183, and the fifth lands at 217, 2 pixels past the
    // winning tile's right edge at 215.
    return kel::QVPoint{(windowWidth - tileWidth) / 2 - 4 * tileWidth - 2, winTileY + 7};
}

std::int32_t DoubleWinTileX(std::int32_t windowWidth, std::int32_t tileWidth)
{
    return (windowWidth - tileWidth) / 2;
}
