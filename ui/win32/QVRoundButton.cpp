/*
 * Draws a push button entirely by itself, from a picture holding its looks side by side. The mouse
 * handlers keep the hover, pressed and capture flags; CurrentLook turns these into a look, with
 * pressed above hover, and OnPaint draws it after an Invalidate. Mouse capture is what lets the
 * button notice the pointer leaving. The background bitmap is only borrowed, so it must outlive
 * its use here.
 */
#include "ui/win32/QVRoundButton.h"

#include <cstring>

#include "base/win32/GdiHandles.h"
#include "ui/ThreeSlice.h"

namespace {

constexpr int kCaptionPoints = 9;

// Gives 0 x 0 for null or a handle that is no bitmap, which callers take as having no picture.
SIZE PictureSize(HBITMAP picture)
{
    BITMAP bm{};
    if (picture == nullptr || ::GetObject(picture, sizeof bm, &bm) == 0)
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

} // namespace

BOOL QVBlitSection(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int srcX, int srcY)
{
    if (dc == nullptr || bitmap == nullptr)
        return FALSE;
    kel::MemoryDC src(dc);
    if (!src)
        return FALSE;
    kel::SelectGuard sel(src.Get(), bitmap);
    ::SetStretchBltMode(dc, HALFTONE);
    return ::BitBlt(dc, x, y, w, h, src.Get(), srcX, srcY, SRCCOPY);
}

BOOL QVBlitThreeSlice(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int srcX, int srcY, int srcW, int srcH)
{
    if (dc == nullptr || bitmap == nullptr)
        return FALSE;
    kel::MemoryDC src(dc);
    if (!src)
        return FALSE;
    kel::SelectGuard sel(src.Get(), bitmap);
    // The height is never stretched: a place 30 high and a source of 24 get 24 rows.
    const int rows = h < srcH ? h : srcH;
    BOOL ok = TRUE;
    for (const kel::SliceCopy& c : kel::ThreeSliceCopies(srcW, w))
        ok &= ::BitBlt(dc, x + c.dstX, y, c.width, rows, src.Get(), srcX + c.srcX, srcY, SRCCOPY);
    return ok;
}

BEGIN_MESSAGE_MAP(CQVRoundButton, CButton)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CQVRoundButton::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

// PreCreateWindow does not run for a button made by a dialog template and subclassed later, so the
// style is added here as well.
void CQVRoundButton::PreSubclassWindow()
{
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

// Left, top and width stay; only the height follows the picture. Before the window exists, or for
// an unreadable picture, the handle is just stored.
void CQVRoundButton::SetBackground(HBITMAP picture)
{
    m_hBackground = picture;
    const SIZE size = PictureSize(picture);
    if (GetSafeHwnd() == nullptr || size.cy <= 0)
        return;
    CRect rc;
    GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while SetWindowPos wants a child's in its parent's.
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rc);
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A null icon removes the present one, as OnPaint then skips it.
BOOL CQVRoundButton::SetIcon(HBITMAP icon, int x, int y)
{
    m_bHasIcon = icon != nullptr && m_Icon.CreateFromBitmap(icon) != 0;
    m_nIconX = x;
    m_nIconY = y;
    return m_bHasIcon ? TRUE : FALSE;
}

void CQVRoundButton::SetCaptionColor(Look look, COLORREF color)
{
    if (look >= kNormal && look < kLooks)
        m_crCaption[look] = color;
}

void CQVRoundButton::OnPaint()
{
    CPaintDC paint(this);
    CRect rc;
    GetClientRect(&rc);
    HDC dc = paint.GetSafeHdc();
    const Look look = CurrentLook();
    const SIZE picture = PictureSize(m_hBackground);
    if (picture.cx >= kLooks) {
        // A picture 270 wide gives looks of 90, with hover from 90 and pressed from 180. The test
        // above keeps this width at 1 or more.
        const int lookWidth = picture.cx / kLooks;
        QVBlitThreeSlice(dc, 0, 0, rc.Width(), rc.Height(), m_hBackground, look * lookWidth, 0, lookWidth, picture.cy);
    }
    char caption[128] = {};
    ::GetWindowTextA(GetSafeHwnd(), caption, sizeof caption);
    if (caption[0] != '\0') {
        // Negative asks for character height rather than cell height: 9 points at 96 dpi give -12.
        const int height = -::MulDiv(kCaptionPoints, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
        kel::FontHandle font(::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                           "宋体"));
        // Declared after `font` and so destroyed before it; a font must not be deleted while
        // selected.
        kel::SelectGuard sel(dc, font.Get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, m_crCaption[look]);
        RECT text = rc;
        ::DrawTextA(dc, caption, static_cast<int>(std::strlen(caption)), &text,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (m_bHasIcon) {
        const RECT all{0, 0, m_Icon.GetWidth(), m_Icon.GetHeight()};
        m_Icon.DrawTransparent(dc, &all, m_nIconX, m_nIconY);
    }
}

// The first move inside takes the capture, so moves outside still arrive and can end the hover.
// During a press the capture is kept, so that the release is seen too.
void CQVRoundButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    const int wasHover = m_bHover;
    if (rc.PtInRect(point)) {
        if (!m_bCaptured) {
            SetCapture();
            m_bCaptured = 1;
        }
        m_bHover = 1;
    } else {
        if (m_bCaptured && !m_bPressed) {
            ::ReleaseCapture();
            m_bCaptured = 0;
        }
        m_bHover = 0;
    }
    if (wasHover != m_bHover)
        Invalidate(FALSE);
    CButton::OnMouseMove(nFlags, point);
}

void CQVRoundButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPressed = 1;
    Invalidate(FALSE);
    CButton::OnLButtonDown(nFlags, point);
}

// The flags are settled before the base call, because that call sends the click to the parent,
// whose handler may run for long. Released inside, the button returns to its hover look.
void CQVRoundButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPressed = 0;
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(point) && m_bCaptured) {
        ::ReleaseCapture();
        m_bCaptured = 0;
        m_bHover = 0;
    }
    Invalidate(FALSE);
    CButton::OnLButtonUp(nFlags, point);
}

// When another window takes the capture the flag must fall, or the next move inside would not
// capture again.
void CQVRoundButton::OnCaptureChanged(CWnd* pWnd)
{
    if (pWnd != this)
        m_bCaptured = 0;
    CButton::OnCaptureChanged(pWnd);
}

void CQVRoundButton::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    Invalidate(FALSE);
}

void CQVRoundButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    Invalidate(FALSE);
}

void CQVRoundButton::OnSize(UINT, int, int) {}

// Claims the background as erased, which spares the flicker of a fill before OnPaint.
BOOL CQVRoundButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
