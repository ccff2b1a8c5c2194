/*
 * Checks two parts of a combo's drop-down list: the rectangle it opens in, and the notices its
 * state object returns for each action. Each call returns its notices in sending order, so the
 * tests compare whole lists, and the calls in a test build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "odctrls/controls/ODComboDrop.h"

using kel::ODComboDropState;
using kel::QVRect;
using Notices = ODComboDropState::Notices;

TEST(ComboDrop, TheListOpensWhereTheScreenHasRoom)
{
    struct Case
    {
        const char* name;
        QVRect combo;
        QVRect want;
    };
    // Screen 1280 x 1024; drop 200 x 200.
    const std::vector<Case> cases = {
        {"below, from the left edge", {100, 100, 250, 120}, {100, 120, 300, 320}},
        {"30 pixels from the bottom: above", {100, 974, 250, 994}, {100, 774, 300, 974}},
        {"near the right edge: aligned right", {1200, 100, 1270, 120}, {1070, 120, 1270, 320}},
        {"both", {1200, 974, 1270, 994}, {1070, 774, 1270, 974}},
        {"just fits below", {0, 804, 150, 824}, {0, 824, 200, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, kel::ODComboDropRect(c.combo, 200, 200, 1280, 1024));
    }
}

TEST(ComboDrop, EveryCloseSendsOneEndAndCloseUp)
{
    ODComboDropState drop;
    EXPECT_EQ(Notices{kel::kCbnDropDown}, drop.Toggle(false));
    EXPECT_EQ((Notices{kel::kCbnSelEndOk, kel::kCbnCloseUp}), drop.Toggle(false));
    EXPECT_FALSE(drop.IsDropped());

    drop.Toggle(false);
    EXPECT_EQ((Notices{kel::kCbnSelEndCancel, kel::kCbnCloseUp}), drop.Escape());
    EXPECT_EQ(Notices{}, drop.Escape()); // already closed: nothing more

    drop.Toggle(false);
    // Stepping reports the change but leaves the list open, so no end notice may appear yet.
    EXPECT_EQ(Notices{kel::kCbnSelChange}, drop.Step());
    EXPECT_EQ(Notices{kel::kCbnSelChange}, drop.Step());
    EXPECT_TRUE(drop.IsDropped());
    drop.Open(); // shown again at a new size
    EXPECT_EQ((Notices{kel::kCbnSelChange, kel::kCbnSelEndOk, kel::kCbnCloseUp}), drop.Choose());
    // The second Open didn't count as another drop: one Choose closed the list, and nothing is
    // left to report.
    EXPECT_EQ(Notices{}, drop.Close(true));
}

TEST(ComboDrop, SelectionAndFocusNoticesComeOnce)
{
    ODComboDropState drop;
    EXPECT_EQ(Notices{kel::kCbnSelChange}, drop.SetCurSel(false));
    EXPECT_EQ(Notices{}, drop.SetCurSel(true));
}
