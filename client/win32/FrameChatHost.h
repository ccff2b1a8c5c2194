// The frame as its chat sees it.
#pragma once

#include "client/win32/IFrameChatHost.h"

// Implements the chat's host interface over the main frame, so that chat code calls the interface
// and needs no knowledge of the frame's classes. The object holds nothing but a reference, so the
// frame has to outlive it and queries need no setup call.
class CMainFrame;

namespace kel {

class FrameChatHost final : public IFrameChatHost {
public:
    explicit FrameChatHost(CMainFrame& frame) : m_Frame(frame) {}

    const ThemeLayout* Layout() const override;
    bool IsSpectator() const override;
    std::string OwnUserName() const override;
    std::string OwnSeatUserName() const override;
    bool CountsWealth() const override;
    std::array<ChatSeatName, 4> SeatNames() const override;
    std::int32_t ViewOfSeat(std::int32_t seat) const override;
    void SendGameMsg(const QVMsgFrame& frame) override;
    bool ShowBubble(std::int32_t bubble, const char* text, QVPoint show, QVPoint tail, int placement) override;
    void ShowBox(const char* text, UINT style) override;
    void AddNotice(const char* text) override;

private:
    CMainFrame& m_Frame;
};

} // namespace kel
