/*
 * Checks integer fields with Has before reading them: the At reads report a short body to the
 * caller, while U32 turns that failure into its fallback and a flag. TextAt clips its range
 * instead.
 */
#include "base/QVBodyReader.h"

#include "base/LittleEndian.h"

namespace kel {

bool QVBodyReader::U16At(std::size_t offset, std::uint16_t& out) const
{
    if (!Has(offset, 2))
        return false;
    out = ReadU16LE(m_pData + offset);
    return true;
}

bool QVBodyReader::U32At(std::size_t offset, std::uint32_t& out) const
{
    if (!Has(offset, 4))
        return false;
    out = ReadU32LE(m_pData + offset);
    return true;
}

std::uint32_t QVBodyReader::U32(std::size_t offset, std::uint32_t fallback)
{
    std::uint32_t value = fallback;
    // U32At leaves value alone on failure, so the fallback survives; a later good read does not
    // clear the flag.
    if (!U32At(offset, value))
        m_bShort = true;
    return value;
}

std::string QVBodyReader::TextAt(std::size_t offset, std::size_t maxLen, std::size_t* next) const
{
    std::string text;
    if (offset >= m_nSize) {
        if (next)
            *next = m_nSize;
        return text;
    }
    // Comparing maxLen with the bytes left keeps offset + maxLen from wrapping when maxLen is
    // SIZE_MAX.
    const std::size_t limit = (maxLen < m_nSize - offset) ? offset + maxLen : m_nSize;
    std::size_t end = offset;
    while (end < limit && m_pData[end] != 0)
        ++end;
    text.assign(reinterpret_cast<const char*>(m_pData + offset), end - offset);
    if (next)
        *next = (end < m_nSize) ? end + 1 : m_nSize;
    return text;
}

} // namespace kel
