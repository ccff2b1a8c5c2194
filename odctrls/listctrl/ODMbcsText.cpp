#include "odctrls/listctrl/ODMbcsText.h"

namespace {

bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }

// Reads one character at p (not the terminator) and advances p.
unsigned NextChar(const unsigned char*& p)
{
    const unsigned char c = *p++;
    if (ODIsLeadByte(c) && IsTrailByte(*p)) {
        return (static_cast<unsigned>(c) << 8) | *p++;
    }
    return c;
}

}  // namespace

bool ODIsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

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
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < n) {
        const std::size_t step = (ODIsLeadByte(p[i]) && i + 1 < n && IsTrailByte(p[i + 1])) ? 2 : 1;
        if (i + step > max) {
            break;
        }
        i += step;
    }
    return i;
}
