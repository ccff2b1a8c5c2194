// Claim options: the chows, pungs and kongs a hand can make with its
// slot-0 tile (a discard of another seat, or its own drawn tile).
#include <cstring>

#include "rules/MahJongJudge.h"

namespace {

// Tiles of the hand that may be read: the count bounded to the record.
std::int32_t UsableTiles(const HandRecord& hand)
{
    // A negative count is treated as an empty hand, and a count above the array size is cut, so
    // loops up to this value stay inside hand.tiles.
    if (hand.tileCount < 0)
        return 0;
    return hand.tileCount > kHandTiles ? kHandTiles : hand.tileCount;
}

MeldRecord MakeMeld(std::int32_t type, const TileRecord* tiles, int count)
{
    MeldRecord meld;
    // Clearing the whole record keeps the tile slots past count at zero, such as the fourth one of
    // a chow or pung.
    std::memset(&meld, 0, sizeof(meld));
    meld.type = type;
    for (int p = 0; p < count; ++p)
        meld.tiles[p] = tiles[p];
    return meld;
}

}  // namespace

// The bits of flags are independent: 1 asks for chows, 2 for pungs, 4 for kongs, so 5 appends
// chows and then kongs. Options already in the vector stay there; the return value counts only
// those added by this call.
std::int32_t CMahJongJudge::GetClaimOptions(const HandRecord& hand, std::int32_t flags,
                                            std::vector<MeldRecord>& options)
{
    std::int32_t total = 0;
    if (flags & 1)
        total += GetChiOptions(hand, options);
    if (flags & 2)
        total += GetPengOptions(hand, options);
    if (flags & 4)
        total += GetGangOptions(hand, options);
    return total;
}

std::int32_t CMahJongJudge::GetChiOptions(const HandRecord& hand, std::vector<MeldRecord>& options)
{
    const std::int32_t n = UsableTiles(hand);
    if (n < 1 || HasBadTile(hand.tiles, n))
        return 0;
    const TileRecord& tile = hand.tiles[0];
    // Only suits 0 to 2 run in ranks, so honours cannot be chowed. A wild tile is refused here,
    // and the loop below passes over wild tiles too, so no wild stands in for a missing rank.
    if (tile.code == 0 || tile.suit < 0 || tile.suit > 2 || IsHunKind(tile.suit, tile.rank))
        return 0;
    // The first hand tile at each rank offset -2, -1, +1, +2 from the tile.
    int found[5] = {-1, -1, -1, -1, -1};
    for (std::int32_t i = 1; i < n; ++i) {
        const TileRecord& t = hand.tiles[i];
        if (t.suit != tile.suit || IsHunKind(t.suit, t.rank))
            continue;
        const std::int32_t offset = t.rank - tile.rank;
        // Index offset + 2 maps -2..+2 to 0..4. Keeping the first match means duplicates of a rank
        // give no extra options.
        if (offset >= -2 && offset <= 2 && offset != 0 && found[offset + 2] < 0)
            found[offset + 2] = i;
    }
    // The tile may stand high, middle or low in the chow. With rank 4 claimed and ranks 2, 3 and 5
    // in hand, the first two windows complete (2-3-4 and 3-4-5) and the third fails for want of
    // rank 6, so two options are added.
    static const int kWindows[3][3] = {{-2, -1, 0}, {-1, 0, 1}, {0, 1, 2}};
    std::int32_t added = 0;
    for (const auto& window : kWindows) {
        TileRecord tiles[3];
        bool complete = true;
        for (int p = 0; p < 3 && complete; ++p) {
            // Offset 0 is the claimed tile itself; found[2] is never filled, so it must not be
            // looked up.
            if (window[p] == 0) {
                tiles[p] = tile;
            } else if (found[window[p] + 2] >= 0) {
                tiles[p] = hand.tiles[found[window[p] + 2]];
            } else {
                complete = false;
            }
        }
        if (complete) {
            options.push_back(MakeMeld(kMeldChow, tiles, 3));
            ++added;
        }
    }
    return added;
}

std::int32_t CMahJongJudge::GetPengOptions(const HandRecord& hand, std::vector<MeldRecord>& options)
{
    const std::int32_t n = UsableTiles(hand);
    if (n < 3 || HasBadTile(hand.tiles, n))
        return 0;
    const TileRecord& tile = hand.tiles[0];
    if (tile.code == 0 || IsHunKind(tile.suit, tile.rank))
        return 0;
    TileRecord tiles[3] = {tile, {}, {}};
    int count = 1;
    // The search stops at two partners, so a hand with three still yields one pung option; the
    // kong is left to GetGangOptions.
    for (std::int32_t i = 1; i < n && count < 3; ++i) {
        if (hand.tiles[i].SameType(tile))
            tiles[count++] = hand.tiles[i];
    }
    if (count < 3)
        return 0;
    options.push_back(MakeMeld(kMeldPung, tiles, 3));
    return 1;
}

std::int32_t CMahJongJudge::GetGangOptions(const HandRecord& hand, std::vector<MeldRecord>& options)
{
    const std::int32_t n = UsableTiles(hand);
    if (n < 1 || hand.tiles[0].code == 0 || HasBadTile(hand.tiles, n))
        return 0;
    const bool selfDrawn = (hand.winFlags & kWinSelfDrawn) != 0;
    // A wild tile is barred only as another seat's discard; on a self-drawn tile the scan below
    // does not test for wild kinds.
    if (!selfDrawn && IsHunKind(hand.tiles[0].suit, hand.tiles[0].rank))
        return 0;
    const std::int32_t melds =
        hand.meldCount < 0 ? 0 : (hand.meldCount > kHandMelds ? kHandMelds : hand.meldCount);

    // Three more tiles of the kind of slot `i` among the later slots.
    auto fourOfKind = [&](std::int32_t i, TileRecord* tiles) {
        tiles[0] = hand.tiles[i];
        int count = 1;
        // Looking only at later slots reports a kind once: with copies in slots 2, 5, 7 and 9,
        // slot 2 counts four, but slot 5 counts three and fails.
        for (std::int32_t j = i + 1; j < n && count < 4; ++j) {
            if (hand.tiles[j].SameType(hand.tiles[i]))
                tiles[count++] = hand.tiles[j];
        }
        return count == 4;
    };

    std::int32_t added = 0;
    TileRecord tiles[4];
    if (!selfDrawn) {
        // A kong claimed on another seat's discard.
        if (fourOfKind(0, tiles)) {
            options.push_back(MakeMeld(kMeldExposedKong, tiles, 4));
            ++added;
        }
        return added;
    }
    // On the player's own draw every slot is tried, not just slot 0, so a kong already complete
    // before this draw is offered as well.
    for (std::int32_t i = 0; i < n; ++i) {
        if (hand.tiles[i].code == 0)
            continue;
        if (fourOfKind(i, tiles)) {
            options.push_back(MakeMeld(kMeldConcealedKong, tiles, 4));
            ++added;
            continue;
        }
        // A tile that completes one of the hand's exposed pungs.
        for (std::int32_t m = 0; m < melds; ++m) {
            const MeldRecord& meld = hand.melds[m];
            if (meld.type != kMeldPung || !meld.tiles[0].SameType(hand.tiles[i]))
                continue;
            // The added tile goes first, followed by the three tiles of the pung.
            tiles[0] = hand.tiles[i];
            for (int p = 0; p < 3; ++p)
                tiles[p + 1] = meld.tiles[p];
            options.push_back(MakeMeld(kMeldExposedKong, tiles, 4));
            ++added;
            break;
        }
    }
    return added;
}
