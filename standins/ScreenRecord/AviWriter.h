// A minimal writer of uncompressed AVI files: one video stream of
// bottom-up RGB frames, a frame equal to the one before stored as an empty
// chunk (the player shows the previous frame again), and the index and the
// frame counts written when the file is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kel {

class AviWriter {
public:
    AviWriter() = default;
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // bitsPerPixel 16 (5-5-5) or 24; false when the file cannot be made.
    bool Open(const std::string& path, int width, int height, int bitsPerPixel, int framesPerSecond);
    // One frame of FrameBytes() bytes, rows bottom-up, each padded to four
    // bytes. False once a write has failed.
    bool AddFrame(const std::uint8_t* pixels);
    // Writes the index and the counts; false when any write failed.
    bool Close();

    bool IsOpen() const { return m_pFile != nullptr; }
    std::uint32_t Frames() const { return m_nFrames; }
    std::size_t FrameBytes() const { return m_nFrameBytes; }

private:
    bool Write(const void* data, std::size_t size);
    bool WriteU32(std::uint32_t value);
    bool PatchU32(long at, std::uint32_t value);

    std::FILE* m_pFile = nullptr;
    bool m_bFailed = false;
    std::size_t m_nFrameBytes = 0;
    std::uint32_t m_nFrames = 0;
    std::uint32_t m_nLargest = 0;
    long m_nMoviAt = 0;  // the 'movi' list's type word: index offsets count from here
    std::vector<std::uint8_t> m_Last;
    struct IndexEntry {
        std::uint32_t offset;
        std::uint32_t size;
    };
    std::vector<IndexEntry> m_Index;
};

} // namespace kel
