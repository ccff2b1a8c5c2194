#pragma once
// Owners of GDI objects and DCs, and the scoped changes made to a DC: each
// releases what it holds the way it must be released, on every path. The
// GDI objects and memory DCs they hold are counted (base/win32/
// GdiCount.h). Icons, cursors, image lists and menus are owned the same
// way.

#include <windows.h>
#include <commctrl.h>

#include <utility>

#include "base/win32/UniqueHandle.h"

namespace kel {

// Any object released with DeleteObject (bitmaps, palettes, regions,
// fonts, pens, brushes).
template <class H>
struct GdiObjectTraits {
    using Handle = H;
    static constexpr bool kCountsAsGdi = true;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};

template <class H>
using GdiObject = UniqueHandle<GdiObjectTraits<H>>;

using BitmapHandle = GdiObject<HBITMAP>;
using PaletteHandle = GdiObject<HPALETTE>;
using RegionHandle = GdiObject<HRGN>;
using FontHandle = GdiObject<HFONT>;
using PenHandle = GdiObject<HPEN>;
using BrushHandle = GdiObject<HBRUSH>;

// A DC made with CreateCompatibleDC or CreateDC, deleted with DeleteDC.
struct MemoryDcTraits {
    using Handle = HDC;
    static constexpr bool kCountsAsGdi = true;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { DeleteDC(h); }
};

using MemoryDcHandle = UniqueHandle<MemoryDcTraits>;

// A new memory DC compatible with another DC (none: the screen).
class MemoryDC : public MemoryDcHandle {
public:
    explicit MemoryDC(HDC compatibleWith = nullptr) : MemoryDcHandle(CreateCompatibleDC(compatibleWith)) {}
    // Takes a DC made elsewhere.
    static MemoryDC Adopt(HDC h) { return MemoryDC(MemoryDcHandle(h)); }

private:
    explicit MemoryDC(MemoryDcHandle&& h) : MemoryDcHandle(std::move(h)) {}
};

// A memory DC made when it is first needed, with a bitmap of its own
// selected into it. The bitmap is selected out before it is deleted, and
// both go with the object.
class BitmapDC {
public:
    BitmapDC() = default;
    ~BitmapDC() { Close(); }
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
    BitmapDC(BitmapDC&& o) noexcept
        : m_Dc(std::move(o.m_Dc)), m_Bitmap(std::move(o.m_Bitmap)), m_Old(std::exchange(o.m_Old, nullptr))
    {
    }
    BitmapDC& operator=(BitmapDC&& o) noexcept
    {
        if (this != &o) {
            Close();
            m_Dc = std::move(o.m_Dc);
            m_Bitmap = std::move(o.m_Bitmap);
            m_Old = std::exchange(o.m_Old, nullptr);
        }
        return *this;
    }

    // Makes the DC compatible with `like` (none: the screen) unless it has
    // one already; false when there is none.
    bool Open(HDC like = nullptr)
    {
        if (!m_Dc) m_Dc.Reset(CreateCompatibleDC(like));
        return static_cast<bool>(m_Dc);
    }
    // Selects `bitmap` in, in place of the one held; false (and the bitmap
    // goes) without a DC or a bitmap.
    bool Hold(BitmapHandle bitmap)
    {
        DropBitmap();
        if (!m_Dc || !bitmap) return false;
        m_Old = SelectObject(m_Dc.Get(), bitmap.Get());
        m_Bitmap = std::move(bitmap);
        return true;
    }
    // A work area of at least width x height: the DC opened like `like` and
    // a bitmap compatible with `like`, made anew only when the one held is
    // smaller, so that drawing through it each frame makes nothing. False
    // when there is none.
    bool HoldAtLeast(HDC like, int width, int height)
    {
        if (!Open(like)) return false;
        BITMAP bm{};
        if (m_Bitmap && GetObject(m_Bitmap.Get(), sizeof bm, &bm) && bm.bmWidth >= width && bm.bmHeight >= height)
            return true;
        const int w = width > bm.bmWidth ? width : bm.bmWidth;
        const int h = height > bm.bmHeight ? height : bm.bmHeight;
        return w > 0 && h > 0 && Hold(BitmapHandle(CreateCompatibleBitmap(like, w, h)));
    }
    // The bitmap goes; the DC stays.
    void DropBitmap()
    {
        if (m_Old) SelectObject(m_Dc.Get(), m_Old);
        m_Old = nullptr;
        m_Bitmap.Reset();
    }
    void Close()
    {
        DropBitmap();
        m_Dc.Reset();
    }

