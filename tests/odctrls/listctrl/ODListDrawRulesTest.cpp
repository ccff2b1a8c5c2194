/*
 * Checks the rules that pick colours, image flags, text format and row height for drawing a list.
 * The rules are plain functions that take a paint state or a few numbers and return a value, so no
 * window or drawing surface is needed. The colour tests get their paint state from Colors, whose
 * made-up values carry their own table index, so a wrong result shows which entry was taken. Most
 * tests run through precedence: selection, focus, a row's or cell's own colour, and style bits
 * compete, and the expected value names the winner.
 */
#include <gtest/gtest.h>

#include "odctrls/listctrl/ODListDrawRules.h"

#include <cstdint>
#include <vector>

using namespace kel;

namespace {

// Colour n is 0x100 + n, palette entry n is 0x200 + n.
struct Colors {
    std::uint32_t table[kLcColorCount];
    // Valid indices are 0 to 2, so the 7 and 99 used below lie past the end and must fall back to
    // the normal colour.
    std::vector<std::uint32_t> palette{0x200, 0x201, 0x202};
    Colors()
    {
        for (int i = 0; i < kLcColorCount; ++i)
            table[i] = 0x100u + static_cast<std::uint32_t>(i);
    }
    // The returned state points into this object's table and palette, so the Colors object has to
    // outlive it. The tests keep it as a local for their whole length.
    ODListPaintState State(std::uint32_t style, bool focus, bool picture = false) const
    {
        ODListPaintState state;
        state.style = style;
        state.colors = table;
        state.palette = &palette;
        state.hasFocus = focus;
        state.hasPicture = picture;
        return state;
    }
};

}  // namespace

TEST(ODListDrawRules, RowBackgroundPerState)
{
    const Colors c;
    struct Case {
        std::uint32_t style;
        bool focus;
        std::int32_t row;
        std::int32_t nParam;
        bool selected;
        std::uint32_t expected;
    };
    // An nParam of -1 means the row has no colour of its own. From strongest to weakest the order
    // is selection, own colour, odd-row colour, normal colour. With ODLCS_ODDROWS, row 1 takes
    // palette entry 0 (0x200), but nParam 2 turns that into 0x202.
    const Case cases[] = {
        {0, true, 1, -1, false, 0x100},                       // normal
        {ODLCS_3DFACE, true, 1, -1, false, 0x107},            // the 3D-face look
        {ODLCS_ODDROWS, true, 1, -1, false, 0x200},           // odd row
        {ODLCS_ODDROWS, true, 2, -1, false, 0x100},           // even row
        {ODLCS_ODDROWS, true, 1, 2, false, 0x202},            // the row's own colour wins
        {0, true, 0, 7, false, 0x100},                        // an index past the table: none
        {0, true, 0, 2, true, 0x101},                         // selected with focus
        {0, false, 0, 2, true, 0x202},                        // without focus: unchanged
        {ODLCS_SELNOFOCUS, false, 0, 2, true, 0x102},         // ... unless the style keeps it
    };
    for (const Case& k : cases) {
        const ODRowFill fill = ODListRowFill(c.State(k.style, k.focus), k.row, k.nParam, k.selected);
        EXPECT_EQ(k.expected, fill.color) << "style " << k.style << " row " << k.row << " nParam " << k.nParam;
        EXPECT_TRUE(fill.fill);
    }
}

TEST(ODListDrawRules, APictureShowsThroughNormalRowsOnly)
{
    const Colors c;
    // A false fill leaves the background unpainted so that the picture stays visible. The next
    // three calls each change one thing, the row, the selection or the own colour, and each brings
    // the fill back.
    EXPECT_FALSE(ODListRowFill(c.State(0, true, true), 3, -1, false).fill);
    EXPECT_TRUE(ODListRowFill(c.State(0, true, true), -1, -1, false).fill);  // the fixed top row
    EXPECT_TRUE(ODListRowFill(c.State(0, true, true), 3, -1, true).fill);
    EXPECT_TRUE(ODListRowFill(c.State(0, true, true), 3, 1, false).fill);
}

