// Tip placement: opens on its side and flips at the edges.
#include <gtest/gtest.h>

#include "odctrls/controls/ODTipPlacement.h"

namespace {

TEST(TipPlacement, OpensOnItsSideAndFlipsAtTheEdges)
{
    ODTipPlaceInput in;
    in.x = 500;
    in.y = 400;
    in.width = 100;
    in.height = 50;
    in.tailOffset = 16;
    in.screenWidth = 1024;
    in.screenHeight = 768;
    in.direction = 3;
    ODTipPlacement p = ODPlaceTip(in);
    EXPECT_EQ(p.direction, 3u);
    EXPECT_EQ(p.rect.left, 484);
    EXPECT_EQ(p.rect.top, 400);
    in.direction = 0;
    p = ODPlaceTip(in);
    EXPECT_EQ(p.rect.right, 516);
    EXPECT_EQ(p.rect.bottom, 400);
    in.direction = 3;
    in.x = 1000; // near the right edge
    p = ODPlaceTip(in);
    EXPECT_EQ(p.direction, 2u);
    EXPECT_EQ(p.rect.right, 1016);
    in.x = 500;
    in.y = 740; // near the bottom
    p = ODPlaceTip(in);
    EXPECT_EQ(p.direction, 1u);
    EXPECT_EQ(p.rect.bottom, 740);
    in.x = 5; // left of the tail offset: starts at the screen edge
    in.y = 400;
    p = ODPlaceTip(in);
    EXPECT_EQ(p.rect.left, 0);
    in.direction = 2;
    in.x = 500;
    in.shadow = true;
    in.shadowX = 4;
    in.shadowY = 4;
    p = ODPlaceTip(in);
    EXPECT_EQ(p.rect.right, 520);
    EXPECT_EQ(p.rect.top, 404);
}

} // namespace
