#pragma once
// A plain rectangle with the layout of a Win32 RECT (left, top, right,
// bottom; right and bottom exclusive), usable without windows.h.

#include <algorithm>
#include <cstdint>

namespace kel {

struct QVRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(std::int32_t x, std::int32_t y) const
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
    friend bool operator==(const QVRect& a, const QVRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const QVRect& a, const QVRect& b) { return !(a == b); }
};

inline QVRect MakeRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    return QVRect{x, y, x + w, y + h};
}

// Intersection; the result may be empty (IsEmpty()).
inline QVRect Intersect(const QVRect& a, const QVRect& b)
{
    return QVRect{std::max(a.left, b.left), std::max(a.top, b.top),
                  std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

inline QVRect Union(const QVRect& a, const QVRect& b)
{
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return QVRect{std::min(a.left, b.left), std::min(a.top, b.top),
                  std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace kel