TEST(ODListDrawRules, CellTextColorPerState)
{
    const Colors c;
    // The bool after the state says whether the cell has its own colour. It is false here, so
    // index 1 is ignored.
    EXPECT_EQ(0x103u, ODListCellTextColor(c.State(0, true), false, 1, false));
    EXPECT_EQ(0x201u, ODListCellTextColor(c.State(0, true), true, 1, false));
    EXPECT_EQ(0x103u, ODListCellTextColor(c.State(0, true), true, 99, false));  // past the table
    EXPECT_EQ(0x104u, ODListCellTextColor(c.State(0, true), true, 1, true));
    // ODLCS_OWNTEXTCOLOR lets the cell's own colour win over the selected colour. The next line
    // shows that it changes nothing for a cell that has none.
    EXPECT_EQ(0x201u, ODListCellTextColor(c.State(ODLCS_OWNTEXTCOLOR, true), true, 1, true));
    EXPECT_EQ(0x104u, ODListCellTextColor(c.State(ODLCS_OWNTEXTCOLOR, true), false, 1, true));
    EXPECT_EQ(0x103u, ODListCellTextColor(c.State(0, false), false, 1, true));
    EXPECT_EQ(0x105u, ODListCellTextColor(c.State(ODLCS_SELNOFOCUS, false), false, 1, true));
}

TEST(ODListDrawRules, CheckLookOfEachStateImage)
{
    struct Case {
        std::int32_t index;
        bool checked, radio, cross;
    };
    // From 0 to 7 the index works as three bits: 1 is checked, 2 is cross, 4 is radio. So 6 = 4 +
    // 2 is a radio with a cross, not checked. The range has to be tested before the bits, because
    // -1 has all of them set and must still give a plain look.
    const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, false, true},
                          {3, true, false, true},   {4, false, true, false}, {5, true, true, false},
                          {6, false, true, true},   {7, true, true, true},   {8, false, false, false},
                          {-1, false, false, false}};
    for (const Case& k : cases) {
        const ODCheckLook look = ODListCheckLook(k.index);
        EXPECT_EQ(k.checked, look.checked) << k.index;
        EXPECT_EQ(k.radio, look.radio) << k.index;
        EXPECT_EQ(k.cross, look.cross) << k.index;
    }
}

TEST(ODListDrawRules, ImageFlagsPerLook)
{
    // Each result has bit 1 set, and the arguments decide whether 2 or 4 is added. A first
    // argument of 3 adds 4 when the second is true and 2 when it is false. With 0 the third
    // argument decides: 0x100 alone adds 4, but 0x180 adds 2.
    EXPECT_EQ(5, ODListImageFlags(1, true, 0));
    EXPECT_EQ(1, ODListImageFlags(1, false, 0x01));
    EXPECT_EQ(3, ODListImageFlags(2, true, 0x01));
    EXPECT_EQ(5, ODListImageFlags(3, true, 0x01));
    EXPECT_EQ(3, ODListImageFlags(3, false, 0x01));
    EXPECT_EQ(3, ODListImageFlags(0, false, 0x180));
    EXPECT_EQ(5, ODListImageFlags(0, false, 0x100));
    EXPECT_EQ(1, ODListImageFlags(0, true, 0));
}

TEST(ODListDrawRules, TextFormatAndRowHeight)
{
    EXPECT_EQ(0x8024u, ODListTextFormat(0));
    EXPECT_EQ(0x8026u, ODListTextFormat(1));
    // 0x4002 differs from 0 only in the last digit of the result, so the 0x4000 bit does not
    // disturb the choice.
    EXPECT_EQ(0x8025u, ODListTextFormat(0x4002));
    EXPECT_EQ(0u, ODListTextFormat(3));
    EXPECT_EQ(3, ODListRowHeight(1, 0, 0));
    EXPECT_EQ(4, ODListRowHeight(1, ODLCS_GRIDOFFSET, 0));
    // The height is the larger of text plus 2 and image plus 1: max(14, 17) = 17 here and max(20,
    // 17) = 20 below. ODLCS_GRIDOFFSET adds one more pixel.
    EXPECT_EQ(17, ODListRowHeight(12, 0, 16));
    EXPECT_EQ(20, ODListRowHeight(18, 0, 16));
}
