// The dice strip's cells: a full strip shows its tumbling cells, a strip of
// faces alone falls back to them.
#include <gtest/gtest.h>

#include "table/DieStrip.h"

namespace {

TEST(DieStrip, CellsOfFullAndFaceOnlyStrips)
{
    struct Case {
        std::int32_t stripWidth, cell, x, width;
    };
    for (const Case c : {
             Case{21 * 33, 3, 3 * 33, 33},   // a face
             Case{21 * 33, 14, 14 * 33, 33}, // a tumbling cell is drawn as such
             Case{21 * 33, 20, 20 * 33, 33},
             Case{6 * 33, 14, 2 * 33, 33},   // faces only: tumbling shows a face
             Case{6 * 32, 5, 5 * 32, 32},    // narrower faces
             Case{6 * 32, 20, 2 * 32, 32},
             Case{21 * 33, -1, 5 * 33, 33},  // no value yet: still a face
         }) {
        const DieStripCell cell = FindDieStripCell(c.stripWidth, c.cell);
        EXPECT_EQ(cell.x, c.x) << c.stripWidth << " cell " << c.cell;
        EXPECT_EQ(cell.width, c.width) << c.stripWidth << " cell " << c.cell;
    }
    EXPECT_EQ(FindDieStripCell(5, 0).width, 0);
}

} // namespace
