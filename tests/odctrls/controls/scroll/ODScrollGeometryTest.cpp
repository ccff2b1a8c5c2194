// Scroll bar geometry: the thumb, hit codes and the skin's source tables.
#include <gtest/gtest.h>

#include <climits>

#include "odctrls/controls/scroll/ODScrollGeometry.h"

namespace {

// Metrics shared by the tests. The arrow, minimum and system sizes all differ, so a wrong one
// shows up in the result.
ODScrollMetrics Metrics(bool horizontal, int mode, int value)
{
    ODScrollMetrics m;
    m.horizontal = horizontal;
    m.arrowSize = 13;
    m.thumbMode = mode;
    m.thumbValue = value;
    m.minThumb = 8;
    m.systemThumb = 17;
    return m;
}

TEST(ScrollGeometry, ThumbLengthAndPlacement)
{
    // The track is 226 less two arrows of 13. A 10 percent thumb is 20 long and leaves 180 to
    // travel, so a ratio of 0.5 puts it at 13 + 90 = 103.
    const kel::QVRect client{0, 0, 226, 13}; // track 200 pixels
    struct Case { int mode, value; double ratio; int left, right; } cases[] = {
        {2, 10, 0.0, 13, 33},    // 10 percent of 200
        {2, 10, 1.0, 193, 213},  // at the end of the track
        {2, 10, 0.5, 103, 123},
        {2, 1, 0.0, 13, 21},     // never below the minimum length
        {1, 50, 0.0, 13, 63},    // fixed pixels
        {0, 0, 0.0, 13, 30},     // the system width
        {2, 10, 7.0, 193, 213},  // shares outside [0, 1] are held to the track
        {2, 10, -1.0, 13, 33},
    };
    for (const auto& c : cases) {
        const ODScrollLayout l = ODLayoutScrollBar(client, Metrics(true, c.mode, c.value), c.ratio);
        EXPECT_EQ(l.thumb.left, c.left) << c.mode << "," << c.value << "," << c.ratio;
        EXPECT_EQ(l.thumb.right, c.right) << c.mode << "," << c.value << "," << c.ratio;
        EXPECT_EQ(l.thumb.top, 0);
        EXPECT_EQ(l.thumb.bottom, 13);
    }
}

TEST(ScrollGeometry, TinyBarKeepsThumbInsideWithoutNegativeTravel)
{
    // Two arrows of 13 do not fit into 20 pixels, so they overlap between 7 and 13 and no track is
    // left. The thumb stays behind the first arrow even at ratio 1.
    const ODScrollLayout l = ODLayoutScrollBar(kel::QVRect{0, 0, 13, 20}, Metrics(false, 2, 50), 1.0);
    EXPECT_EQ(l.freeLength, 0);
    EXPECT_EQ(l.thumb.top, 13);
    EXPECT_EQ(l.firstArrow, (kel::QVRect{0, 0, 13, 13}));
    EXPECT_EQ(l.secondArrow, (kel::QVRect{0, 7, 13, 20}));
}

TEST(ScrollGeometry, HitCodesForBothOrientations)
{
    // The thumb covers 103 to 123. Left and top edges belong to a part, right and bottom ones do
    // not, so y = 13 is already outside the bar.
    const ODScrollLayout h = ODLayoutScrollBar(kel::QVRect{0, 0, 226, 13}, Metrics(true, 2, 10), 0.5);
    struct Case { int x, y, code; } hcases[] = {
        {0, 5, ODSBHit::kLeftArrow}, {225, 5, ODSBHit::kRightArrow}, {20, 5, ODSBHit::kTrackLeft},
        {103, 5, ODSBHit::kThumb}, {150, 5, ODSBHit::kTrackRight}, {-1, -1, ODSBHit::kNone}, {50, 13, ODSBHit::kNone}};
    for (const auto& c : hcases)
        EXPECT_EQ(ODScrollHitTest(h, true, c.x, c.y), c.code) << c.x;

    // At ratio 0 the thumb touches the first arrow: 12 is the arrow's last pixel and 13 the
    // thumb's first.
    const ODScrollLayout v = ODLayoutScrollBar(kel::QVRect{0, 0, 13, 226}, Metrics(false, 2, 10), 0.0);
    struct Case2 { int x, y, code; } vcases[] = {
        {5, 0, ODSBHit::kUpArrow}, {5, 225, ODSBHit::kDownArrow}, {5, 13, ODSBHit::kThumb},
        {5, 100, ODSBHit::kTrackBelow}};
    for (const auto& c : vcases)
        EXPECT_EQ(ODScrollHitTest(v, false, c.x, c.y), c.code) << c.y;
}

TEST(ScrollSkin, SourceTablesFollowTheImageLayout)
{
    // The indexes are orientation, band and piece. Horizontal pieces are 11 x 12, vertical ones 13
    // x 14, and bands lie below each other, so band 2 of a vertical piece starts at 2 * 14 = 28.
    const ODScrollSkinTables t = ODBuildScrollSkinTables(11, 12, 13, 14);
    // Vertical pieces, pressed band.
    EXPECT_EQ(t.pieces[0][2][0], (ODSkinSource{0, 28, 13, 14}));
    EXPECT_EQ(t.pieces[0][0][2], (ODSkinSource{39, 0, 13, 1}));
    EXPECT_EQ(t.pieces[0][1][6], (ODSkinSource{26, 14 + 7, 13, 1}));
    EXPECT_TRUE(t.pieces[0][0][4].IsNone());
    // Horizontal pieces sit right of the four vertical columns.
    EXPECT_EQ(t.pieces[1][1][1], (ODSkinSource{52 + 11, 12, 11, 12}));
    // Half of the width 11 is rounded down to 5.
    EXPECT_EQ(t.pieces[1][0][5], (ODSkinSource{52 + 22, 0, 5, 12}));
    EXPECT_EQ(t.pieces[1][0][7], (ODSkinSource{52 + 27, 0, 5, 12}));
    // The grip follows the four horizontal columns: 4 * 13 + 4 * 11 = 96.
    EXPECT_EQ(t.grip, (ODSkinSource{52 + 44, 0, 13, 12}));
    EXPECT_EQ(t.gripRight, (ODSkinSource{52 + 44, 12, 13, 12}));
    // Of the state bits, 1 outranks 2, and 4 alone leaves the first band.
    EXPECT_EQ(ODSkinBand(1 | 2), 2);
    EXPECT_EQ(ODSkinBand(2 | 4), 1);
    EXPECT_EQ(ODSkinBand(4), 0);
}

TEST(ScrollSkin, ThumbSlicesNeverOverlap)
{
    const ODThumbSlices s = ODSliceThumb(kel::QVRect{10, 0, 40, 11}, true, 6);
    EXPECT_EQ(s.head, (kel::QVRect{10, 0, 16, 11}));
    EXPECT_EQ(s.body, (kel::QVRect{16, 0, 34, 11}));
    EXPECT_EQ(s.tail, (kel::QVRect{34, 0, 40, 11}));
    // A thumb of 5 cannot hold two ends of 6, so they meet at 13, three pixels for the head and
    // two for the tail, and no body is left.
    const ODThumbSlices t = ODSliceThumb(kel::QVRect{0, 10, 11, 15}, false, 6);
    EXPECT_EQ(t.head.bottom, 13);
    EXPECT_EQ(t.tail.top, 13);
    EXPECT_TRUE(t.body.IsEmpty());
}

} // namespace
