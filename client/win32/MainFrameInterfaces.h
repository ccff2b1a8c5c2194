// The small interfaces through which other objects call back into the main
// frame without knowing its class: sending a message, and the frame's
// requests (a seat bubble, a send).
#pragma once

#include <cstdint>

class QVMsgFrame;

class CMainFrameMsgSink
{
public:
    // Non-zero when the socket accepted the frame; the flag is not used.
    virtual int SendMsg(const QVMsgFrame* pBlock, int nFlag) = 0;

protected:
    ~CMainFrameMsgSink() = default;
};

class CMainFrameCallback
{
public:
    // 1: a seat bubble (block points at a SeatBubbleRequest); 2: a send
    // (block is a message frame); any other code comes back unchanged.
    virtual int OnRequest(int nCode, std::intptr_t nArgument, void* pBlock, std::intptr_t nExtra) = 0;

protected:
    ~CMainFrameCallback() = default;
};

constexpr std::uint32_t kSeatBubbleShow = 1;

struct SeatBubbleRequest
{
    std::uint32_t seat;
    std::uint32_t flags; // bit 0: show
    const char* text;
};
