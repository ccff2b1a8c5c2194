/*
 * Appends GIF blocks to one public byte vector, in the order the methods are called. Header goes
 * first, Control comes before the image it applies to, and Trailer closes the file. Both image
 * methods write a descriptor, the minimum code size and LZW codes packed by BitWriter. Block order
 * and field values are not checked, so tests can also build malformed files or edit the bytes
 * directly.
 */
#pragma once
// Builds small GIF files for the tests: screen descriptor, colour tables,
// extensions and LZW image data, either encoded from pixel indices or from
// an explicit list of codes.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/LittleEndian.h"

namespace kel::test {

class GifBuilder {
public:
    GifBuilder& Header(int width, int height, const std::vector<std::uint8_t>& globalRgb = {}, int bgIndex = 0,
                       bool signature = true)
    {
        // Without the signature the data starts at the screen descriptor, for readers opened past
        // the first six bytes.
        if (signature) Put({'G', 'I', 'F', '8', '9', 'a'});
        Put16(width);
        Put16(height);
        const int bits = TableBits(globalRgb);
        // 0x80 says a global table follows, 0x70 is the colour resolution, and the low three bits
        // hold the table size as bits - 1. Four colours give bits 2 and the byte 0xF1.
        bytes.push_back(static_cast<std::uint8_t>(globalRgb.empty() ? 0 : (0x80 | 0x70 | (bits - 1))));
        bytes.push_back(static_cast<std::uint8_t>(bgIndex));
        bytes.push_back(0);
        PutTable(globalRgb, bits);
        return *this;
    }

    // blockSize changes just the stated length. Four data bytes are written whatever it says, so 5
    // makes a block whose length is wrong.
    GifBuilder& Control(int disposal, bool transparent, int index, int delayHundredths, int blockSize = 4)
    {
        Put({0x21, 0xF9, static_cast<std::uint8_t>(blockSize)});
        // Disposal sits above the two low bits and transparency in bit 0: disposal 2 with
        // transparency gives 9.
        bytes.push_back(static_cast<std::uint8_t>((disposal << 2) | (transparent ? 1 : 0)));
        Put16(delayHundredths);
        bytes.push_back(static_cast<std::uint8_t>(index));
        bytes.push_back(0);
        return *this;
    }

    GifBuilder& Comment(const char* text)
    {
        Put({0x21, 0xFE});
        SubBlocks(std::vector<std::uint8_t>(text, text + std::char_traits<char>::length(text)));
        return *this;
    }

