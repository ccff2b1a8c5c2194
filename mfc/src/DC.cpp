/*
 * Wraps GDI device contexts and passes drawing calls through to them. A CDC holds one handle,
 * registered in a handle map between Attach and Detach, and how that handle must be given back
 * depends on its origin: contexts made by CreateCompatibleDC are deleted, while the paint, client
 * and window classes end or release theirs. Those classes therefore detach in their own
 * destructors, before the base destructor would delete what is left. Selecting an object returns
 * the one it replaced, so that the caller can select it back.
 */
#include <afxwin.h>

#include "HandleMap.h"
#include "base/win32/GdiCount.h"

namespace {
using DcMap = kelmfc::HandleMap<CDC, HDC, &CDC::m_hDC>;

// Null is a valid source: CreateCompatibleDC then makes a context compatible with the screen, and
// a BitBlt whose raster operation needs no source can do without one.
HDC SrcDC(CDC* pSrcDC) { return pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr; }
}  // namespace

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC()
{
    // Derived destructors run first. A handle from BeginPaint or GetDC must be detached there,
    // because DeleteDC is the wrong way to give it back.
    if (m_hDC != nullptr) DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    CDC* pDC = DcMap::FromHandle(hDC);
    // A wrapper new from the map knows only its output handle, so the attribute handle is filled
    // in here. One that is already set is kept.
    if (pDC != nullptr && pDC->m_hAttribDC == nullptr) pDC->m_hAttribDC = pDC->m_hDC;
    return pDC;
}

void CDC::DeleteTempMap() { DcMap::DeleteTemp(); }

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr || m_hDC != nullptr) return FALSE;
    if (!DcMap::SetPermanent(hDC, this)) return FALSE;
    m_hDC = hDC;
    m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != nullptr) DcMap::RemovePermanent(hDC, this);
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    // The count taken in AttachMade is given back here, even if the caller keeps the handle alive.
    // Clearing the flag keeps it from being given back twice.
    if (m_bMadeDC) kel::NoteGdiReleased();
    m_bMadeDC = false;
    return hDC;
}

// Takes ownership of a context that was just created. If Attach refuses it the context is deleted,
// since nobody else holds the handle.
BOOL CDC::AttachMade(HDC hDC)
{
    if (hDC == nullptr) return FALSE;
    if (!Attach(hDC)) {
        ::DeleteDC(hDC);
        return FALSE;
    }
    m_bMadeDC = true;
    kel::NoteGdiAcquired();
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return AttachMade(::CreateCompatibleDC(SrcDC(pDC))); }

BOOL CDC::DeleteDC()
{
    // The map entry goes before the handle does; a second call finds no handle and returns FALSE.
    HDC hDC = Detach();
    return hDC != nullptr && ::DeleteDC(hDC);
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

CPen* CDC::SelectObject(CPen* pPen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->m_hObject)));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // For a region GDI returns a code for its complexity instead of the previous object, hence the
    // number. The cast goes through INT_PTR because the value arrives as a pointer-sized handle.
    return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, pRgn->m_hObject)));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->m_hObject), bForceBackground));
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // A null region removes the clipping altogether.
    return ::SelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    // Windows accepts a null region here only with the mode RGN_COPY.
    return ::ExtSelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, nMode);
}

CPoint CDC::MoveTo(int x, int y)
{
    // Zeroed so that a failing call returns (0, 0) and not random values.
    POINT pt{};
    ::MoveToEx(m_hDC, x, y, &pt);
    return pt;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject), nWidth,
                      nHeight);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text call with no text fills the rectangle with the background colour, which saves
    // creating a brush. The old colour is put back so that later text is not affected.
    const COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // The right and bottom edges are exclusive: x = 5 with cx = 3 gives 5 to 8 and fills columns
    // 5, 6 and 7.
    const RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // For a 10 by 5 box at (0, 0) the top line covers columns 0 to 8 and the left line rows 0 to
    // 3, which leaves the top right and bottom left corners to the other colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // The width of -1 makes the strip run back from the outer edge: in the same box from 10 to 9,
    // which is column 9. The bottom line does the same with its height and lands on row 4.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, SrcDC(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, SrcDC(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, SrcDC(pSrcDC), xSrc, ySrc, nSrcWidth,
                            nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, SrcDC(pSrcDC), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, blend);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    // A failure is only traced, so the object then exists with a null m_hDC.
    if (!Attach(::BeginPaint(m_hWnd, &m_Ps))) {
        TRACE("CPaintDC: BeginPaint failed");
    }
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_Ps);
    // EndPaint has already given the context back, so the handle is dropped here to keep ~CDC from
    // deleting it.
    Detach();
}

// A null window gives the context of the whole screen. The window handle is kept because ReleaseDC
// needs the same one.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(kelmfc::SafeHwnd(pWnd)) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC()
{
    // Detach both empties the object for ~CDC and returns the handle that is to be released.
    HDC hDC = Detach();
    if (hDC != nullptr) ::ReleaseDC(m_hWnd, hDC);
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(kelmfc::SafeHwnd(pWnd)) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC()
{
    HDC hDC = Detach();
    if (hDC != nullptr) ::ReleaseDC(m_hWnd, hDC);
}
