// A growable byte block on the C runtime heap (realloc/free), so that a
// detached block can be handed to C-style callers that free() it.
#pragma once

#include <cstdint>

class CQVByteBuffer
{
public:
    static constexpr std::int32_t kDefaultGrowth = 256;

    CQVByteBuffer() = default;
    virtual ~CQVByteBuffer();
    CQVByteBuffer(const CQVByteBuffer&) = delete;
    CQVByteBuffer& operator=(const CQVByteBuffer&) = delete;

    virtual int SetGrowth(std::int32_t growth, std::int32_t keepLimit);

    bool Reserve(std::int32_t extra);
    bool Append(const void* data, std::int32_t n);
    // With null data: reserves n bytes and writes a single 0 byte.
    bool AppendData(const void* data, std::int32_t n);
    bool Prepend(const void* data, std::int32_t n);
    // Copies the first n bytes out and drops them; refused beyond the used part.
    bool Read(void* dest, std::int32_t n);
    void Consume(std::int32_t n);
    void Reset(bool force);
    // Hands the block to the caller (who frees it with free()).
    std::uint8_t* Detach();

    std::uint8_t* Data() const { return m_Data; }
    std::int32_t Length() const { return m_Used; }
    std::int32_t Capacity() const { return m_Capacity; }

private:
    std::uint8_t* m_Data = nullptr;
    std::int32_t m_Used = 0;
    std::int32_t m_Capacity = 0;
    std::int32_t m_Growth = kDefaultGrowth;
    std::int32_t m_KeepLimit = 0;
};
