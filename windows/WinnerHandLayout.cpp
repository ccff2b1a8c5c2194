#include "windows/WinnerHandLayout.h"

#include <algorithm>
#include <utility>

namespace {

bool OrdinaryShape(std::int32_t kind)
{
    return kind == 0 || kind == 8;
}

std::int32_t SortKey(const MeldRecord& m)
{
    return m.tiles[0].suit * 16 + m.tiles[0].rank;
}

} // namespace

void SortConcealedMelds(FanResult& fan)
{
    const std::int32_t count = std::clamp(fan.groupCount, 0, kHandMelds);
    const std::int32_t first = std::clamp(fan.exposedMeldCount, 0, count);
    const std::int32_t end = count - 1;  // the last one (the pair) stays
    for (std::int32_t i = first; i < end; ++i) {
        std::int32_t best = i;
        for (std::int32_t j = i + 1; j < end; ++j)
            if (SortKey(fan.melds[j]) < SortKey(fan.melds[best]))
                best = j;
        if (best != i)
            std::swap(fan.melds[i], fan.melds[best]);
    }
}

std::vector<HandTilePlace> LayoutWinnerHand(const FanResult& source, kel::QVPoint start, const HandLayoutMetrics& m,
                                            std::size_t maxTiles)
{
    std::vector<HandTilePlace> out;
    const auto put = [&](std::int32_t x, std::int32_t y, std::int32_t code, std::int32_t image) {
        if (out.size() < maxTiles)
            out.push_back(HandTilePlace{x, y, std::uint32_t(code), image});
    };
    std::int32_t x = start.x;
    if (!OrdinaryShape(source.shapeKind)) {
        for (std::int32_t i = 0; i < kHandTiles; ++i) {
            if (source.tiles[i].code == 0)
                continue;
            put(x, start.y, source.tiles[i].code, m.faceUpImage);
            x += m.tileWidth;
        }
        return out;
    }
    FanResult fan = source;
    SortConcealedMelds(fan);
    const std::int32_t count = std::clamp(fan.groupCount, 0, kHandMelds);
    for (std::int32_t g = 0; g < count; ++g) {
        const MeldRecord& meld = fan.melds[g];
        const std::int32_t image = meld.type == kMeldConcealedKong ? m.faceDownImage : m.faceUpImage;
        bool placed = false;
        for (std::int32_t j = 0; j < 3; ++j) {
            if (meld.tiles[j].code == 0)
                continue;
            put(x, start.y, meld.tiles[j].code, image);
            x += m.tileWidth;
            placed = true;
        }
        if (meld.tiles[3].code != 0)
            put(x - 2 * m.tileWidth, start.y - m.tileHeight, meld.tiles[3].code, m.faceUpImage);
        if (placed)
            x += m.meldGap;
    }
    return out;
}

std::vector<HandTilePlace> LayoutFlowers(const FanResult& fan, kel::QVPoint start, const HandLayoutMetrics& m,
                                         bool doubleWin, std::size_t maxTiles)
{
    std::vector<HandTilePlace> out;
    const std::int32_t n = std::clamp(fan.flowerCount, 0, kHandFlowers);
    std::int32_t x = start.x;
    for (std::int32_t i = 0; i < n && out.size() < maxTiles; ++i) {
        if (fan.flowers[i].code == 0)
            continue;
        out.push_back(HandTilePlace{x, start.y, std::uint32_t(fan.flowers[i].code), m.faceUpImage});
        x += m.tileWidth;
        if (doubleWin && out.size() == 4)
            x += m.tileWidth + 4;
    }
    return out;
}

kel::QVPoint DoubleWinFlowerStart(std::int32_t windowWidth, std::int32_t tileWidth, std::int32_t winTileY)
{
    return kel::QVPoint{(windowWidth - tileWidth) / 2 - 4 * tileWidth - 2, winTileY + 7};
}

std::int32_t DoubleWinTileX(std::int32_t windowWidth, std::int32_t tileWidth)
{
    return (windowWidth - tileWidth) / 2;
}
