// Runs zlib over one whole buffer: deflating or inflating `src` into `dst`
// of capacity *dstLen; on success *dstLen receives the size and 0 is
// returned, otherwise a zlib error code.
#pragma once

#include <cstdint>

int QVZipRun(bool deflating, std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src,
             std::uint32_t srcLen);
