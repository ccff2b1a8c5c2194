// Where the pieces of a self-drawn scroll bar lie in its client area, what
// the cursor is over, and where each piece's picture lies in a skin image.
#pragma once

#include <array>
#include <cstdint>

#include "base/QVRect.h"

// Hit codes.
namespace ODSBHit {
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kLeftArrow = 0;
constexpr std::int32_t kRightArrow = 1;
constexpr std::int32_t kTrackLeft = 2;
constexpr std::int32_t kTrackRight = 3;
constexpr std::int32_t kThumb = 10;
constexpr std::int32_t kUpArrow = 30;
constexpr std::int32_t kDownArrow = 31;
constexpr std::int32_t kTrackAbove = 32;
constexpr std::int32_t kTrackBelow = 33;
} // namespace ODSBHit

// Part codes for drawing.
namespace ODSBPart {
constexpr std::int32_t kFirstArrow = 0;
constexpr std::int32_t kSecondArrow = 1;
constexpr std::int32_t kTrackBefore = 2;
constexpr std::int32_t kTrackAfter = 3;
constexpr std::int32_t kThumb = 5;
constexpr std::int32_t kSizeGrip = 6;
constexpr std::int32_t kSizeGripRight = 7;
constexpr std::int32_t kTrack = 8;
} // namespace ODSBPart

struct ODScrollLayout
{
    kel::QVRect firstArrow;
    kel::QVRect secondArrow;
    kel::QVRect track;
    kel::QVRect trackBefore;
    kel::QVRect trackAfter;
    kel::QVRect thumb;
    std::int32_t thumbLength = 0;
    std::int32_t freeLength = 0; // track length less the thumb, never below 0
};

struct ODScrollMetrics
{
    bool horizontal = true;
    std::int32_t arrowSize = 18;
    std::int32_t thumbMode = 2; // 1 pixels, 2 percent, other: system width
    std::int32_t thumbValue = 0;
    std::int32_t minThumb = 8;
    std::int32_t systemThumb = 16;
};

// The layout of a bar over client rectangle client with the thumb at the
// given share ([0, 1]) of its travel.
ODScrollLayout ODLayoutScrollBar(const kel::QVRect& client, const ODScrollMetrics& metrics, double ratio);

// The hit code for a point; -1 when it is over no piece.
std::int32_t ODScrollHitTest(const ODScrollLayout& layout, bool horizontal, std::int32_t x, std::int32_t y);

// A skin source record: all -1 means no picture.
struct ODSkinSource
{
    std::int32_t x = -1;
    std::int32_t y = -1;
    std::int32_t w = -1;
    std::int32_t h = -1;
    bool IsNone() const { return x == -1 && y == -1 && w == -1 && h == -1; }
    friend bool operator==(const ODSkinSource& a, const ODSkinSource& b)
    {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
};

// Skin pieces in each table: 0 first arrow, 1 second arrow, 2 and 3 track,
// 4 none, 5 thumb head, 6 thumb body, 7 thumb tail.
struct ODScrollSkinTables
{
    // [vertical 0 / horizontal 1][state band: 0 normal, 1 hot, 2 pressed][piece]
    std::array<std::array<std::array<ODSkinSource, 8>, 3>, 2> pieces{};
    ODSkinSource grip;      // size grip
    ODSkinSource gripRight; // mirrored size grip
    std::int32_t halfA = 0, halfC = 0, halfB = 0, halfD = 0;
};

ODScrollSkinTables ODBuildScrollSkinTables(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

// The state band a part's state bits select: pressed (1) first, then hot
// (2), else normal.
std::int32_t ODSkinBand(std::uint32_t state);

// The three slices of a skinned thumb along its length: head, body, tail.
struct ODThumbSlices
{
    kel::QVRect head, body, tail;
};
ODThumbSlices ODSliceThumb(const kel::QVRect& thumb, bool horizontal, std::int32_t capLength);
