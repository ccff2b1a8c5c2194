/*
 * An owner-drawn button whose looks come from a strip of frames lying side by side. SetSkin cuts
 * the strip, shapes and sizes the window and may start an animation timer; DrawItem then picks a
 * frame from the button state, the hover flag and the running frame counter. The mouse handlers
 * turn hover on and off through SetHover, which ties it to the mouse capture and repaints at once.
 * The kept region also lets ClipParentDC leave the button out of its parent's painting.
 */
#include "ui/win32/SkinButton.h"

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/QVMemBitmap.h"
#include "graphics/win32/WindowRegion.h"

#include <cstring>

namespace {

constexpr UINT_PTR kAnimTimer = 1;

// The old 9x systems have no working keyed blit; they draw through the
// program's own image instead. Asked once.
bool IsWin9x()
{
    static const bool win9x = [] {
        OSVERSIONINFOA info = {};
        info.dwOSVersionInfoSize = sizeof info;
        if (!::GetVersionExA(&info))
            return false;
        // Versions 4.0 and 4.10 are Windows 95 and 98. Windows Me is 4.90 and takes the normal
        // path, as does a system whose version cannot be read.
        return info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && info.dwMajorVersion == 4 &&
               (info.dwMinorVersion == 0 || info.dwMinorVersion == 10);
    }();
    return win9x;
}

} // namespace

BOOL TransparentDraw(HDC dst, int x, int y, int w, int h, HBITMAP src, int srcX, int srcY, COLORREF key)
{
    if (dst == nullptr || src == nullptr || w <= 0 || h <= 0)
        return FALSE;
    if (IsWin9x()) {
        CQVMemBitmap image;
        if (!image.CreateFromBitmap(src))
            return FALSE;
        image.SetTransparentColor(key);
        const RECT part = {srcX, srcY, srcX + w, srcY + h};
        return image.DrawTransparent(dst, &part, x, y) ? TRUE : FALSE;
    }
    kel::MemoryDC mem(dst);
    if (!mem)
        return FALSE;
    // Declared after the memory DC, so it is destroyed first and the selection ends before the DC
    // does.
    kel::SelectGuard sel(mem.Get(), src);
    // Source and target have the same size, so nothing is stretched and no blended edge pixels
    // miss the key colour.
    return ::TransparentBlt(dst, x, y, w, h, mem.Get(), srcX, srcY, w, h, key);
}

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CSkinButton::CSkinButton()
{
    // GetWindowRgn and CombineRgn write into a region that must already exist.
    m_RgnScratch.CreateRectRgn(0, 0, 0, 0);
}

CSkinButton::~CSkinButton()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

