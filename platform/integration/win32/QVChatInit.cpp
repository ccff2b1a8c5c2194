/*
 * Starts the chat control in a fixed order: address and port, then a block of column titles, then
 * a block of column values with the game text and mode. Both blocks use the same conditions for
 * the optional columns, so titles and values line up. The mode is shared state read at the last
 * call, so it must be set before the control is started.
 */
#include <afxwin.h>

#include "platform/integration/win32/QVChatInit.h"

#include <cstdio>
#include <string>

#include "platform/integration/QVRoomRecords.h"
#include "platform/util/QVStartParams.h"

namespace {

std::int32_t g_chatMode = 2;

std::string ResString(unsigned id)
{
    char text[256] = {};
    LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

std::string FixedText(const char* field, std::size_t size)
{
    // The field may fill its whole size without a terminator, so the scan stops at size.
    return std::string(field, strnlen(field, size));
}

} // namespace

void QVSetChatMode(std::int32_t mode)
{
    g_chatMode = mode;
}

std::int32_t QVGetChatMode()
{
    return g_chatMode;
}

void QVChatCtrlInit(IQVChatControl* chat, unsigned firstId, unsigned secondId, const char* text)
{
    if (chat == nullptr)
        return;
    const QVStartParams& params = QVGetStartParams();
    chat->Invoke57(true);
    chat->SetProperty18(FixedText(params.m_szChatAddr, sizeof params.m_szChatAddr).c_str());
    // Passed as a signed 16-bit value with the bits kept: 40000 becomes -25536.
    chat->SetProperty19(static_cast<std::int16_t>(params.m_wChatPort));
    chat->Invoke35();

    // Locals hold the strings because the column record takes bare pointers, which must stay valid
    // until the block is built.
    const std::string title1 = ResString(29923), title2 = ResString(29924);
    const std::string title3 = firstId ? ResString(firstId) : std::string();
    const std::string title4 = secondId ? ResString(secondId) : std::string();
    const std::string title5 = text ? ResString(29927) : std::string();
    QVChatColumns titles;
    titles.first = title1.c_str();
    titles.second = title2.c_str();
    // Null, not an empty text, marks a column as left out.
    titles.number1 = firstId ? title3.c_str() : nullptr;
    titles.number2 = secondId ? title4.c_str() : nullptr;
    titles.text = text ? title5.c_str() : nullptr;
    std::uint8_t block[kQVChatStartSize];
    std::uint32_t size = QVBuildChatStartData(block, titles);
    chat->Invoke49(block, static_cast<std::int32_t>(size));

    const std::string user = FixedText(params.m_szUserName, sizeof params.m_szUserName);
    const std::string nick = FixedText(params.m_szNickName, sizeof params.m_szNickName);
    const std::string chatText = FixedText(params.m_szChatText, sizeof params.m_szChatText);
    char number[16];
    // Sixteen bytes suffice: the longest result, -2147483648, takes 12 with its terminator.
    std::snprintf(number, sizeof number, "%d", static_cast<int>(params.m_dwChatNumber));
    QVChatColumns values;
    values.first = user.c_str();
    values.second = nick.c_str();
    values.number1 = firstId ? chatText.c_str() : nullptr;
    values.number2 = secondId ? number : nullptr;
    values.text = text;
    size = QVBuildChatStartData(block, values);
    const std::string gameText = FixedText(params.m_szGameText, sizeof params.m_szGameText);
    chat->Invoke47(block, static_cast<std::int32_t>(size), gameText.c_str(), nullptr, nullptr, QVGetChatMode(), 0);
}
