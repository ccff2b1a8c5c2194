/*
 * Computes short checksums of byte blocks and text. One routine, GroupHash::Run, serves all the
 * group hashes and sums; the constants select group size, seeds and case folding, and the public
 * functions only pair a constant with a byte or text wrapper. The CRC-32 stands apart, with a
 * table built on first use.
 */
#include "platform/util/QVHash.h"

#include <array>
#include <cstring>

namespace {

struct GroupHash
{
    std::uint32_t groupSize;
    std::uint32_t seed;
    std::uint32_t step;
    bool seeded;
    bool foldCase;

    // Groups are read with the first byte highest. For kHash32, "abcd" gives 0x12345678 +
    // 0x61626364 = 0x7396B9DC; a fifth byte "e" then adds just 0x65, since an unfinished group is
    // added without a seed. Sums wrap modulo 2^32.
    std::uint32_t Run(const std::uint8_t* p, std::size_t n) const
    {
        std::uint32_t acc = 0, group = 0, count = 0, s = seed;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t b = p[i];
            if (foldCase && b >= 'a' && b <= 'z')
                b = std::uint8_t(b - 'a' + 'A');
            group = group * 256u + b;
            if (++count == groupSize) {
                acc = seeded ? (s ^ acc) + group : acc + group;
                s += step;
                group = 0;
                count = 0;
            }
        }
        return acc + group;
    }
};

constexpr GroupHash kHash32{4, 0x12345678u, 0x87654321u, true, false};
constexpr GroupHash kHash32I{4, 0x12345678u, 0x87654321u, true, true};
// Only the grouping is 16 bits wide. The seed and the result are not cut to 16 bits: the seeds run
// 0x5678, 0xDDDD, 0x16542.
constexpr GroupHash kHash16{2, 0x5678u, 0x8765u, true, false};
constexpr GroupHash kHash16I{2, 0x5678u, 0x8765u, true, true};
constexpr GroupHash kSum32{4, 0, 0, false, false};
constexpr GroupHash kSum32I{4, 0, 0, false, true};
constexpr GroupHash kSum16{2, 0, 0, false, false};

std::uint32_t OverBytes(const GroupHash& h, const void* data, std::int32_t length)
{
    // Null or empty data gives 0, the same as an empty text does in OverText.
    if (data == nullptr || length < 1)
        return 0;
    return h.Run(static_cast<const std::uint8_t*>(data), std::size_t(length));
}

std::uint32_t OverText(const GroupHash& h, const char* text)
{
    if (text == nullptr)
        return 0;
    return h.Run(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> t{};
    // Each entry is the effect of eight single-bit steps on one byte value, so QVCrc32 can take a
    // whole byte per lookup.
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

} // namespace

std::uint32_t QVHash32(const void* data, std::int32_t length) { return OverBytes(kHash32, data, length); }
std::uint32_t QVHash32Str(const char* text) { return OverText(kHash32, text); }
std::uint32_t QVHash32StrI(const char* text) { return OverText(kHash32I, text); }
std::uint32_t QVHash16(const void* data, std::int32_t length) { return OverBytes(kHash16, data, length); }
std::uint32_t QVHash16Str(const char* text) { return OverText(kHash16, text); }
std::uint32_t QVHash16StrI(const char* text) { return OverText(kHash16I, text); }
std::uint32_t QVSum32(const void* data, std::int32_t length) { return OverBytes(kSum32, data, length); }
std::uint32_t QVSum32Str(const char* text) { return OverText(kSum32, text); }
std::uint32_t QVSum32StrI(const char* text) { return OverText(kSum32I, text); }
std::uint32_t QVSum16Str(const char* text) { return OverText(kSum16, text); }

// The result can be passed back as crc for the next block, which gives the same value as one call
// over both blocks. The usual CRC-32 starts from 0xFFFFFFFF and inverts the end result; both are
// left to the caller.
std::uint32_t QVCrc32(const void* data, std::int32_t length, std::uint32_t crc)
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    if (data == nullptr || length < 1)
        return crc;
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::int32_t i = 0; i < length; ++i)
        crc = table[(crc ^ p[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}

const char* QVGetCryptMarker()
{
    return "QUORVANE_CRYPTDATA";
}
