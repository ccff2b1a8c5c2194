// The portable half of the tip bubble: its appearance block and setters,
// the measuring and line breaking of its text from injected font metrics,
// the body corner for an anchor mode, the twelve tail placements and the
// window origin. The window in ui/win32/TipBubble.cpp turns the results
// into regions and a layered popup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/ThemeIni.h"
#include "base/QVRect.h"

namespace kel {

// The 19 appearance integers, in the order SetAppearance copies them.
struct TipBubbleLook {
    std::int32_t nHideDelay = 2000; // ms; 0 or less never hides by time
    std::int32_t nBorderWidth = 1;
    std::uint32_t crBorder = 0x3C3C3C;
    std::uint32_t crText = 0x000000;
    std::uint32_t crBack = 0xDCDCDC;
    std::int32_t nWidth = 150;     // one line up to this width, and the wrap width
    std::int32_t nMaxHeight = -1;  // -1: no maximum
    std::int32_t nMinWidth = 20;
    std::int32_t nMinHeight = 20;
    std::int32_t nTailWidth = 0;
    std::int32_t nTailOffset = 0;
    std::int32_t nMarginX = 8;
    std::int32_t nMarginY = 8;
    std::int32_t nCornerWidth = 12;
    std::int32_t nCornerHeight = 12;
    std::int32_t nShadowOffsetY = 0;
    std::int32_t nShadowOffsetX = 0;
    std::int32_t nShadowDarkness = 25; // percent
    std::int32_t nLineSpacing = 2;
};
static_assert(sizeof(TipBubbleLook) == 19 * 4, "the appearance block is 19 words");

// The font metrics measuring needs: the advance of 'a' and the extent of a
// text (cx, cy) in the bubble's current font.
class TipTextMetrics {
public:
    virtual ~TipTextMetrics() = default;
    virtual std::int32_t AverageWidth() const = 0;
    virtual QVPoint Extent(std::string_view text) const = 0;
};

// Breaks text into lines of at most `cpl` bytes: a newline always ends a
// line (and is dropped), a piece whose extent fits in `fitWidth` is one
// line, and a cut never splits a double-byte character (the character moves
// to the next line). Each line holds at least one character.
std::vector<std::string_view> BreakTipLines(std::string_view text, std::int32_t cpl, std::int32_t fitWidth,
                                            const TipTextMetrics& metrics);

// One wrapped line to draw: its rectangle (left, y, right, bottom) and text.
struct TipDrawLine {
    QVRect rc;
    std::string text;
};
// The wrapped lines drawn into `rc` with `spacing` between them. When the
// next line would not fit, the last drawn line ends in " ..." (replacing at
// least its last four bytes, whole characters only) and the rest is dropped.
std::vector<TipDrawLine> WrapTipText(std::string_view text, const QVRect& rc, std::int32_t spacing,
                                     const TipTextMetrics& metrics);

struct TipTail {
    std::int32_t nPlacement = 7;
    QVPoint ptOrigin;   // window's top-left, owner client coordinates
    QVRect rcBody;      // window coordinates
    QVPoint ptTip;      // window coordinates
    QVPoint ptBase1, ptBase2;
};

// Which of the twelve placements the tail takes for a body at (left, top)
// of size w x h and a tip at (tx, ty), with the tail's base points.
TipTail PlaceTipTail(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, std::int32_t tx,
                     std::int32_t ty, std::int32_t tailWidth, std::int32_t tailOffset);

// The body's top-left for an anchor and anchor mode 0..3 ((0, 0) for others).
QVPoint TipBodyCorner(std::int32_t anchorX, std::int32_t anchorY, std::int32_t mode, std::int32_t w,
                      std::int32_t h);
// A body corner moved just far enough that a w x h body lies inside
// `bounds` (its left and top edges win when the body is larger); an empty
// `bounds` keeps the corner.
QVPoint TipBodyCornerWithin(QVPoint corner, std::int32_t w, std::int32_t h, const QVRect& bounds);

// The bubble's state without its window: settings, measured body and the
// last placement.
class TipBubbleModel {
public:
    TipBubbleLook m_Look;
    std::int32_t m_nOpacity = 70; // percent
    std::int32_t m_bSingleLine = 1;
    std::int32_t m_nBodyWidth = 0;
    std::int32_t m_nBodyHeight = 0;
    QVRect m_rcText;
    std::int32_t m_nAnchorX = 0, m_nAnchorY = 0, m_nAnchorMode = 0;
    std::int32_t m_nTipX = 0, m_nTipY = 0;
    std::int32_t m_nBodyLeft = 0, m_nBodyTop = 0;
    // Where the body stays, in owner client coordinates (the owner's client
    // area, so no bubble reaches past its window); empty: anywhere.
    QVRect m_rcBounds;
    TipTail m_Tail;

    TipBubbleModel();

    bool SetTransparency(std::uint32_t percent);
    void SetStyle(std::int32_t tailWidth, std::int32_t tailOffset);
    int SetWidth(std::int32_t width, std::int32_t maxHeight);
    void SetMinSize(std::int32_t minWidth, std::int32_t minHeight);
    void SetMargins(std::int32_t x, std::int32_t y);
    void SetCorners(std::int32_t w, std::int32_t h);
    void SetShadow(std::int32_t x, std::int32_t y, std::int32_t darkness);
    void SetBorder(std::uint32_t color, std::int32_t width);

    // Window alpha 0..255 and the shadow's grey level.
    std::int32_t Alpha() const { return m_nOpacity * 255 / 100; }
    std::int32_t ShadowGrey() const;

    // Sets the body size, single-line flag and text rectangle (window
    // coordinates before the tail's shift). An empty text or a font without
    // width changes nothing.
    void Measure(std::string_view text, const TipTextMetrics& metrics);

    // Stores anchor, mode and tip and places body and tail for the measured
    // size, the body kept inside the bounds; the text rectangle moves with
    // the body.
    void Place(std::int32_t anchorX, std::int32_t anchorY, std::int32_t tipX, std::int32_t tipY,
               std::int32_t mode);
    // The text rectangle moved with the body, in window coordinates.
    QVRect TextRect() const;

    // Move of a shown bubble: when the tip keeps its offset from the body
    // the body, origin and tip shift by (dx, dy) and true is returned; else
    // false and the caller shows the bubble anew. Anchor and mode are
    // stored either way.
    bool ShiftTo(std::int32_t anchorX, std::int32_t anchorY, std::int32_t tipX, std::int32_t tipY,
                 std::int32_t mode, QVPoint& delta);
};

} // namespace kel
