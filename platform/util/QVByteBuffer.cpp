/*
 * Keeps bytes in one heap block whose used part starts at the front: reading copies from there and
 * slides the rest down. Append and Prepend get their room from Reserve, which leaves block and
 * contents as they were when it fails. Consume passes to Reset once nothing is left, and that may
 * free the block, so a pointer from Data() must not be kept across changing calls.
 */
#include "platform/util/QVByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>

CQVByteBuffer::~CQVByteBuffer()
{
    std::free(m_Data);
}

int CQVByteBuffer::SetGrowth(std::int32_t growth, std::int32_t keepLimit)
{
    m_Growth = growth;
    m_KeepLimit = keepLimit;
    return 1;
}

bool CQVByteBuffer::Reserve(std::int32_t extra)
{
    if (extra < 0)
        return false;
    if (std::int64_t(m_Used) + extra <= m_Capacity)
        return true;
    const std::int64_t growth = m_Growth > 0 ? m_Growth : 0;
    // The sum is 64-bit so that it cannot wrap before the limit check. With growth 256, 10 bytes
    // used and 300 more asked, the block becomes 566 bytes.
    const std::int64_t wanted = std::int64_t(m_Used) + growth + extra;
    if (wanted > std::numeric_limits<std::int32_t>::max())
        return false;
    // A failed realloc leaves the old block valid, so m_Data is replaced only after the null
    // check.
    void* grown = std::realloc(m_Data, std::size_t(wanted));
    if (grown == nullptr)
        return false;
    m_Data = static_cast<std::uint8_t*>(grown);
    m_Capacity = std::int32_t(wanted);
    return true;
}

bool CQVByteBuffer::Append(const void* data, std::int32_t n)
{
    if (n < 0 || (data == nullptr && n > 0) || !Reserve(n))
        return false;
    if (n > 0)
        std::memcpy(m_Data + m_Used, data, std::size_t(n));
    m_Used += n;
    return true;
}

bool CQVByteBuffer::AppendData(const void* data, std::int32_t n)
{
    if (data != nullptr)
        return Append(data, n);
    // At least one byte is reserved so that the 0 fits even for n = 0; the length grows by one,
    // not by n.
    if (n < 0 || !Reserve(n > 0 ? n : 1))
        return false;
    m_Data[m_Used++] = 0;
    return true;
}

bool CQVByteBuffer::Prepend(const void* data, std::int32_t n)
{
    if (n < 0 || (data == nullptr && n > 0) || !Reserve(n))
        return false;
    if (n > 0) {
        std::memmove(m_Data + n, m_Data, std::size_t(m_Used));
        std::memcpy(m_Data, data, std::size_t(n));
    }
    m_Used += n;
    return true;
}

bool CQVByteBuffer::Read(void* dest, std::int32_t n)
{
    if (n < 0 || n > m_Used || (dest == nullptr && n > 0))
        return false;
    if (n > 0)
        std::memcpy(dest, m_Data, std::size_t(n));
    Consume(n);
    return true;
}

void CQVByteBuffer::Consume(std::int32_t n)
{
    if (n < 0)
        return;
    // Nothing left, even after taking nothing: the block may go.
    if (n >= m_Used) {
        Reset(false);
        return;
    }
    if (n == 0)
        return;
    std::memmove(m_Data, m_Data + n, std::size_t(m_Used - n));
    m_Used -= n;
}

void CQVByteBuffer::Reset(bool force)
{
    m_Used = 0;
    // A limit of 4096 frees a block of 4096 bytes but keeps one of 4095 for reuse; a limit of 0
    // frees only when forced.
    if (force || (m_KeepLimit > 0 && m_Capacity >= m_KeepLimit)) {
        std::free(m_Data);
        m_Data = nullptr;
        m_Capacity = 0;
    }
}

std::uint8_t* CQVByteBuffer::Detach()
{
    std::uint8_t* block = m_Data;
    m_Data = nullptr;
    m_Used = 0;
    m_Capacity = 0;
    return block;
}
