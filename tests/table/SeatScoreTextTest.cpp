// Where the seats' score texts start and how they are turned.
#include <gtest/gtest.h>

#include <utility>

#include "table/SeatScoreText.h"

TEST(SeatScoreText, TurnedToReadFromEachSide)
{
    // The own seat's text runs right; each seat counter-clockwise from it
    // is turned 90 degrees more.
    struct Case {
        std::int32_t orientation, escapement;
        TablePoint score9, score10, label;
    } cases[] = {
        {3, 0, {115, 200}, {112, 200}, {10, 20}},
        {2, 900, {100, 185}, {100, 188}, {10, 60}},
        {1, 1800, {85, 200}, {88, 200}, {50, 60}},
        {0, 2700, {100, 215}, {100, 212}, {50, 20}},
    };
    const kel::QVRect box{10, 20, 50, 60};
    for (const Case& c : cases) {
        EXPECT_EQ(SeatTextEscapement(c.orientation), c.escapement) << c.orientation;
        const TablePoint nine = PendingScoreOrigin({100, 200}, c.orientation, 9);
        const TablePoint ten = PendingScoreOrigin({100, 200}, c.orientation, 10);
        const TablePoint label = TurnedTextOrigin(box, c.orientation);
        EXPECT_EQ(std::make_pair(nine.x, nine.y), std::make_pair(c.score9.x, c.score9.y)) << c.orientation;
        EXPECT_EQ(std::make_pair(ten.x, ten.y), std::make_pair(c.score10.x, c.score10.y)) << c.orientation;
        EXPECT_EQ(std::make_pair(label.x, label.y), std::make_pair(c.label.x, c.label.y)) << c.orientation;
    }
}
