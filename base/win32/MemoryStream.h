#pragma once
// A stream over a private copy of some bytes: the copy sits in movable
// global memory that the stream frees with itself.

#include <objbase.h>

#include <cstddef>
#include <cstring>

#include "base/win32/ComPtr.h"

namespace kel {

// Null when the bytes are missing or there is no memory for the copy.
inline ComPtr<IStream> StreamOnCopy(const void* data, std::size_t size)
{
    if (data == nullptr || size == 0 || size > 0x7FFFFFFF)
        return {};
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr)
        return {};
    void* p = ::GlobalLock(block);
    if (p == nullptr) {
        ::GlobalFree(block);
        return {};
    }
    std::memcpy(p, data, size);
    ::GlobalUnlock(block);
    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(block, TRUE, stream.Receive()))) {
        ::GlobalFree(block);
        return {};
    }
    return stream;
}

} // namespace kel
