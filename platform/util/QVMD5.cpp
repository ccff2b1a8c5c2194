/*
 * Computes a 16-byte MD5 digest from data fed in pieces of any size. Update gathers bytes in a
 * 64-byte block and runs Transform on the state whenever the block is full; the bit count also
 * tells how full the block is. Final pads through Update, writes out the state and resets it, so
 * the object can take a new message at once. QVMd5 runs the whole sequence for one buffer.
 */
#include "platform/util/QVMD5.h"

#include <cstring>

#include "base/BitRotate.h"
#include "base/LittleEndian.h"

namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::uint32_t kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

} // namespace

void CQVMD5::Init()
{
    m_BitCount[0] = m_BitCount[1] = 0;
    m_State[0] = 0x67452301u;
    m_State[1] = 0xefcdab89u;
    m_State[2] = 0x98badcfeu;
    m_State[3] = 0x10325476u;
}

void CQVMD5::Transform(const std::uint8_t block[64])
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = kel::ReadU32LE(block + 4 * i);
    std::uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        // The 64 steps form four rounds of 16, each with its own mixing function and its own order
        // of reading the words. In step 17, for example, g is (5 * 17 + 1) % 16 = 6.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t next = b + kel::RotateLeft32(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the old state instead of replacing it chains this block to the ones before.
    m_State[0] += a;
    m_State[1] += b;
    m_State[2] += c;
    m_State[3] += d;
}

void CQVMD5::Update(const void* data, std::size_t length)
{
    if (data == nullptr || length == 0)
        return;
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Must be read before the count is raised below. After 70 bytes the count is 560 bits, so 70 &
    // 63 = 6 bytes are waiting in the block.
    std::size_t have = (m_BitCount[0] >> 3) & 0x3Fu;
    const std::uint64_t bits = (std::uint64_t(m_BitCount[1]) << 32 | m_BitCount[0]) +
                               (std::uint64_t(length) << 3);
    m_BitCount[0] = std::uint32_t(bits);
    m_BitCount[1] = std::uint32_t(bits >> 32);
    while (length > 0) {
        const std::size_t take = length < 64 - have ? length : 64 - have;
        std::memcpy(m_Block + have, p, take);
        have += take;
        p += take;
        length -= take;
        if (have == 64) {
            Transform(m_Block);
            have = 0;
        }
    }
}

void CQVMD5::Final(std::uint8_t digest[16])
{
    // The length is saved before padding because the Update calls below raise the bit count too.
    std::uint8_t lengthBytes[8];
    kel::WriteU32LE(lengthBytes, m_BitCount[0]);
    kel::WriteU32LE(lengthBytes + 4, m_BitCount[1]);
    const std::size_t have = (m_BitCount[0] >> 3) & 0x3Fu;
    // Padding stops 8 bytes short of a full block to leave room for the length. With 3 bytes
    // waiting it is 53; with 60 it is 60 and spills into a second block; the largest is 64, at 56
    // waiting.
    const std::size_t pad = have < 56 ? 56 - have : 120 - have;
    static const std::uint8_t padding[64] = {0x80};
    Update(padding, pad);
    Update(lengthBytes, 8);
    for (int i = 0; i < 4; ++i)
        kel::WriteU32LE(digest + 4 * i, m_State[i]);
    Init();
}

void QVMd5(std::uint8_t digest[16], const void* data, std::size_t length)
{
    CQVMD5 md5;
    md5.Update(data, length);
    md5.Final(digest);
}
