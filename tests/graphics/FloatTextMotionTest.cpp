// Floating text motion: defaults and clearance.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/FloatTextMotion.h"

namespace {

using namespace kel;

// The text rises from top 280 to about 80 while its alpha falls from 128 to 0.
TEST(FloatTextMotion, DefaultsAndClearance)
{
    const FloatTextMotion m = FloatTextMotion::Make(400, 0, 0, 0);
    EXPECT_EQ(m.frames, 31);
    EXPECT_EQ(m.StartTop(400), 280);
    const QVRect start{0, 280, 50, 300};
    EXPECT_NEAR(m.AtFrame(start, m.frames).top, 80, 1); // 20 % of 400
    EXPECT_EQ(m.AlphaAt(0), 128);
    EXPECT_EQ(m.AlphaAt(m.frames), 0);
    // The start rectangle's top is 280: a bottom edge at 275 leaves a gap of 5, which is too
    // close, and 274 leaves 6, which is enough.
    EXPECT_FALSE(IsClearOfStart(start, QVRect{0, 255, 50, 275}));
    EXPECT_TRUE(IsClearOfStart(start, QVRect{0, 254, 50, 274}));
    EXPECT_EQ(FloatTextMotion::Make(400, 0, 0, -500).frames, 1); // never 0 frames
}

} // namespace
