// The name plate's text: the name line and where its two lines sit.
#include <gtest/gtest.h>

#include "table/NamePlate.h"

namespace {

TEST(NamePlate, NameLineBracketsTheSecondText)
{
    EXPECT_EQ(NamePlateName("alice", "Al"), "alice[Al]");
    EXPECT_EQ(NamePlateName("bob", ""), "bob[]");
    EXPECT_EQ(NamePlateName(nullptr, nullptr), "[]");
    // A long pair is cut, never written past the buffer.
    const std::string longName(60, 'x');
    EXPECT_LT(NamePlateName(longName.c_str(), longName.c_str()).size(), 64u);
}

TEST(NamePlate, LinesRunUnderThePlateAndStayOnTheTable)
{
    const kel::QVRect plate{100, 200, 188, 300};
    struct Case {
        int orientation, viewHeight, firstTop;
    } cases[] = {
        {0, 740, 302},  // 2 px under the plate
        {2, 740, 302},
        {3, 740, 302},
        {1, 740, 298},  // the top seat: 2 px above its bottom edge
        {3, 320, 292},  // the table ends first: lifted to end at its edge
        {0, 0, 302},    // no view height known: left where it is
    };
    for (const Case& c : cases) {
        kel::QVRect bands[2];
        PlaceNamePlateLines(plate, c.orientation, 14, c.viewHeight, bands);
        EXPECT_EQ(bands[0].top, c.firstTop) << "orientation " << c.orientation << ", view " << c.viewHeight;
        EXPECT_EQ(bands[1].top, bands[0].bottom);
        EXPECT_EQ(bands[0].Height(), 14);
        EXPECT_EQ(bands[0].left, plate.left);
        EXPECT_EQ(bands[1].right, plate.right);
    }
}

} // namespace
