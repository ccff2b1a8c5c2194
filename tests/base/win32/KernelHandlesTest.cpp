// The kernel owners: both "none" values are empty, a held handle is
// closed, and views of one named mapping share their bytes until the last
// one closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "base/win32/KernelHandles.h"

namespace {

TEST(KernelHandles, BothNoneValuesAreEmptyAndAHeldHandleIsClosed)
{
    EXPECT_FALSE(kel::KernelHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(kel::KernelHandle(nullptr));

    kel::KernelHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    const HANDLE raw = event.Get();
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(raw, &flags));
    event.Reset();
    EXPECT_FALSE(GetHandleInformation(raw, &flags));
}

TEST(KernelHandles, MappedViewsOfOneNameShareTheirBytesUntilTheLastCloses)
{
    const char name[] = "Local\\KelmoraHandlesTestMapping";
    kel::MappedView writer;
    ASSERT_TRUE(writer.Create(name, 64));
    std::memcpy(writer.Get(), "kelmora", 8);
    {
        kel::MappedView reader;
        ASSERT_TRUE(reader.Open(name, FILE_MAP_READ, 64));
        EXPECT_STREQ(static_cast<const char*>(reader.Get()), "kelmora");
    }
    writer.Close();
    EXPECT_FALSE(writer);
    kel::MappedView late;
    EXPECT_FALSE(late.Open(name, FILE_MAP_READ, 64));  // gone with its last view
    EXPECT_FALSE(late);
}

} // namespace
