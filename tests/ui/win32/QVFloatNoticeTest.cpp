// Floating notices: one at a time, an eleventh waiting text refused.
#include <gtest/gtest.h>

#include <string>

#include "ui/win32/QVFloatNotice.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "tests/ui/win32/UiTestWindows.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

TEST(FloatNotice, StartsOneAtATimeAndRefusesAnEleventhWaitingText)
{
    kel::test::CTestParent parent;
    ASSERT_TRUE(parent.CreateShown(400, 300));
    CQVFloatNotice notice;
    ASSERT_TRUE(notice.Create("", WS_CHILD, CRect(0, 0, 1, 1), &parent, 900));
    notice.SetStartParams(20, 70, 200, 1000, RGB(255, 255, 0), RGB(0, 0, 0));
    EXPECT_FALSE(notice.AddText(""));
    ASSERT_TRUE(notice.AddText("first"));
    EXPECT_EQ(1, notice.ActiveCount());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(notice.AddText("waiting")) << i;
    EXPECT_FALSE(notice.AddText("eleventh"));
    // The timer moves the first away from the start and lets the next go.
    EXPECT_TRUE(kel::test::PumpUntil([&] { return notice.ActiveCount() >= 2; }, 3000));
    notice.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
