// Frames as the game socket hands them to the client's rules.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/net/QVMsgFrame.h"

namespace kel::test {

// A frame of the id with code word 7 and the body.
inline QVMsgFramePtr Frame(std::uint32_t id, std::vector<std::uint8_t> body = {})
{
    return QVMsgFrame::Make(id, 7, body.data(), body.size());
}

} // namespace kel::test
