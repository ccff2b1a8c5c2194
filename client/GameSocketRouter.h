// Where the game socket sends a message the platform did not take: first a
// per-id table (room for 100 ids; the block is copied and reading is
// suspended around the call), then the default handler (the block itself,
// reading left as it is). It also holds the owner's event hooks.
#pragma once

#include "platform/net/QVMsgFrame.h"

#include <cstdint>
#include <functional>

class CGameSocketRouter
{
public:
    static constexpr int kMaxHandlers = 100;
    using Handler = std::function<void(QVMsgFrame* frame)>;
    using CloseHandler = std::function<void(std::uint32_t oldState)>;

    // The socket side of routing.
    struct Socket
    {
        std::function<int(QVMsgFrame*)> platformOnMessage;
        std::function<void()> disableNotify;
        std::function<void()> enableNotify;
    };

    // Adds a per-id entry; false when the table is full or the handler empty.
    bool AddHandler(std::uint32_t id, Handler handler);
    int HandlerCount() const { return m_nHandlerCount; }

    // 1 when the message was taken (also when a per-id copy could not be
    // made and the message was dropped), 0 when nobody took it.
    int Route(QVMsgFrame* frame, const Socket& socket);

    Handler m_OnDefault;
    CloseHandler m_OnClose;
    Handler m_OnUrlOpened;
    Handler m_OnUserOffline;
    Handler m_OnUserBack;
    Handler m_OnTrustee;
    Handler m_OnTrusteeQuit;
    int m_bBaseOffline = 0;
    int m_bBaseBack = 0;

private:
    int m_nHandlerCount = 0;
    std::uint32_t m_Ids[kMaxHandlers] = {};
    Handler m_Handlers[kMaxHandlers];
};
