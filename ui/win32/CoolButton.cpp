/*
 * Draws a button from a horizontal strip of state pictures: 0 normal, 1 hover, 2 pressed, 3
 * disabled, and in some strips a fifth that gives the shape. The loaders fill m_Strip and end in
 * TakeStrip, which sizes the window to one state. Mouse and capture messages lead to UpdateHover,
 * which compares the live cursor and mouse button with m_nLastState and invalidates on a
 * difference. DrawItem then works out the state afresh, paints it and records it in m_nLastState.
 */
#include "ui/win32/CoolButton.h"

#include "base/win32/GdiHandles.h"
#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/GdiUtil.h"
#include "graphics/win32/WindowRegion.h"
#include "ui/win32/SkinButton.h"

IMPLEMENT_DYNAMIC(CCoolButton, CButton)

BEGIN_MESSAGE_MAP(CCoolButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// One player serves all the buttons; while it is null they are silent.
void (*g_playWave)(int) = nullptr;

} // namespace

void CCoolButton::SetWavePlayer(void (*play)(int waveId))
{
    g_playWave = play;
}

void CCoolButton::Play(int waveId)
{
    if (waveId != 0 && g_playWave != nullptr)
        g_playWave(waveId);
}

bool CCoolButton::Attach(CWnd* parent, UINT id, BOOL subclass)
{
    // Without subclassing this succeeds at once and looks at neither the parent nor the window.
    return !subclass || (parent != nullptr && SubclassDlgItem(id, parent));
}

BOOL CCoolButton::LoadSkin(CWnd* parent, UINT id, const char* section, const char* key, int hoverSound,
                           int pressSound, BOOL subclass, const kel::SkinIni& skin)
{
    if (!Attach(parent, id, subclass))
        return FALSE;
    // The old picture goes first, so a load that fails leaves the strip empty and TakeStrip
    // reports FALSE.
    m_Strip.DeleteObject();
    m_bFiveState = 0;
    const std::string value = skin.Text(section, key, true, "dlgbutton.bmp");
    if (skin.DllMode()) {
        // A theme module names the picture by resource id and type.
        int resId = 0;
        int type = 0;
        if (skin.Pair(section, key, true, &resId, &type))
            m_Strip.AttachBitmap(QVLoadTypedImage(skin.Dll(), static_cast<UINT>(resId), type));
    } else {
        std::string file = value;
        const std::size_t comma = value.find(',');
        // A comma marks a five-state strip, and the text before it is ignored. In "5, ok.bmp" the
        // comma is at 1 and the name starts at 3, giving "ok.bmp"; with nothing after the comma
        // the name is empty and no file is loaded.
        if (comma != std::string::npos) {
            m_bFiveState = 1;
            const std::size_t start = value.find_first_not_of(' ', comma + 1);
            file = start == std::string::npos ? std::string() : value.substr(start);
        }
        if (!file.empty())
            m_Strip.LoadBmpFile(skin.PathOf(file).c_str(), TRUE);
    }
    return TakeStrip(id, hoverSound, pressSound);
}

BOOL CCoolButton::LoadFromResource(CWnd* parent, UINT id, const char* name, int hoverSound, int pressSound,
                                   BOOL subclass, BOOL fiveState)
{
    if (!Attach(parent, id, subclass))
        return FALSE;
    m_bFiveState = fiveState ? 1 : 0;
    m_Strip.LoadResource(name);
    return TakeStrip(id, hoverSound, pressSound);
}

BOOL CCoolButton::LoadFromModule(HMODULE module, CWnd* parent, UINT id, const char* name, int hoverSound,
                                 int pressSound, BOOL subclass)
{
    if (!Attach(parent, id, subclass))
        return FALSE;
    m_bFiveState = 0;
    m_Strip.LoadResourceModule(module, name);
    return TakeStrip(id, hoverSound, pressSound);
}

BOOL CCoolButton::LoadFromFile(CWnd* parent, UINT id, const char* path, BOOL subclass)
{
    if (!Attach(parent, id, subclass))
        return FALSE;
    m_bFiveState = 0;
    m_Strip.LoadBmpFile(path, TRUE);
    return TakeStrip(id, 0, 0);
}

BOOL CCoolButton::LoadKeyedFile(UINT id, const char* path)
{
    m_bFiveState = 0;
    m_bKeyed = 0;
    if (m_Strip.LoadBmpFile(path, TRUE)) {
        const POINT topLeft = {0, 0};
        // The key colour is read only after a successful load, so a failed one leaves the button
        // unkeyed.
        m_crKey = GetBitmapPixel(m_Strip.Handle(), &topLeft);
        m_bKeyed = 1;
    }
    return TakeStrip(id, 0, 0);
}

