/*
 * Checks where an image tip is placed around its anchor and how its picture frames are timed.
 * Placement picks the tail's side and edge from the room available, and the window size stays the
 * same in each case. The timing checks go from single delays and wrapping to the combined step.
 */
#include <gtest/gtest.h>

#include "windows/ImageTipLayout.h"

using namespace kel;

TEST(ImageTipLayoutTest, TipSitsBesideTheAnchorWithItsTailOnIt)
{
    struct Case {
        const char* what;
        QVPoint anchor;
        bool tailRight, tailTop;
    };
    const Case cases[] = {
        {"room above and left", {500, 400}, true, false},
        {"near the left edge", {20, 400}, false, false},
        {"near the top edge", {500, 30}, true, true},
        {"top-left corner", {0, 0}, false, true},
    };
    for (const Case& c : cases) {
        const ImageTipPlace p = PlaceImageTip(c.anchor, 40, 30);
        // The window adds 24 to the picture's width and 20 to its height, whichever way the tail
        // points.
        EXPECT_EQ(64, p.window.Width()) << c.what;
        EXPECT_EQ(50, p.window.Height()) << c.what;
        EXPECT_EQ(c.tailRight, p.tailRight) << c.what;
        EXPECT_EQ(c.tailTop, p.tailTop) << c.what;
        // The tail's point is the window's pixel at the anchor.
        EXPECT_EQ(c.anchor.x, p.window.left + p.tail[2].x + (p.tailRight ? 1 : 0)) << c.what;
        EXPECT_EQ(c.anchor.y, p.window.top + p.tail[2].y + (p.tailTop ? 0 : 1)) << c.what;
        // The picture lies inside the body.
        EXPECT_GE(p.imageAt.y, p.body.top) << c.what;
        EXPECT_LE(p.imageAt.y + 30, p.body.bottom) << c.what;
    }
}

TEST(ImageTipLayoutTest, FramesWaitTheirDelaysAndWrap)
{
    // Delays are in hundredths of a second, so 5 becomes 50 ms.
    const std::vector<std::uint32_t> delays = {5, 0, 12};
    EXPECT_EQ(50u, FrameWaitMs(delays, 0));
    EXPECT_EQ(10u, FrameWaitMs(delays, 1));  // zero: next frame at once, without spinning
    EXPECT_EQ(120u, FrameWaitMs(delays, 2));
    // An index past the list gets the same 10 ms minimum as a zero delay.
    EXPECT_EQ(10u, FrameWaitMs(delays, 3));
    EXPECT_EQ(1u, NextFrame(0, 3));
    EXPECT_EQ(0u, NextFrame(2, 3));
    // No frames at all must give 0 and not a division by zero.
    EXPECT_EQ(0u, NextFrame(0, 0));
}

TEST(ImageTipLayoutTest, DrawnFrameStaysUpForItsOwnDelay)
{
    const std::vector<std::uint32_t> delays = {3, 40};
    // The wait is that of frame 0, just drawn, and not the 400 ms of the frame that follows.
    const FrameStep first = StepFrame(0, 2, delays);
    EXPECT_EQ(1u, first.next);
    EXPECT_EQ(30u, first.waitMs);
    const FrameStep last = StepFrame(1, 2, delays);
    EXPECT_EQ(0u, last.next);
    EXPECT_EQ(400u, last.waitMs);
}
