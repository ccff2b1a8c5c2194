// The fan calculator's composed hand: hand tiles, melds, flowers, winds and
// win conditions, the copies in use of every kind, the meld menu's rules,
// and the hand record the judge is given.
#pragma once

#include <array>
#include <cstdint>

#include "rules/RuleRecords.h"
#include "windows/TilePickMap.h"

namespace kel {

// Win conditions ticked in the calculator's check boxes.
enum FanCondition : std::uint32_t {
    kFanCondSelfDrawn = 0x01,
    kFanCondWallEnd = 0x02,
    kFanCondKindExhausted = 0x04,
    kFanCondKongReplacement = 0x08,
    kFanCondRobKong = 0x10,
};

// Check-box commands 154-158: the condition each toggles and the ones it
// clears. Returns the new conditions; an unknown command changes nothing.
std::uint32_t ApplyFanCheckBox(std::uint32_t conditions, std::int32_t command);
// The condition a check-box command stands for, 0 for another command.
std::uint32_t FanCheckBoxCondition(std::int32_t command);

// The meld menu's commands.
enum FanMeldCommand : std::int32_t {
    kFanMeldChow = 40004,
    kFanMeldPung = 40005,
    kFanMeldExposedKong = 40006,
    kFanMeldConcealedKong = 40007,
};

struct FanMeldMenu {
    bool chow = false;
    bool pung = false;
    bool exposedKong = false;
    bool concealedKong = false;
    std::int32_t partners[2] = {-1, -1};  // the chow's other two slots
};

class FanComposition {
public:
    static constexpr std::int32_t kMaxHand = kHandTiles;
    static constexpr std::int32_t kMaxMelds = kHandMelds;
    static constexpr std::int32_t kMaxFlowers = kHandFlowers;
    static constexpr std::int32_t kTileWidth = 20;
    static constexpr std::int32_t kMeldWidth = 63;  // a meld's three tiles and its gap
    static constexpr std::int32_t kMaxCopies = 4;

    enum class PickResult { Replaced, FifthCopy, NoSlot };

    FanComposition() { Clear(); }

    // Every field cleared and 14 empty hand slots.
    void Clear();
    // The own seat's melds (three tiles, four for a kong) and hand tiles,
    // each counted in its kind. Counts beyond the record's room are cut; an
    // empty table gives 14 empty slots.
    void Load(const MeldRecord* melds, std::int32_t meldCount, const TileRecord* hand,
              std::int32_t handCount);

    // Replaces the tile in a hand slot with the picked kind, at the next copy
    // index of that kind; a fifth copy is refused. Then the hand except its
    // last tile is sorted.
    PickResult Pick(std::int32_t slot, const PickRecord& picked);

    // What the meld menu offers for a slot; tileIsWild: the slot's tile is a
    // wild tile of the current game.
    FanMeldMenu MenuFor(std::int32_t slot, bool tileIsWild) const;
    // Forms the meld a menu command names from the slot; false (and nothing
    // changes) when the menu does not offer it.
    bool FormMeld(std::int32_t slot, std::int32_t command, bool tileIsWild);
    // Puts meld m's tiles back at the end of the hand (a kong's generated
    // fourth copy is given back) and sorts the hand.
    bool Dissolve(std::int32_t meld);

    // The hand slot at an x offset from the hand strip's left, the last slot
    // at most; -1 before the strip or without tiles.
    std::int32_t SlotAt(std::int32_t dx) const;
    // The meld at an x offset from the composition's left, -1 for none.
    std::int32_t MeldAt(std::int32_t dx) const;
    // The hand strip's left, from the composition's left.
    std::int32_t HandStripOffset() const { return kMeldWidth * m_nMeldCount; }

    // The hand holds a flower or a season: such a hand is not evaluated.
    bool HasFlowerInHand() const;
    bool HasHandTiles() const { return m_nHandCount > 0; }

    // The judge's input: slot 0 the last composed tile, then the rest; the
    // melds and their kong counts, flowers, winds and the condition flags;
    // a declared listen counts only without melds.
    HandRecord BuildHandRecord(bool listenDeclared) const;

    void ToggleCheckBox(std::int32_t command) { m_nConditions = ApplyFanCheckBox(m_nConditions, command); }
    void SetWinds(std::int32_t roundWindCode, std::int32_t seatWindCode)
    {
        m_nRoundWind = roundWindCode;
        m_nSeatWind = seatWindCode;
    }
    bool AddFlower(const TileRecord& flower);
    // The own seat's winds and flowers from its hand record, so a composed
    // hand counts them as the seat's real win check does.
    void TakeSeatState(const HandRecord& own);

    std::int32_t HandCount() const { return m_nHandCount; }
    std::int32_t MeldCount() const { return m_nMeldCount; }
    std::int32_t FlowerCount() const { return m_nFlowerCount; }
    const TileRecord& HandTile(std::int32_t slot) const { return m_Hand[static_cast<std::size_t>(slot)]; }
    const MeldRecord& Meld(std::int32_t m) const { return m_Melds[static_cast<std::size_t>(m)]; }
    std::int32_t CopiesInUse(std::int32_t kind) const;
    std::uint32_t Conditions() const { return m_nConditions; }

private:
    void Count(const TileRecord& t, std::int32_t delta);
    void SortHand();
    void RemoveSlots(std::int32_t a, std::int32_t b, std::int32_t c);

    std::array<TileRecord, kMaxHand> m_Hand{};
    std::int32_t m_nHandCount = 0;
    std::array<MeldRecord, kMaxMelds> m_Melds{};
    std::int32_t m_nMeldCount = 0;
    std::array<TileRecord, kMaxFlowers> m_Flowers{};
    std::int32_t m_nFlowerCount = 0;
    std::int32_t m_nRoundWind = 0;
    std::int32_t m_nSeatWind = 0;
    std::array<std::int32_t, 42> m_nKindCount{};
    std::uint32_t m_nConditions = 0;
};

// Where the fan list puts one fan hit: two fans a row, the name at the
// row's left and the points at a third (first fan) or five sixths (second
// fan) of the list's width.
struct FanCell {
    std::int32_t hit = 0;  // index into the hit list
    std::int32_t nameX = 0;
    std::int32_t pointsX = 0;
    std::int32_t y = 0;
};

constexpr std::int32_t kFanCellsShown = 8;

// The cells shown from scroll position `row` (hit 2 * row on), at most 8.
// Returns how many were written to out.
std::int32_t LayFanCells(std::int32_t hitCount, std::int32_t row, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t rowHeight, FanCell (&out)[kFanCellsShown]);

// Where the composition draws its tiles, from the composition point.
struct FanTilePlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
FanTilePlace MeldTilePlace(std::int32_t meld, std::int32_t tile);  // tile 3: a kong's fourth
FanTilePlace HandTilePlace(std::int32_t meldCount, std::int32_t slot, std::int32_t handCount);

}  // namespace kel
