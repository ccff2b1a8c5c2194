/*
 * An owner-drawn picture button that reports the mouse to its parent through posted messages. A
 * mouse move arms tracking, the hover message lights the button and may post the preview text, and
 * the leave message clears the state so that the next move arms tracking again. A release posts a
 * click only if the press is still remembered. The preview text travels as a heap block that
 * belongs to the receiver once the post succeeds.
 */
#include "windows/win32/HoverButton.h"

#include <windows.h>

#include <gdiplus.h>

#include <cstring>

#include "base/win32/GdiHandles.h"

namespace kel {

std::unique_ptr<char[]> TakeHoverPreview(WPARAM wParam)
{
    // Call this exactly once per preview message: a second owner would delete the block twice, and
    // without one it leaks. The array form matches the new char[] in PostPreview.
    return std::unique_ptr<char[]>(reinterpret_cast<char*>(wParam));
}

} // namespace kel

BEGIN_MESSAGE_MAP(CHoverButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CHoverButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

void CHoverButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // The flag keeps later moves from restarting the hover timer. If the request fails it stays
    // false and the next move tries again. The hover time of 1 millisecond lights the button
    // almost at once.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_HOVER | TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        tme.dwHoverTime = 1;
        m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
    }
    CButton::OnMouseMove(nFlags, point);
}

void CHoverButton::OnMouseHover(UINT, CPoint)
{
    const bool was = m_bHover;
    m_bHover = true;
    Invalidate(FALSE);
    // Once per hover: the page is told what to preview.
    if (!was && m_nSelectMode == 1)
        PostPreview();
}

void CHoverButton::OnMouseLeave()
{
    m_bTracking = false;
    m_bHover = false;
    // Leaving forgets the press as well, so a release that follows posts no click.
    m_bPressed = false;
    Invalidate(FALSE);
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_KEL_HOVERLEAVE, WPARAM(GetDlgCtrlID()), 0);
}

void CHoverButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPressed = true;
    CButton::OnLButtonDown(nFlags, point);
}

void CHoverButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    const bool pressed = m_bPressed;
    m_bPressed = false;
    CButton::OnLButtonUp(nFlags, point);
    // The base call can send BN_CLICKED to the parent, whose handler may destroy this window, so
    // the handle is tested before it is used again.
    if (pressed && ::IsWindow(m_hWnd))
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_KEL_HOVERCLICK, WPARAM(GetDlgCtrlID()), 0);
}

BOOL CHoverButton::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // Only a thin white border is drawn here; the inside is left to DrawItem.
    kel::BrushHandle white(::CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF)));
    ::FrameRect(pDC->GetSafeHdc(), &rc, white.Get());
    return TRUE;
}

void CHoverButton::PostPreview()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    char* text = new char[kHoverPreviewBytes]();
    // The block starts zeroed and at most 259 characters are copied, so even a cut text stays
    // terminated.
    std::strncpy(text, m_strPreview.c_str(), kHoverPreviewBytes - 1);
    CRect rc;
    GetClientRect(&rc);
    ClientToScreen(&rc);
    // The corner is packed as two 16-bit halves, so the receiver has to read them as signed: a
    // left edge of -5 arrives as 0xFFFB. If the post fails nobody takes the text over, and it is
    // deleted here.
    if (!parent->PostMessage(WM_KEL_HOVERPREVIEW, reinterpret_cast<WPARAM>(text), MAKELONG(rc.left, rc.top)))
        delete[] text;
}

void CHoverButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    HDC dc = lpDrawItemStruct->hDC;
    const RECT rc = lpDrawItemStruct->rcItem;
    Gdiplus::Graphics g(dc);
    if (m_bHover) {
        kel::BrushHandle back(::CreateSolidBrush(RGB(0xF1, 0xEE, 0xE7)));
        ::FillRect(dc, &rc, back.Get());
        kel::PenHandle pen(::CreatePen(PS_SOLID, 1, RGB(0x4F, 0x69, 0xA0)));
        kel::SelectGuard selPen(dc, pen.Get());
        kel::SelectGuard selBrush(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);
        // Without a hover picture the normal one is used. It is inset by 2 on each side, inside
        // the border: an item of 60 by 60 gets a picture of 56 by 56.
        Gdiplus::Image* image = m_pHoverImage != nullptr ? m_pHoverImage : m_pImage;
        if (image != nullptr)
            g.DrawImage(image, int(rc.left + 2), int(rc.top + 2), int(rc.right - rc.left - 4),
                        int(rc.bottom - rc.top - 4));
    } else if (m_pImage != nullptr) {
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.DrawImage(m_pImage, int(rc.left + 2), int(rc.top + 2), int(rc.right - rc.left - 4),
                    int(rc.bottom - rc.top - 4));
    }
    // A longer caption is cut to 127 characters. The length of 0 passed to DrawState below makes
    // it read up to the terminator.
    char caption[128] = {};
    ::GetWindowTextA(m_hWnd, caption, sizeof caption);
    if (caption[0] != '\0') {
        const UINT state = (lpDrawItemStruct->itemState & ODS_DISABLED) ? DSS_DISABLED : DSS_NORMAL;
        ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption), 0, rc.left, rc.top,
                     rc.right - rc.left, rc.bottom - rc.top, DST_TEXT | state);
    }
}
