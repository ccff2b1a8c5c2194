/*
 * Shows a pair of arrows as a small disabled popup whose region is cut to the arrow outlines, so a
 * plain background fill is all the painting it needs. The constructor fixes the height and the
 * brush, CreateDrop makes the window hidden and shapes it, and PlaceAt moves it and brings it into
 * view. CreateDrop has to succeed before PlaceAt has a window to move.
 */
#include "odctrls/lists/win32/ODHeaderDropWnd.h"

#include "odctrls/lists/ODHeaderDrag.h"
#include "odctrls/lists/win32/ODWindowClass.h"
#include "graphics/win32/WindowRegion.h"

namespace {

constexpr const char* kDropClassName = "MFCODFHDropWnd";

} // namespace

CODHeaderDropWnd::CODHeaderDropWnd(COLORREF color, int headerHeight)
    : m_crColor(color), m_Brush(::CreateSolidBrush(color)), m_nHeight(kel::ODDropWndHeight(headerHeight))
{
}

BOOL CODHeaderDropWnd::CreateDrop()
{
    kel::ODEnsureWindowClass(kDropClassName, CS_SAVEBITS, nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW, kDropClassName, "", WS_POPUP | WS_DISABLED,
                  CRect(0, 0, kel::kDropWndWidth, m_nHeight), nullptr, 0))
        return FALSE;
    const auto arrows = kel::ODDropArrowOutlines(m_nHeight);
    // Both outlines share one flat array, seven points each: point 2 of the second arrow lands at
    // 1 * 7 + 2 = 9.
    POINT points[14];
    for (int a = 0; a < 2; ++a) {
        for (int i = 0; i < 7; ++i)
            points[a * 7 + i] = POINT{arrows[a][i].x, arrows[a][i].y};
    }
    const INT counts[2] = {7, 7};
    kel::GiveWindowRegion(GetSafeHwnd(), kel::RegionHandle(::CreatePolyPolygonRgn(points, counts, 2, WINDING)),
                          false);
    return TRUE;
}

void CODHeaderDropWnd::PlaceAt(int x, int centreY)
{
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, x - kel::kDropWndWidth / 2, centreY - m_nHeight / 2,
                   kel::kDropWndWidth, m_nHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CODHeaderDropWnd::SetColor(COLORREF color)
{
    m_crColor = color;
    // Replaced before the repaint, because OnEraseBkgnd fills with whatever m_Brush holds.
    m_Brush = kel::BrushHandle(::CreateSolidBrush(color));
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

BEGIN_MESSAGE_MAP(CODHeaderDropWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CODHeaderDropWnd::OnEraseBkgnd(CDC* pDC)
{
    RECT rect{};
    ::GetClientRect(GetSafeHwnd(), &rect);
    ::FillRect(pDC->GetSafeHdc(), &rect, m_Brush.Get());
    return TRUE;
}
