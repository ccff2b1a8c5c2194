// Tip bubble: tail placement, measuring and line breaking, drawing cuts,
// setter limits, the body kept inside its owner and moving a shown bubble.
#include <gtest/gtest.h>

#include "ui/TipBubbleModel.h"

namespace {

using namespace kel;

// Every byte is 6 pixels wide unless `wide` says otherwise; lines 12 high.
struct FixedMetrics : TipTextMetrics {
    std::int32_t wide = 6;
    std::int32_t AverageWidth() const override { return 6; }
    QVPoint Extent(std::string_view text) const override
    {
        return {static_cast<std::int32_t>(text.size()) * wide, 12};
    }
};

struct PlaceCase {
    std::int32_t tx, ty;
    std::int32_t placement;
};

TEST(TipTail, PlacementFollowsWhereTheTipLies)
{
    // Body at (100, 100), 80 x 40.
    const PlaceCase cases[] = {
        {90, 50, 0},   {40, 90, 3},   {50, 120, 4},  {90, 200, 6},  {20, 150, 5},  {190, 50, 2},
        {250, 90, 9},  {250, 120, 10}, {190, 200, 8}, {250, 150, 11}, {120, 50, 1}, {120, 200, 7},
        {100, 50, 1},  // tx == L is within the span
        {180, 50, 1},  // tx == L + W too
        {120, 140, 7}, // ty == T + H is not below
        {50, 140, 4},  // ... so on the left it is level
        {120, 120, 7}, // inside the body
    };
    for (const PlaceCase& c : cases) {
        const TipTail t = PlaceTipTail(100, 100, 80, 40, c.tx, c.ty, 12, 4);
        EXPECT_EQ(c.placement, t.nPlacement) << c.tx << "," << c.ty;
    }
}

TEST(TipTail, OriginBodyAndBasePoints)
{
    TipTail t = PlaceTipTail(100, 100, 80, 40, 90, 50, 12, 4); // 0: above left
    EXPECT_EQ(90, t.ptOrigin.x);
    EXPECT_EQ(50, t.ptOrigin.y);
    EXPECT_EQ((QVRect{10, 50, 90, 90}), t.rcBody);
    EXPECT_EQ(0, t.ptTip.x);
    EXPECT_EQ(0, t.ptTip.y);
    EXPECT_EQ(14, t.ptBase1.x);
    EXPECT_EQ(26, t.ptBase2.x);
    EXPECT_EQ(50, t.ptBase1.y);

    t = PlaceTipTail(100, 100, 80, 40, 40, 90, 12, 4); // 3: left edge near the top
    EXPECT_EQ((QVRect{60, 10, 140, 50}), t.rcBody);
    EXPECT_EQ(60, t.ptBase1.x);
    EXPECT_EQ(14, t.ptBase1.y);
    EXPECT_EQ(26, t.ptBase2.y);

    t = PlaceTipTail(100, 100, 80, 40, 120, 200, 13, 0); // 7: bottom centre, odd width halves down
    EXPECT_EQ(100, t.ptOrigin.x);
    EXPECT_EQ(20, t.ptTip.x);
    EXPECT_EQ(100, t.ptTip.y);
    EXPECT_EQ(40 - 6, t.ptBase1.x);
    EXPECT_EQ(40 + 6, t.ptBase2.x);
    EXPECT_EQ(39, t.ptBase1.y);

    t = PlaceTipTail(100, 100, 80, 40, 250, 150, 12, 4); // 11: right edge near the bottom
    EXPECT_EQ(150, t.ptTip.x);
    EXPECT_EQ(79, t.ptBase1.x);
    EXPECT_EQ(24, t.ptBase1.y);
    EXPECT_EQ(36, t.ptBase2.y);
}

TEST(TipBodyCorner, AnchorModes)
{
    EXPECT_EQ(10, TipBodyCorner(10, 20, 0, 50, 30).x);
    EXPECT_EQ(10 - 50 + 1, TipBodyCorner(10, 20, 1, 50, 30).x);
    EXPECT_EQ(20 - 30 + 1, TipBodyCorner(10, 20, 2, 50, 30).y);
    EXPECT_EQ(10 - 50 + 1, TipBodyCorner(10, 20, 3, 50, 30).x);
    EXPECT_EQ(0, TipBodyCorner(10, 20, 7, 50, 30).x);
}

TEST(TipMeasure, OneLine)
{
    FixedMetrics m;
    TipBubbleModel b;
    // Before any text the body is its minimum size, not garbage.
    EXPECT_EQ(20, b.m_nBodyWidth);
    EXPECT_EQ(20, b.m_nBodyHeight);

    b.Measure("ab", m);
    EXPECT_EQ(12 + 16, b.m_nBodyWidth);
    EXPECT_EQ(12 + 16, b.m_nBodyHeight);
    EXPECT_EQ(1, b.m_bSingleLine);
    EXPECT_EQ((QVRect{0, 0, 28, 28}), b.m_rcText);

    b.SetMinSize(40, 0);
    b.Measure("ab", m); // 12 <= 40 - 16: the minimum width
    EXPECT_EQ(40, b.m_nBodyWidth);

    b.Measure("", m); // nothing changes
    EXPECT_EQ(40, b.m_nBodyWidth);

    // Wide characters in few bytes: one line wider than the wrap width still
    // gets a body that holds it.
    m.wide = 40;
    b.Measure("abcd", m);
    EXPECT_EQ(160 + 16, b.m_nBodyWidth);
}

TEST(TipMeasure, WrappedLinesAndMaximumHeight)
{
    FixedMetrics m;
    TipBubbleModel b;
    const std::string text(30, 'x'); // 180 px > 134: lines of 22 bytes
    b.Measure(text, m);
    EXPECT_EQ(0, b.m_bSingleLine);
    EXPECT_EQ(22 * 6 + 16, b.m_nBodyWidth);
    EXPECT_EQ((12 + 2) * 2 + 16, b.m_nBodyHeight);
    EXPECT_EQ((QVRect{8, 8, 148 - 8, 44 - 8}), b.m_rcText);

    ASSERT_EQ(1, b.SetWidth(150, 30));
    b.Measure(text, m);
    EXPECT_EQ(30, b.m_nBodyHeight);

    ASSERT_EQ(1, b.SetWidth(150, -1));
    b.Measure(std::string(100, 'x'), m); // 5 lines, not clamped
    EXPECT_EQ((12 + 2) * 5 + 16, b.m_nBodyHeight);
}

TEST(TipLines, NewlineAndDoubleByteCuts)
{
    FixedMetrics m;
    using V = std::vector<std::string_view>;
    // A newline breaks even when the whole text would fit.
    EXPECT_EQ((V{"ab", "cd"}), BreakTipLines("ab\ncd", 22, 134, m));
    // A double-byte character that would be split moves to the next line.
    const std::string text = std::string(21, 'x') + "\xD6\xD0yy";
    const V lines = BreakTipLines(text, 22, 134, m);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(21u, lines[0].size());
    EXPECT_EQ("\xD6\xD0yy", lines[1]);
    // A line narrower than one character still advances.
    EXPECT_EQ((V{"\xD6\xD0", "\xD6\xD0"}), BreakTipLines("\xD6\xD0\xD6\xD0", 1, 0, m));
}

TEST(TipWrap, CutLineEndsInDotsOnWholeCharacters)
{
    FixedMetrics m;
    std::vector<TipDrawLine> lines = WrapTipText(std::string(30, 'x'), QVRect{0, 0, 60, 30}, 2, m);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ((QVRect{0, 14, 60, 30}), lines[1].rc);
    EXPECT_EQ("xxxxxx ...", lines[1].text);

    // Dropping four bytes would split a character: the whole one goes.
    lines = WrapTipText("xxxxx\xD6\xD0\xD6\xD0xyyyyyyyyyyy", QVRect{0, 0, 60, 20}, 2, m);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("xxxxx ...", lines[0].text);

    // A line of four bytes or fewer becomes just the dots.
    lines = WrapTipText("xxxxxxxxxx", QVRect{0, 0, 24, 20}, 2, m);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(" ...", lines[0].text);
}

TEST(TipBubbleSetters, LimitsAndArithmetic)
{
    TipBubbleModel b;
    EXPECT_EQ(70 * 255 / 100, b.Alpha());
    EXPECT_FALSE(b.SetTransparency(101));
    EXPECT_EQ(70, b.m_nOpacity);
    EXPECT_TRUE(b.SetTransparency(100));
    EXPECT_EQ(255, b.Alpha());
    EXPECT_EQ(191, b.ShadowGrey());

    EXPECT_EQ(0, b.SetWidth(0, 50));
    EXPECT_EQ(0, b.SetWidth(100, -2));
    EXPECT_EQ(150, b.m_Look.nWidth);
    EXPECT_EQ(1, b.SetWidth(10, 5)); // both raised to the minimum size
    EXPECT_EQ(20, b.m_Look.nWidth);
    EXPECT_EQ(20, b.m_Look.nMaxHeight);

    b.SetStyle(0, 9); // a zero tail width keeps the old one
    EXPECT_EQ(0, b.m_Look.nTailWidth);
    EXPECT_EQ(9, b.m_Look.nTailOffset);
}

TEST(TipBubbleBounds, TheBodyStaysInsideTheOwnersClientArea)
{
    // A 150 x 60 body (the table's seat bubbles) in a 1024 x 740 table.
    const QVRect table{0, 0, 1024, 740};
    struct Case {
        const char* what;
        std::int32_t anchorX, anchorY, tipX, tipY, mode;
        std::int32_t left, top;
    } cases[] = {
        {"inside: as anchored", 104, 310, 84, 340, 0, 104, 310},
        // The own mood mark's tip 20 px into its mark at (889, 678), opening
        // rightwards and up: it would end 35 px past the table's right edge.
        {"past the right edge", 909, 678, 909, 678, 2, 1024 - 150, 678 - 60 + 1},
        // The top seat's mood line right of its mark near the corner.
        {"past the right edge, hanging left", 1052, 143, 1002, 128, 1, 1024 - 150, 143},
        {"past the top left corner", -20, 10, 5, 5, 2, 0, 0},
        {"past the bottom", 300, 720, 310, 700, 0, 300, 740 - 60},
    };
    for (const Case& c : cases) {
        FixedMetrics m;
        TipBubbleModel b;
        b.SetMinSize(150, 60);
        b.m_rcBounds = table;
        b.Measure("ab", m);
        b.Place(c.anchorX, c.anchorY, c.tipX, c.tipY, c.mode);
        EXPECT_EQ(c.left, b.m_nBodyLeft) << c.what;
        EXPECT_EQ(c.top, b.m_nBodyTop) << c.what;
        // The tail still points at the tip, and the window (body and tail)
        // lies on the table.
        EXPECT_EQ(c.tipX, b.m_Tail.ptOrigin.x + b.m_Tail.ptTip.x) << c.what;
        EXPECT_EQ(c.tipY, b.m_Tail.ptOrigin.y + b.m_Tail.ptTip.y) << c.what;
        EXPECT_GE(b.m_Tail.ptOrigin.x, 0) << c.what;
        EXPECT_LE(b.m_Tail.ptOrigin.x + b.m_Tail.rcBody.right, 1024) << c.what;
        EXPECT_LE(b.m_Tail.ptOrigin.y + b.m_Tail.rcBody.bottom, 740) << c.what;
    }

    // No bounds: where the anchor says. A body larger than the bounds keeps
    // its left and top edges on theirs.
    FixedMetrics m;
    TipBubbleModel b;
    b.SetMinSize(150, 60);
    b.Measure("ab", m);
    b.Place(909, 678, 909, 678, 2);
    EXPECT_EQ(909, b.m_nBodyLeft);
    b.m_rcBounds = QVRect{10, 20, 110, 60};
    b.Place(909, 678, 909, 678, 2);
    EXPECT_EQ(10, b.m_nBodyLeft);
    EXPECT_EQ(20, b.m_nBodyTop);
}

TEST(TipBubbleMove, ShiftsOnlyWhenTheTipKeepsItsOffset)
{
    FixedMetrics m;
    TipBubbleModel b;
    b.Measure("ab", m);
    b.Place(100, 100, 90, 90, 0);
    const QVPoint origin = b.m_Tail.ptOrigin;
    QVPoint delta;
    ASSERT_TRUE(b.ShiftTo(130, 110, 120, 100, 0, delta));
    EXPECT_EQ(30, delta.x);
    EXPECT_EQ(10, delta.y);
    EXPECT_EQ(origin.x + 30, b.m_Tail.ptOrigin.x);
    EXPECT_EQ(130, b.m_nBodyLeft);
    EXPECT_FALSE(b.ShiftTo(130, 110, 10, 100, 0, delta)); // the tail changes: shown anew

    // A move that would take the body past its bounds keeps it inside: its
    // offset from the tip changes, so it is shown anew.
    b.m_rcBounds = QVRect{0, 0, 200, 200};
    b.Place(100, 100, 90, 90, 0);
    EXPECT_FALSE(b.ShiftTo(190, 100, 180, 90, 0, delta));
    b.Place(190, 100, 180, 90, 0);
    EXPECT_EQ(200 - b.m_nBodyWidth, b.m_nBodyLeft);
}

} // namespace
