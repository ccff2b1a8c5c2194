// The compressed block of packages: u32 uncompressed size, then the data of
// the package compression library, behind a head room left to the caller.
#pragma once

#include <cstdint>

// The two entry points of the package compression library.
using QVZipCompressFn = int (*)(unsigned char* dest, int destCapacity, const unsigned char* source,
                                int sourceLength, int mode);
using QVZipUncompressFn = int (*)(unsigned char* dest, int destCapacity, const unsigned char* source,
                                  int sourceLength);

constexpr std::int32_t kQVCompressMinLength = 101;
constexpr std::int32_t kQVRefusedMode = -2;
// No package body is larger than this; a block claiming more is refused.
constexpr std::uint32_t kQVMaxUncompressed = 64u * 1024u * 1024u;

// Compresses *length bytes; a heap block (free() it) of head room, size word
// and data, with *length set to the data length + 4; null when refused.
std::uint8_t* QVCompressBlockWith(QVZipCompressFn compress, const void* source, std::int32_t* length,
                                  int mode, std::int32_t headRoom);
// Uncompresses a block (size word first) of *length bytes; a heap buffer
// (free() it) with *length set to the uncompressed length; null on failure.
std::uint8_t* QVUncompressBlockWith(QVZipUncompressFn uncompress, const void* block, std::int32_t* length);
