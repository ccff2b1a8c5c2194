// The collection classes: array growth and bounds, list positions, maps.
#include <gtest/gtest.h>

#include <stdexcept>

#include <afxcoll.h>

namespace {

TEST(CArray, GrowsInsertsAndRemoves)
{
    CArray<int, int> a;
    a.SetSize(0, 10);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Add(i * 10), i);
    a.InsertAt(1, 5, 2);
    a.RemoveAt(0);
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[0], 5);
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(a[2], 10);
    EXPECT_EQ(a.GetUpperBound(), 5);
    a.SetAtGrow(9, 99);
    EXPECT_EQ(a.GetSize(), 10);
    EXPECT_EQ(a[8], 0);
    EXPECT_EQ(a[9], 99);

    CArray<int, int> b;
    b.Copy(a);
    b.Append(a);
    EXPECT_EQ(b.GetSize(), 20);
}

TEST(CArray, OutOfRangeThrowsInsteadOfCorrupting)
{
    CPtrArray a;
    a.Add(nullptr);
    EXPECT_THROW(a.GetAt(1), std::out_of_range);
    EXPECT_THROW(a.GetAt(-1), std::out_of_range);
    EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
    EXPECT_THROW(a.SetAt(3, nullptr), std::out_of_range);
}

TEST(CList, PositionsWalkAndEdit)
{
    CList<int, int> list;
    list.AddTail(2);
    list.AddHead(1);
    POSITION pos3 = list.AddTail(3);
    list.InsertBefore(pos3, 25);
    list.InsertAfter(list.GetHeadPosition(), 15);
    list.InsertBefore(nullptr, 0);
    std::vector<int> seen;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) seen.push_back(list.GetNext(pos));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 15, 2, 25, 3}));

    POSITION found = list.Find(15);
    ASSERT_NE(found, nullptr);
    list.RemoveAt(found);
    EXPECT_EQ(list.Find(15), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), 25);
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.RemoveTail(), 3);
    EXPECT_EQ(list.GetCount(), 3);

    seen.clear();
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) seen.push_back(list.GetPrev(pos));
    EXPECT_EQ(seen, (std::vector<int>{25, 2, 1}));

    CStringList names;
    names.AddTail("东");
    names.AddTail("南");
    EXPECT_NE(names.Find("南"), nullptr);
    EXPECT_EQ(names.Find("西"), nullptr);
}

TEST(CMap, LookupSetRemoveAndIterate)
{
    CMap<void*, void*, int, int> rows;
    rows.InitHashTable(17);
    int a = 0;
    int b = 0;
    rows.SetAt(&a, 1);
    rows[&b] = 2;
    rows[&a] = 3;
    int value = 0;
    EXPECT_TRUE(rows.Lookup(&a, value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(rows.GetCount(), 2);

    int total = 0;
    for (POSITION pos = rows.GetStartPosition(); pos != nullptr;) {
        void* key = nullptr;
        int v = 0;
        rows.GetNextAssoc(pos, key, v);
        total += v;
    }
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(rows.RemoveKey(&a));
    EXPECT_FALSE(rows.RemoveKey(&a));
    EXPECT_FALSE(rows.Lookup(&a, value));

    CMapStringToPtr byName;
    byName.SetAt("发财", &a);
    void* p = nullptr;
    EXPECT_TRUE(byName.Lookup("发财", p));
    EXPECT_EQ(p, &a);
}

}  // namespace
