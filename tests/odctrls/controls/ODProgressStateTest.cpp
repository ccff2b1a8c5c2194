/*
 * Checks the arithmetic behind a progress bar without creating a window: ranges, fractions,
 * marquee movement and display text. Most cases build a range through Ordered and pass it to free
 * functions whose results are compared with worked figures. The marquee case keeps its own
 * position and tail and feeds each result into the next step.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODProgressState.h"

#include <vector>

TEST(ProgressState, RangeIsOrderedAndKeepsThirtyTwoBits)
{
    // The bounds arrive reversed on purpose, and 70000 would not survive being cut to 16 bits.
    const ODProgressRange range = ODProgressRange::Ordered(70000, -5);
    EXPECT_EQ(-5, range.lower);
    EXPECT_EQ(70000, range.upper);
    EXPECT_EQ(70000, range.Clamp(80000));
    EXPECT_EQ(-5, range.Clamp(-6));
    // The span is 69999 + 5 = 70004 and the position lies 34997 + 5 = 35002 above the lower bound,
    // exactly half.
    EXPECT_DOUBLE_EQ(0.5, ODProgressFraction(34997, ODProgressRange::Ordered(-5, 69999)));
    EXPECT_EQ(150, ODProgressScale(1500000000, ODProgressRange::Ordered(0, 2000000000), 200)); // no overflow
}

TEST(ProgressState, AnEmptyRangeGivesNoFractionAndNoFigure)
{
    // With both bounds at 5 the span is 0, so a plain division would have a zero divisor; the
    // expected answer is zero, and the label stands without a figure.
    const ODProgressRange range = ODProgressRange::Ordered(5, 5);
    EXPECT_DOUBLE_EQ(0.0, ODProgressFraction(5, range));
    EXPECT_EQ(0, ODProgressScale(5, range, 100));
    EXPECT_EQ("done", ODProgressDisplayText("done", kODPrgPercent, 5, range));
}

TEST(ProgressState, MarqueeMovesToTheEndShrinksAndTurnsRound)
{
    const ODProgressRange range = ODProgressRange::Ordered(0, 100);
    struct Step
    {
        std::int32_t position, tail;
        bool reverse;
    };
    std::vector<Step> seen;
    std::int32_t position = 0, tail = 0;
    for (int i = 0; i < 16; ++i) {
        // The block is 40 long and moves 10 a step. The tail stays at 0 until the position passes
        // 40, then trails it by 40: position 50 gives tail 10.
        const ODMarqueeMove move = ODMarqueeStep(position, tail, range, 40, 10, true);
        position = move.position;
        tail = move.tail;
        seen.push_back(Step{position, tail, move.reverse});
    }
    const std::vector<Step> expected = {
        {10, 0, false},  {20, 0, false},  {30, 0, false},  {40, 0, false},  {50, 10, false}, {60, 20, false},
        {70, 30, false}, {80, 40, false}, {90, 50, false}, {100, 60, false}, {100, 70, false}, // past the end
        {100, 80, false}, {100, 90, false}, {100, 100, false}, {10, 0, true}, {20, 0, false}};
    // Stops here on a length mismatch, because the loop below indexes both vectors with one
    // counter.
    ASSERT_EQ(expected.size(), seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(expected[i].position, seen[i].position) << i;
        EXPECT_EQ(expected[i].tail, seen[i].tail) << i;
        EXPECT_EQ(expected[i].reverse, seen[i].reverse) << i;
    }
    // The sign of a relative move does not count; an absolute move goes
    // where it is told, and far past the end it stops at the end.
    EXPECT_EQ(30, ODMarqueeStep(20, 0, range, 40, -10, true).position);
    const ODMarqueeMove far = ODMarqueeStep(0, 0, range, 40, 1000, false);
    EXPECT_TRUE(far.reverse);
    EXPECT_EQ(100, far.position);
    EXPECT_EQ(100, far.tail);
}

TEST(ProgressState, DisplayText)
{
    const ODProgressRange range = ODProgressRange::Ordered(0, 100);
    EXPECT_EQ("Load : 45%", ODProgressDisplayText("Load", kODPrgPercent, 45, range));
    // Position 0 adds neither a figure nor the separator.
    EXPECT_EQ("Load", ODProgressDisplayText("Load", kODPrgPercent, 0, range));
    EXPECT_EQ("45%", ODProgressDisplayText("", kODPrgPercent, 45, range));
    EXPECT_EQ("n : 7", ODProgressDisplayText("n", kODPrgValue, 7, ODProgressRange::Ordered(0, 10)));
    EXPECT_EQ("n", ODProgressDisplayText("n", kODPrgNumberMask, 45, range)); // both bits: no figure
    // 50 in a range of 0 to 200 is a quarter, hence 25.
    EXPECT_DOUBLE_EQ(25.0, ODProgressDisplayValue(kODPrgPercent, 50, ODProgressRange::Ordered(0, 200)));
    EXPECT_DOUBLE_EQ(0.0, ODProgressDisplayValue(0, 50, range));
}
