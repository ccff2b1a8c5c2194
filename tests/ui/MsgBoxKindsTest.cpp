// Message box kinds: their buttons, results and defaults.
#include <gtest/gtest.h>

#include "ui/MsgBoxKinds.h"

namespace {

using namespace kel;

TEST(MsgBoxKinds, ButtonsResultsAndDefaults)
{
    struct Case {
        std::uint32_t type;
        int count;
        int results[3];
        int defaultResult;
        int iconId;
    };
    const Case cases[] = {
        {0x00, 1, {1}, 1, 32515},                 // MB_OK, exclamation when no icon is named
        {0x01 | 0x10, 2, {1, 2}, 1, 32513},       // OK/Cancel, hand
        {0x02 | 0x200, 3, {3, 4, 5}, 5, 32515},   // abort/retry/ignore, third default
        {0x03 | 0x200, 3, {6, 7, 2}, 2, 32515},   // yes/no/cancel, Enter gives cancel
        {0x04 | 0x20 | 0x100, 2, {6, 7}, 7, 32514},
        {0x05 | 0x40, 2, {4, 2}, 4, 32516},
        {0x04 | 0x200, 2, {6, 7}, 6, 32515},      // a third default of two buttons: the first
        {0x01 | 0x300, 2, {1, 2}, 1, 32515},      // an undefined default: the first, focus only
    };
    for (const Case& c : cases) {
        const MsgBoxKind k = ReadMsgBoxKind(c.type);
        ASSERT_EQ(c.count, k.count) << std::hex << c.type;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(c.results[i], k.buttons[i].result) << std::hex << c.type << ' ' << i;
        EXPECT_EQ(c.defaultResult, k.defaultResult) << std::hex << c.type;
        EXPECT_EQ(c.iconId, k.iconId) << std::hex << c.type;
    }
    EXPECT_EQ(-1, ReadMsgBoxKind(0x301).defaultIndex);
    EXPECT_STREQ("IDCANCEL", ReadMsgBoxKind(3).buttons[2].skinKey);
    EXPECT_EQ(29706u, ReadMsgBoxKind(3).buttons[2].captionId);
    EXPECT_STREQ("IDI_EXCLAMATION", ReadMsgBoxKind(0x50).iconKey);
    EXPECT_TRUE(ReadMsgBoxKind(0x80000000u).secondInput);
}

} // namespace
