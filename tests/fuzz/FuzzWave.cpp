// WAVE files of the sound set: every chunk read within the image.
#include <cstdint>

#include "ui/sound/WaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WaveData wave;
    ParseWave(data, size, &wave);
    return 0;
}
