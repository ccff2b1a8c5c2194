// MD5 message digest (RFC 1321): initialise, update, finalise.
#pragma once

#include <cstddef>
#include <cstdint>

class CQVMD5
{
public:
    CQVMD5() { Init(); }
    virtual ~CQVMD5() = default;

    void Init();
    void Update(const void* data, std::size_t length);
    void Final(std::uint8_t digest[16]);

private:
    void Transform(const std::uint8_t block[64]);

    std::uint8_t m_Block[64] = {};
    std::uint32_t m_BitCount[2] = {}; // low word first
    std::uint32_t m_State[4] = {};
};

// Digest of one buffer in a single call.
void QVMd5(std::uint8_t digest[16], const void* data, std::size_t length);