BOOL CCoolButton::TakeStrip(UINT id, int hoverSound, int pressSound)
{
    m_nID = id;
    m_nHoverSound = hoverSound;
    m_nPressSound = pressSound;

    SIZE size = {};
    const bool loaded = m_Strip.GetSize(&size) != FALSE;
    // A strip 320 pixels wide gives states of 80 pixels with four images and 64 with five; a
    // remainder is dropped.
    const int stateW = loaded ? size.cx / (m_bFiveState ? 5 : 4) : 0;
    const int stateH = loaded ? size.cy : 0;
    // Without a picture the button stays a plain, usable push button.
    if (GetSafeHwnd() != nullptr && loaded) {
        // The button type is a number in the low style bits, not a set of flags, so the whole
        // field is cleared before BS_OWNERDRAW goes in. That style is what brings the drawing
        // requests to DrawItem.
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        SetWindowPos(nullptr, 0, 0, stateW, stateH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_bFiveState) {
            // The fifth image's shape: every pixel unlike its bottom-right one.
            kel::RegionHandle shape(BitmapToRegionByKey(m_Strip.Handle(), -1, -1));
            // The region spans the whole strip. With states of 64 pixels the shift moves columns
            // 256 to 319 to 0 to 63, and the intersection cuts off the other four images, now at
            // negative x.
            if (shape) {
                ::OffsetRgn(shape.Get(), -4 * stateW, 0);
                kel::RegionHandle box(::CreateRectRgn(0, 0, stateW, stateH));
                ::CombineRgn(shape.Get(), shape.Get(), box.Get(), RGN_AND);
                // The system owns a region once a window has it, so the handle is moved away and
                // must not be used afterwards.
                kel::GiveWindowRegion(GetSafeHwnd(), std::move(shape), false);
            }
        }
    }
    return loaded ? TRUE : FALSE;
}

void CCoolButton::SetAlternate(HBITMAP bitmap)
{
    m_AltStrip.DeleteObject();
    // After a null bitmap the alternate strip is empty, and DrawState falls back to the main one
    // even while m_bAlt is set.
    if (bitmap != nullptr)
        m_AltStrip.AttachBitmap(bitmap);
}

BOOL CCoolButton::SetAlternateResource(const char* name)
{
    return m_AltStrip.LoadResource(name);
}

BOOL CCoolButton::SetAlternateFile(const char* path)
{
    return m_AltStrip.LoadBmpFile(path, TRUE);
}

void CCoolButton::UseAlternate(BOOL on)
{
    m_bAlt = on ? 1 : 0;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CCoolButton::StartBlink(UINT timerId)
{
    // An earlier timer is ended first, so one button never runs two; the new id is kept only if
    // the timer really started.
    StopBlink();
    if (GetSafeHwnd() != nullptr && SetTimer(timerId, 300, nullptr) != 0)
        m_nBlinkTimer = timerId;
}

void CCoolButton::StopBlink()
{
    if (m_nBlinkTimer != static_cast<UINT_PTR>(-1) && GetSafeHwnd() != nullptr)
        KillTimer(m_nBlinkTimer);
    // -1 stands for no blink timer.
    m_nBlinkTimer = static_cast<UINT_PTR>(-1);
}

bool CCoolButton::CursorOver() const
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    POINT client = pt;
    ::ScreenToClient(GetSafeHwnd(), &client);
    RECT rc = {};
    ::GetClientRect(GetSafeHwnd(), &rc);
    // The rectangle alone would also match where another child window covers the button, so the
    // parent is asked below which visible child lies at the point.
    if (!::PtInRect(&rc, client))
        return false;
    HWND parent = ::GetParent(GetSafeHwnd());
    if (parent == nullptr)
        return true;
    POINT inParent = pt;
    ::ScreenToClient(parent, &inParent);
    return ::ChildWindowFromPointEx(parent, inParent, CWP_SKIPINVISIBLE) == GetSafeHwnd();
}

void CCoolButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    // The state comes from the live input, not from the flags in the draw request. Disabled wins
    // over everything, and a click being posted shows the hover image.
    int state = 0;
    if ((GetStyle() & WS_DISABLED) != 0)
        state = 3;
    else if (m_bClicking)
        state = 1;
    else if (CursorOver())
        state = (::GetAsyncKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) ? 2 : 1;
    DrawState(CDC::FromHandle(lpDrawItemStruct->hDC), state);
    // UpdateHover measures against this value, so it must be stored whenever a state is painted
    // here.
    m_nLastState = state;
}

