// A bounds-checked reader of a message or file body: little-endian fields
// and zero-terminated texts, each by its offset from the body's first byte. Nothing outside [Data(), Data() + Size()) is ever
// read, so a short or malformed body from the server or a file is refused
// instead of read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace kel {

class QVBodyReader {
public:
    QVBodyReader() = default;
    QVBodyReader(const std::uint8_t* data, std::size_t size) : m_pData(data), m_nSize(data ? size : 0) {}

    const std::uint8_t* Data() const { return m_pData; }
    std::size_t Size() const { return m_nSize; }

    // True when [offset, offset + count) lies inside the body.
    bool Has(std::size_t offset, std::size_t count) const
    {
        return offset <= m_nSize && count <= m_nSize - offset;
    }

    // Checked reads: false, with `out` untouched, when the field does not
    // lie wholly inside the body.
    bool U16At(std::size_t offset, std::uint16_t& out) const;
    bool U32At(std::size_t offset, std::uint32_t& out) const;

    // Reads for a run of fields checked once at the end: a field past the
    // body's end reads as `fallback` and marks the reader short.
    std::uint32_t U32(std::size_t offset, std::uint32_t fallback = 0);
    std::int32_t I32(std::size_t offset, std::int32_t fallback = 0)
    {
        return static_cast<std::int32_t>(U32(offset, static_cast<std::uint32_t>(fallback)));
    }
    // True once a read with a fallback fell past the body's end.
    bool IsShort() const { return m_bShort; }

    // The zero-terminated text at offset, limited to maxLen bytes and to the
    // end of the body: a text without its terminator inside the body ends
    // where the body ends. `next` (when given) receives the offset after its
    // terminator (or the body's end).
    std::string TextAt(std::size_t offset, std::size_t maxLen = SIZE_MAX, std::size_t* next = nullptr) const;

private:
    const std::uint8_t* m_pData = nullptr;
    std::size_t m_nSize = 0;
    bool m_bShort = false;
};

} // namespace kel
