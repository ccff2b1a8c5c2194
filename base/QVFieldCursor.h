// Reads a fixed-layout record from a body field after field: each read takes
// the field at the cursor and moves past it, so a record's reader lists its
// fields in their order on the wire and no struct is copied from raw bytes.
// A field past the body's end reads as zero and marks the cursor short.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/QVBodyReader.h"

namespace kel {

class QVFieldCursor {
public:
    QVFieldCursor(const QVBodyReader& body, std::size_t offset) : m_Body(body), m_nAt(offset) {}

    std::size_t Offset() const { return m_nAt; }
    bool IsShort() const { return m_bShort; }
    void Skip(std::size_t bytes) { m_nAt += bytes; }

    std::uint32_t U32()
    {
        std::uint32_t value = 0;
        Take(m_Body.U32At(m_nAt, value), 4);
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint16_t U16()
    {
        std::uint16_t value = 0;
        Take(m_Body.U16At(m_nAt, value), 2);
        return value;
    }
    template <std::size_t N>
    void Words(std::int32_t (&out)[N])
    {
        for (std::int32_t& word : out)
            word = I32();
    }
    // A fixed field of N bytes taken as it stands (a text keeps its bytes
    // after the terminator).
    template <typename Byte, std::size_t N>
    void Bytes(Byte (&out)[N])
    {
        static_assert(sizeof(Byte) == 1, "a field of bytes");
        const bool whole = m_Body.Has(m_nAt, N);
        for (std::size_t i = 0; i < N; ++i)
            out[i] = m_Body.Has(m_nAt + i, 1) ? static_cast<Byte>(m_Body.Data()[m_nAt + i]) : Byte(0);
        Take(whole, N);
    }

private:
    void Take(bool whole, std::size_t bytes)
    {
        if (!whole)
            m_bShort = true;
        m_nAt += bytes;
    }

    QVBodyReader m_Body;
    std::size_t m_nAt;
    bool m_bShort = false;
};

} // namespace kel
