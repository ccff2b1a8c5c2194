// The RC6 cipher of enciphered ini text: the default key is 160 bits.
#pragma once

#include "platform/util/QVRc6.h"

class CQVCrypt : public CQVRc6
{
public:
    static constexpr std::uint32_t kDefaultBits = 160;
    CQVCrypt() : CQVRc6(kDefaultBits) {}
};
