/*
 * Expands a key into 44 round words and runs RC6 over a buffer in place. Encrypt and Decrypt first
 * make sure a key schedule exists, then treat whole 16-byte blocks one by one and mask what is
 * left. The schedule is the state both directions share, so data comes back only under the same
 * key and the same length.
 */
#include "platform/util/QVRc6.h"

#include <cstring>

#include "base/BitRotate.h"
#include "base/LittleEndian.h"

namespace {

constexpr std::uint32_t kP32 = 0xB7E15163u;
constexpr std::uint32_t kQ32 = 0x9E3779B9u;
constexpr int kBlockBytes = 16;

} // namespace

const char* CQVRc6::DefaultKeyText()
{
    return "vbmqzrtyk*plsnwqxe64Ftgdrmvcnbpq#ZWp.kzu";
}

std::uint32_t CQVRc6::SetKey(const void* key, std::uint32_t bits)
{
    // Only whole words count, as the stored data was made that way; a key
    // shorter than a word still gets one (zero-padded) word so the mixing
    // below never runs over an empty key.
    std::uint32_t words = bits / 32u;
    std::uint32_t bytes = words * 4u;
    if (words == 0) {
        words = 1;
        // With 24 bits, one word is filled from 3 bytes; below 8 bits no byte is read and the word
        // stays zero.
        bytes = bits / 8u;
    } else if (words > kMaxKeyWords) {
        words = kMaxKeyWords;
        bytes = kMaxKeyWords * 4u;
    }
    // A null key is never read; its words stay zero, but their number still follows from bits and
    // steers the mixing.
    if (key == nullptr)
        bytes = 0;

    std::uint32_t L[kMaxKeyWords] = {};
    const auto* k = static_cast<const std::uint8_t*>(key);
    for (std::uint32_t i = 0; i < bytes; ++i)
        L[i / 4] |= std::uint32_t(k[i]) << (8 * (i % 4));

    m_S[0] = kP32;
    for (int i = 1; i < kTableWords; ++i)
        m_S[i] = m_S[i - 1] + kQ32;

    std::uint32_t A = 0, B = 0;
    std::uint32_t i = 0, j = 0;
    // 132 steps pass over the table three times, while the key words are cycled at their own
    // length: 8 words are each mixed in 16 or 17 times.
    for (int step = 0; step < 3 * kTableWords; ++step) {
        A = m_S[i] = kel::RotateLeft32(m_S[i] + A + B, 3);
        B = L[j] = kel::RotateLeft32(L[j] + A + B, A + B);
        i = (i + 1) % kTableWords;
        j = (j + 1) % words;
    }
    m_Keyed = 1;
    return B;
}

void CQVRc6::EncryptBlock(const void* in, void* out) const
{
    // All four words are loaded before anything is written, so in and out may be the same block.
    const auto* p = static_cast<const std::uint8_t*>(in);
    std::uint32_t A = kel::ReadU32LE(p), B = kel::ReadU32LE(p + 4);
    std::uint32_t C = kel::ReadU32LE(p + 8), D = kel::ReadU32LE(p + 12);
    B += m_S[0];
    D += m_S[1];
    for (int r = 1; r <= kRounds; ++r) {
        // t and u depend only on B and D, which the round leaves unchanged; that lets DecryptBlock
        // compute the same two values again.
        const std::uint32_t t = kel::RotateLeft32(B * (2 * B + 1), 5);
        const std::uint32_t u = kel::RotateLeft32(D * (2 * D + 1), 5);
        A = kel::RotateLeft32(A ^ t, u) + m_S[2 * r];
        C = kel::RotateLeft32(C ^ u, t) + m_S[2 * r + 1];
        const std::uint32_t a = A;
        A = B;
        B = C;
        C = D;
        D = a;
    }
    A += m_S[2 * kRounds + 2];
    C += m_S[2 * kRounds + 3];
    auto* q = static_cast<std::uint8_t*>(out);
    kel::WriteU32LE(q, A);
    kel::WriteU32LE(q + 4, B);
    kel::WriteU32LE(q + 8, C);
    kel::WriteU32LE(q + 12, D);
}

void CQVRc6::DecryptBlock(const void* in, void* out) const
{
    const auto* p = static_cast<const std::uint8_t*>(in);
    std::uint32_t A = kel::ReadU32LE(p), B = kel::ReadU32LE(p + 4);
    std::uint32_t C = kel::ReadU32LE(p + 8), D = kel::ReadU32LE(p + 12);
    C -= m_S[2 * kRounds + 3];
    A -= m_S[2 * kRounds + 2];
    // Each pass turns the four words back first, because encryption turned them last; only then do
    // B and D hold the values that t and u came from.
    for (int r = kRounds; r >= 1; --r) {
        const std::uint32_t d = D;
        D = C;
        C = B;
        B = A;
        A = d;
        const std::uint32_t u = kel::RotateLeft32(D * (2 * D + 1), 5);
        const std::uint32_t t = kel::RotateLeft32(B * (2 * B + 1), 5);
        C = kel::RotateRight32(C - m_S[2 * r + 1], t) ^ u;
        A = kel::RotateRight32(A - m_S[2 * r], u) ^ t;
    }
    D -= m_S[1];
    B -= m_S[0];
    auto* q = static_cast<std::uint8_t*>(out);
    kel::WriteU32LE(q, A);
    kel::WriteU32LE(q + 4, B);
    kel::WriteU32LE(q + 8, C);
    kel::WriteU32LE(q + 12, D);
}

void CQVRc6::EnsureKeyed()
{
    if (!m_Keyed)
        SetKey(DefaultKeyText(), m_DefaultBits);
}

std::int32_t CQVRc6::Encrypt(void* buffer, std::int32_t length)
{
    if (buffer == nullptr || length < 1)
        return length;
    EnsureKeyed();
    auto* p = static_cast<std::uint8_t*>(buffer);
    // A length of 20 gives whole = 16: one block is enciphered and the last 4 bytes are only
    // masked.
    const std::int32_t whole = length / kBlockBytes * kBlockBytes;
    for (std::int32_t at = 0; at < whole; at += kBlockBytes)
        EncryptBlock(p + at, p + at);
    for (std::int32_t at = whole; at < length; ++at)
        p[at] ^= kTailMask;
    return length;
}

std::int32_t CQVRc6::Decrypt(void* buffer, std::int32_t length)
{
    if (buffer == nullptr || length < 1)
        return length;
    EnsureKeyed();
    auto* p = static_cast<std::uint8_t*>(buffer);
    const std::int32_t whole = length / kBlockBytes * kBlockBytes;
    for (std::int32_t at = 0; at < whole; at += kBlockBytes)
        DecryptBlock(p + at, p + at);
    // XOR with the same mask undoes itself, so this loop equals the one in Encrypt. A different
    // length would move the border between blocks and tail and spoil the bytes there.
    for (std::int32_t at = whole; at < length; ++at)
        p[at] ^= kTailMask;
    return length;
}
