// A game message as the table tests write one: its id, its body's words and
// the code of its header.
#pragma once

#include <cstdint>
#include <vector>

#include "table/GameMessages.h"

namespace kel::test {

inline QVMsgFramePtr Msg(std::uint32_t id, std::vector<std::uint32_t> words, std::uint32_t code = 0)
{
    return GameMsg::Words(id, code, words);
}

} // namespace kel::test
