/*
 * Walks the blocks of a GIF held in memory and turns its images into 8-bit indices. Open must
 * succeed first: it takes the screen size and global table and keeps its own copy of the rest in
 * m_Data. Each ReadNextImage call continues at m_nPos, gathers the extensions before an image,
 * reads its descriptor and local table, and runs DecodeLzw. That pulls bytes through NextCode,
 * NextLzwByte and ReadByte and hands full lines to WriteLine. The bit, block and row fields belong
 * to one image and are reset by DecodeLzw.
 */
#include "graphics/GifReader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/LittleEndian.h"

namespace kel {

namespace {

// Codes never grow past 12 bits, so 4096 entries cover each code that can be read, and table
// look-ups by code need no range check.
constexpr int kMaxCodes = 4096;

bool IsGifSignature(const std::uint8_t* p)
{
    return p[0] == 'G' && p[1] == 'I' && p[2] == 'F' && p[3] == '8' && (p[4] == '7' || p[4] == '9') && p[5] == 'a';
}

} // namespace

// The reader is reset first and marked open last, so a failed call leaves it closed even if it
// held a GIF before.
bool GifReader::Open(const std::uint8_t* data, std::size_t length, bool header)
{
    *this = GifReader();
    if (!data) return false;
    const std::size_t start = header ? 6 : 0;
    if (length < start + 7) return false;
    if (header && !IsGifSignature(data)) return false;
    const std::uint8_t* sd = data + start;
    m_nWidth = ReadU16LE(sd);
    m_nHeight = ReadU16LE(sd + 2);
    const std::uint8_t flags = sd[4];
    m_nBackgroundIndex = sd[5];
    std::size_t pos = start + 7;
    if (flags & 0x80) {
        // The low three bits give the table size as a power of two: 0 means 2 entries, 7 means
        // 256.
        const std::size_t entries = std::size_t{1} << ((flags & 7) + 1);
        if (length - pos < entries * 3) return false;
        m_GlobalTable.assign(data + pos, data + pos + entries * 3);
        pos += entries * 3;
        if (m_nBackgroundIndex < entries) {
            const std::uint8_t* e = &m_GlobalTable[std::size_t{m_nBackgroundIndex} * 3];
            m_crBackground = 0x02000000u | (std::uint32_t{e[2]} << 16) | (std::uint32_t{e[1]} << 8) | e[0];
        }
    }
    // Copied, so the caller may free its data once Open returns.
    m_Data.assign(data + pos, data + length);
    m_nPos = 0;
    m_bOpen = true;
    return true;
}

int GifReader::ReadByte()
{
    if (m_nPos >= m_Data.size()) return kLzwEndOfData;
    return m_Data[m_nPos++];
}

bool GifReader::Skip(std::size_t n)
{
    // m_nPos never exceeds m_Data.size(), so this subtraction cannot wrap. A failed skip moves to
    // the end of the data, so later reads fail too.
    if (m_Data.size() - m_nPos < n) {
        m_nPos = m_Data.size();
        return false;
    }
    m_nPos += n;
    return true;
}

// Skips data sub-blocks up to and including the zero-length terminator.
bool GifReader::SkipSubBlocks()
{
    for (;;) {
        const int len = ReadByte();
        if (len < 0) return false;
        if (len == 0) return true;
        if (!Skip(static_cast<std::size_t>(len))) return false;
    }
}

bool GifReader::ReadExtension(GifImage* image)
{
    const int label = ReadByte();
    switch (label) {
    case 0xF9: {
        if (ReadByte() != 4) return false;
        if (m_Data.size() - m_nPos < 5) return false;
        const std::uint8_t* p = &m_Data[m_nPos];
        // A packed byte of 0x09 means transparent with disposal 2, and a delay of 7 hundredths
        // becomes 70 ms. A later control block before the same image overwrites these values.
        image->transparent = (p[0] & 1) != 0;
        image->disposal = (p[0] >> 2) & 7;
        image->delayMs = ReadU16LE(p + 1) * 10;
        image->transparentIndex = p[3];
        m_nPos += 5; // packed, delay, index and the block terminator
        return true;
    }
    case 0xFE:
        return SkipSubBlocks();
    case 0x01:
        // The fixed part is skipped together with its size byte, 1 + 12 bytes here and 1 + 11 for
        // the application block below.
        return Skip(13) && SkipSubBlocks();
    case 0xFF:
        return Skip(12) && SkipSubBlocks();
    default:
        return false;
    }
}

GifRead GifReader::ReadNextImage(GifImage* image)
{
    if (!m_bOpen || m_nPos >= m_Data.size()) return GifRead::kNoImage;
    *image = GifImage();
    int b = ReadByte();
    while (b == 0x21) {
        if (!ReadExtension(image)) return GifRead::kFailed;
        b = ReadByte();
    }
    // A trailer, an unknown block or the end of the data means that no image follows, which is not
    // a failure.
    if (b != 0x2C) return GifRead::kNoImage;
    if (m_Data.size() - m_nPos < 9) return GifRead::kFailed;
    const std::uint8_t* d = &m_Data[m_nPos];
    image->left = ReadU16LE(d);
    image->top = ReadU16LE(d + 2);
    image->width = ReadU16LE(d + 4);
    image->height = ReadU16LE(d + 6);
    const std::uint8_t flags = d[8];
    m_nPos += 9;
    image->interlaced = (flags & 0x40) != 0;
    // Rows are padded to a multiple of 4, so a width of 5 takes 8 bytes.
    image->bytesPerRow = (image->width + 3) & ~3;
    if (flags & 0x80) {
        const std::size_t entries = std::size_t{1} << ((flags & 7) + 1);
        if (m_Data.size() - m_nPos < entries * 3) return GifRead::kFailed;
        image->localTable.assign(m_Data.begin() + static_cast<std::ptrdiff_t>(m_nPos),
                                 m_Data.begin() + static_cast<std::ptrdiff_t>(m_nPos + entries * 3));
        m_nPos += entries * 3;
    }
    // Checked before the allocation, since a descriptor can ask for up to 65535 x 65535 pixels.
    if (std::int64_t{image->width} * image->height > kMaxImagePixels) return GifRead::kFailed;
    try {
        // Filled with 0, so rows that the data never delivers hold index 0.
        image->pixels.assign(static_cast<std::size_t>(image->bytesPerRow) * static_cast<std::size_t>(image->height), 0);
    } catch (const std::bad_alloc&) {
        return GifRead::kFailed;
    }
    const int rc = DecodeLzw(image);
    if (rc != 0) {
        image->pixels.clear();
        image->localTable.clear();
        return GifRead::kFailed;
    }
    // The block terminator and a trailer right behind the image are consumed.
    if (m_nPos < m_Data.size() && m_Data[m_nPos] == 0x3B) ++m_nPos;
    return GifRead::kImage;
}

// Next data byte of the image's sub-blocks. A zero-length block ends the
// data (it is consumed); the end of the buffer is an error.
int GifReader::NextLzwByte()
{
    if (m_bBlockEnd) return kLzwEndOfData;
    if (m_nBlockLeft == 0) {
        const int len = ReadByte();
        // m_bBlockEnd stays false here, which is how DecodeLzw tells data cut off by the buffer
        // from data ended by its terminator.
        if (len < 0) return kLzwEndOfData;
        if (len == 0) {
            m_bBlockEnd = true;
            return kLzwEndOfData;
        }
        m_nBlockLeft = len;
    }
    const int b = ReadByte();
    if (b < 0) return kLzwEndOfData;
    --m_nBlockLeft;
    return b;
}

// Codes are packed from the lowest bit up and may span bytes and sub-blocks. With 3-bit codes,
// byte 0x4C gives 4, then 1, and its last 2 bits wait for the next byte. At most 19 bits are ever
// held, so the 32-bit buffer cannot overflow.
int GifReader::NextCode(int codeSize)
{
    while (m_nBitsLeft < codeSize) {
        const int b = NextLzwByte();
        if (b < 0) return b;
        m_nBitBuffer |= static_cast<std::uint32_t>(b) << m_nBitsLeft;
        m_nBitsLeft += 8;
    }
    const int code = static_cast<int>(m_nBitBuffer & ((1u << codeSize) - 1));
    m_nBitBuffer >>= codeSize;
    m_nBitsLeft -= codeSize;
    return code;
}

void GifReader::WriteLine(GifImage* image, const std::uint8_t* line)
{
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    if (m_nLinesWritten >= image->height) return;
    ++m_nLinesWritten;
    std::int32_t row = m_nNextRow;
    if (image->interlaced) {
        // A loop, because a low image can skip whole passes: with height 3 the rows come as 0, 2,
        // 1, since pass 1 would start at row 4. With height 10 the order is 0, 8, 4, 2, 6, 1, 3,
        // 5, 7, 9.
        while (m_nPass < 4 && row >= image->height) {
            ++m_nPass;
            if (m_nPass < 4) row = kStart[m_nPass];
        }
        if (m_nPass >= 4) return;
        m_nNextRow = row + kStep[m_nPass];
    } else {
        m_nNextRow = row + 1;
    }
    if (row < 0 || row >= image->height) return;
    std::memcpy(&image->pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(image->bytesPerRow)], line,
                static_cast<std::size_t>(image->width));
}

