// A window's region: handed to the window, which owns it from then on, and
// the outline of a picture taller than its window.
#pragma once

#include <windows.h>

#include <utility>

#include "base/win32/GdiHandles.h"

namespace kel {

// Hands a region to a window, which owns it once it is set; a region the
// window refuses is deleted. False when refused (or none given).
inline bool GiveWindowRegion(HWND wnd, RegionHandle region, bool redraw)
{
    if (!region || !SetWindowRgn(wnd, region.Get(), redraw ? TRUE : FALSE)) return false;
    region.Release();
    return true;
}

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