void CCoolButton::DrawState(CDC* dc, int state) const
{
    const CQVBitmap& strip = m_bAlt && m_AltStrip.GetSafeHandle() != nullptr ? m_AltStrip : m_Strip;
    RECT rc = {};
    ::GetClientRect(GetSafeHwnd(), &rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    // The client width doubles as the state width: state 2 of an 80-pixel button starts at x =
    // 160. An alternate strip therefore needs the same state size as the main one.
    const POINT src = {state * w, 0};
    const SIZE part = {w, h};
    if (m_bKeyed) {
        // The parent shows through the key colour: it paints its background
        // and client area into this DC, moved so that its pixels under the
        // button land at (0, 0). Read back from the screen, they would be
        // this button's own last picture.
        HWND parent = ::GetParent(GetSafeHwnd());
        if (parent != nullptr) {
            POINT at = {0, 0};
            ::MapWindowPoints(GetSafeHwnd(), parent, &at, 1);
            const HDC hdc = dc->GetSafeHdc();
            // For a button at (30, 40) in its parent the origin moves by (-30, -40). Restoring the
            // DC undoes that and the clipping before the strip is drawn at (0, 0).
            const int saved = ::SaveDC(hdc);
            ::IntersectClipRect(hdc, 0, 0, w, h);
            ::OffsetViewportOrgEx(hdc, -at.x, -at.y, nullptr);
            ::SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
            ::SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
            ::RestoreDC(hdc, saved);
        }
        TransparentDraw(dc->GetSafeHdc(), 0, 0, w, h, strip.Handle(), src.x, 0,
                        m_crKey);
    } else if (m_bFiveState) {
        const POINT mask = {4 * w, 0};
        strip.Draw(dc, 0, 0, 0, 0, kQVDrawMasked, &src, &mask, &part);
    } else {
        strip.Draw(dc, 0, 0, 0, 0, 0, &src, nullptr, &part);
    }
}

void CCoolButton::UpdateHover()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if ((GetStyle() & WS_DISABLED) != 0) {
        if (m_nLastState != 3)
            Invalidate(FALSE);
        return;
    }
    if (CursorOver()) {
        // Capture keeps the mouse messages coming after the cursor leaves, which is how the button
        // learns that it must drop the hover look.
        if (::GetCapture() != GetSafeHwnd())
            SetCapture();
        // GetAsyncKeyState reads the physical buttons, so the swap setting decides which one
        // counts as the main button; the high bit means it is down now.
        const bool down = (::GetAsyncKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
        if (!down && m_nLastState != 1) {
            // The sound goes with a change from the last painted state, so moving about inside the
            // button does not repeat it once the repaint is done.
            Play(m_nHoverSound);
            Invalidate(FALSE);
        } else if (down && m_nLastState != 2) {
            Play(m_nPressSound);
            Invalidate(FALSE);
        }
    } else {
        // Releasing the capture raises WM_CAPTURECHANGED, which runs UpdateHover again, so this
        // method has to bear being entered twice.
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        if (m_nLastState != 0)
            Invalidate(FALSE);
    }
}

BOOL CCoolButton::OnEraseBkgnd(CDC*)
{
    // Claims the background as handled, so no blank erase shows between two pictures.
    return TRUE;
}

void CCoolButton::OnMouseMove(UINT, CPoint)
{
    UpdateHover();
}

void CCoolButton::OnCaptureChanged(CWnd*)
{
    UpdateHover();
}

void CCoolButton::OnTimer(UINT_PTR nIDEvent)
{
    CButton::OnTimer(nIDEvent);
    if (nIDEvent != m_nBlinkTimer || (GetStyle() & WS_DISABLED) != 0)
        return;
    // Blinks only over the normal or hover picture, never over a pressed or disabled one.
    if ((m_nLastState == 0 || m_nLastState == 1) && CursorOver()) {
        kel::WindowDC own(GetSafeHwnd());
        // Painted directly, without touching m_nLastState, so the blinking does not look like a
        // state change to UpdateHover.
        DrawState(CDC::FromHandle(own.Get()), m_nBlinkPhase);
        m_nBlinkPhase = m_nBlinkPhase ? 0 : 1;
    }
}

void CCoolButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The pressed look and its sound are dealt with before the base class begins its own press
    // tracking.
    UpdateHover();
    CButton::OnLButtonDown(nFlags, point);
}

void CCoolButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    UpdateHover();
    CButton::OnLButtonDblClk(nFlags, point);
}

void CCoolButton::OnLButtonUp(UINT, CPoint)
{
    // Letting go outside the button cancels the click.
    if (CursorOver()) {
        m_bClicking = 1;
        HWND owner = ::GetWindow(GetSafeHwnd(), GW_OWNER);
        if (owner == nullptr)
            owner = ::GetParent(GetSafeHwnd());
        // Posted, not sent, so the owner's handler runs after this method has returned and may
        // close the dialog. The zero high word of the id reads as BN_CLICKED.
        if (owner != nullptr)
            ::PostMessageA(owner, WM_COMMAND, m_nID, 0);
        m_bClicking = 0;
    }
    // The button's own press tracking is not run: release what it holds.
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    // The base class marked the button as pushed on the way down and its release handler is not
    // called, so the mark is cleared here.
    SendMessage(BM_SETSTATE, FALSE, 0);
    UpdateHover();
}
