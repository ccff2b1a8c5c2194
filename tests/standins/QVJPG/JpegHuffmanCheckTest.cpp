// The look at a JPEG's Huffman tables before the stand-ins decode it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "standins/QVJPG/JpegHuffmanCheck.h"
#include "tests/support/BodyBytes.h"

using kel::standin::JpegHuffmanCountsFit;

namespace {

using Bytes = std::vector<std::uint8_t>;

using kel::test::operator+;

// One table: its class byte, sixteen counts (the codes spread over them)
// and that many symbols.
Bytes Table(std::size_t codes)
{
    Bytes t{0x10};
    // The remainder goes to the first counts: 300 codes give twelve counts of 19 and four of 18.
    for (int i = 0; i < 16; ++i)
        t.push_back(static_cast<std::uint8_t>(codes / 16 + (std::size_t(i) < codes % 16 ? 1 : 0)));
    t.resize(t.size() + codes, 0x01);
    return t;
}

// A marker segment whose length field is `length`, or the content's own.
Bytes Segment(std::uint8_t marker, const Bytes& content, int length = -1)
{
    // A JPEG segment length includes its own two bytes, hence the 2. Table(256) has 273 bytes, so
    // its segment states 275.
    const std::size_t n = length < 0 ? content.size() + 2 : std::size_t(length);
    return Bytes{0xFF, marker, std::uint8_t(n >> 8), std::uint8_t(n)} + content;
}

const Bytes kStart{0xFF, 0xD8};
const Bytes kEnd{0xFF, 0xD9};

TEST(JpegHuffmanCheck, TablesOfMoreThan256CodesAreRefusedWhereverTheDecoderReadsThem)
{
    // The bytes inside this segment look like a table marker. They must be skipped by the
    // segment's length and not searched.
    const Bytes app = Segment(0xE0, Bytes{0xFF, 0xC4, 0x00, 0x20} + Table(300));
    // Holds what a scan may contain before the next marker: a stuffed FF 00, a restart marker FF
    // D0, and trailing FF fill bytes.
    const Bytes coded{0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF};
    // The stated length of 19 covers the length field, the class byte and the sixteen counts, so
    // the 300 symbols lie past the segment's end. The counts alone must be enough to refuse it.
    const struct {
        const char* what;
        Bytes jpeg;
        bool fits;
    } cases[] = {
        {"not a JPEG", Bytes{0x89, 'P', 'N', 'G'} + Table(300), true},
        {"a full table", kStart + Segment(0xC4, Table(256)) + kEnd, true},
        {"one code too many", kStart + Segment(0xC4, Table(257)) + kEnd, false},
        {"one too many after fill bytes", Bytes{0xFF, 0xFF} + kStart + Segment(0xC4, Table(257)), false},
        {"the second table of a segment", kStart + Segment(0xC4, Table(10) + Table(400)) + kEnd, false},
        {"a table past its segment's end", kStart + Segment(0xC4, Table(300), 19) + kEnd, false},
        {"counts cut off by the end of the data", kStart + Segment(0xC4, Bytes{0x10, 0x80, 0x70}, 40), true},
        {"after a scan's coded data", kStart + Segment(0xDA, Bytes(10, 0)) + coded + Segment(0xC4, Table(300)),
         false},
        {"inside another segment", kStart + app + Segment(0xC4, Table(16)) + kEnd, true},
        {"after the image's end", kStart + kEnd + Segment(0xC4, Table(300)), true},
    };
    // The label in each failure message names the case, since all of them share this one line.
    for (const auto& c : cases)
        EXPECT_EQ(JpegHuffmanCountsFit(c.jpeg.data(), c.jpeg.size()), c.fits) << c.what;
}

} // namespace
