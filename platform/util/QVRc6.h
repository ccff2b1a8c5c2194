// RC6-32/20 block cipher working in place on caller buffers: whole 16-byte
// blocks are enciphered each on its own, a shorter tail is XORed with 0xEB.
// CRC6Cipher and CQVCrypt differ only in the length of their default key.
#pragma once

#include <cstdint>

class CQVRc6
{
public:
    static constexpr int kRounds = 20;
    static constexpr int kTableWords = 2 * kRounds + 4; // 44 round keys
    static constexpr int kMaxKeyWords = 8;               // 256 bits
    static constexpr std::uint8_t kTailMask = 0xEB;

    // The built-in key text shared by both cipher classes.
    static const char* DefaultKeyText();

    virtual ~CQVRc6() = default;

    // Runs the key schedule. The length counts bits: bits / 32 key words are
    // taken little-endian from the key bytes (so 40 bits use 4 bytes). Keys
    // shorter than one word use the bytes they have, zero-padded; keys above
    // 256 bits are cut to 8 words. Returns the last mixing word.
    std::uint32_t SetKey(const void* key, std::uint32_t bits);

    // Both keep the length they were given; a length below 1 leaves the
    // buffer alone. An object with no key keys itself with the default first.
    std::int32_t Encrypt(void* buffer, std::int32_t length);
    std::int32_t Decrypt(void* buffer, std::int32_t length);

    void EncryptBlock(const void* in, void* out) const;
    void DecryptBlock(const void* in, void* out) const;

    bool IsKeyed() const { return m_Keyed != 0; }

protected:
    explicit CQVRc6(std::uint32_t defaultBits) : m_DefaultBits(defaultBits) {}

private:
    void EnsureKeyed();

    std::uint32_t m_S[kTableWords] = {};
    std::uint32_t m_Keyed = 0;
    std::uint32_t m_DefaultBits;
};
