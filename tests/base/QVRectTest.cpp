// The portable rectangle's arithmetic.
#include <gtest/gtest.h>

#include "base/QVRect.h"

namespace {

TEST(QVRect, IntersectionAndUnion)
{
    const kel::QVRect a = kel::MakeRect(0, 0, 10, 10);
    const kel::QVRect b{5, 5, 20, 8};
    EXPECT_EQ(kel::Intersect(a, b), (kel::QVRect{5, 5, 10, 8}));
    // A right edge is exclusive: a ends at 10 where this one starts, so edges that touch share no
    // area.
    EXPECT_TRUE(kel::Intersect(a, kel::QVRect{10, 0, 12, 5}).IsEmpty());
    EXPECT_EQ(kel::Union(a, b), (kel::QVRect{0, 0, 20, 10}));
    // An empty rectangle adds nothing, so b comes back unchanged.
    EXPECT_EQ(kel::Union(kel::QVRect{}, b), b);
    EXPECT_TRUE(a.Contains(9, 9));
    EXPECT_FALSE(a.Contains(10, 9));
}

} // namespace
