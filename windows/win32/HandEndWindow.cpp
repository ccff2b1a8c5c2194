/*
 * Shared steps in the life of an end-of-hand window: creation as a hidden popup, shaping to a
 * theme bitmap, a back buffer of that bitmap's size, placing over the owner and painting. The
 * functions keep no state of their own; window, theme and buffer come from the caller. Shaping and
 * buffering need a window handle, so they follow creation, and PaintFromBuffer then serves
 * WM_PAINT from what was painted earlier.
 */
#include "windows/win32/HandEndWindow.h"

#include "base/win32/GdiHandles.h"
#include "windows/FanLines.h"
#include "platform/log/LogFile.h"
#include "windows/win32/SkinScrollBar.h"
#include "graphics/win32/ThemeResource.h"
#include "base/ScopedLock.h"
#include "base/win32/RectConvert.h"
#include "graphics/win32/GdiBlit.h"

namespace HandEndWindow {

void DestroyIfCreated(CWnd& wnd)
{
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.DestroyWindow();
}

BOOL CreateHiddenPopup(CWnd& wnd, LPCTSTR name, HWND owner)
{
    // The same arguments give the same registered class, so the popups share one. The null brush
    // leaves the background unpainted by the system.
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return wnd.CreateEx(0, cls, name, WS_POPUP, 0, 0, 0, 0, owner, nullptr);
}

bool BaseCreated(LRESULT baseResult, const char* who)
{
    if (baseResult != -1)
        return true;
    CLogFile::Log(nullptr, "【%s::OnCreate】call CWnd::OnCreate() failed", who);
    return false;
}

bool CreateBackBuffer(HWND wnd, HandEndPaint::BackBuffer& back, std::int32_t width, std::int32_t height)
{
    const kel::WindowDC screen(wnd);
    return back.Create(screen.Get(), width, height);
}

bool ShapeToBitmap(HWND wnd, CThemeResource& theme, const char* name, std::int32_t band)
{
    HBITMAP bitmap = theme.GetBitmap(name);
    if (bitmap == nullptr)
        return false;
    theme.SetWindowRgnFromBitmap(wnd, bitmap, band, HandEndPaint::kKey);
    return true;
}

bool ShapeAndBuffer(CWnd& wnd, CThemeResource* theme, const char* name, std::int32_t band,
                    HandEndPaint::BackBuffer& back, const char* who)
{
    HBITMAP background = theme != nullptr ? theme->GetBitmap(name) : nullptr;
    const SIZE size = GetBitmapDimension(background);
    // A null theme leaves the background null, so this test also covers the theme pointer used
    // below.
    if (background == nullptr || size.cx <= 0) {
        CLogFile::Log(nullptr, "【%s::OnCreate】the theme has no %s", who, name);
        return false;
    }
    theme->SetWindowRgnFromBitmap(wnd.GetSafeHwnd(), background, band, HandEndPaint::kKey);
    if (!CreateBackBuffer(wnd.GetSafeHwnd(), back, size.cx, size.cy)) {
        CLogFile::Log(nullptr, "【%s::OnCreate】CreateCompatibleBitmap(%d,%d) Error!", who, int(size.cx),
                      int(size.cy));
        return false;
    }
    return true;
}

void PlaceOnOwner(CWnd& wnd, HWND owner, POINT at, std::int32_t width, std::int32_t height)
{
    // A popup is placed in screen coordinates: (10, 20) on an owner whose client area starts at
    // (300, 200) becomes (310, 220). Without an owner the point is taken as a screen position.
    if (owner != nullptr)
        ::ClientToScreen(owner, &at);
    wnd.SetWindowPos(nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawBackground(HDC dc, CThemeResource& theme, const char* name)
{
    // Held over both the lookup and the drawing, so the bitmap cannot be replaced in between by
    // code that takes the same lock.
    kel::ScopedLock<CThemeResource> lock(theme);
    HandEndPaint::DrawBitmap(dc, 0, 0, theme.GetBitmap(name));
}

void ShowBuffer(CWnd& wnd)
{
    if (wnd.GetSafeHwnd() == nullptr)
        return;
    wnd.Invalidate(FALSE);
    // Sends WM_PAINT directly when there is something to update, without waiting for the message
    // queue to run empty.
    wnd.UpdateWindow();
}

void SetFanListBar(CSkinScrollBar& bar, std::int32_t page, std::int32_t count)
{
    // The range is set before the position, which refers to it. A bar that gets hidden keeps its
    // old range and position until the next long list.
    if (FanListNeedsScroll(count, page)) {
        bar.SetRange(page, count);
        bar.SetPos(0, true);
        bar.ShowWindow(SW_SHOWNA);
    } else {
        bar.ShowWindow(SW_HIDE);
    }
}

void ClipShownChild(HDC dc, HWND wnd, const CWnd& child)
{
    const HWND hwnd = child.GetSafeHwnd();
    if (hwnd == nullptr || !::IsWindowVisible(hwnd))
        return;
    // The two corners go from screen to window coordinates together: a child at (320, 240) on a
    // window whose client area starts at (300, 200) is cut out from (20, 40).
    RECT r;
    ::GetWindowRect(hwnd, &r);
    ::MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&r), 2);
    ::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
}

void PaintFromBuffer(HWND wnd, const HandEndPaint::BackBuffer& back, const std::function<void(HDC)>& clip)
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(wnd, &ps);
    // Clipping affects only later output, so it has to come before the copy. BeginPaint and
    // EndPaint run even when the buffer is empty; otherwise the update region would stay and
    // WM_PAINT would keep coming.
    if (clip)
        clip(dc);
    back.CopyTo(dc);
    ::EndPaint(wnd, &ps);
}

} // namespace HandEndWindow
