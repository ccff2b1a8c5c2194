// The skinned scroll bar's model: range, thumb, scrolling, parts and drags.
#include <gtest/gtest.h>

#include <vector>

#include "windows/SkinScrollModel.h"

namespace {

TEST(SkinScrollModel, RangeThumbAndScrolling)
{
    SkinScrollModel bar(true);
    bar.SetSize(16, 116);  // arrows of 16, a track of 84
    EXPECT_FALSE(bar.SetRange(0, 5));
    EXPECT_FALSE(bar.SetRange(4, -1));
    EXPECT_EQ(bar.Range(), 0);
    ASSERT_TRUE(bar.SetRange(4, 12));
    EXPECT_EQ(bar.ThumbLength(), 84 * 4 / 12);
    bool notify = true;
    EXPECT_TRUE(bar.ScrollBy(0, 0, 0, &notify));
    EXPECT_FALSE(notify);
    EXPECT_TRUE(bar.ScrollBy(3, 0, 0, &notify));
    EXPECT_TRUE(notify);
    EXPECT_EQ(bar.Pos(), 3);
    EXPECT_EQ(bar.ThumbOffset(), (84 - 28) * 3 / 8);
    bar.ScrollBy(100, 0, 0, &notify);
    EXPECT_EQ(bar.Pos(), 8);
    bar.ScrollBy(-100, 0, 0, &notify);
    EXPECT_EQ(bar.Pos(), 0);
    EXPECT_FALSE(bar.ScrollBy(1, -1, 0, &notify));  // a negative low cancels
    EXPECT_FALSE(bar.ScrollBy(1, 5, 2, &notify));   // low above high cancels
    EXPECT_TRUE(bar.ScrollBy(1, 5, 0, &notify));
    EXPECT_EQ(bar.Pos(), 5);

    // A page as large as the range: no thumb, position 0.
    ASSERT_TRUE(bar.SetRange(6, 5));
    EXPECT_FALSE(bar.HasThumb());
    bar.SetPos(3);
    EXPECT_EQ(bar.Pos(), 0);
    int dragged = -1;
    EXPECT_FALSE(bar.DragPosition(60, &dragged));

    // A bar too short for its arrows has no thumb either.
    SkinScrollModel tiny(true);
    tiny.SetSize(16, 30);
    tiny.SetRange(1, 10);
    EXPECT_FALSE(tiny.HasThumb());
}

TEST(SkinScrollModel, PartsAndDragging)
{
    SkinScrollModel bar(true);
    bar.SetSize(16, 116);
    bar.SetRange(4, 12);
    EXPECT_EQ(bar.PartAt(5, 2), SkinScrollModel::kFirstArrow);
    EXPECT_EQ(bar.PartAt(5, 20), SkinScrollModel::kThumb);
    EXPECT_EQ(bar.PartAt(5, 60), SkinScrollModel::kTrackAfter);
    EXPECT_EQ(bar.PartAt(5, 110), SkinScrollModel::kLastArrow);
    EXPECT_EQ(SkinScrollModel::ClickDelta(SkinScrollModel::kTrackBefore), -3);
    EXPECT_EQ(SkinScrollModel::ClickDelta(SkinScrollModel::kLastArrow), 1);
    bar.BeginDrag(20);  // 4 pixels into the thumb
    int pos = -1;
    ASSERT_TRUE(bar.DragPosition(20 + 28, &pos));
    EXPECT_EQ(pos, 28 * 8 / 56);
    EXPECT_FALSE(bar.DragPosition(20, &pos));       // unchanged
    EXPECT_FALSE(bar.DragPosition(400, &pos));      // beyond the range

    SkinScrollModel across(false);
    across.SetSize(100, 10);
    across.SetRange(2, 4);
    EXPECT_EQ(across.PartAt(2, 5), SkinScrollModel::kFirstArrow);
    EXPECT_EQ(across.PartAt(95, 5), SkinScrollModel::kLastArrow);
}

} // namespace