    HDC Get() const { return m_Dc.Get(); }
    HBITMAP Bitmap() const { return m_Bitmap.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_Dc); }

private:
    MemoryDcHandle m_Dc;
    BitmapHandle m_Bitmap;
    HGDIOBJ m_Old = nullptr;
};

// A window's DC (null window: the screen), released with ReleaseDC. The
// client area's, or with WholeWindow the frame's as well.
class WindowDC {
public:
    explicit WindowDC(HWND wnd = nullptr) : m_Wnd(wnd), m_H(GetDC(wnd)) {}
    static WindowDC WholeWindow(HWND wnd) { return WindowDC(wnd, GetWindowDC(wnd)); }
    ~WindowDC() { if (m_H) ReleaseDC(m_Wnd, m_H); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    WindowDC(WindowDC&& o) noexcept : m_Wnd(o.m_Wnd), m_H(std::exchange(o.m_H, nullptr)) {}
    HDC Get() const { return m_H; }
    explicit operator bool() const { return m_H != nullptr; }

private:
    WindowDC(HWND wnd, HDC h) : m_Wnd(wnd), m_H(h) {}
    HWND m_Wnd;
    HDC m_H;
};

// Selects an object into a DC and puts the previous one back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ obj) : m_Dc(dc), m_Old(dc && obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectGuard() { if (Ok()) SelectObject(m_Dc, m_Old); }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;
    bool Ok() const { return m_Old != nullptr && m_Old != HGDI_ERROR; }

private:
    HDC m_Dc;
    HGDIOBJ m_Old;
};

// A palette selected into a DC, the DC's previous one put back on
// destruction (in the background unless told otherwise). Realising the
// palette stays the caller's step.
class PaletteGuard {
public:
    PaletteGuard(HDC dc, HPALETTE palette, bool background = false, bool restoreInBackground = false)
        : m_Dc(dc),
          m_Old(dc && palette ? SelectPalette(dc, palette, background ? TRUE : FALSE) : nullptr),
          m_RestoreInBackground(restoreInBackground)
    {
    }
    ~PaletteGuard() { if (m_Old) SelectPalette(m_Dc, m_Old, m_RestoreInBackground ? TRUE : FALSE); }
    PaletteGuard(const PaletteGuard&) = delete;
    PaletteGuard& operator=(const PaletteGuard&) = delete;
    bool Ok() const { return m_Old != nullptr; }

private:
    HDC m_Dc;
    HPALETTE m_Old;
    bool m_RestoreInBackground;
};

// Text and background colours of a DC, restored on destruction.
class DcColorsGuard {
public:
    explicit DcColorsGuard(HDC dc) : m_Dc(dc), m_Text(GetTextColor(dc)), m_Back(GetBkColor(dc)) {}
    ~DcColorsGuard()
    {
        SetTextColor(m_Dc, m_Text);
        SetBkColor(m_Dc, m_Back);
    }
    DcColorsGuard(const DcColorsGuard&) = delete;
    DcColorsGuard& operator=(const DcColorsGuard&) = delete;

private:
    HDC m_Dc;
    COLORREF m_Text;
    COLORREF m_Back;
};

// Icons and cursors made or copied by the program (never the shared ones
// LoadIcon and LoadCursor give), and image lists.
struct IconTraits {
    using Handle = HICON;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { DestroyIcon(h); }
};

struct CursorTraits {
    using Handle = HCURSOR;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { DestroyCursor(h); }
};

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { ImageList_Destroy(h); }
};

// A menu made or loaded by the program and never handed to a window.
struct MenuTraits {
    using Handle = HMENU;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { DestroyMenu(h); }
};

using IconHandle = UniqueHandle<IconTraits>;
using CursorHandle = UniqueHandle<CursorTraits>;
using ImageListHandle = UniqueHandle<ImageListTraits>;
using MenuHandle = UniqueHandle<MenuTraits>;

} // namespace kel
