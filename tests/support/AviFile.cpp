/*
 * Sums up an AVI held in memory as an AviSummary. ReadAvi checks the outer RIFF header, then a
 * Walk goes through the chunks in file order, entering each LIST and filling the summary as it
 * meets headers, frames and the index. The index is compared with the frames gathered up to that
 * point, so the order of chunks in the file matters.
 */
#include "tests/support/AviFile.h"

#include <vector>

namespace kel::test {

namespace {

std::uint32_t U32(const std::string& b, std::size_t at)
{
    // The bound is the end of the whole buffer, not of a chunk; a field that runs past it reads as
    // 0.
    if (at + 4 > b.size())
        return 0;
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at)
{
    return at + 2 > b.size() ? 0 : std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

bool Is(const std::string& b, std::size_t at, const char* id)
{
    return at + 4 <= b.size() && b.compare(at, 4, id) == 0;
}

struct Walk {
    Walk(const std::string& bytes, AviSummary& summary) : b(bytes), s(summary) {}
    const std::string& b;
    AviSummary& s;
    // 0 stands for "not found": the walk starts at byte 12, so no real list can sit there.
    std::size_t moviAt = 0;
    struct Chunk {
        std::size_t offset;  // from the 'movi' type word
        std::uint32_t size;
    };
    std::vector<Chunk> frames;
    bool ok = true;

    // The chunks in [from, to).
    void Chunks(std::size_t from, std::size_t to)
    {
        std::size_t at = from;
        while (ok && at + 8 <= to) {
            const std::uint32_t size = U32(b, at + 4);
            const std::size_t body = at + 8;
            // A chunk that claims more than its container holds ends the whole walk, since the
            // loops of the outer lists test ok too.
            if (body + size > to) {
                ok = false;
                return;
            }
            if (Is(b, at, "LIST")) {
                if (Is(b, body, "movi"))
                    moviAt = body;
                // The nested chunks start after the four-byte list type. A list too short for that
                // type gives from > to, and the loop ends at once.
                Chunks(body + 4, body + size);
            } else if (Is(b, at, "avih")) {
                s.totalFrames = U32(b, body + 16);
                s.width = U32(b, body + 32);
                s.height = U32(b, body + 36);
            } else if (Is(b, at, "strh")) {
                s.streamLength = U32(b, body + 32);
            } else if (Is(b, at, "strf")) {
                s.bitsPerPixel = U16(b, body + 14);
            } else if (Is(b, at, "00db")) {
                ++s.frameChunks;
                if (size != 0)
                    ++s.dataChunks;
                // A frame directly after the 'movi' word gets offset 4, the way the index counts
                // it.
                frames.push_back(Chunk{at - moviAt, size});
            } else if (Is(b, at, "idx1")) {
                // An entry takes 16 bytes: id, flags, offset and size.
                s.indexEntries = size / 16;
                s.indexMatches = s.indexEntries == frames.size();
                for (std::uint32_t i = 0; s.indexMatches && i < s.indexEntries; ++i) {
                    const std::size_t e = body + 16 * i;
                    s.indexMatches = Is(b, e, "00db") && U32(b, e + 8) == frames[i].offset &&
                                     U32(b, e + 12) == frames[i].size;
                }
            }
            // An odd chunk is followed by a pad byte its size leaves out: at 100 with size 5, the
            // next starts at 114.
            at = body + size + (size & 1);
        }
    }
};

} // namespace

AviSummary ReadAvi(const std::string& bytes)
{
    AviSummary s;
    // The RIFF size leaves out its own eight-byte header, hence the + 8.
    if (!Is(bytes, 0, "RIFF") || !Is(bytes, 8, "AVI ") || std::size_t(U32(bytes, 4)) + 8 != bytes.size())
        return s;
    Walk walk(bytes, s);
    walk.Chunks(12, bytes.size());
    s.valid = walk.ok && walk.moviAt != 0;
    return s;
}

} // namespace kel::test
