// Helpers of the widget tests: an application object, a parent window that
// records button clicks, bitmaps from colour lists and pixel reads.
#pragma once

#include <afxwin.h>

#include "graphics/win32/GdiHandles.h"

#include <vector>

namespace kel::test {

class CTestParent : public CWnd
{
public:
    // A popup shown without taking activation.
    BOOL CreateShown(int width, int height);
    std::vector<UINT> m_clicked;

protected:
    afx_msg void OnClicked(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// A top-down 32-bit bitmap from width * height COLORREF values, row by row.
HBITMAP MakeBitmap(int width, int height, const std::vector<COLORREF>& pixels);

// A colour as the screen shows it after a blit (16-bit displays round).
COLORREF WindowPixel(HWND wnd, int x, int y);

// Handles every message waiting for this thread.
void Pump();
// Pumps until `done` holds or the time is up; true when it held.
template <class F>
bool PumpUntil(F done, DWORD ms = 3000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > ms)
            return false;
        Pump();
        ::Sleep(5);
    }
    return true;
}

// A 32-bit memory DC of a given size filled with one colour.
class MemorySurface
{
public:
    MemorySurface(int width, int height, COLORREF fill);
    ~MemorySurface() { ::SelectObject(m_dc.Get(), m_old); }
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;
    HDC dc() const { return m_dc.Get(); }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc.Get(), x, y); }

private:
    kel::MemoryDC m_dc;
    kel::BitmapHandle m_bitmap;
    HGDIOBJ m_old = nullptr;
};

} // namespace kel::test
