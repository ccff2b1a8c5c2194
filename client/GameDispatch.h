// The frame's table of server messages: which ids have a handler, which are
// accepted and ignored, which go to the platform sound object or to the
// socket's own URL handling; every other id is forwarded to the item
// service. The dispatcher also keeps the silence counter that the frame's
// watchdog reads.
#pragma once

#include "platform/net/QVMsgFrame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

enum class GameDispatchKind
{
    Handler,     // a frame handler
    Ignored,     // accepted with no effect
    SoundObject, // handed to the platform sound object when there is one
};

struct GameDispatchEntry
{
    std::uint32_t id;
    const char* name; // the handler's name, for logs
    GameDispatchKind kind;
};

const GameDispatchEntry* FindGameDispatch(std::uint32_t id);

constexpr std::uint32_t kItemStateReplyId = 0x80002110u;

class CGameDispatcher
{
public:
    using Handler = std::function<void(QVMsgFrame* frame)>;

    // A handler for an id of the table; false for an id outside it.
    bool SetHandler(std::uint32_t id, Handler handler);
    // The id's handler; empty when it has none.
    Handler GetHandler(std::uint32_t id) const
    {
        const auto it = m_Handlers.find(id);
        return it != m_Handlers.end() ? it->second : Handler();
    }

    // The item service's forwarding; returns false when there is no link.
    std::function<bool(QVMsgFrame*)> m_Forward;
    std::function<void(QVMsgFrame*)> m_ItemStateReply;
    std::function<void(QVMsgFrame*)> m_SoundObject;
    // Table ids whose handler is not there yet.
    std::function<void(const GameDispatchEntry&)> m_Unhandled;

    void Dispatch(QVMsgFrame* frame);

    std::int32_t m_nSilence = 0;

private:
    std::unordered_map<std::uint32_t, Handler> m_Handlers;
};
