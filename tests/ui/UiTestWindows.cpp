/*
 * Supplies widget tests with an MFC application object, a black parent window that logs the ids of
 * clicked buttons, and helpers that build bitmaps and read pixels. Clicks reach CTestParent as
 * WM_COMMAND notifications and its message map sends them to OnClicked, which appends to m_clicked
 * in order of arrival. Pump delivers whatever was posted, such as input and paint messages.
 * MemorySurface takes its pixels from MakeBitmap and keeps that bitmap selected in its own DC for
 * life.
 */
#include "tests/ui/UiTestWindows.h"

namespace {

class CUiTestApp : public CWinApp
{
};
// The CWinApp constructor registers this object with MFC; without one, AfxGetApp returns null.
CUiTestApp g_app;

} // namespace

namespace kel::test {

BEGIN_MESSAGE_MAP(CTestParent, CWnd)
    ON_CONTROL_RANGE(BN_CLICKED, 1, 0xFFFF, OnClicked)
END_MESSAGE_MAP()

BOOL CTestParent::CreateShown(int width, int height)
{
    if (!CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))), "ui test",
                  WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height, nullptr, nullptr))
        return FALSE;
    // Shown without activation: taking the focus from the X root makes
    // hiding wait on the X server.
    ShowWindow(SW_SHOWNA);
    UpdateWindow();
    return TRUE;
}

void CTestParent::OnClicked(UINT nID)
{
    m_clicked.push_back(nID);
}

HBITMAP MakeBitmap(int width, int height, const std::vector<COLORREF>& pixels)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A negative height stores the top row first, so pixels[i] lands at x = i % width, y = i /
    // width.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp == nullptr)
        return nullptr;
    auto* out = static_cast<DWORD*>(bits);
    // Surplus colours are ignored, and a short list leaves the remaining pixels unwritten.
    for (std::size_t i = 0; i < pixels.size() && i < static_cast<std::size_t>(width) * height; ++i) {
        const COLORREF c = pixels[i];
        // COLORREF keeps red in the low byte, the DIB keeps blue there: RGB(1, 2, 3) is 0x030201
        // and is stored as 0x010203.
        out[i] = (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
    }
    return bmp;
}

COLORREF WindowPixel(HWND wnd, int x, int y)
{
    kel::WindowDC dc(wnd);
    return ::GetPixel(dc.Get(), x, y);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

MemorySurface::MemorySurface(int width, int height, COLORREF fill)
    : m_bitmap(MakeBitmap(width, height, std::vector<COLORREF>(static_cast<std::size_t>(width) * height, fill)))
{
    // The destructor selects m_old back because m_bitmap is destroyed before m_dc, and GDI does
    // not delete a bitmap that is still selected.
    m_old = ::SelectObject(m_dc.Get(), m_bitmap.Get());
}

} // namespace kel::test
