/*
 * Packs a buffer through a compression function passed in, and unpacks it again, with the original
 * size stored in front of the data. Both functions allocate the result for the caller and touch
 * *length only on success.
 */
#include "platform/util/QVCompressBlock.h"

#include <cstdlib>
#include <limits>

#include "base/LittleEndian.h"

std::uint8_t* QVCompressBlockWith(QVZipCompressFn compress, const void* source, std::int32_t* length,
                                  int mode, std::int32_t headRoom)
{
    if (compress == nullptr || source == nullptr || length == nullptr || *length < kQVCompressMinLength ||
        mode == kQVRefusedMode || headRoom < 0)
        return nullptr;
    const std::int64_t n = *length;
    // Room for data that grows when compressed: 1000 bytes get 1000 + 10 + 12 = 1022.
    const std::int64_t bound = n + n / 100 + 12;
    const std::int64_t total = headRoom + bound + 4;
    if (bound > std::numeric_limits<int>::max() || total > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    auto* block = static_cast<std::uint8_t*>(std::malloc(std::size_t(total)));
    if (block == nullptr)
        return nullptr;
    std::uint8_t* sizeWord = block + headRoom;
    const int produced = compress(sizeWord + 4, int(bound), static_cast<const unsigned char*>(source),
                                  int(n), mode);
    if (produced <= 0 || produced > bound) {
        std::free(block);
        return nullptr;
    }
    // With a head room of 8, the size word is at bytes 8 to 11 and the data starts at 12. The head
    // room is left unfilled and is not counted in *length.
    kel::WriteU32LE(sizeWord, std::uint32_t(n));
    *length = produced + 4;
    return block;
}

std::uint8_t* QVUncompressBlockWith(QVZipUncompressFn uncompress, const void* block, std::int32_t* length)
{
    if (uncompress == nullptr || block == nullptr || length == nullptr || *length <= 4)
        return nullptr;
    const auto* p = static_cast<const std::uint8_t*>(block);
    const std::uint32_t size = kel::ReadU32LE(p);
    // The size is read from the block itself, so it is bounded before it decides the allocation;
    // the bound also keeps the cast to int in range.
    if (size == 0 || size > kQVMaxUncompressed)
        return nullptr;
    auto* out = static_cast<std::uint8_t*>(std::malloc(size));
    if (out == nullptr)
        return nullptr;
    const int produced = uncompress(out, int(size), p + 4, int(*length - 4));
    if (produced <= 0 || std::uint32_t(produced) > size) {
        std::free(out);
        return nullptr;
    }
    *length = produced;
    return out;
}
