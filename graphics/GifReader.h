#pragma once
// The program's own GIF87a/89a reader: screen descriptor, colour tables,
// extensions, LZW image data and interlacing. Every read is bounded by the
// data block; malformed data fails the image, never the process. The LZW
// tables belong to each reader, so readers on different threads are
// independent.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kel {

// One decoded image of a GIF, with its 8-bit indices (rows padded to 4).
struct GifImage {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerRow = 0;
    bool interlaced = false;
    bool transparent = false;
    std::uint8_t transparentIndex = 0;
    std::int32_t disposal = 0;
    std::int32_t delayMs = 0;             // as given by the GIF (0 when none)
    std::vector<std::uint8_t> localTable; // red, green, blue per entry
    std::vector<std::uint8_t> pixels;     // bytesPerRow * height

    std::int32_t LocalTableSize() const { return static_cast<std::int32_t>(localTable.size() / 3); }
};

enum class GifRead { kImage, kNoImage, kFailed };

// LZW results besides 0 (success).
constexpr int kLzwBadCodeSize = -20;
constexpr int kLzwNoMemory = -10;
constexpr int kLzwEndOfData = -1;

class GifReader {
public:
    // Largest image accepted, in pixels; larger descriptors fail the image.
    static constexpr std::int64_t kMaxImagePixels = 4096LL * 4096LL;

    // With `header` the data starts with "GIF87a"/"GIF89a", else directly
    // with the 7-byte screen descriptor.
    bool Open(const std::uint8_t* data, std::size_t length, bool header);
    bool IsOpen() const { return m_bOpen; }

    std::int32_t GetWidth() const { return m_nWidth; }
    std::int32_t GetHeight() const { return m_nHeight; }
    std::uint8_t GetBackgroundIndex() const { return m_nBackgroundIndex; }
    // 0x02BBGGRR of the background entry, 0 without a global table.
    std::uint32_t GetBackgroundColor() const { return m_crBackground; }
    std::int32_t GetGlobalTableSize() const { return static_cast<std::int32_t>(m_GlobalTable.size() / 3); }
    const std::vector<std::uint8_t>& GetGlobalTable() const { return m_GlobalTable; }

    void Reset() { m_nPos = 0; }
    // Reads up to the next image and decodes it.
    GifRead ReadNextImage(GifImage* image);

private:
    int ReadByte();
    bool Skip(std::size_t n);
    bool SkipSubBlocks();
    bool ReadExtension(GifImage* image);
    int DecodeLzw(GifImage* image);
    int NextLzwByte();
    int NextCode(int codeSize);
    void WriteLine(GifImage* image, const std::uint8_t* line);

    bool m_bOpen = false;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::uint8_t m_nBackgroundIndex = 0;
    std::uint32_t m_crBackground = 0;
    std::vector<std::uint8_t> m_GlobalTable;
    std::vector<std::uint8_t> m_Data;
    std::size_t m_nPos = 0;

    // LZW bit reader state of the image being decoded.
    int m_nBlockLeft = 0;
    int m_nBitsLeft = 0;
    std::uint32_t m_nBitBuffer = 0;
    bool m_bBlockEnd = false;
    // Interlace and row state.
    int m_nPass = 0;
    std::int32_t m_nNextRow = 0;
    std::int32_t m_nLinesWritten = 0;
    std::vector<std::uint8_t> m_Suffix;
    std::vector<std::uint16_t> m_Prefix;
    std::vector<std::uint8_t> m_Stack;
};

} // namespace kel
