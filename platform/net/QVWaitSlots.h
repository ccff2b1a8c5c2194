// The ten reply-wait slots of a socket. A sender takes a slot naming the
// reply id it waits for; each whole received frame is offered to the slots
// before it is dispatched. A slot that wants the reply's data keeps the
// frame (it is not dispatched); a slot that does not is only marked done,
// and one frame can complete several such slots.
#pragma once

#include <array>
#include <cstdint>

#include "platform/net/QVMsgFrame.h"

class QVWaitSlots {
public:
    static constexpr int kCount = 10;

    // Takes the first free slot for a reply with `expectedId`. Returns its
    // index, or -1 when all are busy.
    int Acquire(std::uint32_t expectedId, bool wantsData);
    // Frees the slot and any frame left in it.
    void Release(int index);
    bool IsInUse(int index) const;
    bool IsDone(int index) const;
    // Hands over the reply frame a data slot received (null otherwise).
    QVMsgFramePtr TakeReply(int index);

    // Offers a received frame to the slots. Returns the frame when it must
    // still be dispatched, or null when a slot that wants data took it.
    QVMsgFramePtr Route(QVMsgFramePtr frame);

    int InUseCount() const;
    void Clear();

private:
    struct Slot {
        bool inUse = false;
        std::uint32_t expectedId = 0;
        QVMsgFramePtr frame;
        bool done = false;
        bool wantsData = false;
    };
    bool Valid(int index) const { return index >= 0 && index < kCount; }

    std::array<Slot, kCount> m_Slots;
};
