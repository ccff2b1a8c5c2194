// Reading a RIFF WAVE image: the PCM format and the samples' place, and
// images that must be refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/LittleEndian.h"
#include "ui/sound/WaveData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends an id, the body size and the body. RIFF chunks start at even offsets, so an odd body
// gets a pad byte that its size does not count.
void Chunk(Bytes& b, const char* id, const Bytes& body)
{
    b.insert(b.end(), id, id + 4);
    kel::AppendU32LE(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1)
        b.push_back(0);
}

// Describes 8-bit mono at 8000 Hz, which makes the byte rate 8000 * 1 * 1 = 8000 and the block
// size 1. A size above 16 pads the body with zeros, so 18 adds an empty extension length.
Bytes Format(std::uint16_t tag, std::size_t size = 16)
{
    Bytes f;
    kel::AppendU16LE(f, tag);
    kel::AppendU16LE(f, 1);
    kel::AppendU32LE(f, 8000);
    kel::AppendU32LE(f, 8000);
    kel::AppendU16LE(f, 1);
    kel::AppendU16LE(f, 8);
    while (f.size() < size)
        f.push_back(0);
    return f;
}

Bytes Riff(const Bytes& chunks)
{
    Bytes b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own eight header bytes but counts the four of "WAVE".
    kel::AppendU32LE(b, static_cast<std::uint32_t>(4 + chunks.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

TEST(WaveData, FindsFormatAndSamplesPastOtherChunks)
{
    Bytes chunks;
    Chunk(chunks, "fmt ", Format(1, 18));
    Chunk(chunks, "LIST", Bytes(5, 'x'));  // odd size: a pad byte follows
    Chunk(chunks, "data", Bytes({1, 2, 3, 4, 5, 6}));
    const Bytes image = Riff(chunks);
    WaveData wave;
    ASSERT_EQ(ParseWave(image.data(), image.size(), &wave), WaveError::None);
    EXPECT_EQ(wave.format.samplesPerSec, 8000u);
    EXPECT_EQ(wave.format.bitsPerSample, 8);
    EXPECT_EQ(wave.dataSize, 6u);
    // The samples start at 12 + 26 + 14 + 8 = 60. The 14 is the LIST chunk with its pad byte;
    // without that byte the data header would be looked for one byte too early.
    ASSERT_EQ(image[wave.dataOffset], 1);
    EXPECT_EQ(image[wave.dataOffset + 5], 6);
}

TEST(WaveData, RefusesWhatCannotBePlayed)
{
    WaveData wave;
    struct Case { const char* name; Bytes image; WaveError error; };
    Bytes adpcm, noData, dataFirst, tooShort, truncated, shortFmt;
    Chunk(adpcm, "fmt ", Format(2));
    Chunk(adpcm, "data", Bytes(4, 0));
    Chunk(noData, "fmt ", Format(1));
    // Both chunks are present but in the wrong order; the format has to be known before the
    // samples are reached.
    Chunk(dataFirst, "data", Bytes(4, 0));
    Chunk(dataFirst, "fmt ", Format(1));
    // Ten bytes cannot hold the 16 bytes of a PCM format.
    Chunk(shortFmt, "fmt ", Bytes(10, 0));
    Chunk(truncated, "fmt ", Format(1));
    // Written by hand, since Chunk always stores the true size. Riff still computes a matching
    // outer size, so the refusal comes from the data chunk.
    truncated.insert(truncated.end(), {'d', 'a', 't', 'a'});
    kel::AppendU32LE(truncated, 1000);  // claims more than there is
    truncated.insert(truncated.end(), 10, 0);
    const Case cases[] = {
        {"not PCM", Riff(adpcm), WaveError::NotPcm},
        {"no data chunk", Riff(noData), WaveError::NoData},
        {"samples before the format", Riff(dataFirst), WaveError::NoFormat},
        {"format too short", Riff(shortFmt), WaveError::NoFormat},
        {"data past the end", Riff(truncated), WaveError::Truncated},
        {"not a RIFF", Bytes({'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}), WaveError::NotRiffWave},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWave(c.image.data(), c.image.size(), &wave), c.error) << c.name;
    // A RIFF size beyond the image.
    Bytes whole = Riff(noData);
    // Raises the low byte of the RIFF size from 28 to 255 while the image has 36 bytes. The
    // expected error is Truncated and not NoData, so the outer size is judged before the chunks.
    whole[4] = 0xFF;
    EXPECT_EQ(ParseWave(whole.data(), whole.size(), &wave), WaveError::Truncated);
    // Eight bytes end before the "WAVE" mark.
    EXPECT_EQ(ParseWave(whole.data(), 8, &wave), WaveError::NotRiffWave);
}

} // namespace
