// The plumbing the end-of-hand windows share: their hidden popup and its
// creation, the back buffer they paint into, their place over the frame,
// the fan list's scroll bar and the copy of the buffer in WM_PAINT.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <functional>

#include "windows/win32/HandEndPaint.h"
#include "base/QVRect.h"

class CSkinScrollBar;
class CThemeResource;

namespace HandEndWindow {

// For the windows' destructors: destroys the window if it was created.
void DestroyIfCreated(CWnd& wnd);
// Creates `wnd` as a hidden, unsized popup of `owner` in the popups' class.
BOOL CreateHiddenPopup(CWnd& wnd, LPCTSTR name, HWND owner);
// After the base class has handled WM_CREATE: false (and logged) when it
// refused the window. `who` names the window's class in the log.
bool BaseCreated(LRESULT baseResult, const char* who);

// Sizes `back` for the screen `wnd` is on.
bool CreateBackBuffer(HWND wnd, HandEndPaint::BackBuffer& back, std::int32_t width, std::int32_t height);
// Cuts the window to the theme's bitmap `name` (its corner bands in the key
// colour fall away); false when the theme has no such bitmap.
bool ShapeToBitmap(HWND wnd, CThemeResource& theme, const char* name, std::int32_t band);
// A skinned popup's WM_CREATE: the window cut to the theme's bitmap `name`
// and `back` made in the bitmap's size. False, logged under `who`, when the
// theme has no such bitmap or the buffer cannot be made.
bool ShapeAndBuffer(CWnd& wnd, CThemeResource* theme, const char* name, std::int32_t band,
                    HandEndPaint::BackBuffer& back, const char* who);

// Moves the popup to `at` of the owner's client area, `width` by `height`,
// without activating it.
void PlaceOnOwner(CWnd& wnd, HWND owner, POINT at, std::int32_t width, std::int32_t height);
// The theme's bitmap `name` as the whole background, under the theme lock.
void DrawBackground(HDC dc, CThemeResource& theme, const char* name);
// Has a window that exists repaint at once from its buffer.
void ShowBuffer(CWnd& wnd);

// A list of `count` fan lines showing `page` at a time: the bar shows from
// its top when the list is longer, and hides when it all fits.
void SetFanListBar(CSkinScrollBar& bar, std::int32_t page, std::int32_t count);

// Leaves a shown `child` of the window out of the window's `dc`.
void ClipShownChild(HDC dc, HWND wnd, const CWnd& child);
// WM_PAINT: `clip` (if any) leaves out what the children cover, then the
// buffer goes to the window.
void PaintFromBuffer(HWND wnd, const HandEndPaint::BackBuffer& back, const std::function<void(HDC)>& clip = nullptr);
// Leaves the created buttons of `buttons` out of the window's `dc`.
template <typename Buttons>
void ClipButtons(HDC dc, Buttons& buttons)
{
    for (auto& b : buttons)
        if (b.GetSafeHwnd() != nullptr)
            b.ClipParentDC(CDC::FromHandle(dc));
}

} // namespace HandEndWindow
