// The item link over COM against the item service stand-in, registered the
// way regsvr32 registers it: the calls reach the service in their order,
// its events reach the link through the sink, and the link's teardown
// unadvises before it lets go.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/LittleEndian.h"
#include "platform/net/QVMsgFrame.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/windows/ItemFakes.h"
#include "windows/Item.h"
#include "windows/win32/ComItemService.h"

namespace {

using RecordingHost = kel::test::FakeHost;

class ComItemServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_hDll = ::LoadLibraryA((kel::test::ProgramFolder() + "\\QVItemSvr.dll").c_str());
        ASSERT_NE(s_hDll, nullptr);
        using Entry = HRESULT(STDAPICALLTYPE*)();
        // The cast goes through void* because GetProcAddress returns a generic function pointer,
        // and a direct cast to another signature draws a warning from some compilers.
        auto reg = reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(s_hDll, "DllRegisterServer")));
        ASSERT_NE(reg, nullptr);
        // Must succeed before any Connect, which finds the service through its registration.
        ASSERT_EQ(reg(), S_OK);
        s_fire = reinterpret_cast<void(*)(const char*)>(reinterpret_cast<void*>(::GetProcAddress(s_hDll, "QVItemSvrFire")));
        ASSERT_NE(s_fire, nullptr);
    }

    // Leaves each test with only its own lines. On the first run there is no file, and the failed
    // delete does no harm.
    void SetUp() override { ::DeleteFileA(LogPath().c_str()); }

    static std::string LogPath() { return kel::test::ProgramFolder() + "\\QVItemSvr.log"; }
    static std::vector<std::string> LogLines()
    {
        std::ifstream in(LogPath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // Drops the carriage return of a Windows line end if the stream left it in, so lines
            // compare equal to plain strings.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // Static because the suite's set-up runs without a test object. The DLL isn't unloaded between
    // tests, so s_fire stays valid for all of them.
    static HMODULE s_hDll;
    static void (*s_fire)(const char*);
};

HMODULE ComItemServiceTest::s_hDll = nullptr;
void (*ComItemServiceTest::s_fire)(const char*) = nullptr;

}  // namespace

TEST_F(ComItemServiceTest, CallsAndEventsCrossTheComBoundary)
{
    // Declared outside the block so that it outlives the item, and its records can be checked
    // after the link is gone.
    RecordingHost host;
    {
        CItem item(&host);
        auto service = kel::ComItemService::Connect(&item, nullptr);
        ASSERT_TRUE(service);
        EXPECT_TRUE(service->HasEventSink());
        // Taken before the move, since service is empty afterwards. The item owns the object now,
        // so com may only be used while the item holds it.
        kel::ComItemService* com = service.get();
        item.Attach(std::move(service), ItemMsg::RegisterVersion(1, 2));
        item.StartSession();
        EXPECT_EQ(item.GetServer()->QueryItemText(60001), "Firecracker");
        // 0x10002 is 65538 in the log below; an id cut to 16 bits would show as 2.
        EXPECT_TRUE(item.GetServer()->NoteItemId(0x10002));
        EXPECT_TRUE(com->SetPair(3, -4));

        // Event 1 with an id above 16 bits and a 64-bit value.
        s_fire("1 305419896 4294967301 7 3 4660");
        // The message is there as soon as s_fire returns, so events are delivered within the call
        // and no message loop is needed.
        ASSERT_EQ(host.m_sent.size(), 1u);
        EXPECT_EQ(host.m_sent[0].id, 0x2110u);
        EXPECT_EQ(kel::ReadU32LE(&host.m_sent[0].body[0]), 305419896u);
        // 4294967301 is 2^32 + 5, so its low half at byte 8 is 5 and its high half at byte 12 is
        // 1. A value cut to 32 bits would leave 0 there.
        EXPECT_EQ(kel::ReadU32LE(&host.m_sent[0].body[8]), 5u);
        EXPECT_EQ(kel::ReadU32LE(&host.m_sent[0].body[12]), 1u);
        EXPECT_EQ(host.m_sent[0].body[17], 7);
        EXPECT_EQ(item.GetItemCursor(), 4660u);

        // Event 2 hands over a block by address; 4 a text; 5 the balances.
        s_fire("2 112100000400000078563412");
        // The hex digits are a whole frame: 11210000 is the id 0x2111, 04000000 the length 4, and
        // the rest the body. Only the body reaches the host's record.
        ASSERT_EQ(host.m_sent.size(), 2u);
        EXPECT_EQ(host.m_sent[1].id, 0x2111u);
        EXPECT_EQ(host.m_sent[1].body, (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12}));
        s_fire("4 hello");
        EXPECT_EQ(host.m_messages, (std::vector<std::string>{"hello/5"}));
        s_fire("5 30 -4");
        EXPECT_EQ(item.GetBalance(0), 30);
        // The negative balance is stored as 0, and the log's second SetBalances line shows the
        // same pair, 30 and 0, going back to the service.
        EXPECT_EQ(item.GetBalance(1), 0);
        s_fire("42");
    }
    // Gone: later events reach nobody.
    s_fire("4 late");
    // Still only the hello from before; the late text was not delivered.
    EXPECT_EQ(host.m_messages.size(), 1u);
    EXPECT_EQ(host.m_nDownReports, 0);

    const std::vector<std::string> log = LogLines();
    // The order is the point. Advise comes before the first calls, so no event can be missed, and
    // Unadvise before Destroy, so none can reach a sink whose link is going. The late event leaves
    // no line, as the list ends with Destroy.
    const std::vector<std::string> expected{"Create",
                                            "Advise",
                                            "Flash Init 1 0",
                                            "Register 20080 Kelmora " + std::to_string(ItemMsg::RegisterVersion(1, 2)),
                                            "SetBalances 0 0",
                                            "Open",
                                            "Start",
                                            "QueryItemText 5 60001 Firecracker",
                                            "NoteItemId 65538",
                                            "SetPair 3 -4",
                                            "Fire 1",
                                            "Fire 2",
                                            "Fire 4",
                                            "Fire 5",
                                            "SetBalances 30 0",
                                            "Fire 42",
                                            "Unadvise",
                                            "Flash Close 1",
                                            "Destroy"};
    // Comparing the whole list also catches calls that are extra or repeated, not just missing
    // ones.
    EXPECT_EQ(log, expected);
}

