// Little-endian field access and a bounds-checked reader for message bodies.
// Every byte that comes from the server is read through these, so a short or
// malformed body is refused instead of read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::uint16_t QVReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t QVReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline void QVWriteU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void QVWriteU32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// A read-only view of a body with range-checked access by offset.
class QVBodyView {
public:
    QVBodyView(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t Size() const { return m_size; }
    const std::uint8_t* Data() const { return m_data; }

    // True when [offset, offset + count) lies inside the body.
    bool Has(std::size_t offset, std::size_t count) const
    {
        return offset <= m_size && count <= m_size - offset;
    }

    bool U16At(std::size_t offset, std::uint16_t& out) const
    {
        if (!Has(offset, 2))
            return false;
        out = QVReadU16(m_data + offset);
        return true;
    }

    bool U32At(std::size_t offset, std::uint32_t& out) const
    {
        if (!Has(offset, 4))
            return false;
        out = QVReadU32(m_data + offset);
        return true;
    }

    // The zero-terminated text at offset, limited to maxLen bytes and to the
    // end of the body: a text without its terminator inside the body ends
    // where the body ends. Returns the text; `next` (when given) receives the
    // offset after its terminator (or the body's end).
    std::string TextAt(std::size_t offset, std::size_t maxLen = SIZE_MAX, std::size_t* next = nullptr) const
    {
        std::string text;
        if (offset >= m_size) {
            if (next)
                *next = m_size;
            return text;
        }
        std::size_t end = offset;
        const std::size_t limit = (maxLen < m_size - offset) ? offset + maxLen : m_size;
        while (end < limit && m_data[end] != 0)
            ++end;
        text.assign(reinterpret_cast<const char*>(m_data + offset), end - offset);
        if (next)
            *next = (end < m_size) ? end + 1 : m_size;
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};
