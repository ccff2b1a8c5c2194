// The chat start: titles, then the values of the start parameters.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVResDll.h"
#include "platform/integration/win32/QVChatInit.h"
#include "platform/util/QVStartParams.h"

namespace {

// Records what the chat start does to its control: calls are appended to one string in order, and
// the two data blocks are copied for checking. The test fills the shared start parameters, runs
// QVChatCtrlInit against this fake and compares the call order first, then the layout of the
// blocks.
class CFakeChat : public IQVChatControl
{
public:
    void Invoke57(bool value) override { calls += value ? "57(1) " : "57(0) "; }
    void SetProperty18(const char* address) override { calls += std::string("18(") + address + ") "; }
    void SetProperty19(std::int16_t port) override { calls += "19(" + std::to_string(port) + ") "; }
    bool Invoke35() override
    {
        calls += "35 ";
        return true;
    }
    bool Invoke49(const void* block, std::int32_t size) override
    {
        calls += "49 ";
        // The block holds zero bytes between its texts, so it is copied by size and not as a C
        // string.
        titles.assign(static_cast<const char*>(block), static_cast<std::size_t>(size));
        return true;
    }
    bool Invoke47(const void* block, std::int32_t size, const char* text, const char* second, const char* third,
                  std::int32_t number, std::int32_t last) override
    {
        calls += std::string("47(") + text + "," + std::to_string(number) + ") ";
        values.assign(static_cast<const char*>(block), static_cast<std::size_t>(size));
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(third, nullptr);
        EXPECT_EQ(last, 0);
        return true;
    }
    std::string calls, titles, values;
};

TEST(ChatInit, TitlesThenValuesOfTheStartParameters)
{
    // The title strings are looked up by id in this resource DLL, so it is loaded before the chat
    // start runs.
    ASSERT_EQ(QVResDll::LoadResDll("Kelmora"), 1);
    // This is a reference to the shared parameters; the values set here are the ones the chat
    // start reads.
    QVStartParams& params = QVGetStartParams();
    std::strcpy(params.m_szUserName, "player1");
    std::strcpy(params.m_szNickName, "麻将高手");
    std::strcpy(params.m_szChatAddr, "127.0.0.1");
    params.m_wChatPort = 6001;
    std::strcpy(params.m_szChatText, "VIP");
    params.m_dwChatNumber = 42;
    std::strcpy(params.m_szGameText, "room-7");

    CFakeChat chat;
    QVChatCtrlInit(&chat, 29925, 29926, "a caller text that is too long for its column");
    EXPECT_EQ(chat.calls, "57(1) 18(127.0.0.1) 19(6001) 35 49 47(room-7,2) ");
    ASSERT_EQ(chat.values.size(), 56u + 20 + 20 + 24);
    // The texts follow 8 bytes and five 4-byte column entries, so they start at byte 28.
    const char* texts = chat.values.data() + 8 + 5 * 4;
    EXPECT_STREQ(texts, "player1");
    EXPECT_STREQ(texts + 20, "麻将高手");
    EXPECT_STREQ(texts + 40, "VIP");
    EXPECT_STREQ(texts + 56, "42");
    // The caller's text is cut to 19 characters and a terminator in its 20-byte column.
    EXPECT_EQ(std::strlen(texts + 72), 19u);
    EXPECT_STREQ(chat.titles.data() + 8 + 5 * 4 + 40, "Kelmora 麻将"); // string 29925

    CFakeChat plain;
    // Without title ids and caller text the block shrinks to two columns, 56 bytes, although the
    // parameters are still set.
    QVChatCtrlInit(&plain, 0, 0, nullptr);
    EXPECT_EQ(plain.values.size(), 56u);
    // Points MFC's resource look-ups back at the test program for the tests that follow.
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
}

} // namespace
