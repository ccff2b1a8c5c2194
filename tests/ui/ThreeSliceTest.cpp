// A picture laid into a wider place keeps its two end thirds whole and
// repeats its middle; a place as wide or narrower takes it once.
#include <gtest/gtest.h>

#include <vector>

#include "ui/ThreeSlice.h"

namespace {

using kel::SliceCopy;

std::vector<int> Flat(const std::vector<SliceCopy>& copies)
{
    std::vector<int> out;
    for (const SliceCopy& c : copies)
        out.insert(out.end(), {c.srcX, c.width, c.dstX});
    return out;
}

TEST(ThreeSlice, WiderPlacesRepeatTheMiddleThird)
{
    // 30 wide into 70: 0-10 | middle 10-20 at 10, 20, 30, 40, cut at 60 | 20-30 at 60.
    EXPECT_EQ(Flat(kel::ThreeSliceCopies(30, 70)),
              (std::vector<int>{0, 10, 0, 10, 10, 10, 10, 10, 20, 10, 10, 30, 10, 10, 40, 10, 10, 50, 20, 10, 60}));
    // A width that does not divide by three: the last third keeps the rest.
    EXPECT_EQ(Flat(kel::ThreeSliceCopies(31, 40)), (std::vector<int>{0, 10, 0, 10, 10, 10, 10, 9, 20, 20, 11, 29}));
    // Every column of the place is covered once.
    for (int dst : {31, 45, 64, 100}) {
        int covered = 0;
        for (const SliceCopy& c : kel::ThreeSliceCopies(30, dst)) {
            EXPECT_EQ(covered, c.dstX) << dst;
            covered += c.width;
        }
        EXPECT_EQ(dst, covered);
    }
}

TEST(ThreeSlice, EqualOrNarrowerPlacesTakeThePictureOnce)
{
    EXPECT_EQ(Flat(kel::ThreeSliceCopies(30, 30)), (std::vector<int>{0, 30, 0}));
    EXPECT_EQ(Flat(kel::ThreeSliceCopies(30, 12)), (std::vector<int>{0, 12, 0}));
    EXPECT_EQ(Flat(kel::ThreeSliceCopies(2, 50)), (std::vector<int>{0, 2, 0})) << "too narrow to cut";
    EXPECT_TRUE(kel::ThreeSliceCopies(0, 10).empty());
    EXPECT_TRUE(kel::ThreeSliceCopies(10, 0).empty());
}

} // namespace
