/*
 * Checks where a progress bar's parts go: the sliding marker, the three pieces of a growing
 * picture, the gradient and the caption. Each test passes literal sizes, a position and an axis or
 * style bits, and compares the rectangles, offsets and anchor points that come back. The tests
 * share only the four constant axes below.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODProgressGeometry.h"

namespace {

// The first flag makes the bar vertical. The second reverses it, and an unreversed vertical bar
// runs upward.
const ODBarAxis kHorizontal{false, false};
const ODBarAxis kLeftward{false, true};
const ODBarAxis kUpward{true, false};
const ODBarAxis kDownward{true, true};

} // namespace

TEST(ProgressGeometry, MarkerSlidesAlongTheTrack)
{
    const kel::QVRect bar{10, 20, 110, 40};
    // Travel is the bar plus the marker, 100 + 10 = 110, and starts with 2 pixels of the marker on
    // the bar, at 10 - 10 + 2 = 2. Half way is 2 + 55 = 57. Across the bar the marker is centred:
    // 20 + (20 - 14) / 2 = 23.
    EXPECT_EQ((kel::QVRect{57, 23, 67, 37}), ODMarkerRect(bar, ODSize{10, 14}, 0.5, kHorizontal));
    EXPECT_EQ((kel::QVRect{53, 23, 63, 37}), ODMarkerRect(bar, ODSize{10, 14}, 0.5, kLeftward));
    EXPECT_EQ(2, ODMarkerRect(bar, ODSize{10, 14}, 0.0, kHorizontal).left);
    EXPECT_EQ(108, ODMarkerRect(bar, ODSize{10, 14}, 0.0, kLeftward).left);
    const kel::QVRect column{0, 0, 20, 100};
    // Upward starts at 100 - 2 = 98, and 98 - 0.25 x 110 = 70.5 becomes 70. Downward starts at -8,
    // and -8 + 27.5 = 19.5 becomes 19.
    EXPECT_EQ((kel::QVRect{3, 70, 17, 80}), ODMarkerRect(column, ODSize{14, 10}, 0.25, kUpward));
    EXPECT_EQ((kel::QVRect{3, 19, 17, 29}), ODMarkerRect(column, ODSize{14, 10}, 0.25, kDownward));
}

TEST(ProgressGeometry, GrowPiecesStartAtTheStartOfTravel)
{
    struct Case
    {
        kel::QVRect bar;
        ODSize image;
        ODBarAxis axis;
        kel::QVRect start, middle, end;
    };
    // Pieces are numbered by their place on screen, left to right or bottom to top, and reversing
    // doesn't renumber them. Going left, the cap at the right edge where travel starts is
    // therefore piece 2. The cap at the moving end lies beyond the position: 50 to 58 for position
    // 50.
    const Case cases[] = {
        {{0, 0, 100, 20}, {8, 12}, kHorizontal, {0, 4, 8, 16}, {8, 4, 50, 16}, {50, 4, 58, 16}},
        {{0, 0, 100, 20}, {8, 12}, kLeftward, {42, 4, 50, 16}, {50, 4, 92, 16}, {92, 4, 100, 16}},
        {{0, 0, 20, 100}, {12, 8}, kUpward, {4, 92, 16, 100}, {4, 50, 16, 92}, {4, 42, 16, 50}},
        {{0, 0, 20, 100}, {12, 8}, kDownward, {4, 50, 16, 58}, {4, 8, 16, 50}, {4, 0, 16, 8}},
    };
    for (const Case& c : cases) {
        const ODGrowPieces pieces = ODGrowRects(c.bar, c.image, 0.5, c.axis);
        EXPECT_EQ(c.start, pieces.piece[0]);
        EXPECT_EQ(c.middle, pieces.piece[1]);
        EXPECT_EQ(c.end, pieces.piece[2]);
    }
    // A bar shorter than its two caps has no middle.
    EXPECT_EQ(0, ODGrowRects(kel::QVRect{0, 0, 10, 20}, ODSize{8, 12}, 1.0, kHorizontal).piece[1].Width());
}

TEST(ProgressGeometry, GradientSpans)
{
    const ODProgressRange range = ODProgressRange::Ordered(0, 100);
    struct Case
    {
        kel::QVRect bar;
        std::uint32_t style;
        kel::QVRect rect;
        std::uint32_t direction;
        std::int32_t from, to;
    };
    // Values become pixels by x 200 / 100, so position 50 is 100 and the marquee's 20 is 40.
    // Without the filled style the rectangle is the whole bar and from and to are offsets in it,
    // 40 and 100. With it the rectangle shrinks to the lit part and the offsets start again at 0,
    // giving 0 to 60.
    const Case cases[] = {
        {{0, 0, 200, 10}, 0, {0, 0, 200, 10}, 0, 0, 100},
        {{0, 0, 200, 10}, kODPrgFilledGradient, {0, 0, 100, 10}, 0, 0, 100},
        {{0, 0, 200, 10}, kODPrgFilledGradient | kODPrgReversed, {100, 0, 200, 10}, 1, 0, 100},
        {{0, 0, 200, 10}, kODPrgMarquee, {0, 0, 200, 10}, 0, 40, 100},
        {{0, 0, 200, 10}, kODPrgMarquee | kODPrgFilledGradient, {40, 0, 100, 10}, 0, 0, 60},
        {{0, 0, 10, 200}, kODPrgVertical, {0, 0, 10, 200}, 3, 0, 100},
        {{0, 0, 10, 200}, kODPrgVertical | kODPrgFilledGradient, {0, 100, 10, 200}, 3, 0, 100},
        {{0, 0, 10, 200}, kODPrgVertical | kODPrgReversed | kODPrgFilledGradient, {0, 0, 10, 100}, 2, 0, 100},
    };
    for (const Case& c : cases) {
        const ODGradientSpan span = ODGradientBar(c.bar, c.style, range, 50, 20, 0);
        EXPECT_EQ(c.rect, span.rect) << c.style;
        EXPECT_EQ(c.direction, span.direction) << c.style;
        EXPECT_EQ(c.from, span.from) << c.style;
        EXPECT_EQ(c.to, span.to) << c.style;
    }
    // The phase is scaled like a position: 25 x 200 / 100 = 50.
    EXPECT_EQ(50, ODGradientBar(kel::QVRect{0, 0, 200, 10}, 0, range, 50, 0, 25).phase);
    // A range of no width paints nothing and divides by nothing.
    const ODGradientSpan empty = ODGradientBar(kel::QVRect{0, 0, 200, 10}, 0, ODProgressRange::Ordered(5, 5), 5, 5, 3);
    EXPECT_EQ(0, empty.to);
    EXPECT_EQ(0, empty.phase);
}

// The anchor is the middle of the text's bottom edge. Centred, that is 200 / 2 = 100 and (20 - 16)
// / 2 + 16 = 18; at the left it is half the text width, 20. Turned by 900 the bottom edge faces
// right, so x is 100 + 16 / 2 = 108 and y the bar's middle, 10.
TEST(ProgressGeometry, CaptionAnchor)
{
    const kel::QVRect bar{0, 0, 200, 20};
    const ODSize text{40, 16};
    EXPECT_EQ((ODPoint{100, 18}), ODPlaceCaption(bar, bar, 0, text, 0).anchor);
    EXPECT_EQ((ODPoint{20, 18}), ODPlaceCaption(bar, bar, kODPrgCaptionLeft, text, 0).anchor);
    EXPECT_EQ((ODPoint{180, 18}), ODPlaceCaption(bar, bar, kODPrgCaptionRight, text, 0).anchor);
    EXPECT_EQ((ODPoint{100, 16}), ODPlaceCaption(bar, bar, kODPrgCaptionTop, text, 0).anchor);

    const kel::QVRect filled = ODFilledPart(bar, 0, ODProgressRange::Ordered(0, 100), 0, 0.5);
    EXPECT_EQ((kel::QVRect{0, 0, 100, 20}), filled);
    const ODCaptionPlace inside = ODPlaceCaption(bar, filled, kODPrgInsideOnly, text, 0);
    EXPECT_TRUE(inside.fits);
    EXPECT_EQ((ODPoint{50, 18}), inside.anchor);
    // The text needs 40 pixels and the filled part has 30, so fits is false and the anchor falls
    // back to the middle of the whole bar.
    const ODCaptionPlace outside = ODPlaceCaption(bar, kel::QVRect{0, 0, 30, 20}, kODPrgInsideOnly, text, 0);
    EXPECT_FALSE(outside.fits);
    EXPECT_EQ((ODPoint{100, 18}), outside.anchor);
    // Turned a quarter: the text's height lies along x.
    EXPECT_EQ((ODPoint{108, 10}), ODPlaceCaption(bar, bar, 0, text, 900).anchor);
}
