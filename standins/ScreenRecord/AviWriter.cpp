/*
 * Builds an AVI file front to back: a fixed 224-byte header whose sizes and counts start at zero,
 * one chunk per frame, then an index. Only at closing are the true numbers known, so the writer
 * seeks back and fills them in. The write helpers share the file handle and a sticky failure flag,
 * so after one failed write the later ones do nothing and the closing call reports it. Frames are
 * accepted only between a successful open and the close.
 */
#include "standins/ScreenRecord/AviWriter.h"

#include <cstring>

namespace kel {

namespace {

// Where the counts sit in the header written by Open.
constexpr long kRiffSizeAt = 4;
// These offsets follow from the order of the Put calls in Open; adding or removing a header field
// there means moving them. For example, 'avih' starts at 24, its data at 32, and the frame total
// is the fifth word: 32 + 4 * 4 = 48.
constexpr long kTotalFramesAt = 48;   // avih: dwTotalFrames
constexpr long kLargestAvihAt = 60;   // avih: dwSuggestedBufferSize
constexpr long kLengthAt = 140;       // strh: dwLength
constexpr long kLargestStrhAt = 144;  // strh: dwSuggestedBufferSize
constexpr long kMoviSizeAt = 216;
constexpr std::uint32_t kKeyFrame = 0x10;
constexpr std::uint32_t kHasIndex = 0x10;

// Packs the letters so that Put writes them in reading order: "RIFF" becomes 0x46464952, lowest
// byte first. Going through uint8_t keeps a negative char from spreading its sign bits.
std::uint32_t FourCc(const char* s)
{
    return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
           std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

// Shifting out the low byte first gives the little-endian order RIFF needs, whatever the byte
// order of the machine.
void Put(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

} // namespace

AviWriter::~AviWriter()
{
    Close();
}

bool AviWriter::Write(const void* data, std::size_t size)
{
    if (m_bFailed || m_pFile == nullptr)
        return false;
    // An empty write counts as success, which lets AddFrame pass size 0 for a repeated frame.
    if (size != 0 && std::fwrite(data, 1, size, m_pFile) != size)
        m_bFailed = true;
    return !m_bFailed;
}

bool AviWriter::WriteU32(std::uint32_t value)
{
    std::vector<std::uint8_t> b;
    Put(b, value);
    return Write(b.data(), b.size());
}

// Leaves the file position just after the patched word, so Close takes its end position before the
// first patch.
bool AviWriter::PatchU32(long at, std::uint32_t value)
{
    if (std::fseek(m_pFile, at, SEEK_SET) != 0)
        return false;
    return WriteU32(value);
}

bool AviWriter::Open(const std::string& path, int width, int height, int bitsPerPixel, int framesPerSecond)
{
    // Finishes a recording still open on this object before its state is reset.
    Close();
    if (width <= 0 || height <= 0 || (bitsPerPixel != 16 && bitsPerPixel != 24) || framesPerSecond <= 0)
        return false;
    m_bFailed = false;
    m_nFrames = 0;
    m_nLargest = 0;
    m_Index.clear();
    m_Last.clear();
    // Rounds each row up to four bytes: 5 pixels at 16 bits take 10 bytes and are stored as 12.
    // Chunk sizes are therefore even, and no RIFF padding byte is needed.
    const std::size_t stride = (std::size_t(width) * std::size_t(bitsPerPixel / 8) + 3) & ~std::size_t(3);
    m_nFrameBytes = stride * std::size_t(height);
    m_pFile = std::fopen(path.c_str(), "wb");
    if (m_pFile == nullptr)
        return false;

    const std::uint32_t w = std::uint32_t(width);
    const std::uint32_t h = std::uint32_t(height);
    std::vector<std::uint8_t> head;
    Put(head, FourCc("RIFF"));
    Put(head, 0);  // patched on close
    Put(head, FourCc("AVI "));
    Put(head, FourCc("LIST"));
    // Counts everything from the 'hdrl' word to the end of 'strf': 192 bytes, from offset 20 to
    // 212.
    Put(head, 4 + 8 + 56 + 8 + 4 + 8 + 56 + 8 + 40);
    Put(head, FourCc("hdrl"));
    Put(head, FourCc("avih"));
    Put(head, 56);
    Put(head, 1000000u / std::uint32_t(framesPerSecond));  // microseconds a frame
    Put(head, std::uint32_t(m_nFrameBytes) * std::uint32_t(framesPerSecond));
    Put(head, 0);
    Put(head, kHasIndex);
    Put(head, 0);  // total frames, patched
    Put(head, 0);
    Put(head, 1);  // streams
    Put(head, 0);  // suggested buffer, patched
    Put(head, w);
    Put(head, h);
    for (int i = 0; i < 4; ++i)
        Put(head, 0);
    Put(head, FourCc("LIST"));
    Put(head, 4 + 8 + 56 + 8 + 40);
    Put(head, FourCc("strl"));
    Put(head, FourCc("strh"));
    Put(head, 56);
    Put(head, FourCc("vids"));
    Put(head, FourCc("DIB "));
    Put(head, 0);  // flags
    Put(head, 0);  // priority, language
    Put(head, 0);  // initial frames
    // Rate divided by scale is the frame rate, so a scale of 1 lets the rate hold it directly.
    Put(head, 1);  // scale
    Put(head, std::uint32_t(framesPerSecond));  // rate
    Put(head, 0);  // start
    Put(head, 0);  // length, patched
    Put(head, 0);  // suggested buffer, patched
    Put(head, 0xFFFFFFFFu);  // quality
    Put(head, 0);  // sample size
    Put16(head, 0);
    Put16(head, 0);
    Put16(head, std::uint16_t(w));
    Put16(head, std::uint16_t(h));
    Put(head, FourCc("strf"));
    Put(head, 40);
    Put(head, 40);
    Put(head, w);
    Put(head, h);  // positive: rows bottom-up
    Put16(head, 1);
    Put16(head, std::uint16_t(bitsPerPixel));
    Put(head, 0);  // BI_RGB
    Put(head, std::uint32_t(m_nFrameBytes));
    for (int i = 0; i < 4; ++i)
        Put(head, 0);
    Put(head, FourCc("LIST"));
    Put(head, 0);  // movi size, patched
    // Taken before the 'movi' word is added, so it is 220, the position of that word.
    m_nMoviAt = long(head.size());
    Put(head, FourCc("movi"));
    if (!Write(head.data(), head.size())) {
        Close();
        return false;
    }
    return true;
}

bool AviWriter::AddFrame(const std::uint8_t* pixels)
{
    if (m_pFile == nullptr || m_bFailed || pixels == nullptr)
        return false;
    // Open clears m_Last, so the first frame never matches and is stored in full.
    const bool same = m_Last.size() == m_nFrameBytes && std::memcmp(m_Last.data(), pixels, m_nFrameBytes) == 0;
    const std::uint32_t size = same ? 0 : std::uint32_t(m_nFrameBytes);
    const long at = std::ftell(m_pFile);
    if (at < 0)
        return m_bFailed = true, false;
    if (!WriteU32(FourCc("00db")) || !WriteU32(size) || !Write(pixels, size))
        return false;
    if (!same)
        m_Last.assign(pixels, pixels + m_nFrameBytes);
    // The offset points at the chunk's own header: the first frame starts at 224 and gets 224 -
    // 220 = 4.
    m_Index.push_back(IndexEntry{std::uint32_t(at - m_nMoviAt), size});
    if (size > m_nLargest)
        m_nLargest = size;
    ++m_nFrames;
    // Each frame reaches the file as it is taken, so a recording still
    // running shows how far it has come.
    if (std::fflush(m_pFile) != 0)
        return m_bFailed = true, false;
    return true;
}

bool AviWriter::Close()
{
    if (m_pFile == nullptr)
        return false;
    // Marks the end of the frame data before the index is added, since the index lies outside the
    // 'movi' list.
    const long moviEnd = std::ftell(m_pFile);
    WriteU32(FourCc("idx1"));
    WriteU32(std::uint32_t(m_Index.size() * 16));
    for (const IndexEntry& e : m_Index) {
        WriteU32(FourCc("00db"));
        // An empty chunk can't be decoded by itself, so only full frames are marked as key frames.
        WriteU32(e.size != 0 ? kKeyFrame : 0);
        WriteU32(e.offset);
        WriteU32(e.size);
    }
    const long end = std::ftell(m_pFile);
    if (moviEnd < 0 || end < 0)
        m_bFailed = true;
    if (!m_bFailed) {
        // The RIFF size leaves out its own tag and size word, hence the 8. With one 24-byte frame
        // the index starts at 256 and the file ends at 280, giving 272 here and 256 - 220 = 36 for
        // 'movi'.
        PatchU32(kRiffSizeAt, std::uint32_t(end - 8));
        PatchU32(kTotalFramesAt, m_nFrames);
        PatchU32(kLargestAvihAt, m_nLargest);
        PatchU32(kLengthAt, m_nFrames);
        PatchU32(kLargestStrhAt, m_nLargest);
        PatchU32(kMoviSizeAt, std::uint32_t(moviEnd - m_nMoviAt));
    }
    // fclose flushes what is still buffered, so a write error can first show up here.
    if (std::fclose(m_pFile) != 0)
        m_bFailed = true;
    m_pFile = nullptr;
    m_Last.clear();
    m_Index.clear();
    return !m_bFailed;
}

} // namespace kel
