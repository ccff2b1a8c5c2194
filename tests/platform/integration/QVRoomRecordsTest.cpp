// The room client's records: notices and the chat start data.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVRoomRecords.h"

namespace {

// Checks two fixed binary layouts byte by byte. A notice is built into a raw buffer and read back
// through a reader that validates id, size and pointer; the chat start block is built with two
// columns and then with five, and its offsets are checked by hand.
TEST(RoomRecords, NoticeCutsTheTextTo31Characters)
{
    std::uint8_t notice[kQVRoomNoticeSize];
    const std::string text(40, 'a');
    QVBuildRoomNotice(notice, text.c_str(), 0x01020304);
    // 31 characters and the terminator fill the 32-byte text field, so the number starts at byte
    // 32.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(notice)), 31u);
    // The number is stored low byte first: 0x01020304 gives 04 at byte 32 and 01 at byte 35.
    EXPECT_EQ(notice[32], 0x04);
    EXPECT_EQ(notice[35], 0x01);
    EXPECT_EQ(notice[36] | notice[37] | notice[38] | notice[39], 0);
}

TEST(RoomRecords, NoticeReadBackAndRefusals)
{
    std::uint8_t notice[kQVRoomNoticeSize];
    QVBuildRoomNotice(notice, "房间", 77);
    QVRoomNotice read;
    ASSERT_TRUE(QVReadRoomNotice(kQVRoomNoticeData, notice, sizeof notice, read));
    EXPECT_EQ(read.text, "房间");
    EXPECT_EQ(read.number, 77u);

    // A text that fills its 32 bytes ends there, not in the number.
    std::memset(notice, 'b', 32);
    ASSERT_TRUE(QVReadRoomNotice(kQVRoomNoticeData, notice, sizeof notice, read));
    EXPECT_EQ(read.text, std::string(32, 'b'));

    EXPECT_FALSE(QVReadRoomNotice(kQVRoomNoticeData, notice, sizeof notice - 1, read));
    EXPECT_FALSE(QVReadRoomNotice(kQVRoomNoticeData + 1, notice, sizeof notice, read));
    // The low 32 bits of this id match, so it is refused only if the id is compared in full 64
    // bits.
    EXPECT_FALSE(QVReadRoomNotice(std::uint64_t(1) << 32 | kQVRoomNoticeData, notice, sizeof notice, read));
    EXPECT_FALSE(QVReadRoomNotice(kQVRoomNoticeData, nullptr, sizeof notice, read));
}

TEST(RoomRecords, ChatStartDataLayout)
{
    std::uint8_t block[kQVChatStartSize];
    QVChatColumns columns;
    columns.first = "user";
    columns.second = "nick";
    // 8 bytes of header, 4 for each of the 2 columns and two texts of 20 bytes make 56; the texts
    // start at 16 and 36.
    EXPECT_EQ(QVBuildChatStartData(block, columns), 56u);
    EXPECT_EQ(block[4], 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(block + 16), "user");
    EXPECT_STREQ(reinterpret_cast<const char*>(block + 36), "nick");

    columns.number1 = "1";
    columns.number2 = "2";
    columns.text = "a text far longer than its twenty bytes";
    // Three more columns add 3 * 4 bytes of header and texts of 16, 16 and 20 bytes, 64 in all,
    // for a total of 120.
    EXPECT_EQ(QVBuildChatStartData(block, columns), 56u + 20 + 20 + 24);
    EXPECT_EQ(block[4], 5);
    const std::uint8_t* texts = block + 8 + 5 * 4;
    EXPECT_STREQ(reinterpret_cast<const char*>(texts + 40), "1");
    EXPECT_STREQ(reinterpret_cast<const char*>(texts + 56), "2");
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(texts + 72)), 19u);
}

} // namespace
