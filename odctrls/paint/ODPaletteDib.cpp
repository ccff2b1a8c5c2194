/*
 * Builds and edits a bitmap kept in one contiguous block. Create sizes and zeroes the block and
 * sets the header, stride and palette count from which the other methods compute palette and pixel
 * positions. Depths above 8 bits get storage but no palette, so palette edits and single-pixel
 * access leave them alone. Free returns the object to its empty state, in which edits do nothing.
 */
#include "odctrls/paint/ODPaletteDib.h"

#include <algorithm>
#include <cstring>

#include "base/LittleEndian.h"

namespace {

std::uint16_t PaletteCountFor(std::int32_t bits)
{
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

} // namespace

std::uint8_t* ODPaletteDib::Create(std::int32_t width, std::int32_t height, std::int32_t bits)
{
    // The old image is released before the arguments are checked, so a refused call leaves the
    // object empty.
    Free();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return nullptr;
    // Rows are padded to whole 32-bit words: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32 = 2
    // words, so the stride is 8 bytes.
    const std::int32_t stride = ((bits * width + 31) / 32) * 4;
    ODDibHeader h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = static_cast<std::uint16_t>(bits);
    h.biSizeImage = static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(height);
    m_Header = h;
    m_nStride = stride;
    m_nPaletteCount = PaletteCountFor(bits);
    // The palette count must already be set here, because GetPaletteBytes reads it.
    m_Block.assign(40u + GetPaletteBytes() + h.biSizeImage, 0);
    std::memcpy(m_Block.data(), &m_Header, sizeof(m_Header));
    return m_Block.data();
}

void ODPaletteDib::Free()
{
    m_Block.clear();
    m_Block.shrink_to_fit();
    m_Header = ODDibHeader{};
    m_nStride = 0;
    m_nPaletteCount = 0;
}

std::uint32_t ODPaletteDib::CopyFrom(const ODPaletteDib& other)
{
    // Create would free the source before it could be copied, so copying from itself has to return
    // early.
    if (&other == this)
        return static_cast<std::uint32_t>(m_Block.size());
    if (other.IsEmpty() || Create(other.GetWidth(), other.GetHeight(), other.GetBitsPerPixel()) == nullptr) {
        Free();
        return 0;
    }
    // Equal sides and depth give blocks of equal size, so one copy carries the header, palette and
    // rows.
    std::memcpy(m_Block.data(), other.m_Block.data(), m_Block.size());
    return static_cast<std::uint32_t>(m_Block.size());
}

void ODPaletteDib::SetGrayPalette()
{
    if (IsEmpty() || m_nPaletteCount == 0)
        return;
    for (std::uint32_t i = 0; i < m_nPaletteCount; ++i) {
        const std::uint8_t v = static_cast<std::uint8_t>(i);
        SetPaletteEntry(i, v, v, v);
    }
    SetPaletteEntry(0, 0, 0, 0);
    SetPaletteEntry(m_nPaletteCount - 1u, 255, 255, 255);
}

void ODPaletteDib::SetPaletteEntry(std::uint32_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    if (IsEmpty() || index >= m_nPaletteCount)
        return;
    // A palette entry is stored as blue, green, red and a reserved zero byte.
    std::uint8_t* e = PaletteEntry(index);
    e[0] = blue;
    e[1] = green;
    e[2] = red;
    e[3] = 0;
}

void ODPaletteDib::Tint(std::uint32_t color, std::int32_t percent)
{
    if (IsEmpty() || m_nPaletteCount == 0)
        return;
    const std::uint32_t p = static_cast<std::uint32_t>(std::clamp<std::int32_t>(percent, 0, 100));
    const std::uint32_t target[3] = {(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF}; // b, g, r
    for (std::uint32_t i = 0; i < m_nPaletteCount; ++i) {
        std::uint8_t* e = PaletteEntry(i);
        // Blends each channel and leaves the reserved byte alone. A byte of 100 with a target of
        // 200 at 25 percent becomes (100 * 75 + 200 * 25) / 100 = 125.
        for (int c = 0; c < 3; ++c)
            e[c] = static_cast<std::uint8_t>((e[c] * (100 - p) + target[c] * p) / 100);
    }
}

void ODPaletteDib::Fill(std::uint8_t index)
{
    if (!IsEmpty())
        std::memset(GetPixels(), index, m_Header.biSizeImage);
}

void ODPaletteDib::SetPixel(std::int32_t x, std::int32_t y, std::uint8_t index)
{
    if (IsEmpty() || m_nPaletteCount == 0 || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return;
    // Rows are stored bottom-up, so in an image 10 high, y = 0 lies 9 strides into the pixels.
    std::uint8_t* row = GetPixels() + static_cast<std::size_t>(GetHeight() - y - 1) * m_nStride;
    const std::int32_t bits = GetBitsPerPixel();
    if (bits == 8) {
        row[x] = index;
        return;
    }
    const std::int32_t perByte = 8 / bits;
    // The leftmost pixel sits in the highest bits of its byte. At 1 bit, x = 10 falls in byte 1
    // with a shift of 8 - 1 - 2 = 5.
    const std::int32_t shift = (perByte - 1 - x % perByte) * bits;
    const std::uint8_t mask = static_cast<std::uint8_t>(((1u << bits) - 1u) << shift);
    std::uint8_t& b = row[x / perByte];
    // The mask keeps the neighbouring pixels in the byte and drops index bits that do not fit the
    // depth.
    b = static_cast<std::uint8_t>((b & ~mask) | ((index << shift) & mask));
}

// Uses the same row and shift arithmetic as SetPixel, so the two must change together.
std::int32_t ODPaletteDib::GetPixelIndex(std::int32_t x, std::int32_t y) const
{
    if (IsEmpty() || m_nPaletteCount == 0 || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return -1;
    const std::uint8_t* row = GetPixels() + static_cast<std::size_t>(GetHeight() - y - 1) * m_nStride;
    const std::int32_t bits = GetBitsPerPixel();
    if (bits == 8)
        return row[x];
    const std::int32_t perByte = 8 / bits;
    const std::int32_t shift = (perByte - 1 - x % perByte) * bits;
    return (row[x / perByte] >> shift) & ((1 << bits) - 1);
}

std::vector<std::uint8_t> ODPaletteDib::FileBytes() const
{
    std::vector<std::uint8_t> out;
    if (IsEmpty())
        return out;
    out.reserve(14 + m_Block.size());
    out.push_back('B');
    out.push_back('M');
    kel::AppendU32LE(out, GetTotalSize() + 14u);
    kel::AppendU16LE(out, 0);
    kel::AppendU16LE(out, 0);
    // Offset of the rows from the start of the file: at 8 bits, 14 + 40 + 1024 = 1078.
    kel::AppendU32LE(out, 14u + 40u + GetPaletteBytes());
    out.insert(out.end(), m_Block.begin(), m_Block.end());
    return out;
}
