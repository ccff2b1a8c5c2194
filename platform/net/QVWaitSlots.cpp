/*
 * Tracks pending replies in a fixed array: Acquire arms a slot, Route completes it, and the waiter
 * polls IsDone, takes the reply and calls Release. Ids pass through QVReplyMatchId both when
 * stored and when compared.
 */
#include "platform/net/QVWaitSlots.h"

int QVWaitSlots::Acquire(std::uint32_t expectedId, bool wantsData)
{
    for (int i = 0; i < kCount; ++i) {
        Slot& slot = m_Slots[i];
        if (slot.inUse)
            continue;
        slot.expectedId = QVReplyMatchId(expectedId);
        slot.frame.reset();
        slot.done = false;
        slot.inUse = true;
        slot.wantsData = wantsData;
        return i;
    }
    return -1;
}

void QVWaitSlots::Release(int index)
{
    if (!Valid(index))
        return;
    m_Slots[index] = Slot{};
}

bool QVWaitSlots::IsInUse(int index) const
{
    return Valid(index) && m_Slots[index].inUse;
}

bool QVWaitSlots::IsDone(int index) const
{
    return Valid(index) && m_Slots[index].inUse && m_Slots[index].done;
}

// The slot stays in use and done afterwards; only Release or Clear frees it.
QVMsgFramePtr QVWaitSlots::TakeReply(int index)
{
    if (!Valid(index))
        return nullptr;
    return std::move(m_Slots[index].frame);
}

QVMsgFramePtr QVWaitSlots::Route(QVMsgFramePtr frame)
{
    if (!frame)
        return frame;
    const std::uint32_t id = QVReplyMatchId(frame->Id());
    for (Slot& slot : m_Slots) {
        // A slot already completed keeps its reply; the next frame with the
        // same id belongs to the next waiter.
        if (!slot.inUse || slot.done || slot.expectedId != id)
            continue;
        // A slot without data lets the search go on, while the first data slot ends it. With two
        // data slots for one id, the lower index gets the first frame and the other gets the
        // second.
        slot.done = true;
        if (slot.wantsData) {
            slot.frame = std::move(frame);
            return nullptr;
        }
    }
    return frame;
}

int QVWaitSlots::InUseCount() const
{
    int n = 0;
    for (const Slot& slot : m_Slots)
        n += slot.inUse ? 1 : 0;
    return n;
}

void QVWaitSlots::Clear()
{
    for (Slot& slot : m_Slots)
        slot = Slot{};
}
