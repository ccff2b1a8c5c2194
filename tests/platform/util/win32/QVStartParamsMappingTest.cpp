// The start parameters from the process arguments, with the mapping made
// here the way the room client makes it.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/util/QVStartParams.h"
#include "tests/support/win32/FakeArguments.h"

namespace {

using kel::test::FakeArguments;

// The room client's side: a named 496-byte block.
class RoomMapping
{
public:
    RoomMapping(const char* name, const std::vector<std::uint8_t>& block)
    {
        // INVALID_HANDLE_VALUE asks for shared memory with no file on disk behind it.
        m_Mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, DWORD(block.size()), name);
        if (m_Mapping == nullptr)
            return;
        void* view = MapViewOfFile(m_Mapping, FILE_MAP_WRITE, 0, 0, block.size());
        if (view != nullptr) {
            std::memcpy(view, block.data(), block.size());
            // The view can go at once: the open mapping handle keeps the bytes alive.
            UnmapViewOfFile(view);
        }
    }
    ~RoomMapping()
    {
        if (m_Mapping != nullptr)
            CloseHandle(m_Mapping);
    }
    bool Ok() const { return m_Mapping != nullptr; }

private:
    // The name can be opened only while a handle is held, so this object has to outlive each Parse
    // that looks for it.
    HANDLE m_Mapping = nullptr;
};

std::vector<std::uint8_t> Block(std::int32_t seat)
{
    std::vector<std::uint8_t> block(QVStartParams::kBlockSize, 0);
    std::memcpy(block.data(), &seat, 4);
    std::memcpy(block.data() + 4, "张三", 5);
    // The 40 digits fill offsets 126 to 165, right up to the port at 166, so a reader that looked
    // for a closing zero would run on into the port.
    std::memset(block.data() + 126, '9', 40); // an address with no terminator
    const std::uint16_t port = 6001;
    std::memcpy(block.data() + 166, &port, 2);
    block[492] = 0xAB;
    return block;
}

TEST(StartParamsWin, MappingForm)
{
    RoomMapping room("KelmoraTestStart1", Block(5));
    ASSERT_TRUE(room.Ok());
    FakeArguments args({"Kelmora.exe", "KelmoraTestStart1"});
    QVStartParams p{};
    ASSERT_EQ(p.Parse(), 1);
    // The block counts seats from 1 and Parse from 0, so 5 becomes 4, which is a spectator's seat.
    EXPECT_EQ(p.m_nSeat, 4);
    EXPECT_TRUE(p.IsSpectator());
    EXPECT_STREQ(p.m_szUserName, "张三");
    EXPECT_EQ(p.m_wServerPort, 6001);
    // One of the 40 places goes to the closing zero, so 39 digits are left.
    EXPECT_EQ(std::strlen(p.m_szServerAddr), 39u);
    EXPECT_EQ(p.m_Reserved[0], 0xAB);

    QVStartParams one{};
    // ParseOneBased reads the same block but keeps the seat as written.
    ASSERT_EQ(one.ParseOneBased(), 1);
    EXPECT_EQ(one.m_nSeat, 5);
}

TEST(StartParamsWin, MappingFailures)
{
    QVStartParams p{};
    // A mark that the failed calls below must leave alone; the last check finds it unchanged.
    p.m_nSeat = 3;
    {
        // Each case has its own scope, so only one set of fake arguments exists at a time.
        FakeArguments args({"Kelmora.exe", "KelmoraNoSuchMapping"});
        EXPECT_EQ(p.Parse(), 0);
    }
    RoomMapping room("KelmoraTestStart2", Block(0));
    ASSERT_TRUE(room.Ok());
    {
        FakeArguments args({"Kelmora.exe", "KelmoraTestStart2"});
        EXPECT_EQ(p.Parse(), 0); // seat 0 would become -1
    }
    {
        FakeArguments args({"Kelmora.exe"});
        EXPECT_EQ(p.Parse(), 0);
    }
    EXPECT_EQ(p.m_nSeat, 3);
}

TEST(StartParamsWin, CommandLineForm)
{
    FakeArguments args({"Kelmora.exe", "2", "user", "nick", "a", "1", "b", "127.0.0.1", "6002", "c", "127.0.0.1",
                        "7002", "d", "5", "3"});
    QVStartParams& p = QVGetStartParams();
    ASSERT_EQ(p.Parse(), 1);
    // The first argument after the program name is the seat, counted from 1, so "2" gives 1. The
    // start flag is the last argument.
    EXPECT_EQ(p.m_nSeat, 1);
    EXPECT_EQ(p.m_dwStartFlag, 3u);
    EXPECT_EQ(&p, &QVGetStartParams());
}

} // namespace
