// The game's own platform socket: the platform socket takes its own ids
// first, every other message goes to the default handler the main frame
// registers, and the platform's notices go to the frame's hooks.
#pragma once

#include "client/win32/GameSocketBase.h"

#include <cstdint>
#include <functional>

class CGameSocket : public CGameSocketBase
{
public:
    using Handler = std::function<void(QVMsgFrame* frame)>;
    using CloseHandler = std::function<void(std::uint32_t oldState)>;

    CGameSocket() = default;
    ~CGameSocket() override = default;

    // 1 when the platform or the default handler took the message, 0 when
    // nobody did.
    int OnMessage(QVMsgFrame* pFrame) override;
    void OnClose(int nErrorCode) override;

    // The owner's hooks; an empty one leaves the platform's own behaviour.
    Handler m_OnDefault;
    CloseHandler m_OnClose;
    Handler m_OnUrlOpened;
    Handler m_OnUserOffline;
    Handler m_OnUserBack;
    Handler m_OnTrustee;
    Handler m_OnTrusteeQuit;
    // 1: the platform's own offline (back) notice runs before the hook.
    int m_bBaseOffline = 0;
    int m_bBaseBack = 0;

protected:
    void OnUrlOpened(int flag) override;
    void OnUserOffline(QVMsgFrame* pFrame) override;
    void OnUserBack(QVMsgFrame* pFrame) override;
    void OnTrusteeNotice(QVMsgFrame* pFrame) override;
    void OnTrusteeQuit(QVMsgFrame* pFrame) override;
};
