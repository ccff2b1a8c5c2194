// The binder of the package compression library "DOVirurire.dll": loaded on
// first use, once per process; a failed load is kept for the process's life.
#pragma once

#include <cstdint>

// 1 when both entry points are available.
int QVLoadCompressDll();
// The entry points; 0 when the library is unavailable.
int QVZipCompress(unsigned char* dest, int capacity, const unsigned char* source, int length, int mode);
int QVZipUncompress(unsigned char* dest, int capacity, const unsigned char* source, int length);

// Compresses at least 101 bytes into a heap block (free() it) of head room,
// u32 uncompressed size and data; *length becomes data length + 4. Null for
// a null source, a shorter length, the mode -2 or a failure.
std::uint8_t* DOVirurireBuffer(const void* source, std::int32_t* length, int mode, std::int32_t headRoom);
// The bytes of a block (u32 size first) of *length bytes, in a heap buffer
// (free() it); *length becomes the uncompressed length. Null for a block
// shorter than its size word, a size above the sane bound, or a failure.
std::uint8_t* QVUncompressBuffer(const void* block, std::int32_t* length);
