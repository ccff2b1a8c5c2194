// A window's outline extended upwards by a copy of itself.
#pragma once

#include <windows.h>

#include <utility>

#include "base/win32/GdiHandles.h"

namespace kel {

// A window's region united with itself moved up by `lift` pixels: the
// outline of a picture taller than its window also covers the top of the
// window. False when the window has no region or a step fails.
inline bool RaiseWindowRegionCopy(HWND wnd, int lift)
{
    RegionHandle own(CreateRectRgn(0, 0, 0, 0));
    RegionHandle up(CreateRectRgn(0, 0, 0, 0));
    if (!own || !up || GetWindowRgn(wnd, own.Get()) == ERROR)
        return false;
    if (CombineRgn(up.Get(), own.Get(), nullptr, RGN_COPY) == ERROR || OffsetRgn(up.Get(), 0, -lift) == ERROR ||
        CombineRgn(own.Get(), own.Get(), up.Get(), RGN_OR) == ERROR)
        return false;
    return GiveWindowRegion(wnd, std::move(own), true);
}

}  // namespace kel
