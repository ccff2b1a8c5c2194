/*
 * Answers the chat's questions about the table and carries its output to the frame. Each answer is
 * read at the moment of the call and nothing is cached, so a game that starts, ends or changes
 * seats shows at the next call. The user's own name comes from the start parameters, while the
 * names at the seats come from the game object. Queries that need a game fall back to empty names,
 * false or -1 when there is none.
 */
#include "client/win32/FrameChatHost.h"

#include <algorithm>
#include <cstring>

#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameSeatTips.h"
#include "platform/util/QVStartParams.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"

namespace kel {

namespace {

constexpr std::uint32_t kOptionWealthColumn = 0x10;
constexpr std::size_t kPlayerNameBytes = 20;

} // namespace

const ThemeLayout* FrameChatHost::Layout() const
{
    return m_Frame.TipLayout();
}

bool FrameChatHost::IsSpectator() const
{
    return KelmoraApp()->m_bWatcher != 0;
}

std::string FrameChatHost::OwnUserName() const
{
    // The name is a fixed array, so the length is bounded by the array's size: a name that fills
    // it to the last byte is still read correctly.
    const QVStartParams& params = QVGetStartParams();
    return std::string(params.m_szUserName, strnlen(params.m_szUserName, sizeof params.m_szUserName));
}

std::string FrameChatHost::OwnSeatUserName() const
{
    const CMahjongClientObj* obj = m_Frame.TableObject();
    const CMahjongClientPlayer* own = obj != nullptr ? obj->GetOwnPlayer() : nullptr;
    return own != nullptr ? std::string(own->GetUserName(), strnlen(own->GetUserName(), kPlayerNameBytes))
                          : std::string();
}

bool FrameChatHost::CountsWealth() const
{
    const CMahjongClientObj* obj = m_Frame.TableObject();
    return obj != nullptr && (obj->GetOptionFlags() & kOptionWealthColumn) != 0;
}

std::array<ChatSeatName, 4> FrameChatHost::SeatNames() const
{
    std::array<ChatSeatName, 4> seats;
    CMahJongObj* obj = m_Frame.CurrentGameObject();
    if (obj == nullptr)
        return seats;
    // The result has room for four seats, so a larger player count is cut to 4. A seat without a
    // player keeps its default entry.
    const std::int32_t count = std::min<std::int32_t>(obj->GetPlayerCount(), 4);
    for (std::int32_t s = 0; s < count; ++s) {
        if (const CMahJongPlayer* p = obj->GetPlayer(s)) {
            seats[std::size_t(s)].userName = p->GetUserName();
            seats[std::size_t(s)].nickName = p->GetNickName();
        }
    }
    return seats;
}

std::int32_t FrameChatHost::ViewOfSeat(std::int32_t seat) const
{
    CMahJongObj* obj = m_Frame.CurrentGameObject();
    // The cast also turns a missing player, or one of another class, into null, which gives the
    // same -1 as having no game.
    const auto* p = obj != nullptr ? dynamic_cast<const CMahjongClientPlayer*>(obj->GetPlayer(seat)) : nullptr;
    return p != nullptr ? p->GetOrientation() : -1;
}

void FrameChatHost::SendGameMsg(const QVMsgFrame& frame)
{
    m_Frame.SendGameMsg(&frame);
}

bool FrameChatHost::ShowBubble(std::int32_t bubble, const char* text, QVPoint show, QVPoint tail, int placement)
{
    CTipBubble& tip = m_Frame.SeatTips().SeatBubble(bubble);
    if (tip.GetSafeHwnd() == nullptr)
        return false;
    tip.ShowTip(text, show.x, show.y, tail.x, tail.y, placement);
    return true;
}

void FrameChatHost::ShowBox(const char* text, UINT style)
{
    m_Frame.ModalText(text, style, 0);
}

void FrameChatHost::AddNotice(const char* text)
{
    m_Frame.m_pSeats->AddNotice(text);
}

} // namespace kel
