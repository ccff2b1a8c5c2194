/*
 * Converts frames between their plain and compressed forms by building a new frame and leaving the
 * source untouched. Both directions run the codec straight into the new buffer behind the header,
 * then copy the old header and patch its id and body length. A null result means that no new frame
 * was made.
 */
#include "platform/net/QVFrameZip.h"

#include <cstring>
#include <vector>

#include "base/LittleEndian.h"

namespace {
void SetWhy(std::string* why, const char* text)
{
    if (why)
        *why = text;
}
}  // namespace

QVMsgFramePtr QVInflateFrame(const QVMsgFrame& frame, QVZipFunc uncompress, std::string* why)
{
    if (!QVFrameIsZipped(frame.Id())) {
        SetWhy(why, "frame is not compressed");
        return nullptr;
    }
    if (uncompress == nullptr) {
        SetWhy(why, "no decompressor");
        return nullptr;
    }
    const std::uint32_t bodyLength = frame.BodyLength();
    if (bodyLength < 4) {
        SetWhy(why, "compressed body shorter than its size word");
        return nullptr;
    }
    // The limit is checked before the buffer is allocated, because this size comes from the frame
    // itself.
    const std::uint32_t announced = kel::ReadU32LE(frame.Body());
    if (announced > kQVMaxInflatedBody) {
        SetWhy(why, "announced size exceeds the limit");
        return nullptr;
    }
    const std::size_t header = frame.HeaderSize();
    std::vector<std::uint8_t> bytes(header + announced);
    std::uint32_t produced = announced;
    // A zero-sized destination still needs a valid pointer.
    std::uint8_t scratch = 0;
    std::uint8_t* dst = announced != 0 ? bytes.data() + header : &scratch;
    if (uncompress(dst, &produced, frame.Body() + 4, bodyLength - 4) != 0) {
        SetWhy(why, "decompression failed");
        return nullptr;
    }
    if (produced > announced) {
        SetWhy(why, "decompressor overran its destination");
        return nullptr;
    }
    // The codec may deliver less than announced; the frame then shrinks to what was written.
    bytes.resize(header + produced);
    // Copying the whole header keeps a code word, if there is one; only the first two words are
    // replaced.
    std::memcpy(bytes.data(), frame.Data(), header);
    kel::WriteU32LE(bytes.data(), frame.Id() & ~kQVFrameZipBit);
    kel::WriteU32LE(bytes.data() + 4, produced);
    return QVMsgFrame::FromBytes(std::move(bytes));
}

QVMsgFramePtr QVDeflateFrame(const QVMsgFrame& frame, QVZipFunc compress)
{
    const std::uint32_t bodyLength = frame.BodyLength();
    if (compress == nullptr || bodyLength < 100 || (frame.Id() & kQVFrameZipBit) != 0)
        return nullptr;
    const std::size_t header = frame.HeaderSize();
    std::vector<std::uint8_t> bytes(header + 4 + bodyLength);
    std::uint32_t produced = bodyLength;
    if (compress(bytes.data() + header + 4, &produced, frame.Body(), bodyLength) != 0 || produced > bodyLength)
        return nullptr;
    bytes.resize(header + 4 + produced);
    std::memcpy(bytes.data(), frame.Data(), header);
    kel::WriteU32LE(bytes.data(), frame.Id() | kQVFrameZipBit);
    // The size word counts as body: 1000 bytes compressed to 300 give a body length of 304, with
    // 1000 in the size word.
    kel::WriteU32LE(bytes.data() + 4, produced + 4);
    kel::WriteU32LE(bytes.data() + header, bodyLength);
    return QVMsgFrame::FromBytes(std::move(bytes));
}
