// The message frame exchanged with the game server: u32 id, u32 body length,
// a u32 code word when bit 31 of the id is set, then the body; all
// little-endian. A frame is one contiguous block, header and body together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"

// Bit 31 of the id: a code word follows the length.
constexpr std::uint32_t kQVFrameCodeBit = 0x80000000u;
// Bit 30 of the id: the body is compressed (never for kQVServerCloseId).
constexpr std::uint32_t kQVFrameZipBit = 0x40000000u;
// The server closes the connection.
constexpr std::uint32_t kQVServerCloseId = 0xFFFFFFFFu;
// Largest whole frame (header and body) on the wire.
constexpr std::size_t kQVMaxFrameSize = 65536;
// Header bytes that carry the id and the body length.
constexpr std::size_t kQVFrameLeadSize = 8;

inline std::size_t QVFrameHeaderSize(std::uint32_t id)
{
    return (id & kQVFrameCodeBit) ? 12 : 8;
}

// The lead of a frame held as bytes: its id and the body length its header
// states.
struct QVFrameLead {
    std::uint32_t id = 0;
    std::uint32_t bodyLength = 0;
    std::size_t HeaderSize() const { return QVFrameHeaderSize(id); }
    // Header and body, counted in 64 bits: a hostile length cannot wrap.
    std::uint64_t WholeSize() const { return HeaderSize() + static_cast<std::uint64_t>(bodyLength); }
};

// Reads the lead of the frame at bytes, which must hold kQVFrameLeadSize.
inline QVFrameLead ReadQVFrameLead(const std::uint8_t* bytes)
{
    QVFrameLead lead;
    lead.id = kel::ReadU32LE(bytes);
    lead.bodyLength = kel::ReadU32LE(bytes + 4);
    return lead;
}

// True when the frame's body is compressed and must be inflated on receipt.
inline bool QVFrameIsZipped(std::uint32_t id)
{
    return id != kQVServerCloseId && (id & kQVFrameZipBit) != 0;
}

// The id used to match replies: bit 30 says how the body travelled and is no
// part of the id proper.
inline std::uint32_t QVReplyMatchId(std::uint32_t id)
{
    return id == kQVServerCloseId ? id : (id & ~kQVFrameZipBit);
}

class QVMsgFrame {
public:
    // A frame with the given id, code word (kept only when bit 31 is set)
    // and body. Returns null when the body length does not fit in 32 bits.
    static std::unique_ptr<QVMsgFrame> Make(std::uint32_t id, std::uint32_t code,
                                            const void* body, std::size_t bodyLength);
    static std::unique_ptr<QVMsgFrame> Make(std::uint32_t id, std::uint32_t code = 0)
    {
        return Make(id, code, nullptr, 0);
    }
    // Takes a whole frame as it came off the wire. Returns null unless the
    // bytes hold exactly one header and the body length it announces.
    static std::unique_ptr<QVMsgFrame> FromBytes(std::vector<std::uint8_t> bytes);

    std::uint32_t Id() const;
    std::uint32_t BodyLength() const;
    bool HasCode() const { return (Id() & kQVFrameCodeBit) != 0; }
    // The code word, or 0 when the frame carries none.
    std::uint32_t Code() const;
    std::size_t HeaderSize() const { return QVFrameHeaderSize(Id()); }

    const std::uint8_t* Data() const { return m_Bytes.data(); }
    std::uint8_t* Data() { return m_Bytes.data(); }
    // Header plus body.
    std::size_t Size() const { return m_Bytes.size(); }
    const std::uint8_t* Body() const { return m_Bytes.data() + HeaderSize(); }
    std::uint8_t* Body() { return m_Bytes.data() + HeaderSize(); }

    void SetId(std::uint32_t id);
    void SetCode(std::uint32_t code);

private:
    explicit QVMsgFrame(std::vector<std::uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

    std::vector<std::uint8_t> m_Bytes;
};

using QVMsgFramePtr = std::unique_ptr<QVMsgFrame>;

// A reader of the frame's body: the length its header states, cut to the
// bytes the frame holds. No frame reads as an empty body.
kel::QVBodyReader QVFrameBody(const QVMsgFrame* frame);
