// Where a top-level window goes when it is centred: the sum CenterWindow
// does, for a window that is not made yet.
#pragma once
#include "AfxCore.h"

namespace kelmfc {

// The top-left corner of a window of this size centred on rcCenter and kept
// inside rcArea where it fits.
POINT CenteredOrigin(SIZE size, const RECT& rcCenter, const RECT& rcArea);

// A window of this size centred on the primary monitor's work area, where
// CenterWindow puts an unowned top-level window made at the origin.
RECT CenteredOnWorkArea(SIZE size);

// Where CenterWindow(alternateOwner) puts `wnd` once it is `size` big: a
// window sized and centred in one move, not sized and then moved.
RECT CenteredWindowRect(HWND wnd, SIZE size, HWND alternateOwner);

// Sizes `wnd` and centres it there in one move, keeping its z-order and
// activation.
void SizeAndCenter(HWND wnd, SIZE size, HWND alternateOwner);

}  // namespace kelmfc
