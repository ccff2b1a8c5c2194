#pragma once
// Owners of GDI objects and DCs, and the scoped changes made to a DC: each
// releases what it holds the way it must be released, on every path. The
// GDI objects and memory DCs they hold are counted (platform/base/win32/
// GdiCount.h). Icons, cursors and image lists are owned the same way.

#include <windows.h>
#include <commctrl.h>

#include <utility>

#include "platform/base/win32/UniqueHandle.h"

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
        : m_dc(std::move(o.m_dc)), m_bitmap(std::move(o.m_bitmap)), m_old(std::exchange(o.m_old, nullptr))
    {
    }
    BitmapDC& operator=(BitmapDC&& o) noexcept
    {
        if (this != &o) {
            Close();
            m_dc = std::move(o.m_dc);
            m_bitmap = std::move(o.m_bitmap);
            m_old = std::exchange(o.m_old, nullptr);
        }
        return *this;
    }

    // Makes the DC compatible with `like` (none: the screen) unless it has
    // one already; false when there is none.
    bool Open(HDC like = nullptr)
    {
        if (!m_dc) m_dc.Reset(CreateCompatibleDC(like));
        return static_cast<bool>(m_dc);
    }
    // Selects `bitmap` in, in place of the one held; false (and the bitmap
    // goes) without a DC or a bitmap.
    bool Hold(BitmapHandle bitmap)
    {
        DropBitmap();
        if (!m_dc || !bitmap) return false;
        m_old = SelectObject(m_dc.Get(), bitmap.Get());
        m_bitmap = std::move(bitmap);
        return true;
    }
    // The bitmap goes; the DC stays.
    void DropBitmap()
    {
        if (m_old) SelectObject(m_dc.Get(), m_old);
        m_old = nullptr;
        m_bitmap.Reset();
    }
    void Close()
    {
        DropBitmap();
        m_dc.Reset();
    }

    HDC Get() const { return m_dc.Get(); }
    HBITMAP Bitmap() const { return m_bitmap.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_dc); }

private:
    MemoryDcHandle m_dc;
    BitmapHandle m_bitmap;
    HGDIOBJ m_old = nullptr;
};

// Hands a region to a window, which owns it once it is set; a region the
// window refuses is deleted. False when refused (or none given).
inline bool GiveWindowRegion(HWND wnd, RegionHandle region, bool redraw)
{
    if (!region || !SetWindowRgn(wnd, region.Get(), redraw ? TRUE : FALSE)) return false;
    region.Release();
    return true;
}

// A window's DC (null window: the screen), released with ReleaseDC. The
// client area's, or with WholeWindow the frame's as well.
class WindowDC {
public:
    explicit WindowDC(HWND wnd = nullptr) : m_wnd(wnd), m_h(GetDC(wnd)) {}
    static WindowDC WholeWindow(HWND wnd) { return WindowDC(wnd, GetWindowDC(wnd)); }
    ~WindowDC() { if (m_h) ReleaseDC(m_wnd, m_h); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    WindowDC(WindowDC&& o) noexcept : m_wnd(o.m_wnd), m_h(std::exchange(o.m_h, nullptr)) {}
    HDC Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }

private:
    WindowDC(HWND wnd, HDC h) : m_wnd(wnd), m_h(h) {}
    HWND m_wnd;
    HDC m_h;
};

// Selects an object into a DC and puts the previous one back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(dc && obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectGuard() { if (Ok()) SelectObject(m_dc, m_old); }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;
    bool Ok() const { return m_old != nullptr && m_old != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Text and background colours of a DC, restored on destruction.
class DcColorsGuard {
public:
    explicit DcColorsGuard(HDC dc) : m_dc(dc), m_text(GetTextColor(dc)), m_back(GetBkColor(dc)) {}
    ~DcColorsGuard()
    {
        SetTextColor(m_dc, m_text);
        SetBkColor(m_dc, m_back);
    }
    DcColorsGuard(const DcColorsGuard&) = delete;
    DcColorsGuard& operator=(const DcColorsGuard&) = delete;

private:
    HDC m_dc;
    COLORREF m_text;
    COLORREF m_back;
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

using IconHandle = UniqueHandle<IconTraits>;
using CursorHandle = UniqueHandle<CursorTraits>;
using ImageListHandle = UniqueHandle<ImageListTraits>;

} // namespace kel
