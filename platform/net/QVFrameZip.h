// Compressed frame bodies. A compressed body is a u32 uncompressed length
// followed by the compressed bytes; bit 30 of the id marks it and the code
// word stays outside. The codec itself ("compress"/"uncompress" of the zip
// library) is passed in, so the framing is independent of how it is loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/QVMsgFrame.h"

// (destination, destination length in: capacity / out: bytes written,
//  source, source length) -> 0 on success.
using QVZipFunc = int (*)(std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src,
                          std::uint32_t srcLen);

// Largest body that inflating a received frame may produce. A frame on the
// wire holds at most 64 KiB; a compressed body is bounded to sixteen times
// that so that an announced size cannot make us allocate without limit.
constexpr std::uint32_t kQVMaxInflatedBody = 16u * 65536u;

// Inflates a frame whose id has bit 30 set. Returns the new frame (bit 30
// cleared, body length = the inflated size, code word kept), or null with the
// reason in `why` (not compressed, body too short, announced size too large,
// codec failure).
QVMsgFramePtr QVInflateFrame(const QVMsgFrame& frame, QVZipFunc uncompress, std::string* why = nullptr);

// Compresses a frame's body: bodies under 100 bytes, or bodies that do not
// shrink, give null. The result has bit 30 set.
QVMsgFramePtr QVDeflateFrame(const QVMsgFrame& frame, QVZipFunc compress);
