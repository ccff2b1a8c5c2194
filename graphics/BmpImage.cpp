/*
 * Checks .bmp data held in memory and rebuilds its header in one uniform layout, and computes the
 * sizes needed to read or store device-independent bitmaps. ParseBmpImage relies on the row and
 * colour-count helpers and fills its result only after the last check has passed.
 * MakeBmpFileHeader, PackedDibHeaderBytes and PlanChunkedWrites serve the other direction, putting
 * a file header before a packed bitmap and splitting the write.
 */
#include "graphics/BmpImage.h"

#include <cstring>

#include "base/LittleEndian.h"

namespace kel {

namespace {

constexpr std::uint32_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;

} // namespace

// Three pixels of 24 bits are 72 bits, which round up to three words, or 12 bytes. The product is
// taken in 64 bits so that a large width cannot wrap it.
std::uint32_t DibRowBytes(std::int32_t width, std::uint32_t bitCount)
{
    if (width <= 0) return 0;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4);
}

std::uint32_t GetDIBColorCount(std::uint32_t bitCount, std::uint32_t clrUsed, bool coreHeader)
{
    // A non-zero clrUsed is returned as it stands, at any depth; ParseBmpImage compares it with
    // the limit of the bit count itself.
    if (!coreHeader && clrUsed != 0) return clrUsed;
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Core headers store three bytes per colour and the others four, so a full 8-bit table takes 768
// or 1024 bytes.
std::uint32_t GetDIBPaletteSize(std::uint32_t bitCount, std::uint32_t clrUsed, bool coreHeader)
{
    return GetDIBColorCount(bitCount, clrUsed, coreHeader) * (coreHeader ? 3 : 4);
}

const char* BmpErrorText(BmpError e)
{
    switch (e) {
    case BmpError::kNone: return "ok";
    case BmpError::kTooShort: return "data too short";
    case BmpError::kNotBmp: return "not a BM image";
    case BmpError::kFileSize: return "file size field differs from the data length";
    case BmpError::kHeader: return "bad info header";
    case BmpError::kDimensions: return "bad dimensions";
    case BmpError::kFormat: return "unsupported bit count or compression";
    case BmpError::kColorTable: return "bad colour table";
    case BmpError::kPixelOffset: return "bad pixel offset";
    case BmpError::kTruncated: return "pixel rows past the end of the data";
    }
    return "?";
}

// Each length check stands before the reads it covers, so the order matters. `out` must not be
// null; it is reset first and stays empty on failure.
BmpError ParseBmpImage(const std::uint8_t* data, std::size_t length, BmpImage* out)
{
    *out = BmpImage();
    if (!data || length < 6) return BmpError::kTooShort;
    if (data[0] != 'B' || data[1] != 'M') return BmpError::kNotBmp;
    if (ReadU32LE(data + 2) != length) return BmpError::kFileSize;
    // The 14-byte file header plus the smallest info header, 26 bytes, covers the pixel offset and
    // the header size read next.
    if (length < kFileHeader + 12) return BmpError::kTooShort;
    const std::uint32_t offBits = ReadU32LE(data + 10);
    const std::uint8_t* h = data + kFileHeader;
    const std::uint32_t headerSize = ReadU32LE(h);
    const bool core = headerSize == 12;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return BmpError::kHeader;
    if (length - kFileHeader < headerSize) return BmpError::kHeader;

    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0, clrUsed = 0;
    // A core header has unsigned 16-bit sides, so its height is never negative; it has no
    // compression or colour-count field, and both stay 0.
    if (core) {
        width = ReadU16LE(h + 4);
        height = ReadU16LE(h + 6);
        planes = ReadU16LE(h + 8);
        bitCount = ReadU16LE(h + 10);
    } else {
        width = static_cast<std::int32_t>(ReadU32LE(h + 4));
        height = static_cast<std::int32_t>(ReadU32LE(h + 8));
        planes = ReadU16LE(h + 12);
        bitCount = ReadU16LE(h + 14);
        compression = ReadU32LE(h + 16);
        clrUsed = ReadU32LE(h + 32);
    }
    // The bounds on height also make its negation below free of overflow.
    if (width <= 0 || width > kMaxBmpSide || height == 0 || height < -kMaxBmpSide || height > kMaxBmpSide)
        return BmpError::kDimensions;
    if (planes != 1) return BmpError::kFormat;
    switch (bitCount) {
    case 1: case 4: case 8: case 24:
        if (compression != 0) return BmpError::kFormat;
        break;
    case 16: case 32:
        if (compression != 0 && compression != 3) return BmpError::kFormat;
        break;
    default:
        return BmpError::kFormat; // RLE and the rest have no fixed row size
    }

    // What GDI reads behind the header: masks of a 40-byte header with bit
    // fields, then the colour table (only images of 8 bits or less use one).
    const std::uint32_t maskBytes = (!core && headerSize == 40 && compression == 3) ? 12 : 0;
    const std::uint32_t maxColors = bitCount <= 8 ? (1u << bitCount) : 0;
    std::uint32_t colors = bitCount <= 8 ? GetDIBColorCount(bitCount, clrUsed, core) : 0;
    if (colors > maxColors) return BmpError::kColorTable;
    const std::uint32_t entryBytes = core ? 3 : 4;
    const std::uint64_t tableEnd = std::uint64_t{kFileHeader} + headerSize + maskBytes + std::uint64_t{colors} * entryBytes;
    // A gap between table and pixels is accepted, an overlap is not. For an 8-bit image with a
    // 40-byte header and 256 colours the table ends at 14 + 40 + 1024 = 1078. The upper bound
    // keeps the subtraction in the next size check from going below zero.
    if (offBits < tableEnd || offBits > length) return BmpError::kPixelOffset;

    const std::uint32_t rowBytes = DibRowBytes(width, bitCount);
    const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
    if (std::uint64_t{rowBytes} * rows > length - offBits) return BmpError::kTruncated;

    // A normalised info block: a 40-byte header, masks, table of RGBQUADs.
    std::vector<std::uint8_t> info(kInfoHeader + maskBytes + std::size_t{colors} * 4, 0);
    WriteU32LE(&info[0], kInfoHeader);
    WriteU32LE(&info[4], static_cast<std::uint32_t>(width));
    WriteU32LE(&info[8], static_cast<std::uint32_t>(height));
    WriteU16LE(&info[12], 1);
    WriteU16LE(&info[14], bitCount);
    WriteU32LE(&info[16], compression);
    // This 32-bit product cannot wrap: it was found to fit within the data, whose length equals a
    // 32-bit field.
    WriteU32LE(&info[20], rowBytes * rows);
    WriteU32LE(&info[32], colors);
    // maskBytes is 0 for these headers, so no room was set aside and the 12 bytes have to be
    // inserted.
    if (headerSize >= 52 && compression == 3) {
        // Masks inside a larger header: a 40-byte header with bit fields
        // reads them right behind it.
        info.insert(info.begin() + kInfoHeader, h + 40, h + 52);
    } else if (maskBytes) {
        std::memcpy(&info[kInfoHeader], h + headerSize, maskBytes);
    }
    // Counting back from the end finds the table whether or not masks precede it.
    const std::size_t tableAt = info.size() - std::size_t{colors} * 4;
    const std::uint8_t* table = h + headerSize + maskBytes;
    for (std::uint32_t i = 0; i < colors; ++i) {
        // Three colour bytes are copied from either entry size and the fourth is cleared, which
        // widens core entries to four bytes.
        std::memcpy(&info[tableAt + i * 4], table + i * entryBytes, 3);
        info[tableAt + i * 4 + 3] = 0;
    }

    out->info = std::move(info);
    out->width = width;
    out->height = height;
    out->bitCount = bitCount;
    out->compression = compression;
    out->rowBytes = rowBytes;
    out->rows = rows;
    out->pixelOffset = offBits;
    return BmpError::kNone;
}

// Fields are written one by one because the struct in memory may have padding after bfType.
std::vector<std::uint8_t> BmpFileHeader::Bytes() const
{
    std::vector<std::uint8_t> b(14, 0);
    WriteU16LE(&b[0], bfType);
    WriteU32LE(&b[2], bfSize);
    WriteU16LE(&b[6], bfReserved1);
    WriteU16LE(&b[8], bfReserved2);
    WriteU32LE(&b[10], bfOffBits);
    return b;
}

BmpFileHeader MakeBmpFileHeader(std::uint32_t dibBytes, std::uint32_t headerBytes)
{
    BmpFileHeader f;
    f.bfSize = dibBytes + kFileHeader;
    f.bfOffBits = kFileHeader + headerBytes;
    return f;
}

std::vector<std::uint32_t> PlanChunkedWrites(std::uint32_t total, std::uint32_t chunk)
{
    std::vector<std::uint32_t> plan;
    // A chunk of 0 would never reduce the total, so it gives an empty plan.
    if (chunk == 0) return plan;
    // 70000 bytes in chunks of 32768 give 32768, 32768 and 4464.
    while (total > chunk) {
        plan.push_back(chunk);
        total -= chunk;
    }
    if (total) plan.push_back(total);
    return plan;
}

std::uint32_t PackedDibHeaderBytes(const std::uint8_t* dib, std::size_t length)
{
    if (!dib || length < 12) return 0;
    const std::uint32_t size = ReadU32LE(dib);
    if (size == 12) {
        // An 8-bit core bitmap gives 12 + 768 = 780; the result is 0 if the data is shorter than
        // that.
        const std::uint32_t n = GetDIBPaletteSize(ReadU16LE(dib + 10), 0, true);
        return 12 + n <= length ? 12 + n : 0;
    }
    if (size < 40 || length < 40 || size > length) return 0;
    const std::uint32_t bits = ReadU16LE(dib + 14);
    const std::uint32_t compression = ReadU32LE(dib + 16);
    // Masks follow the header only when it is the 40-byte one; larger headers hold them inside.
    std::uint64_t total = size + (size == 40 && compression == 3 ? 12 : 0);
    // Deeper DIBs may carry a table too: biClrUsed entries before the rows.
    total += GetDIBPaletteSize(bits, ReadU32LE(dib + 32), false);
    return total <= length ? static_cast<std::uint32_t>(total) : 0;
}

} // namespace kel
