/*
 * Offers a frame to the platform, then to the per-id entries, then to m_OnDefault, and stops at
 * the first that takes it.
 */
#include "client/GameSocketRouter.h"

#include <new>
#include <vector>

bool CGameSocketRouter::AddHandler(std::uint32_t id, Handler handler)
{
    if (!handler || m_nHandlerCount >= kMaxHandlers)
        return false;
    m_Ids[m_nHandlerCount] = id;
    m_Handlers[m_nHandlerCount] = std::move(handler);
    ++m_nHandlerCount;
    return true;
}

int CGameSocketRouter::Route(QVMsgFrame* frame, const Socket& socket)
{
    if (frame == nullptr)
        return 0;
    if (socket.platformOnMessage && socket.platformOnMessage(frame))
        return 1;
    const std::uint32_t id = frame->Id();
    // Entries are tried in the order they were added and the first match ends the search, so a
    // second entry for an id is never reached.
    for (int i = 0; i < m_nHandlerCount; ++i) {
        if (m_Ids[i] != id)
            continue;
        QVMsgFramePtr copy;
        try {
            copy = QVMsgFrame::FromBytes(std::vector<std::uint8_t>(frame->Data(), frame->Data() + frame->Size()));
        } catch (const std::bad_alloc&) {
            return 1;
        }
        if (!copy)
            return 1;
        // Comes after the copy checks, so a dropped message leaves reading untouched.
        if (socket.disableNotify)
            socket.disableNotify();
        m_Handlers[i](copy.get());
        if (socket.enableNotify)
            socket.enableNotify();
        return 1;
    }
    if (m_OnDefault) {
        m_OnDefault(frame);
        return 1;
    }
    return 0;
}
