/*
 * Runs the moving text model against a fake surface with fixed text sizes, so positions can be
 * worked out by hand. Text goes in through SetMarkup or AppendText, Advance moves the offsets by
 * one step, and Paint draws the rows at their current places. The tests read the recorded drawing
 * calls to check layout, wrapping, alignment and colours. Hit testing works across calls:
 * SetHitTest gives the point, and the tests paint before they read the hot cell.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODTxtMovModel.h"

#include <string>
#include <vector>

namespace {

// Every byte 8 pixels wide, every text 16 high.
class FakeTxtSurface : public ODTxtSurface
{
public:
    struct Drawn
    {
        std::string text;
        kel::QVRect rect;
        std::uint32_t color;
        bool underline;
    };
    std::vector<Drawn> drawn;

    // The width follows from the byte count alone, so "abc" is 24 pixels wide and expected
    // positions need no real font.
    ODSize MeasureCell(const ODTxtCell& cell, bool) override
    {
        return ODSize{static_cast<std::int32_t>(cell.text.size()) * 8, 16};
    }
    void DrawCell(const ODTxtCell& cell, const kel::QVRect& rect, std::uint32_t color, bool underline) override
    {
        drawn.push_back(Drawn{cell.text, rect, color, underline});
    }
    // Returns the first drawing of the text, or null if it was not drawn. The pointer leads into
    // the drawn list, so it is invalid once that list is cleared or grows.
    const Drawn* Find(const std::string& text) const
    {
        for (const Drawn& d : drawn)
            if (d.text == text)
                return &d;
        return nullptr;
    }
};

class RowList : public ODTxtInvalidator
{
public:
    std::vector<kel::QVRect> rows;
    void InvalidateRow(const kel::QVRect& rect) override { rows.push_back(rect); }
};

// Five different values, so a drawn colour tells which slot it came from: 1 plain, 2 plain under
// the pointer, 3 link, 4 link under the pointer, 5 visited link.
const std::uint32_t kColors[ODTxtMovModel::kColorCount] = {1, 2, 3, 4, 5};

} // namespace

TEST(TxtMovModel, LayoutAddsPositionsToTheMeasuredTexts)
{
    ODTxtMovModel model(kColors);
    model.SetMarkup("<TR Pos=3><TD Pos=4>abc</TD><TD>de</TD></TR><TR Pos=2><TD>f</TD></TR>");
    FakeTxtSurface surface;
    const ODSize extent = model.Layout(surface);
    // A cell's Pos is a gap before it and a row's Pos a gap above it. The first row is the wider
    // one, 44 against 8 pixels, and sets the width.
    EXPECT_EQ(4 + 24 + 16, extent.cx);
    EXPECT_EQ(3 + 16 + 2 + 16, extent.cy);
}

TEST(TxtMovModel, TheBlockMovesDownAndWrapsAtItsPeriod)
{
    ODTxtMovModel model(kColors);
    model.AppendText("ab");
    model.SetVerticalStep(1.0f);
    model.SetVerticalGap(10); // period: the rect's 100 + 10
    const kel::QVRect rect{0, 0, 200, 100};
    // Each call paints on a new surface, so the list holds one frame. Two entries mean that the
    // text and its wrapped copy are both in sight.
    auto tops = [&]() {
        FakeTxtSurface surface;
        model.Paint(surface, rect);
        std::vector<std::int32_t> y;
        for (const auto& d : surface.drawn)
            y.push_back(d.rect.top);
        return y;
    };
    EXPECT_EQ(std::vector<std::int32_t>{0}, tops());
    for (int i = 0; i < 5; ++i)
        model.Advance();
    EXPECT_EQ(std::vector<std::int32_t>{5}, tops());
    for (int i = 0; i < 90; ++i)
        model.Advance(); // at 95 the copy one period above slides in
    // The text covers 95 to 111 and crosses the bottom edge at 100. Its copy stands at 95 - 110 =
    // -15 and shows one pixel row at the top.
    EXPECT_EQ((std::vector<std::int32_t>{95, -15}), tops());
    for (int i = 0; i < 15; ++i)
        model.Advance();
    EXPECT_EQ(std::vector<std::int32_t>{0}, tops()); // 110: the copy shows what 0 showed
    model.Advance();
    EXPECT_EQ(std::vector<std::int32_t>{0}, tops()); // 111 is past the period: back to 0
    // The offset wraps when it goes beyond the period, not when it reaches it: 110 is kept and 111
    // becomes 0. Both draw the same picture, so the text rests for one step.
    EXPECT_FLOAT_EQ(0.0f, model.GetVerticalOffset());
}

TEST(TxtMovModel, ARowMovesSidewaysAndWrapsAtItsWidthAndMaxOffset)
{
    ODTxtMovModel model(kColors);
    model.SetMarkup("<TR Pos=0 MovingPos=-1 MaxOffset=20><TD>abcde</TD></TR>"); // 40 wide, period 100 + 20
    const kel::QVRect rect{10, 0, 110, 20};
    auto lefts = [&]() {
        FakeTxtSurface surface;
        model.Paint(surface, rect);
        std::vector<std::int32_t> x;
        for (const auto& d : surface.drawn)
            x.push_back(d.rect.left);
        return x;
    };
    for (int i = 0; i < 30; ++i)
        model.Advance();
    // After 30 steps the row starts at 10 - 30 = -20, and its copy one period further on at -20 +
    // 120 = 100, still left of the edge at 110.
    EXPECT_EQ((std::vector<std::int32_t>{-20, 100}), lefts()); // leaving left, coming in from the right
    for (int i = 0; i < 90; ++i)
        model.Advance();
    EXPECT_EQ(std::vector<std::int32_t>{10}, lefts()); // -120: the copy stands where 0 stood
    model.Advance();
    EXPECT_EQ(std::vector<std::int32_t>{10}, lefts());
    // -121 is beyond the period of 120, so the offset starts again at 0, as in the vertical case.
    EXPECT_FLOAT_EQ(0.0f, model.GetRowOffset(0));

    RowList invalid;
    for (int i = 0; i < 30; ++i)
        model.Advance();
    // The row and its wrapped copy are reported separately, and the rectangles are not cut to the
    // drawing area: the second ends at 140 although the area ends at 110.
    model.InvalidateRows(invalid, model.DrawRect());
    ASSERT_EQ(2u, invalid.rows.size());
    EXPECT_EQ((kel::QVRect{-20, 0, 20, 16}), invalid.rows[0]);
    EXPECT_EQ((kel::QVRect{100, 0, 140, 16}), invalid.rows[1]);
}

TEST(TxtMovModel, AlignmentOfRowsAndOfTheBlock)
{
    ODTxtMovModel model(kColors);
    model.SetMarkup("<TR Align=CENTER><TD>ab</TD></TR><TR Align=RIGHT><TD>abcd</TD></TR>");
    model.SetVerticalAlign(2);
    FakeTxtSurface surface;
    model.Paint(surface, kel::QVRect{0, 0, 100, 50});
    ASSERT_EQ(2u, surface.drawn.size());
    // Two rows of 16 make a block of 32, which ends at the bottom edge: 50 - 32 = 18. The centred
    // row of 16 pixels starts at (100 - 16) / 2 = 42, the right-aligned one of 32 at 100 - 32 =
    // 68.
    EXPECT_EQ((kel::QVRect{42, 18, 58, 34}), surface.drawn[0].rect);
    EXPECT_EQ((kel::QVRect{68, 34, 100, 50}), surface.drawn[1].rect);

    // The model's alignment replaces the one the markup gave the row, so the right-aligned row
    // moves to 0.
    model.SetAlign(kODAlignLeft);
    surface.drawn.clear();
    model.Paint(surface, kel::QVRect{0, 0, 100, 50});
    EXPECT_EQ(0, surface.drawn[1].rect.left);
}

TEST(TxtMovModel, HitTestMarksTheHotCellAndColorsFollowTheState)
{
    ODTxtMovModel model(kColors);
    // At 8 pixels a byte the cells cover 0 to 40, 40 to 72 and 72 to 96, which is where the points
    // below come from.
    model.SetMarkup("<TR><TD>plain</TD><TD href=www.a.cn ToolTip=tip>link</TD><TD VisitedColor=9,0,0 "
                    "href=x>own</TD></TR>");
    const kel::QVRect rect{0, 0, 200, 20};
    FakeTxtSurface surface;
    model.Paint(surface, rect);
    EXPECT_EQ(1u, surface.Find("plain")->color);
    EXPECT_FALSE(surface.Find("plain")->underline);
    EXPECT_EQ(3u, surface.Find("link")->color);
    EXPECT_TRUE(surface.Find("link")->underline);
    std::string text;
    EXPECT_FALSE(model.GetHotCellText(&text, ODTxtMovModel::kHotHref)); // no hit test yet

    model.SetHitTest(true, ODPoint{45, 5}); // over "link" (40..72)
    surface.drawn.clear();
    model.Paint(surface, rect);
    EXPECT_EQ(0, model.HotRow());
    EXPECT_EQ(1, model.HotCell());
    EXPECT_EQ(4u, surface.Find("link")->color);
    EXPECT_EQ(1u, surface.Find("plain")->color);
    ASSERT_TRUE(model.GetHotCellText(&text, ODTxtMovModel::kHotHref));
    EXPECT_EQ("www.a.cn", text);
    ASSERT_TRUE(model.GetHotCellText(&text, ODTxtMovModel::kHotToolTip));
    EXPECT_EQ("tip", text);
    ASSERT_TRUE(model.GetHotCellText(&text, ODTxtMovModel::kHotText));
    EXPECT_EQ("link", text);

    model.MarkHotCellVisited();
    surface.drawn.clear();
    model.Paint(surface, rect);
    EXPECT_EQ(5u, surface.Find("link")->color); // visited, also under the pointer
    EXPECT_TRUE(surface.Find("link")->underline);

    model.SetHitTest(true, ODPoint{5, 5}); // over "plain"
    surface.drawn.clear();
    model.Paint(surface, rect);
    EXPECT_EQ(2u, surface.Find("plain")->color);
    // The visited mark stays with the cell after the pointer has moved on to another one.
    EXPECT_EQ(5u, surface.Find("link")->color);

    model.SetHitTest(true, ODPoint{75, 5}); // the cell's own visited colour
    surface.drawn.clear();
    model.Paint(surface, rect);
    model.MarkHotCellVisited();
    surface.drawn.clear();
    model.Paint(surface, rect);
    EXPECT_EQ(ODRgb(9, 0, 0), surface.Find("own")->color);

    // Switching the hit test off forgets the hot cell at once, without another paint, though the
    // point still lies over the link.
    model.SetHitTest(false, ODPoint{45, 5});
    EXPECT_FALSE(model.GetHotCellText(&text, ODTxtMovModel::kHotHref));
}

TEST(TxtMovModel, ColorsCellsAndRowsRefuseBadIndexes)
{
    ODTxtMovModel model(kColors);
    EXPECT_EQ(kODNoColor, model.SetColor(5, 7));
    // SetColor returns the colour it replaces, and kODNoColor for an index outside the five slots.
    EXPECT_EQ(3u, model.SetColor(2, 30));
    const std::uint32_t skin[ODTxtMovModel::kColorCount] = {11, 12, 13, 14, 15};
    model.FollowColors(skin);
    EXPECT_EQ(11u, model.GetColor(0));
    EXPECT_EQ(30u, model.GetColor(2)); // set by the program: kept
    EXPECT_EQ(kODNoColor, model.GetColor(-1));

    model.AppendText("a\nb");
    ODTxtCell cell;
    EXPECT_FALSE(model.GetCell(0, 1, &cell));
    cell.text = "go";
    cell.href = "www.b.cn";
    // The state passed in is deliberately at odds with the href, to show that SetCell derives the
    // state from the target.
    cell.state = kODCellPlain;
    ASSERT_TRUE(model.SetCell(1, 0, cell));
    ASSERT_TRUE(model.GetCell(1, 0, &cell));
    EXPECT_EQ(static_cast<std::uint32_t>(kODCellLink), cell.state); // follows the target
    ODTxtRow attrs;
    attrs.step = 2.0f;
    attrs.align = kODAlignRight;
    EXPECT_FALSE(model.SetRowAttrs(2, attrs));
    // The passed row has no cells, yet the text read at the end still begins with "a": SetRowAttrs
    // takes the attributes and leaves the row's cells alone.
    ASSERT_TRUE(model.SetRowAttrs(0, attrs));
    ASSERT_TRUE(model.GetRowAttrs(0, &attrs));
    EXPECT_FLOAT_EQ(2.0f, attrs.step);
    EXPECT_EQ("a\ngo", model.GetText());
}
