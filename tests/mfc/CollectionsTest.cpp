// The collection classes: array growth and bounds, maps.
#include <gtest/gtest.h>

#include <stdexcept>

#include <afxcoll.h>

namespace {

// Checks the array and map classes through their counts, values and lookups: arrays grow by
// adding, resizing and appending, a bad index throws, and a map holds one value per key.
TEST(CArray, GrowsCopiesAndAppends)
{
    CArray<int, int> a;
    a.SetSize(0, 10);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Add(i * 10), i);
    // Growing from 5 to 7 elements keeps the stored values and zeroes the two new ones.
    a.SetSize(7);
    ASSERT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[4], 40);
    EXPECT_EQ(a[6], 0);

    CArray<int, int> b;
    b.Copy(a);
    b.Append(a);
    EXPECT_EQ(b.GetSize(), 14);
}

TEST(CArray, OutOfRangeThrowsInsteadOfCorrupting)
{
    CPtrArray a;
    a.Add(nullptr);
    EXPECT_THROW(a.GetAt(1), std::out_of_range);
    EXPECT_THROW(a.GetAt(-1), std::out_of_range);
    EXPECT_THROW(a.SetAt(3, nullptr), std::out_of_range);
}

TEST(CMap, LookupAndSet)
{
    CMap<void*, void*, int, int> rows;
    int a = 0;
    int b = 0;
    rows.SetAt(&a, 1);
    rows[&b] = 2;
    // The pointer itself is the key, so this replaces the 1 stored for &a and the count stays at
    // 2.
    rows[&a] = 3;
    int value = 0;
    EXPECT_TRUE(rows.Lookup(&a, value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(rows.GetCount(), 2);

    CMapStringToPtr byName;
    byName.SetAt("发财", &a);
    void* p = nullptr;
    EXPECT_TRUE(byName.Lookup("发财", p));
    EXPECT_EQ(p, &a);
}

}  // namespace
