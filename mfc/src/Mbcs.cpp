/*
 * Scans from the start of the text, since trail bytes can look like lead bytes.
 */
#include "Mbcs.h"

namespace kelmfc {

bool IsGbkBoundary(const char* s, size_t len, size_t pos)
{
    if (pos >= len) return pos == len;
    size_t i = 0;
    while (i < pos) i += GbkCharLen(s, i, len);
    return i == pos;
}

}  // namespace kelmfc
