/*
 * Writes a buffer by repeating WriteFile on the remainder.
 */
#include "platform/util/win32/FileWrite.h"

namespace kel {

bool WriteAllBytes(HANDLE file, const void* data, std::uint32_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        DWORD written = 0;
        // A successful write of zero bytes would otherwise repeat forever.
        if (!WriteFile(file, p, n, &written, nullptr) || written == 0)
            return false;
        p += written;
        n -= written;
    }
    return true;
}

} // namespace kel
