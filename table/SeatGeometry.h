// Where a seat's tiles lie on the table: the seat's orientation from the
// table slots and the positions of hand slots, meld tiles, discards,
// flowers and wall stacks for that orientation. Pure arithmetic over the
// table layout, so every rule can be checked without a window.
#pragma once

#include <cstdint>
#include <vector>

#include "table/TableLayout.h"

// Orientation of a seat on screen: 0 left, 1 top, 2 right, 3 bottom (own).
constexpr std::int32_t kOwnOrientation = 3;
std::int32_t SeatOrientation(std::int32_t playerCount, std::int32_t slot, std::int32_t ownSlot);

class CSeatGeometry {
public:
    // largestHand is the hand slot count N (2 x rounds x take + 2).
    CSeatGeometry(const TableLayout& layout, std::int32_t orientation, std::int32_t largestHand);

    std::int32_t Orientation() const { return m_nOrient; }
    std::int32_t LargestHand() const { return m_nLargest; }

    // Hand slot i (0 the drawn tile, dealt tiles from N - 1 down); false and
    // (0, 0) outside 0..N-1.
    bool GetTileRect(std::int32_t slot, std::int32_t& x, std::int32_t& y) const;
    // Tile j (0..3, 3 a kong's raised fourth) of meld m.
    bool GetMeldRect(std::int32_t j, std::int32_t meld, std::int32_t& x, std::int32_t& y) const;
    // Discard k with rows of rowLength places, rowsPerLayer rows a layer.
    bool GetDiscardRect(std::int32_t k, std::int32_t& x, std::int32_t& y, std::int32_t rowLength = 9,
                        std::int32_t rowsPerLayer = 3) const;
    // Flower k; shift moves the flower area away from the seat's label.
    bool GetFlowerPos(std::int32_t k, std::int32_t shift, std::int32_t& x, std::int32_t& y) const;
    // How far the flowers keep off the seat's multiple label: by the
    // multiple's width in multiple-score mode, else by the label's whole
    // extent across the row (its height left and right, its width above and
    // below).
    std::int32_t FlowerShift(bool multipleMode, std::int32_t multiple) const;
    // Wall stack j of the seat's side; the upper tile lies depth px higher.
    bool GetWallStackPos(std::int32_t j, std::int32_t& x, std::int32_t& y) const;
    // Whether a point lies in the standing hand's band.
    bool InHandBand(std::int32_t x, std::int32_t y) const;

    // The image indexes of this orientation.
    std::int32_t StandingImage() const { return m_nOrient; }
    std::int32_t FaceUpImage() const { return m_nOrient + 4; }
    std::int32_t FaceDownImage() const { return m_nOrient + 8; }
    std::int32_t WallImage() const { return m_nOrient + 12; }
    std::int32_t DiscardImage() const { return m_nOrient + 16; }

private:
    const TableLayout& m_Layout;
    std::int32_t m_nOrient;
    std::int32_t m_nLargest;
};

// The flower area's shift in multiple-score mode: 48, 32 or 16 px for a
// multiple below 10, 100 or 1000, and 8 px beyond.
std::int32_t MultipleLabelShift(std::int32_t multiple);

// The places of a seat's discards in drawing order: layer by layer, rows and
// places in the order that keeps overlapping tiles right; at most 48.
std::vector<std::int32_t> DiscardDrawOrder(std::int32_t orientation, std::int32_t count,
                                           std::int32_t rowLength = 9, std::int32_t rowsPerLayer = 3);

// The state icon cell for a seat's state bits and listen state; -1 none.
std::int32_t StateIconCell(std::uint32_t state, std::int32_t listenState);

// The suggested discard among hand codes sorted wild first, then by code:
// the index of the tile farthest from its neighbours (the later one on a
// tie), or -1 when every tile is wild. isWild tells the wild codes.
std::int32_t PickAutoDiscard(const std::vector<std::uint32_t>& sortedCodes, const std::vector<bool>& isWild);

// The wall stacks shown at shuffle frame k of loops: they grow from the
// middle of the side outward (from > to: none). A loop count of 0 shows all.
void ShuffleShownRange(std::int32_t n, std::uint32_t k, std::uint32_t loops, std::int32_t& from, std::int32_t& to);
// The part of the table the walls take at rest: every side's wall area
// widened to hold one stack and raised by the upper tile's depth. While the
// walls are pushed in from outside they show only inside it, so they never
// cover the rail, a name plate or a banner beyond it.
kel::QVRect WallRestArea(const TableLayout& layout);
// The inward move of push frame k (1-based): 15, 15, 10, 10, 10, 10, 5, 5,
// then 0.
std::int32_t WallPushStep(std::uint32_t frame);
