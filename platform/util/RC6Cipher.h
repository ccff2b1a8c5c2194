// The RC6 cipher of the game's own records: the default key is 40 bits.
#pragma once

#include "platform/util/QVRc6.h"

class CRC6Cipher : public CQVRc6
{
public:
    static constexpr std::uint32_t kDefaultBits = 40;
    CRC6Cipher() : CQVRc6(kDefaultBits) {}
};
