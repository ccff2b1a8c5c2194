// The parts of a RIFF WAVE image a sound buffer is made from: the format
// (18 bytes, as WAVEFORMATEX) and the place of the samples.
#pragma once

#include <cstddef>
#include <cstdint>

struct WaveFormat
{
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

struct WaveData
{
    WaveFormat format;
    std::size_t dataOffset = 0;  // the first sample byte within the image
    std::size_t dataSize = 0;
};

enum class WaveError { None, NotRiffWave, NoFormat, NotPcm, NoData, Truncated };

// Reads the "fmt " and "data" chunks of a RIFF form "WAVE". Only PCM (tag 1)
// is accepted; a chunk that runs past the image is an error.
WaveError ParseWave(const std::uint8_t* image, std::size_t size, WaveData* out);