int CSkinButton::SetSkin(HBITMAP strip, int frames, int regionFrame, UINT timerMs, const char* text, HFONT font,
                         COLORREF colour)
{
    // The only case that returns 0. A null strip, or one that cannot be cut into frames, returns 1
    // and leaves the button without a picture.
    if (GetSafeHwnd() == nullptr)
        return 0;
    // Only the handle is kept, so the bitmap must outlive its use by the button.
    m_hStrip = strip;
    m_nFrame = 0;
    m_Strip.Clear();
    if (strip == nullptr)
        return 1;
    int width = 0;
    int height = 0;
    GetBitmapSize(strip, &width, &height);
    if (!m_Strip.Assign(width, height, frames)) {
        m_hStrip = nullptr;
        return 1;
    }
    // With 4 frames, 0 to 3 ask for a shape and anything else becomes -1, a plain rectangle. The
    // strip must be set by now, since ApplyRegion reads it.
    ApplyRegion(0 <= regionFrame && regionFrame < frames ? regionFrame : -1);
    // A button made at its frame's size is not sized again.
    CRect now;
    GetWindowRect(&now);
    if (now.Width() != m_Strip.FrameWidth() || now.Height() != m_Strip.FrameHeight())
        SetWindowPos(nullptr, 0, 0, m_Strip.FrameWidth(), m_Strip.FrameHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A new skin drops the old animation; with timerMs 0 none takes its place.
    StopTimer();
    if (timerMs > 0)
        m_nTimer = SetTimer(kAnimTimer, timerMs);
    if (text != nullptr)
        SetText(text, font, colour);
    return 1;
}

RECT CSkinButton::SkinnedRect(HBITMAP strip, int frames, const RECT& placed)
{
    int width = 0;
    int height = 0;
    kel::SkinStrip cut;
    // Gives callers the frame size before a window exists, so a button can be created at the size
    // SetSkin wants. Without a usable strip the rectangle comes back unchanged.
    if (strip == nullptr || !GetBitmapSize(strip, &width, &height) || !cut.Assign(width, height, frames))
        return placed;
    return RECT{placed.left, placed.top, placed.left + cut.FrameWidth(), placed.top + cut.FrameHeight()};
}

void CSkinButton::ApplyRegion(int regionFrame)
{
    // Only a window on the screen has anything to repaint for its new shape.
    const bool redraw = ::IsWindowVisible(GetSafeHwnd()) != FALSE;
    if (regionFrame < 0) {
        // A window without a region keeps none: nothing to tell it.
        if (m_hRgn || ::GetWindowRgn(GetSafeHwnd(), m_RgnScratch) != ERROR)
            SetWindowRgn(nullptr, redraw ? TRUE : FALSE);
        m_hRgn.Reset();
        return;
    }
    // The shape of the first frame: its pixels that are not the key colour.
    kel::RegionHandle shape(BitmapToRegion(m_hStrip, kSkinKeyColor));
    // The shape covers the whole strip, and this rectangle cuts it to the first frame: with 4
    // frames of 20 pixels, 0 to 80 becomes 0 to 20.
    kel::RegionHandle frame(::CreateRectRgn(0, 0, m_Strip.FrameWidth(), m_Strip.FrameHeight()));
    if (!shape || !frame)
        return;
    ::CombineRgn(shape.Get(), shape.Get(), frame.Get(), RGN_AND);
    // The window takes a region of its own; this copy is kept for clipping
    // the parent.
    kel::RegionHandle forWindow(::CreateRectRgn(0, 0, 0, 0));
    if (!forWindow)
        return;
    ::CombineRgn(forWindow.Get(), shape.Get(), nullptr, RGN_COPY);
    kel::GiveWindowRegion(GetSafeHwnd(), std::move(forWindow), redraw);
    m_hRgn = std::move(shape);
}

void CSkinButton::SetText(const char* text, HFONT font, COLORREF colour)
{
    // Empty text or a missing font changes nothing, so an earlier text stays and cannot be removed
    // this way.
    if (text == nullptr || text[0] == '\0' || font == nullptr)
        return;
    std::strncpy(m_szText, text, sizeof m_szText - 1);
    // strncpy writes no terminator when the text fills the space; longer text is cut.
    m_szText[sizeof m_szText - 1] = '\0';
    // The handle is kept without a copy, so the font must live as long as the button draws with
    // it.
    m_hFont = font;
    m_crText = colour;
}

void CSkinButton::SetStateOffset(int state, int firstFrame, int frames)
{
    if (m_hStrip != nullptr)
        m_Strip.SetStateOffset(state, firstFrame, frames);
}

void CSkinButton::ClipParentDC(CDC* parentDC)
{
    if (parentDC == nullptr || GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    CWnd* parent = GetParent();
    CRect rc;
    GetWindowRect(&rc);
    if (parent != nullptr)
        parent->ScreenToClient(&rc);
    // Worked on in the scratch region, because the shift below must not move the kept shape. A
    // button at (30, 10) and 20 wide is cut out from x 30 to 50.
    if (m_hRgn)
        ::CombineRgn(m_RgnScratch, m_hRgn.Get(), nullptr, RGN_COPY);
    else
        ::SetRectRgn(m_RgnScratch, 0, 0, rc.Width(), rc.Height());
    ::OffsetRgn(m_RgnScratch, rc.left, rc.top);
    ::ExtSelectClipRgn(parentDC->GetSafeHdc(), m_RgnScratch, RGN_DIFF);
}

void CSkinButton::RedrawNow()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinButton::SetHover(BOOL on)
{
    if (on) {
        m_bHover = TRUE;
        // With the capture, mouse moves outside the button still arrive here, which is how leaving
        // it is noticed.
        SetCapture();
    } else {
        // Released only when this button holds it, so another window's capture is left alone.
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        m_bHover = FALSE;
    }
    RedrawNow();
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_hStrip == nullptr || m_Strip.Empty() || lpDrawItemStruct == nullptr)
        return;
    const UINT itemState = lpDrawItemStruct->itemState;
    // Disabled and pressed come from the draw request; hover is known only to this class.
    const int state = kel::SkinStateFor((itemState & ODS_DISABLED) != 0, (itemState & ODS_SELECTED) != 0,
                                        m_bHover != FALSE);
    const int frame = m_Strip.FrameFor(state, &m_nFrame);
    const HDC dc = lpDrawItemStruct->hDC;
    const RECT& rc = lpDrawItemStruct->rcItem;
    // Frames follow each other from left to right: frame 2 of width 20 is read from x = 40.
    TransparentDraw(dc, rc.left, rc.top, m_Strip.FrameWidth(), m_Strip.FrameHeight(), m_hStrip,
                    frame * m_Strip.FrameWidth(), 0, kSkinKeyColor);
    if (m_szText[0] != '\0' && m_hFont != nullptr) {
        kel::SelectGuard font(dc, m_hFont);
        // The DC is lent for this drawing, so mode and colour are put back afterwards.
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColor = ::SetTextColor(dc, m_crText);
        RECT box = rc;
        ::DrawTextA(dc, m_szText, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SetTextColor(dc, oldColor);
        ::SetBkMode(dc, oldMode);
    }
}

BOOL CSkinButton::OnEraseBkgnd(CDC*)
{
    // Reports the background as done without painting, so what lies behind shows through the
    // key-coloured pixels.
    return TRUE;
}

void CSkinButton::StopTimer()
{
    // The value -1 stands for no timer, which makes a second call do nothing.
    if (m_nTimer != static_cast<UINT_PTR>(-1)) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(m_nTimer);
        m_nTimer = static_cast<UINT_PTR>(-1);
    }
}

void CSkinButton::OnDestroy()
{
    CButton::OnDestroy();
    // The window handle is still valid during WM_DESTROY, so the timer can be stopped here.
    StopTimer();
    m_hRgn.Reset();
}

void CSkinButton::OnTimer(UINT_PTR nIDEvent)
{
    // Only counts on; DrawItem passes the counter to FrameFor, which chooses the frame.
    ++m_nFrame;
    RedrawNow();
    CButton::OnTimer(nIDEvent);
}

void CSkinButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const bool holdsCapture = ::GetCapture() == GetSafeHwnd();
    // The point can lie outside the client area while the button holds the capture, so position
    // and capture are both needed for the decision.
    switch (kel::HoverOnMouseMove(client.PtInRect(point) != FALSE, holdsCapture, (nFlags & MK_LBUTTON) != 0)) {
    case kel::HoverChange::On:
        SetHover(TRUE);
        break;
    case kel::HoverChange::Off:
        SetHover(FALSE);
        break;
    case kel::HoverChange::None:
        break;
    }
    CButton::OnMouseMove(nFlags, point);
}

void CSkinButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (kel::HoverOnButtonDown(m_bHover != FALSE) == kel::HoverChange::On)
        SetHover(TRUE);
    CButton::OnLButtonDown(nFlags, point);
}

// The button class reads a quick second click on an owner-drawn button as a
// double click and only notifies it, so the click would never reach the
// parent. Here it presses the button like the first one did.
void CSkinButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (kel::HoverOnButtonDown(m_bHover != FALSE) == kel::HoverChange::On)
        SetHover(TRUE);
    // Goes straight to the window procedure of the button class and not through OnLButtonDown,
    // which is why the hover step is repeated above.
    DefWindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CSkinButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The base class comes first: it ends the press while the capture is still held. Hover then
    // drops even with the mouse over the button, and the next move decides it anew.
    CButton::OnLButtonUp(nFlags, point);
    SetHover(FALSE);
}

void CSkinButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    // Losing the focus also gives up a capture still held for hover.
    SetHover(FALSE);
}
