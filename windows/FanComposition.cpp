/*
 * Edits a hand of tiles in place: picks replace tiles, menu commands move three of them into a
 * meld, and dissolving moves them back. Hand and melds share one tally of copies per kind, which
 * these moves keep in step so that a fifth copy can be refused. The hand's last slot holds the
 * winning tile, so sorting leaves it alone, the layout sets it apart and the built record puts it
 * first. Load starts from a cleared state, so winds and flowers have to be set after it.
 */
#include "windows/FanComposition.h"

#include <algorithm>

#include "rules/TileCode.h"

namespace kel {

namespace {

struct CheckBoxRule {
    std::int32_t command;
    std::uint32_t toggles;
    std::uint32_t clears;
};

// Each exclusion stands in the rows of both conditions, so toggling from 0 never leaves an
// excluded pair set, whichever box is ticked first.
constexpr CheckBoxRule kCheckBoxes[] = {
    {154, kFanCondSelfDrawn, kFanCondRobKong | kFanCondWallEnd | kFanCondKongReplacement},
    {155, kFanCondWallEnd, kFanCondSelfDrawn},
    {156, kFanCondKindExhausted, kFanCondRobKong},
    {157, kFanCondKongReplacement, kFanCondSelfDrawn | kFanCondRobKong},
    {158, kFanCondRobKong, kFanCondSelfDrawn | kFanCondKongReplacement | kFanCondKindExhausted},
};

const CheckBoxRule* FindCheckBox(std::int32_t command)
{
    for (const CheckBoxRule& rule : kCheckBoxes)
        if (rule.command == command)
            return &rule;
    return nullptr;
}

bool IsNumberSuit(std::int32_t suit)
{
    return suit >= 0 && suit <= static_cast<std::int32_t>(TileCode::kSuitDots);
}

bool IsFlowerOrSeason(const TileRecord& t)
{
    return t.suit == static_cast<std::int32_t>(TileCode::kSuitFlowers) ||
           t.suit == static_cast<std::int32_t>(TileCode::kSuitSeasons);
}

// Wide: a hand record from the table may carry any suit and rank.
std::int64_t SortKey(const TileRecord& t)
{
    return std::int64_t(t.suit) * 16 + t.rank;
}

bool IsKong(std::int32_t type)
{
    return type == kMeldExposedKong || type == kMeldConcealedKong;
}

}  // namespace

std::uint32_t ApplyFanCheckBox(std::uint32_t conditions, std::int32_t command)
{
    const CheckBoxRule* rule = FindCheckBox(command);
    if (!rule)
        return conditions;
    // The exclusions are dropped whether the toggle sets or unsets its bit. With self-drawn set
    // (0x01), command 158 gives 0x01 ^ 0x10 = 0x11, and clearing 0x01, 0x04 and 0x08 leaves 0x10.
    return (conditions ^ rule->toggles) & ~rule->clears;
}

std::uint32_t FanCheckBoxCondition(std::int32_t command)
{
    const CheckBoxRule* rule = FindCheckBox(command);
    return rule ? rule->toggles : 0;
}

void FanComposition::Clear()
{
    m_Hand.fill(TileRecord{});
    m_Melds.fill(MeldRecord{});
    m_Flowers.fill(TileRecord{});
    m_nKindCount.fill(0);
    m_nHandCount = kMaxHand;
    m_nMeldCount = 0;
    m_nFlowerCount = 0;
    m_nRoundWind = 0;
    m_nSeatWind = 0;
    m_nConditions = 0;
}

// Flowers, seasons and empty slots (code 0) stay out of the tally, so callers can pass a slot
// without testing it first.
void FanComposition::Count(const TileRecord& t, std::int32_t delta)
{
    if (t.code == 0 || IsFlowerOrSeason(t))
        return;
    const std::int32_t kind = TileKindIndex(t.suit, t.rank);
    if (kind < TileCode::kPlayingKinds)
        m_nKindCount[static_cast<std::size_t>(kind)] += delta;
}

std::int32_t FanComposition::CopiesInUse(std::int32_t kind) const
{
    return (kind >= 0 && kind < TileCode::kKindCount) ? m_nKindCount[static_cast<std::size_t>(kind)] : 0;
}

void FanComposition::Load(const MeldRecord* melds, std::int32_t meldCount, const TileRecord* hand,
                          std::int32_t handCount)
{
    Clear();
    m_nHandCount = 0;
    for (std::int32_t m = 0; melds && m < meldCount && m_nMeldCount < kMaxMelds; ++m) {
        MeldRecord& meld = m_Melds[static_cast<std::size_t>(m_nMeldCount++)];
        meld = melds[m];
        // Only a kong has a fourth tile; anything left in that place by another meld would be
        // counted below as a copy in use.
        if (!IsKong(meld.type))
            meld.tiles[3] = TileRecord{};
        for (const TileRecord& t : meld.tiles)
            Count(t, 1);
    }
    for (std::int32_t i = 0; hand && i < handCount && m_nHandCount < kMaxHand; ++i) {
        m_Hand[static_cast<std::size_t>(m_nHandCount++)] = hand[i];
        Count(hand[i], 1);
    }
    // An empty table leaves 14 empty slots to compose a hand in.
    if (m_nHandCount == 0 && m_nMeldCount == 0)
        m_nHandCount = kMaxHand;
}

// Stable, so equal tiles keep their order; the last slot is left out because it holds the winning
// tile. Sorting makes equal tiles neighbours, which MenuFor relies on for pungs and kongs.
void FanComposition::SortHand()
{
    if (m_nHandCount > 1)
        std::stable_sort(m_Hand.begin(), m_Hand.begin() + (m_nHandCount - 1),
                         [](const TileRecord& a, const TileRecord& b) { return SortKey(a) < SortKey(b); });
}

FanComposition::PickResult FanComposition::Pick(std::int32_t slot, const PickRecord& picked)
{
    if (slot < 0 || slot >= m_nHandCount)
        return PickResult::NoSlot;
    const TileRecord fresh{static_cast<std::int32_t>(picked.code & TileCode::kKindMask),
                           static_cast<std::int32_t>(picked.suit), static_cast<std::int32_t>(picked.rank)};
    const std::int32_t kind = TileKindIndex(fresh.suit, fresh.rank);
    if (kind >= TileCode::kPlayingKinds)
        return PickResult::NoSlot;
    if (CopiesInUse(kind) >= kMaxCopies)
        return PickResult::FifthCopy;
    TileRecord& old = m_Hand[static_cast<std::size_t>(slot)];
    // The old tile leaves the tally before the copy index is taken, so replacing a tile by its own
    // kind doesn't count it twice. With two others in use the new tile gets index 3.
    Count(old, -1);
    // The code carries the copy index, so that 1m (kind code 0) is a tile.
    old = fresh;
    old.code |= CopiesInUse(kind) + 1;
    Count(old, 1);
    SortHand();
    return PickResult::Replaced;
}

FanMeldMenu FanComposition::MenuFor(std::int32_t slot, bool tileIsWild) const
{
    FanMeldMenu menu;
    // A meld takes this slot and two more, so the last two slots offer nothing (12 and 13 of 14),
    // nor does a composition whose melds are full. This also keeps the two reads below in range.
    if (slot < 0 || slot + 2 >= m_nHandCount || m_nMeldCount >= kMaxMelds)
        return menu;
    const TileRecord& t = m_Hand[static_cast<std::size_t>(slot)];
    if (t.code == 0 || IsFlowerOrSeason(t))
        return menu;
    const TileRecord& next1 = m_Hand[static_cast<std::size_t>(slot + 1)];
    const TileRecord& next2 = m_Hand[static_cast<std::size_t>(slot + 2)];
    // FormMeld generates a kong's fourth tile rather than taking it from the hand, so a kong needs
    // fewer than four copies in use.
    if (next1.code != 0 && next2.code != 0 && t.SameType(next1) && t.SameType(next2)) {
        // Wild tiles are only ever declared as a concealed kong.
        const bool roomForFourth = CopiesInUse(TileKindIndex(t.suit, t.rank)) < kMaxCopies;
        menu.pung = !tileIsWild;
        menu.exposedKong = roomForFourth && !tileIsWild;
        menu.concealedKong = roomForFourth;
    }
    if (!IsNumberSuit(t.suit) || tileIsWild)
        return menu;
    // The two partners: the first later tiles that make a sequence with it.
    static constexpr std::int32_t kShapes[3][2] = {{1, 2}, {-1, 1}, {-2, -1}};
    // Shapes are tried in order and the first complete one wins: for rank 4 with 5, 6 and a last
    // tile 3 behind it, 4-5-6 is offered, not 3-4-5. Lower ranks can lie later because the last
    // tile is not sorted, nor is a hand fresh from Load.
    for (const auto& shape : kShapes) {
        std::int32_t found[2] = {-1, -1};
        for (std::int32_t k = 0; k < 2; ++k) {
            for (std::int32_t s = slot + 1; s < m_nHandCount; ++s) {
                const TileRecord& o = m_Hand[static_cast<std::size_t>(s)];
                if (o.code != 0 && o.suit == t.suit && std::int64_t(o.rank) == std::int64_t(t.rank) + shape[k] && s != found[0]) {
                    found[k] = s;
                    break;
                }
            }
        }
        if (found[0] >= 0 && found[1] >= 0) {
            menu.chow = true;
            menu.partners[0] = found[0];
            menu.partners[1] = found[1];
            break;
        }
    }
    return menu;
}

// Closes the gaps in place; out never passes s, so no tile is overwritten before it is read. The
// tally is untouched because the tiles go on to a meld.
void FanComposition::RemoveSlots(std::int32_t a, std::int32_t b, std::int32_t c)
{
    std::int32_t out = 0;
    for (std::int32_t s = 0; s < m_nHandCount; ++s)
        if (s != a && s != b && s != c)
            m_Hand[static_cast<std::size_t>(out++)] = m_Hand[static_cast<std::size_t>(s)];
    for (std::int32_t s = out; s < m_nHandCount; ++s)
        m_Hand[static_cast<std::size_t>(s)] = TileRecord{};
    m_nHandCount = out;
}

// Asks MenuFor again rather than relying on the command, and changes nothing until that has
// passed; its limit on melds also guarantees room for the append at the end.
bool FanComposition::FormMeld(std::int32_t slot, std::int32_t command, bool tileIsWild)
{
    const FanMeldMenu menu = MenuFor(slot, tileIsWild);
    MeldRecord meld{};
    std::int32_t slots[3] = {slot, slot + 1, slot + 2};
    switch (command) {
    case kFanMeldChow:
        if (!menu.chow)
            return false;
        slots[1] = menu.partners[0];
        slots[2] = menu.partners[1];
        meld.type = kMeldChow;
        break;
    case kFanMeldPung:
        if (!menu.pung)
            return false;
        meld.type = kMeldPung;
        break;
    case kFanMeldExposedKong:
    case kFanMeldConcealedKong:
        if (!(command == kFanMeldExposedKong ? menu.exposedKong : menu.concealedKong))
            return false;
        meld.type = command == kFanMeldExposedKong ? kMeldExposedKong : kMeldConcealedKong;
        break;
    default:
        return false;
    }
    for (std::int32_t i = 0; i < 3; ++i)
        meld.tiles[i] = m_Hand[static_cast<std::size_t>(slots[i])];
    if (meld.type == kMeldChow)
        std::sort(meld.tiles, meld.tiles + 3,
                  [](const TileRecord& a, const TileRecord& b) { return a.rank < b.rank; });
    if (IsKong(meld.type)) {
        TileRecord fourth = meld.tiles[2];
        const std::int32_t kind = TileKindIndex(fourth.suit, fourth.rank);
        // Counted first, so that the tally is the new tile's copy index: three in use become 4,
        // which replaces the index copied from the third tile.
        Count(fourth, 1);
        fourth.code = (fourth.code & static_cast<std::int32_t>(TileCode::kKindMask)) | CopiesInUse(kind);
        meld.tiles[3] = fourth;
    }
    RemoveSlots(slots[0], slots[1], slots[2]);
    m_Melds[static_cast<std::size_t>(m_nMeldCount++)] = meld;
    return true;
}

// Needs three free hand slots, as a kong's fourth tile doesn't go back to the hand. The meld's
// third tile ends up last and so takes the winning place, while the former last tile is sorted in.
bool FanComposition::Dissolve(std::int32_t m)
{
    if (m < 0 || m >= m_nMeldCount || m_nHandCount + 3 > kMaxHand)
        return false;
    const MeldRecord meld = m_Melds[static_cast<std::size_t>(m)];
    if (IsKong(meld.type))
        Count(meld.tiles[3], -1);
    for (std::int32_t i = 0; i < 3; ++i)
        m_Hand[static_cast<std::size_t>(m_nHandCount++)] = meld.tiles[i];
    for (std::int32_t k = m; k + 1 < m_nMeldCount; ++k)
        m_Melds[static_cast<std::size_t>(k)] = m_Melds[static_cast<std::size_t>(k + 1)];
    m_Melds[static_cast<std::size_t>(--m_nMeldCount)] = MeldRecord{};
    SortHand();
    return true;
}

// Offsets past the end fall on the last slot, which also covers the gap before the winning tile:
// with 14 slots, 262 / 20 is slot 13, placed at 265.
std::int32_t FanComposition::SlotAt(std::int32_t dx) const
{
    if (dx < 0 || m_nHandCount == 0)
        return -1;
    return std::min(dx / kTileWidth, m_nHandCount - 1);
}

std::int32_t FanComposition::MeldAt(std::int32_t dx) const
{
    if (dx < 0)
        return -1;
    const std::int32_t m = dx / kMeldWidth;
    return m < m_nMeldCount ? m : -1;
}

bool FanComposition::HasFlowerInHand() const
{
    return std::any_of(m_Hand.begin(), m_Hand.begin() + m_nHandCount, IsFlowerOrSeason);
}

bool FanComposition::AddFlower(const TileRecord& flower)
{
    if (m_nFlowerCount >= kMaxFlowers || !IsFlowerOrSeason(flower))
        return false;
    m_Flowers[static_cast<std::size_t>(m_nFlowerCount++)] = flower;
    return true;
}

// Replaces the flowers rather than adding to them; AddFlower drops entries that aren't flowers or
// seasons, so fewer than flowerCount may be kept.
void FanComposition::TakeSeatState(const HandRecord& own)
{
    SetWinds(own.roundWindCode, own.seatWindCode);
    m_Flowers.fill(TileRecord{});
    m_nFlowerCount = 0;
    const std::int32_t n = std::min(own.flowerCount, kMaxFlowers);
    for (std::int32_t f = 0; f < n; ++f)
        AddFlower(own.flowers[f]);
}

HandRecord FanComposition::BuildHandRecord(bool listenDeclared) const
{
    HandRecord hand{};
    if (m_nHandCount > 0) {
        // The winning tile goes from the last slot to slot 0, which shifts the others up by one.
        hand.tiles[0] = m_Hand[static_cast<std::size_t>(m_nHandCount - 1)];
        for (std::int32_t s = 0; s + 1 < m_nHandCount; ++s)
            hand.tiles[s + 1] = m_Hand[static_cast<std::size_t>(s)];
    }
    hand.tileCount = m_nHandCount;
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        hand.melds[m] = m_Melds[static_cast<std::size_t>(m)];
        if (hand.melds[m].type == kMeldExposedKong)
            ++hand.exposedKongCount;
        else if (hand.melds[m].type == kMeldConcealedKong)
            ++hand.concealedKongCount;
    }
    hand.meldCount = m_nMeldCount;
    for (std::int32_t f = 0; f < m_nFlowerCount; ++f)
        hand.flowers[f] = m_Flowers[static_cast<std::size_t>(f)];
    hand.flowerCount = m_nFlowerCount;
    hand.roundWindCode = m_nRoundWind;
    hand.seatWindCode = m_nSeatWind;
    static constexpr std::pair<std::uint32_t, std::int32_t> kFlags[] = {
        {kFanCondSelfDrawn, kWinSelfDrawn},         {kFanCondKongReplacement, kWinOwnKong},
        {kFanCondWallEnd, kWinWallEnd},             {kFanCondKindExhausted, kWinKindExhausted},
        {kFanCondRobKong, kWinRobKong},
    };
    for (const auto& [condition, flag] : kFlags)
        if (m_nConditions & condition)
            hand.winFlags |= flag;
    if (m_nMeldCount == 0 && listenDeclared)
        hand.winFlags |= kWinListen;
    return hand;
}

