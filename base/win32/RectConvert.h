// The portable rectangle and the system's RECT, field for field: both keep
// left, top, right and bottom, right and bottom exclusive. A CRect is a
// RECT, so it converts the same way.
#pragma once

#include <windows.h>

#include "base/QVRect.h"

namespace kel {

inline QVRect ToQVRect(const RECT& r)
{
    return QVRect{r.left, r.top, r.right, r.bottom};
}

inline RECT ToWinRect(const QVRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

} // namespace kel
