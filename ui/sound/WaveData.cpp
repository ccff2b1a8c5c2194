/*
 * Finds the format and the sample bytes of a PCM wave image without copying the samples. The walk
 * starts behind the 12-byte RIFF header, keeps the first format chunk, skips unknown chunks and
 * ends at the first data chunk. The result holds an offset into the image, so the caller needs the
 * image to reach the samples. The output is written only on success.
 */
#include "ui/sound/WaveData.h"

#include <cstring>

#include "base/LittleEndian.h"

WaveError ParseWave(const std::uint8_t* image, std::size_t size, WaveData* out)
{
    if (image == nullptr || out == nullptr || size < 12 || std::memcmp(image, "RIFF", 4) != 0 ||
        std::memcmp(image + 8, "WAVE", 4) != 0)
        return WaveError::NotRiffWave;
    // The RIFF size may claim less than the image holds (trailing bytes are
    // ignored) but not more.
    const std::uint64_t riffEnd = 8ull + kel::ReadU32LE(image + 4);
    if (riffEnd > size)
        return WaveError::Truncated;
    // The check above makes this narrowing lossless. The sum is 64-bit so that a claimed size near
    // 0xFFFFFFFF cannot wrap and pass as small.
    const std::size_t end = static_cast<std::size_t>(riffEnd);
    WaveData result;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Fewer than 8 bytes cannot hold a chunk header and end the walk. A 5-byte chunk at 12 moves
    // pos to 12 + 8 + 5 + 1 = 26.
    while (pos + 8 <= end) {
        const std::uint8_t* chunk = image + pos;
        const std::uint64_t chunkSize = kel::ReadU32LE(chunk + 4);
        const std::size_t body = pos + 8;
        if (body + chunkSize > end)
            return WaveError::Truncated;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            if (chunkSize < 16)
                return WaveError::NoFormat;
            const std::uint8_t* f = image + body;
            result.format.formatTag = kel::ReadU16LE(f);
            result.format.channels = kel::ReadU16LE(f + 2);
            result.format.samplesPerSec = kel::ReadU32LE(f + 4);
            result.format.avgBytesPerSec = kel::ReadU32LE(f + 8);
            result.format.blockAlign = kel::ReadU16LE(f + 12);
            result.format.bitsPerSample = kel::ReadU16LE(f + 14);
            // The 16-byte form of the chunk has no extra-size field, so it counts as 0.
            result.format.extraSize = chunkSize >= 18 ? kel::ReadU16LE(f + 16) : 0;
            if (result.format.formatTag != 1)
                return WaveError::NotPcm;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return WaveError::NoFormat;
            result.dataOffset = body;
            result.dataSize = static_cast<std::size_t>(chunkSize);
            *out = result;
            return WaveError::None;
        }
        // Chunks are padded to an even size.
        pos = body + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
    }
    return haveFormat ? WaveError::NoData : WaveError::NoFormat;
}
