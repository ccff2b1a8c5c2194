// The rectangle and the system's RECT convert field for field, and the
// system's own rectangle functions agree with the portable ones.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/win32/RectConvert.h"

namespace {

TEST(RectConvert, FieldForFieldBothWays)
{
    const RECT r{-3, 4, 120, 7};
    const kel::QVRect q = kel::ToQVRect(r);
    EXPECT_EQ(q, (kel::QVRect{-3, 4, 120, 7}));
    const RECT back = kel::ToWinRect(q);
    EXPECT_TRUE(EqualRect(&back, &r));
}

TEST(RectConvert, AgreesWithTheSystemsRectangles)
{
    const kel::QVRect a{0, 0, 10, 10};
    const kel::QVRect b{5, -5, 20, 8};
    const RECT ra = kel::ToWinRect(a);
    const RECT rb = kel::ToWinRect(b);
    RECT out{};
    IntersectRect(&out, &ra, &rb);
    EXPECT_EQ(kel::ToQVRect(out), kel::Intersect(a, b));
    UnionRect(&out, &ra, &rb);
    EXPECT_EQ(kel::ToQVRect(out), kel::Union(a, b));
    EXPECT_EQ(PtInRect(&ra, POINT{10, 5}) != FALSE, a.Contains(10, 5));
    EXPECT_EQ(IsRectEmpty(&ra) != FALSE, a.IsEmpty());
}

} // namespace
