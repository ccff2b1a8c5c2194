/*
 * Builds message frames, checks received ones and rewrites their header words in place. Both
 * factories hand over a block that holds at least its whole header, which is what lets the
 * accessors read at fixed offsets without a size check. Nothing is cached: id, length and code are
 * decoded from the bytes at each call.
 */
#include "platform/net/QVMsgFrame.h"

#include <cstring>

#include "base/LittleEndian.h"

std::unique_ptr<QVMsgFrame> QVMsgFrame::Make(std::uint32_t id, std::uint32_t code,
                                             const void* body, std::size_t bodyLength)
{
    // Leaves room for the larger 12-byte header, so header and body together also fit in 32 bits.
    if (bodyLength > UINT32_MAX - 12)
        return nullptr;
    const std::size_t header = QVFrameHeaderSize(id);
    std::vector<std::uint8_t> bytes(header + bodyLength);
    kel::WriteU32LE(bytes.data(), id);
    kel::WriteU32LE(bytes.data() + 4, static_cast<std::uint32_t>(bodyLength));
    if (header == 12)
        kel::WriteU32LE(bytes.data() + 8, code);
    // A null body with a non-zero length leaves zeroed bytes that can be filled through Body().
    if (bodyLength != 0 && body != nullptr)
        std::memcpy(bytes.data() + header, body, bodyLength);
    return std::unique_ptr<QVMsgFrame>(new QVMsgFrame(std::move(bytes)));
}

std::unique_ptr<QVMsgFrame> QVMsgFrame::FromBytes(std::vector<std::uint8_t> bytes)
{
    if (bytes.size() < kQVFrameLeadSize)
        return nullptr;
    const QVFrameLead lead = ReadQVFrameLead(bytes.data());
    // The match is exact: with bit 31 set and a stated body of 5, only 17 bytes pass.
    if (bytes.size() < lead.HeaderSize() || lead.WholeSize() != bytes.size())
        return nullptr;
    return std::unique_ptr<QVMsgFrame>(new QVMsgFrame(std::move(bytes)));
}

std::uint32_t QVMsgFrame::Id() const
{
    return ReadQVFrameLead(m_Bytes.data()).id;
}

std::uint32_t QVMsgFrame::BodyLength() const
{
    return ReadQVFrameLead(m_Bytes.data()).bodyLength;
}

std::uint32_t QVMsgFrame::Code() const
{
    return HasCode() ? kel::ReadU32LE(m_Bytes.data() + 8) : 0;
}

void QVMsgFrame::SetId(std::uint32_t id)
{
    // The header size must not change under the body.
    if ((id & kQVFrameCodeBit) == (Id() & kQVFrameCodeBit))
        kel::WriteU32LE(m_Bytes.data(), id);
}

void QVMsgFrame::SetCode(std::uint32_t code)
{
    if (HasCode())
        kel::WriteU32LE(m_Bytes.data() + 8, code);
}

kel::QVBodyReader QVFrameBody(const QVMsgFrame* frame)
{
    if (frame == nullptr)
        return kel::QVBodyReader();
    const std::size_t header = frame->HeaderSize();
    const std::size_t held = frame->Size() > header ? frame->Size() - header : 0;
    // The two can differ once a caller has written through Data(), so the smaller one bounds the
    // reader.
    const std::size_t stated = frame->BodyLength();
    return kel::QVBodyReader(frame->Body(), stated < held ? stated : held);
}