std::int32_t LayFanCells(std::int32_t hitCount, std::int32_t row, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t rowHeight, FanCell (&out)[kFanCellsShown])
{
    // With 5 hits, row 1 starts at hit 2 and yields 3 cells; the third has n = 2 and starts the
    // second line.
    const std::int32_t first = std::max(0, row) * 2;
    std::int32_t n = 0;
    for (std::int32_t hit = first; hit < hitCount && n < kFanCellsShown; ++hit, ++n) {
        const bool second = (n % 2) == 1;
        out[n].hit = hit;
        out[n].nameX = left + (second ? width / 2 : 0);
        out[n].pointsX = left + (second ? width * 5 / 6 : width / 3);
        out[n].y = top + (n / 2) * rowHeight;
    }
    return n;
}

FanTilePlace MeldTilePlace(std::int32_t meld, std::int32_t tile)
{
    if (tile == 3)  // a kong's fourth tile lies over its second, raised
        return {3 * meld + FanComposition::kTileWidth * (3 * meld + 1), -9};
    return {3 * meld + FanComposition::kTileWidth * (3 * meld + tile), 0};
}

// Each meld takes 63 where three hand tiles took 60, hence 3 more per meld. Without melds slot 13
// lies at 265, 5 beyond 13 * 20; with one meld slot 10 lies at 268, 5 beyond 63 + 200.
FanTilePlace HandTilePlace(std::int32_t meldCount, std::int32_t slot, std::int32_t handCount)
{
    if (slot == handCount - 1)  // the winning tile, apart
        return {265 + 3 * meldCount, 0};
    return {FanComposition::kMeldWidth * meldCount + FanComposition::kTileWidth * slot, 0};
}

}  // namespace kel
