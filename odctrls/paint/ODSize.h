// A width and a height in device pixels.
#pragma once

#include <cstdint>

struct ODSize
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const ODSize& a, const ODSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};
