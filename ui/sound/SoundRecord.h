// One game sound request as the sound queue keeps it: five 32-bit words.
#pragma once

#include <cstdint>

struct SoundRecord
{
    std::uint32_t type = 0;     // sound type: 2 tile sounds, 5 table sounds, 6 notices...
    std::uint32_t id = 0;       // the id within the type (a tile code for type 2)
    std::int32_t variant = -1;  // the speaker's variant; -1 the plain key
    std::uint32_t pack = 0;     // the sound-pack number
    std::uint32_t option = 0;   // handed to the music player's play command (repeat)
};

static_assert(sizeof(SoundRecord) == 20, "a sound record is five 32-bit words");
