// Frames as the wire carries them, for the tests that feed or compare bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/net/QVMsgFrame.h"

namespace kel::test {

using Bytes = std::vector<std::uint8_t>;

// The bytes of one frame: header, code word when bit 31 is set, body.
inline Bytes FrameBytes(std::uint32_t id, const Bytes& body, std::uint32_t code = 0)
{
    auto f = QVMsgFrame::Make(id, code, body.data(), body.size());
    return Bytes(f->Data(), f->Data() + f->Size());
}

} // namespace kel::test
