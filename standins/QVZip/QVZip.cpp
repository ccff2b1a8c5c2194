// Stand-in for the platform's zip library: zlib streams behind the two
// exports that the socket layer binds by name.
//
//   int compress(dst, dstLen, src, srcLen)    dstLen: in capacity, out size
//   int uncompress(dst, dstLen, src, srcLen)
//
// Both return 0 on success and a zlib error code otherwise.
#include <cstdint>

#include "standins/QVZip/QVZipCodec.h"

extern "C" __declspec(dllexport) int compress(std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src,
                                              std::uint32_t srcLen)
{
    return QVZipRun(true, dst, dstLen, src, srcLen);
}

extern "C" __declspec(dllexport) int uncompress(std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src,
                                                std::uint32_t srcLen)
{
    return QVZipRun(false, dst, dstLen, src, srcLen);
}
