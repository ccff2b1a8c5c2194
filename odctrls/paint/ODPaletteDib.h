// A palette DIB held in one block laid out as a .bmp file body: the 40-byte
// info header, the palette (4 bytes an entry) and the rows, bottom-up.
// Palette edits, tinting, pixel writes and the bytes of its ".bmp" file.
#pragma once

#include <cstdint>
#include <vector>

struct ODDibHeader
{
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(ODDibHeader) == 40, "the info header is 40 bytes");

class ODPaletteDib
{
public:
    // Sides above this are refused so every size fits 32 bits.
    static constexpr std::int32_t kMaxSide = 16384;

    ODPaletteDib() = default;
    virtual ~ODPaletteDib() = default;
    ODPaletteDib(const ODPaletteDib&) = delete;
    ODPaletteDib& operator=(const ODPaletteDib&) = delete;

    // Palette and pixels are left as allocated (zero). Null for sides
    // below 1 or above kMaxSide, or a depth other than 1, 4, 8, 16, 24, 32.
    std::uint8_t* Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel);
    virtual void Free();
    bool IsEmpty() const { return m_Block.empty(); }
    // Bytes copied; 0 (and empty) when the other one is empty.
    std::uint32_t CopyFrom(const ODPaletteDib& other);

    void SetGrayPalette();
    void SetPaletteEntry(std::uint32_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Moves every palette entry toward colour (0x00BBGGRR) by percent,
    // clamped to 0..100.
    void Tint(std::uint32_t color, std::int32_t percent);
    void Fill(std::uint8_t index);
    // Writes a palette index at (x, y), y counted from the top, at the
    // image's own depth. Ignored outside the image or without a palette.
    void SetPixel(std::int32_t x, std::int32_t y, std::uint8_t index);
    // The palette index at (x, y), or -1 outside the image or without a
    // palette.
    std::int32_t GetPixelIndex(std::int32_t x, std::int32_t y) const;

    std::int32_t GetWidth() const { return m_Header.biWidth; }
    std::int32_t GetHeight() const { return m_Header.biHeight; }
    std::int32_t GetStride() const { return m_nStride; }
    std::int32_t GetBitsPerPixel() const { return m_Header.biBitCount; }
    std::uint16_t GetPaletteCount() const { return m_nPaletteCount; }
    std::uint32_t GetPaletteBytes() const { return m_nPaletteCount * 4u; }
    std::uint32_t GetTotalSize() const { return 40u + GetPaletteBytes() + m_Header.biSizeImage; }
    const ODDibHeader& GetHeader() const { return m_Header; }
    const std::uint8_t* GetBlock() const { return m_Block.empty() ? nullptr : m_Block.data(); }
    const std::uint8_t* GetPalette() const { return m_Block.empty() ? nullptr : m_Block.data() + 40; }
    std::uint8_t* GetPixels() { return m_Block.empty() ? nullptr : m_Block.data() + 40 + GetPaletteBytes(); }
    const std::uint8_t* GetPixels() const
    {
        return m_Block.empty() ? nullptr : m_Block.data() + 40 + GetPaletteBytes();
    }

    // The whole ".bmp" file: the 14-byte file header and the block. Empty
    // when there is no image.
    std::vector<std::uint8_t> FileBytes() const;

private:
    std::uint8_t* PaletteEntry(std::uint32_t index) { return m_Block.data() + 40 + index * 4; }

    std::vector<std::uint8_t> m_Block;
    ODDibHeader m_Header{};
    std::int32_t m_nStride = 0;
    std::uint16_t m_nPaletteCount = 0;
};
