// The package compression library: deflate streams in a caller's buffer.
//
//   QV_ZIPCompress(dest, capacity, source, length, mode)  -> produced length, 0 on failure
//   QV_ZIPUncompress(dest, capacity, source, length)      -> produced length, 0 on failure
//
// The mode chooses the zlib level when it is 0..9; any other value means the
// default level.
#include <zlib.h>

extern "C" {

int QV_ZIPCompress(unsigned char* dest, int capacity, const unsigned char* source, int length, int mode)
{
    if (dest == nullptr || source == nullptr || capacity <= 0 || length < 0)
        return 0;
    const int level = (mode >= 0 && mode <= 9) ? mode : Z_DEFAULT_COMPRESSION;
    uLongf produced = uLongf(capacity);
    if (compress2(dest, &produced, source, uLong(length), level) != Z_OK)
        return 0;
    return int(produced);
}

int QV_ZIPUncompress(unsigned char* dest, int capacity, const unsigned char* source, int length)
{
    if (dest == nullptr || source == nullptr || capacity <= 0 || length <= 0)
        return 0;
    uLongf produced = uLongf(capacity);
    if (uncompress(dest, &produced, source, uLong(length)) != Z_OK)
        return 0;
    return int(produced);
}

} // extern "C"
