#include "platform/util/QVByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>

CQVByteBuffer::~CQVByteBuffer()
{
    std::free(m_data);
}

int CQVByteBuffer::SetGrowth(std::int32_t growth, std::int32_t keepLimit)
{
    m_growth = growth;
    m_keepLimit = keepLimit;
    return 1;
}

bool CQVByteBuffer::Reserve(std::int32_t extra)
{
    if (extra < 0)
        return false;
    if (std::int64_t(m_used) + extra <= m_capacity)
        return true;
    const std::int64_t growth = m_growth > 0 ? m_growth : 0;
    const std::int64_t wanted = std::int64_t(m_used) + growth + extra;
    if (wanted > std::numeric_limits<std::int32_t>::max())
        return false;
    void* grown = std::realloc(m_data, std::size_t(wanted));
    if (grown == nullptr)
        return false;
    m_data = static_cast<std::uint8_t*>(grown);
    m_capacity = std::int32_t(wanted);
    return true;
}

bool CQVByteBuffer::Append(const void* data, std::int32_t n)
{
    if (n < 0 || (data == nullptr && n > 0) || !Reserve(n))
        return false;
    if (n > 0)
        std::memcpy(m_data + m_used, data, std::size_t(n));
    m_used += n;
    return true;
}

bool CQVByteBuffer::AppendData(const void* data, std::int32_t n)
{
    if (data != nullptr)
        return Append(data, n);
    if (n < 0 || !Reserve(n > 0 ? n : 1))
        return false;
    m_data[m_used++] = 0;
    return true;
}

bool CQVByteBuffer::Prepend(const void* data, std::int32_t n)
{
    if (n < 0 || (data == nullptr && n > 0) || !Reserve(n))
        return false;
    if (n > 0) {
        std::memmove(m_data + n, m_data, std::size_t(m_used));
        std::memcpy(m_data, data, std::size_t(n));
    }
    m_used += n;
    return true;
}

bool CQVByteBuffer::Read(void* dest, std::int32_t n)
{
    if (n < 0 || n > m_used || (dest == nullptr && n > 0))
        return false;
    if (n > 0)
        std::memcpy(dest, m_data, std::size_t(n));
    Consume(n);
    return true;
}

void CQVByteBuffer::Consume(std::int32_t n)
{
    if (n <= 0)
        return;
    if (n >= m_used) {
        Reset(false);
        return;
    }
    std::memmove(m_data, m_data + n, std::size_t(m_used - n));
    m_used -= n;
}

void CQVByteBuffer::Reset(bool force)
{
    m_used = 0;
    if (force || (m_keepLimit > 0 && m_capacity >= m_keepLimit)) {
        std::free(m_data);
        m_data = nullptr;
        m_capacity = 0;
    }
}

std::uint8_t* CQVByteBuffer::Detach()
{
    std::uint8_t* block = m_data;
    m_data = nullptr;
    m_used = 0;
    m_capacity = 0;
    return block;
}
