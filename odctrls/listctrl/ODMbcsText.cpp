/*
 * Compares and cuts GBK text by whole characters.
 */
#include "odctrls/listctrl/ODMbcsText.h"

#include "base/GbkText.h"

namespace {

// Reads one character at p (not the terminator) and advances p.
unsigned NextChar(const unsigned char*& p)
{
    // The bytes B0 A1 give 0xB0A1. A lead byte right before the terminator counts alone, so p
    // cannot skip the end.
    const unsigned char c = *p++;
    if (kel::IsGbkLeadByte(c) && kel::IsGbkTrailByte(*p)) {
        return (static_cast<unsigned>(c) << 8) | *p++;
    }
    return c;
}

}  // namespace

// Null counts as empty, and a prefix sorts first.
int ODMbcsCompare(const char* a, const char* b)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* pb = reinterpret_cast<const unsigned char*>(b ? b : "");
    while (*pa != 0 && *pb != 0) {
        const unsigned ca = NextChar(pa);
        const unsigned cb = NextChar(pb);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (*pa == *pb) {
        return 0;
    }
    return *pa == 0 ? -1 : 1;
}

std::size_t ODMbcsFit(const char* text, std::size_t n, std::size_t max)
{
    std::size_t i = 0;
    while (i < n) {
        // One single byte plus a pair with max 2 gives 1.
        const std::size_t step = kel::GbkPairBytes(text, i, n);
        if (i + step > max) {
            break;
        }
        i += step;
    }
    return i;
}