int GifReader::DecodeLzw(GifImage* image)
{
    m_nBlockLeft = 0;
    m_nBitsLeft = 0;
    m_nBitBuffer = 0;
    m_bBlockEnd = false;
    m_nPass = 0;
    m_nNextRow = 0;
    m_nLinesWritten = 0;

    const int minSize = ReadByte();
    if (minSize < 2 || minSize > 9) return minSize < 0 ? minSize : kLzwBadCodeSize;
    const std::int32_t lineWidth = image->width;
    std::vector<std::uint8_t> line;
    try {
        line.resize(static_cast<std::size_t>(lineWidth) + 1);
        m_Suffix.assign(kMaxCodes, 0);
        m_Prefix.assign(kMaxCodes, 0);
        m_Stack.assign(kMaxCodes + 1, 0);
    } catch (const std::bad_alloc&) {
        return kLzwNoMemory;
    }
    // With minSize 2 the literals are 0 to 3, clear is 4, end is 5, the first free entry is 6, and
    // codes start at 3 bits.
    const int clear = 1 << minSize;
    const int end = clear + 1;
    const int firstFree = clear + 2;
    int codeSize = minSize + 1;
    int topSlot = 1 << codeSize;
    int slot = firstFree;
    int oldCode = -1;
    std::uint8_t firstChar = 0;
    int badCodes = 0;
    std::size_t fill = 0;
    int result = 0;

    auto emit = [&](std::uint8_t px) {
        if (lineWidth <= 0) return;
        line[fill++] = px;
        if (fill == static_cast<std::size_t>(lineWidth)) {
            WriteLine(image, line.data());
            fill = 0;
        }
    };

    for (;;) {
        int code = NextCode(codeSize);
        if (code < 0) {
            // Data that stops at its terminator without an end code still
            // yields its rows; running off the buffer fails the image.
            result = m_bBlockEnd ? 0 : code;
            break;
        }
        if (code == end) break;
        if (code == clear) {
            codeSize = minSize + 1;
            topSlot = 1 << codeSize;
            slot = firstFree;
            do {
                code = NextCode(codeSize);
            } while (code == clear);
            if (code < 0) {
                result = m_bBlockEnd ? 0 : code;
                break;
            }
            if (code == end) break;
            // The first code after a clear must be a literal because the table is empty; anything
            // else is taken as 0. It adds no entry, as there is no previous string to extend.
            if (code >= slot) code = 0;
            oldCode = code;
            firstChar = static_cast<std::uint8_t>(code);
            emit(firstChar);
            continue;
        }
        std::size_t sp = 0;
        int cur = code;
        if (cur >= slot) {
            // A code not yet in the table: only the next free one can be
            // resolved (the previous string plus its own first character).
            if (cur > slot || oldCode < 0) ++badCodes;
            if (oldCode < 0) continue;
            // The stack is emptied from the top, so the string's last character goes in first.
            // With minSize 2, codes 4, 1, 6 reach this with slot 6: the 1 is pushed here, oldCode
            // 1 supplies the other, and the output is 1, then 1 1.
            m_Stack[sp++] = firstChar;
            cur = oldCode;
        }
        // Each entry holds its last character and the code of the string before it, so the walk
        // runs backwards to a literal. Bad codes can link entries into a ring; the stack size ends
        // such a walk.
        while (cur >= firstFree && sp < m_Stack.size()) {
            m_Stack[sp++] = m_Suffix[static_cast<std::size_t>(cur)];
            cur = m_Prefix[static_cast<std::size_t>(cur)];
        }
        if (sp >= m_Stack.size()) {
            ++badCodes;
            break;
        }
        m_Stack[sp++] = static_cast<std::uint8_t>(cur);
        firstChar = static_cast<std::uint8_t>(cur);
        // The new entry is the previous string plus this string's first character, known only now.
        // Once all 4096 entries are used, the table stays as it is until a clear code.
        if (oldCode >= 0 && slot < topSlot) {
            m_Suffix[static_cast<std::size_t>(slot)] = firstChar;
            m_Prefix[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(oldCode);
            ++slot;
        }
        // The width grows as soon as the last code of the current size is assigned: filling entry
        // 7 moves from 3-bit to 4-bit codes. Doing this a code earlier or later would misread all
        // that follows.
        if (slot >= topSlot && codeSize < 12) {
            topSlot <<= 1;
            ++codeSize;
        }
        oldCode = code;
        while (sp > 0) emit(m_Stack[--sp]);
    }
    // Decoding goes on past a bad code, but one is enough to fail the image, and ReadNextImage
    // then drops its pixels.
    if (result == 0 && badCodes > 0) result = kLzwEndOfData;
    if (result != 0) return result;

    // Whatever is left of the image data (the rest of the sub-block and any
    // further sub-blocks) is skipped up to its terminator, so the next block
    // is read from the right place. Data that ends before the terminator
    // still leaves the image whole: its end code was read.
    if (!m_bBlockEnd && Skip(static_cast<std::size_t>(m_nBlockLeft)))
        SkipSubBlocks();
    m_nBlockLeft = 0;
    return 0;
}

} // namespace kel