    GifBuilder& Application()
    {
        // An 11-byte identifier, then a 3-byte sub-block (1 and a 16-bit loop count of 0, which
        // means forever) and the terminator.
        Put({0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
        return *this;
    }

    // Indices in natural row order; interlaced images are stored by passes.
    GifBuilder& Image(int left, int top, int width, int height, const std::vector<std::uint8_t>& indices,
                      int minCodeSize = 2, bool interlaced = false, const std::vector<std::uint8_t>& localRgb = {})
    {
        Descriptor(left, top, width, height, interlaced, localRgb);
        std::vector<std::uint8_t> order;
        if (!interlaced) {
            order = indices;
        } else {
            // The four interlace passes. With 10 rows the stored order is 0, 8, then 4, then 2, 6,
            // then 1, 3, 5, 7, 9. `indices` must hold width * height entries.
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (int r = start[p]; r < height; r += step[p])
                    order.insert(order.end(), indices.begin() + r * width, indices.begin() + (r + 1) * width);
        }
        bytes.push_back(static_cast<std::uint8_t>(minCodeSize));
        SubBlocks(EncodeLiterals(order, minCodeSize));
        return *this;
    }

    // Image data from explicit codes, each written with the given size.
    struct Code { int value; int size; };
    // Codes go out as given, so the caller supplies the clear and end codes and the widths, and
    // can write codes a decoder must refuse.
    GifBuilder& ImageCodes(int left, int top, int width, int height, int minCodeSize, const std::vector<Code>& codes,
                           bool terminate = true)
    {
        Descriptor(left, top, width, height, false, {});
        bytes.push_back(static_cast<std::uint8_t>(minCodeSize));
        BitWriter w;
        for (const Code& c : codes) w.Put(c.value, c.size);
        if (terminate) SubBlocks(w.Finish());
        else {
            // One sub-block with no zero length after it. Its length is a single byte, so the
            // packed codes must fit in 255 bytes.
            std::vector<std::uint8_t> data = w.Finish();
            bytes.push_back(static_cast<std::uint8_t>(data.size()));
            bytes.insert(bytes.end(), data.begin(), data.end());
        }
        return *this;
    }

    GifBuilder& Raw(std::initializer_list<std::uint8_t> b) { Put(b); return *this; }
    GifBuilder& Trailer() { bytes.push_back(0x3B); return *this; }

    std::vector<std::uint8_t> bytes;

    // Literal-only LZW: a clear code before the table would widen the codes.
    static std::vector<std::uint8_t> EncodeLiterals(const std::vector<std::uint8_t>& indices, int minCodeSize)
    {
        // For minCodeSize 2: clear is 4, end is 5, the first free code is 6, codes take 3 bits and
        // limit is 8 - 6 = 2. Indices must stay below clear, or they would read as control codes.
        const int clear = 1 << minCodeSize, end = clear + 1, firstFree = clear + 2;
        const int size = minCodeSize + 1, limit = (1 << size) - firstFree;
        BitWriter w;
        w.Put(clear, size);
        int count = 0;
        for (std::uint8_t v : indices) {
            // A decoder adds table entries as it reads codes. Clearing after every `limit`
            // literals keeps its table from growing to where codes get wider, so one code size
            // serves the whole image.
            if (count == limit) {
                w.Put(clear, size);
                count = 0;
            }
            w.Put(v, size);
            ++count;
        }
        w.Put(end, size);
        return w.Finish();
    }

private:
    // Packs codes from the lowest bit up, as GIF requires. Codes 4, 1, 2, 5 of 3 bits each become
    // 0x8C, 0x0A.
    struct BitWriter {
        std::vector<std::uint8_t> out;
        std::uint32_t acc = 0;
        int bits = 0;
        void Put(int value, int size)
        {
            // `value` must fit in `size` bits, or it would spill into the next code. At most 7
            // bits are left over from earlier calls.
            acc |= static_cast<std::uint32_t>(value) << bits;
            bits += size;
            while (bits >= 8) {
                out.push_back(static_cast<std::uint8_t>(acc & 0xFF));
                acc >>= 8;
                bits -= 8;
            }
        }
        std::vector<std::uint8_t> Finish()
        {
            // The last partial byte goes out with its unused high bits zero.
            if (bits > 0) out.push_back(static_cast<std::uint8_t>(acc & 0xFF));
            acc = 0;
            bits = 0;
            return out;
        }
    };

    static int TableBits(const std::vector<std::uint8_t>& rgb)
    {
        // Finds the smallest power of two of 3-byte colours that holds the table, at least two: 5
        // colours, 15 bytes, give bits 3, which is 8 entries. An empty table gives 1 too, so
        // callers test for empty themselves.
        int bits = 1;
        while ((3u << bits) < rgb.size()) ++bits;
        return bits;
    }

    void PutTable(const std::vector<std::uint8_t>& rgb, int bits)
    {
        if (rgb.empty()) return;
        // The file must hold as many entries as the size field states, so a shorter table is
        // filled up with black.
        std::vector<std::uint8_t> t(3u << bits, 0);
        std::copy(rgb.begin(), rgb.end(), t.begin());
        bytes.insert(bytes.end(), t.begin(), t.end());
    }

    void Descriptor(int left, int top, int width, int height, bool interlaced, const std::vector<std::uint8_t>& localRgb)
    {
        bytes.push_back(0x2C);
        Put16(left);
        Put16(top);
        Put16(width);
        Put16(height);
        const int bits = TableBits(localRgb);
        // Same layout of table flag and size as in the screen descriptor, but 0x40 here marks
        // interlaced rows.
        bytes.push_back(static_cast<std::uint8_t>((localRgb.empty() ? 0 : (0x80 | (bits - 1))) | (interlaced ? 0x40 : 0)));
        PutTable(localRgb, bits);
    }

    void SubBlocks(const std::vector<std::uint8_t>& data)
    {
        // A length byte can state at most 255, so 300 bytes become blocks of 255 and 45. Empty
        // data leaves just the terminator.
        for (std::size_t i = 0; i < data.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - i);
            bytes.push_back(static_cast<std::uint8_t>(n));
            bytes.insert(bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                         data.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        bytes.push_back(0);
    }

    void Put(std::initializer_list<std::uint8_t> b) { bytes.insert(bytes.end(), b); }
    // Low byte first; just the low 16 bits of v are kept.
    void Put16(int v) { AppendU16LE(bytes, static_cast<std::uint16_t>(v)); }
};

} // namespace kel::test
