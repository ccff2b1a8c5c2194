#pragma once
// Small owners of GDI and kernel handles: each releases its handle the way
// the handle must be released, on every path.

#include <windows.h>

#include <utility>

namespace kel {

// Any object released with DeleteObject (bitmaps, palettes, regions,
// fonts, pens, brushes).
template <class H>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(H h) : m_h(h) {}
    ~GdiObject() { Reset(); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& o) noexcept : m_h(o.Release()) {}
    GdiObject& operator=(GdiObject&& o) noexcept
    {
        if (this != &o) Reset(o.Release());
        return *this;
    }
    H Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }
    H Release() { return std::exchange(m_h, nullptr); }
    void Reset(H h = nullptr)
    {
        if (m_h) DeleteObject(m_h);
        m_h = h;
    }

private:
    H m_h = nullptr;
};

using BitmapHandle = GdiObject<HBITMAP>;
using PaletteHandle = GdiObject<HPALETTE>;
using RegionHandle = GdiObject<HRGN>;
using FontHandle = GdiObject<HFONT>;
using PenHandle = GdiObject<HPEN>;
using BrushHandle = GdiObject<HBRUSH>;

// A DC made with CreateCompatibleDC or CreateDC, deleted with DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatibleWith = nullptr) : m_h(CreateCompatibleDC(compatibleWith)) {}
    static MemoryDC Adopt(HDC h) { MemoryDC d(h, 0); return d; }
    ~MemoryDC() { if (m_h) DeleteDC(m_h); }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    MemoryDC(MemoryDC&& o) noexcept : m_h(std::exchange(o.m_h, nullptr)) {}
    HDC Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }
    HDC Release() { return std::exchange(m_h, nullptr); }

private:
    MemoryDC(HDC h, int) : m_h(h) {}
    HDC m_h = nullptr;
};

// A window's DC (null window: the screen), released with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND wnd = nullptr) : m_wnd(wnd), m_h(GetDC(wnd)) {}
    ~WindowDC() { if (m_h) ReleaseDC(m_wnd, m_h); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }

private:
    HWND m_wnd;
    HDC m_h;
};

// Selects an object into a DC and puts the previous one back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(dc && obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectGuard() { if (m_old) SelectObject(m_dc, m_old); }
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

// A kernel handle closed with CloseHandle (INVALID_HANDLE_VALUE is empty).
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : m_h(h) {}
    ~FileHandle() { if (Ok()) CloseHandle(m_h); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return m_h; }
    bool Ok() const { return m_h && m_h != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_h;
};

// A registry key closed with RegCloseKey.
class RegKey {
public:
    RegKey() = default;
    ~RegKey() { if (m_h) RegCloseKey(m_h); }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    bool Open(HKEY root, const char* path, REGSAM access)
    {
        return RegOpenKeyExA(root, path, 0, access, &m_h) == ERROR_SUCCESS;
    }
    HKEY Get() const { return m_h; }

private:
    HKEY m_h = nullptr;
};

} // namespace kel