TEST_F(ComItemServiceTest, ForwardedBlocksReachTheServiceWhole)
{
    RecordingHost host;
    CItem item(&host);
    auto service = kel::ComItemService::Connect(&item, nullptr);
    ASSERT_TRUE(service);
    item.Attach(std::move(service), ItemMsg::RegisterVersion(1, 2));

    // A block with a code (bit 31 of the id) and a short body, one without
    // and an empty body, and one longer than any fixed log line.
    const std::uint8_t shortBody[] = {0x01, 0x02, 0xFE, 0xFF, 0x00, 0x7F};
    // Long enough for i * 7 to wrap past 255: index 37 gives 259, stored as 3. The pattern makes a
    // shifted or cut body show up.
    std::vector<std::uint8_t> longBody(300);
    for (std::size_t i = 0; i < longBody.size(); ++i)
        longBody[i] = static_cast<std::uint8_t>(i * 7);
    const std::unique_ptr<QVMsgFrame> blocks[] = {
        QVMsgFrame::Make(0x80002110u, 3, shortBody, sizeof shortBody),
        QVMsgFrame::Make(0x35199u, 0, nullptr, 0),
        QVMsgFrame::Make(0x3519Au, 0, longBody.data(), longBody.size()),
    };
    std::vector<std::string> expected;
    for (const auto& block : blocks) {
        ASSERT_TRUE(block);
        // Only the frame's address is passed, so the service has to take the length from the
        // frame's own header. A zero byte in the body must not end it early.
        EXPECT_TRUE(item.GetServer()->ForwardMessage(block->Data()));
        std::ostringstream hex;
        // Each byte is written as two lower-case digits, high half first, to match the log's form.
        for (std::size_t i = 0; i < block->Size(); ++i)
            hex << "0123456789abcdef"[block->Data()[i] >> 4] << "0123456789abcdef"[block->Data()[i] & 15];
        expected.push_back("ForwardMessage " + hex.str());
    }
    std::vector<std::string> forwarded;
    // The item is still alive here, so the service must have written its lines out by now.
    // Connecting and registering left other lines, which the prefix test skips.
    for (const std::string& line : LogLines()) {
        if (line.rfind("ForwardMessage ", 0) == 0)
            forwarded.push_back(line);
    }
    EXPECT_EQ(forwarded, expected);
}
