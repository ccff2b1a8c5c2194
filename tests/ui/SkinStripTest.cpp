/*
 * Checks how a skin picture with its frames side by side is divided and which frame a button state
 * shows. A strip needs its size and frame count from Assign before SetStateOffset accepts
 * anything. FrameFor then turns a state and the caller's animation counter into a frame index, and
 * sets the counter back when it has run past the state's frames. The last two tests cover free
 * functions that pick the state and report hover changes from plain flags, without a strip.
 */
#include <gtest/gtest.h>

#include "ui/SkinStrip.h"

using kel::SkinStrip;

TEST(SkinStrip, FourFramesGiveOneFramePerState)
{
    SkinStrip strip;
    ASSERT_TRUE(strip.Assign(83, 20, 4));
    EXPECT_EQ(20, strip.FrameWidth()); // integer division of the width
    EXPECT_EQ(20, strip.FrameHeight());
    for (int state = 0; state < kel::kSkinStateCount; ++state) {
        int counter = 0;
        EXPECT_EQ(state, strip.FrameFor(state, &counter));
        // An animation step past the state's one frame starts over.
        counter = 3;
        EXPECT_EQ(state, strip.FrameFor(state, &counter));
        EXPECT_EQ(0, counter);
    }
}

TEST(SkinStrip, OtherCountsShowTheFirstFrameUntilOffsetsAreSet)
{
    SkinStrip strip;
    ASSERT_TRUE(strip.Assign(100, 10, 5));
    for (int state = 0; state < kel::kSkinStateCount; ++state) {
        int counter = 2;
        EXPECT_EQ(0, strip.FrameFor(state, &counter));
    }
    // Hover animates over frames 1..3.
    ASSERT_TRUE(strip.SetStateOffset(kel::kSkinHover, 1, 3));
    int counter = 0;
    EXPECT_EQ(1, strip.FrameFor(kel::kSkinHover, &counter));
    // The counter is relative to the state's first frame: 2 gives 1 + 2 = 3, while 3 is past the
    // three frames and starts over at 1.
    counter = 2;
    EXPECT_EQ(3, strip.FrameFor(kel::kSkinHover, &counter));
    counter = 3;
    EXPECT_EQ(1, strip.FrameFor(kel::kSkinHover, &counter));
}

TEST(SkinStrip, RefusedOffsetsAndStripsChangeNothing)
{
    SkinStrip strip;
    EXPECT_FALSE(strip.SetStateOffset(0, 0, 1)); // no strip yet
    EXPECT_FALSE(strip.Assign(40, 10, 0));
    EXPECT_TRUE(strip.Empty());
    ASSERT_TRUE(strip.Assign(40, 10, 4));
    struct Case { int state, first, count; };
    // In order: a negative first frame, no frames, frames 3..4 of a strip ending at 3, and two
    // states out of range.
    for (const Case c : {Case{0, -1, 1}, Case{0, 0, 0}, Case{0, 3, 2}, Case{4, 0, 1}, Case{-1, 0, 1}})
        EXPECT_FALSE(strip.SetStateOffset(c.state, c.first, c.count)) << c.state << ' ' << c.first << ' ' << c.count;
    int counter = 0;
    EXPECT_EQ(2, strip.FrameFor(kel::kSkinPressed, &counter));
    // Frame 3 is the last of four, so a run of one just fits.
    EXPECT_TRUE(strip.SetStateOffset(0, 3, 1));
}

TEST(SkinStrip, StateChoice)
{
    EXPECT_EQ(kel::kSkinDisabled, kel::SkinStateFor(true, true, true)); // a disabled button never hovers
    EXPECT_EQ(kel::kSkinPressed, kel::SkinStateFor(false, true, true));
    EXPECT_EQ(kel::kSkinHover, kel::SkinStateFor(false, false, true));
    EXPECT_EQ(kel::kSkinNormal, kel::SkinStateFor(false, false, false));
}

TEST(SkinStrip, HoverChanges)
{
    using kel::HoverChange;
    EXPECT_EQ(HoverChange::On, kel::HoverOnMouseMove(true, false, false));
    EXPECT_EQ(HoverChange::None, kel::HoverOnMouseMove(true, true, false));
    // The third flag keeps a hover from starting, but the next line shows that it does not keep
    // one from ending.
    EXPECT_EQ(HoverChange::None, kel::HoverOnMouseMove(true, false, true));
    EXPECT_EQ(HoverChange::Off, kel::HoverOnMouseMove(false, true, true));
    EXPECT_EQ(HoverChange::On, kel::HoverOnButtonDown(false));
    EXPECT_EQ(HoverChange::None, kel::HoverOnButtonDown(true));
}
