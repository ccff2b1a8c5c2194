// The zlib half of the stand-in, kept apart from the exports: zlib.h
// declares functions of the same names with its own types.
#include "standins/QVZip/QVZipCodec.h"

#include <zlib.h>

int QVZipRun(bool deflating, std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src,
             std::uint32_t srcLen)
{
    if (dst == nullptr || dstLen == nullptr || (src == nullptr && srcLen != 0))
        return Z_STREAM_ERROR;
    z_stream zs{};
    zs.next_in = const_cast<Bytef*>(src);
    zs.avail_in = srcLen;
    zs.next_out = dst;
    zs.avail_out = *dstLen;
    int rc = deflating ? deflateInit(&zs, Z_DEFAULT_COMPRESSION) : inflateInit(&zs);
    if (rc != Z_OK)
        return rc;
    rc = deflating ? deflate(&zs, Z_FINISH) : inflate(&zs, Z_FINISH);
    const uLong produced = zs.total_out;
    if (deflating)
        deflateEnd(&zs);
    else
        inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return (rc == Z_OK || rc == Z_BUF_ERROR) ? Z_BUF_ERROR : rc;
    *dstLen = static_cast<std::uint32_t>(produced);
    return Z_OK;
}
