// Header-first reassembly of frames from a byte stream. The socket asks how
// many bytes to read next, reads at most that many into the assembler and
// learns whether a frame is whole. It never asks for bytes past the current
// frame, so frame boundaries need no parsing of the stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/net/QVMsgFrame.h"

class QVFrameAssembler {
public:
    enum class State {
        NeedMore,  // the frame is not whole yet
        Complete,  // TakeFrame() hands it over
        TooLarge,  // the header announces more than a frame may hold
    };

    // How many bytes to read next, given how many the socket has waiting:
    // enough to complete the 8 lead bytes first, then the rest of the frame,
    // never more than `available`. 0 once the frame is whole or refused.
    std::size_t BytesToRead(std::size_t available) const;

    // Room for `count` more bytes; write them there, then Commit().
    std::uint8_t* Prepare(std::size_t count);
    // Adds `count` bytes written at Prepare()'s pointer.
    State Commit(std::size_t count);

    State GetState() const { return m_State; }
    // Bytes held, and once 8 are held the whole frame's size instead.
    std::size_t FrameSize() const;
    std::size_t Held() const { return m_Held; }
    // The header announced by the lead bytes (valid once 8 are held).
    std::uint32_t HeldId() const;
    std::uint32_t HeldBodyLength() const;

    // Hands over the whole frame and starts the next one.
    QVMsgFramePtr TakeFrame();
    void Reset();

private:
    State Evaluate();

    std::vector<std::uint8_t> m_Buffer;
    std::size_t m_Held = 0;
    State m_State = State::NeedMore;
};
