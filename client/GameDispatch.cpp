/*
 * Builds a table of id, name and kind from the message list and sends each received frame by the
 * kind of its entry. Handlers are kept apart from the table, in a map filled by SetHandler, so a
 * table id may have none yet; such an id goes to m_Unhandled. The callback members are optional,
 * and an unset one is skipped.
 */
#include "client/GameDispatch.h"

#include "table/GameMessageList.h"

namespace {

using K = GameDispatchKind;

// The received half of the game's message list: Sent entries are not the
// game's when they come from the server, so they are left out. The
// platform's notices come here through the socket's notice hooks; an id
// the platform handled and passed on is dropped.
#define KEL_DISPATCH_Frame(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_Table(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_HandEnd(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_Items(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_Gifts(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_Seats(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_SeatTips(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_Ignored(id, handler) {id, "", K::Ignored},
#define KEL_DISPATCH_Sound(id, handler) {id, "", K::SoundObject},
// Expands to nothing, so the line adds no entry: unless the list gives the id another route too,
// Dispatch treats it as unknown.
#define KEL_DISPATCH_Sent(id, handler)
#define KEL_DISPATCH_Platform(id, handler) {id, "", K::Ignored},
#define KEL_DISPATCH_PlatformNotice(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_Chat(id, handler) {id, #handler, K::Handler},
#define KEL_DISPATCH_ENTRY(name, id, route, handler) KEL_DISPATCH_##route(id, handler)

const GameDispatchEntry kTable[] = {KEL_GAME_MESSAGES(KEL_DISPATCH_ENTRY)};

} // namespace

const GameDispatchEntry* FindGameDispatch(std::uint32_t id)
{
    for (const GameDispatchEntry& e : kTable)
        if (e.id == id)
            return &e;
    return nullptr;
}

bool CGameDispatcher::SetHandler(std::uint32_t id, Handler handler)
{
    const GameDispatchEntry* e = FindGameDispatch(id);
    // An empty handler is refused, so Dispatch never calls an empty function. A second handler for
    // an id replaces the first.
    if (e == nullptr || e->kind != GameDispatchKind::Handler || !handler)
        return false;
    m_Handlers[id] = std::move(handler);
    return true;
}

void CGameDispatcher::Dispatch(QVMsgFrame* frame)
{
    // Reset ahead of the null check, so even a null frame restarts the count.
    m_nSilence = 0;
    if (frame == nullptr)
        return;
    const std::uint32_t id = frame->Id();
    const GameDispatchEntry* e = FindGameDispatch(id);
    if (e == nullptr) {
        // The reply hook runs only after m_Forward returned true; a frame that was not forwarded
        // never reaches it.
        if (m_Forward && m_Forward(frame) && id == kItemStateReplyId && m_ItemStateReply)
            m_ItemStateReply(frame);
        return;
    }
    switch (e->kind) {
    case GameDispatchKind::Ignored:
        return;
    case GameDispatchKind::SoundObject:
        if (m_SoundObject)
            m_SoundObject(frame);
        return;
    case GameDispatchKind::Handler: {
        auto it = m_Handlers.find(id);
        if (it != m_Handlers.end())
            it->second(frame);
        else if (m_Unhandled)
            m_Unhandled(*e);
        return;
    }
    }
}
