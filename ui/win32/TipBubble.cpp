/*
 * Shows a popup bubble cut to shape by a window region. ShowTip lets the model measure the text
 * and place body and tail, BuildShape turns the result into regions, and OnPaint fills those and
 * draws the text. m_Model carries the geometry and look shared by showing, moving and painting.
 * Create has to come first, as ShowTip and Move return at once without a window. Two timers do the
 * later work: one hides the bubble, the other repeats a ShowTip that got no device context.
 */
#include "ui/win32/TipBubble.h"
#include "ui/win32/LayeredWindow.h"

#include "base/win32/KernelHandles.h"
#include "base/win32/RectConvert.h"
#include "ui/win32/DcTipMetrics.h"
#include "graphics/win32/WindowRegion.h"

namespace {

// Builds a second font from the description of the first, so the copy can be deleted without
// touching the source. The caller owns the result, which is null when there is nothing to copy.
HFONT CopyFont(HFONT font)
{
    LOGFONTA lf{};
    if (font == nullptr || ::GetObjectA(font, sizeof lf, &lf) == 0)
        return nullptr;
    return ::CreateFontIndirectA(&lf);
}

HFONT MakeSongFont(int height, int weight)
{
    return ::CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
}

kel::RegionHandle CopyRegion(HRGN from)
{
    // CombineRgn needs an existing destination, hence the empty rectangle. A null source gives an
    // empty region, not a null one.
    kel::RegionHandle to(::CreateRectRgn(0, 0, 0, 0));
    if (to && from != nullptr)
        ::CombineRgn(to.Get(), from, nullptr, RGN_COPY);
    return to;
}

} // namespace

BEGIN_MESSAGE_MAP(CTipBubble, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTipBubble::CTipBubble() = default;

CTipBubble::CTipBubble(const Variant& variant) : m_Variant(variant) {}

CTipBubble::~CTipBubble()
{
    // Destroyed here, while the object is still a CTipBubble, so that WM_DESTROY reaches
    // OnDestroy; in the base destructor this class's message map would no longer apply.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CTipBubble::Create(CWnd* pOwner)
{
    m_hOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    LPCTSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    // A plain popup: with a system menu, a display without a window manager
    // takes it for a managed window, and hiding it then holds the thread
    // for two seconds while it waits for a manager that never answers.
    const BOOL created = CreateEx(0, cls, "", WS_POPUP, CRect(0, 0, 0, 0), pOwner, 0);
    // The two fonts are made once and survive a second Create. They are made even if the window
    // failed, which only the return value tells.
    if (!m_Fonts[0])
        m_Fonts[0].Reset(MakeSongFont(12, 400));
    if (!m_Fonts[1])
        m_Fonts[1].Reset(MakeSongFont(14, 450));
    // A copy, because m_CurrentFont deletes what it holds when reset, and m_Fonts must stay usable
    // for SetFontByIndex.
    m_CurrentFont.Reset(CopyFont(m_Fonts[1].Get()));
    return created;
}

HWND CTipBubble::OwnerHwnd() const
{
    // A bubble never draws for, or sends to, an owner that is gone.
    return m_hOwner != nullptr && ::IsWindow(m_hOwner) ? m_hOwner : nullptr;
}

void CTipBubble::KeepInsideOwner()
{
    RECT client{};
    const HWND owner = OwnerHwnd();
    // Written on both paths, so bounds from an earlier owner or size never linger.
    if (!m_Variant.balloon && owner != nullptr && ::GetClientRect(owner, &client))
        m_Model.m_rcBounds = kel::QVRect{client.left, client.top, client.right, client.bottom};
    else
        m_Model.m_rcBounds = kel::QVRect{};
}

void CTipBubble::SetAppearance(const kel::TipBubbleLook* look)
{
    if (look != nullptr)
        m_Model.m_Look = *look;
}

void CTipBubble::SetFont(CFont* pFont)
{
    if (pFont == nullptr)
        return;
    // A failed copy leaves the current font in place. The layout is measured only in ShowTip, so a
    // repaint before then draws the new font in the old layout.
    if (HFONT copy = CopyFont(static_cast<HFONT>(pFont->GetSafeHandle())))
        m_CurrentFont.Reset(copy);
}

void CTipBubble::SetFontByIndex(int index)
{
    if (index == 0 || index == 1)
        m_CurrentFont.Reset(CopyFont(m_Fonts[index].Get()));
}

bool CTipBubble::ApplyOpacity()
{
    // Taking the layered bit off and putting it back drops the attributes set before, so the new
    // alpha starts afresh. The colour key 0 has no effect, as only LWA_ALPHA is passed.
    const LONG ex = ::GetWindowLongA(m_hWnd, GWL_EXSTYLE);
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    // Shown opaque without the export.
    return kel::SetLayeredAttributes(m_hWnd, 0, static_cast<BYTE>(m_Model.Alpha()), LWA_ALPHA);
}

void CTipBubble::ShowTip(const char* text, int anchorX, int anchorY, int tipX, int tipY, int mode)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Copied first, since `text` may point into m_strText, which Hide clears below.
    const std::string value = text != nullptr ? text : "";
    // Stored before the device context is tried, because the retry in OnTimer takes its arguments
    // from these fields.
    m_Model.m_nAnchorX = anchorX;
    m_Model.m_nAnchorY = anchorY;
    m_Model.m_nAnchorMode = mode;
    m_Model.m_nTipX = tipX;
    m_Model.m_nTipY = tipY;
    const kel::WindowDC dc(m_hWnd);
    if (!dc) {
        m_strText = value;
        SetTimer(m_Variant.retryTimer, m_Variant.retryMs, nullptr);
        if (m_Model.m_Look.nHideDelay > 0)
            SetTimer(m_Variant.hideTimer, UINT(m_Model.m_Look.nHideDelay), nullptr);
        return;
    }
    // Hide comes before the new text is stored, as it would wipe it. It also stops the old hide
    // timer, so an earlier deadline cannot cut the new bubble short.
    Hide();
    ApplyOpacity();
    m_strText = value;
    BuildShape(dc.Get());

    // The region is measured from the window's corner, so its right and bottom edges serve as
    // width and height: a shape reaching 120 x 60 with a shadow offset of 3, 3 needs a window of
    // 123 x 63.
    RECT box{};
    ::GetRgnBox(m_Shape.Get(), &box);
    // The origin is in the owner's client coordinates; without a living owner it is used as a
    // screen position unchanged.
    POINT origin{m_Model.m_Tail.ptOrigin.x, m_Model.m_Tail.ptOrigin.y};
    if (HWND owner = OwnerHwnd())
        ::ClientToScreen(owner, &origin);
    m_ptWindow = origin;
    // On top of the windows of the program, its owner among them: a popup
    // whose place in the order is left as it was can show behind an owner
    // raised since it was made (on a display without a window manager the
    // seat bubbles stood behind the table).
    ::SetWindowPos(m_hWnd, HWND_TOP, origin.x, origin.y, box.right + m_Model.m_Look.nShadowOffsetX,
                   box.bottom + m_Model.m_Look.nShadowOffsetY, SWP_NOACTIVATE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    ShowWindow(SW_SHOWNOACTIVATE);
    // Must be set before UpdateWindow, because OnPaint hides the window when it finds 0 here.
    m_bVisible = 1;
    // Painted now: a bubble shown while its thread is busy (the end of a
    // hand) would otherwise stand as a black box until the thread is idle.
    ::UpdateWindow(m_hWnd);
    // A delay of 0 or less starts no timer, and the bubble stays until it is clicked or hidden.
    if (m_Model.m_Look.nHideDelay > 0)
        SetTimer(m_Variant.hideTimer, UINT(m_Model.m_Look.nHideDelay), nullptr);
}

void CTipBubble::BuildShape(HDC dc)
{
    m_Shape.Reset();
    m_Shadow.Reset();
    {
        // Text is measured in the font OnPaint will select, otherwise the lines would not fit the
        // body.
        const kel::SelectGuard font(dc, m_CurrentFont ? m_CurrentFont.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
        kel::DcTipMetrics metrics(dc);
        m_Model.Measure(m_strText, metrics);
    }
    // Taken anew before placing, since the owner may have been resized since the last bubble.
    KeepInsideOwner();
    m_Model.Place(m_Model.m_nAnchorX, m_Model.m_nAnchorY, m_Model.m_nTipX, m_Model.m_nTipY,
                  m_Model.m_nAnchorMode);

    const kel::TipTail& t = m_Model.m_Tail;
    const kel::TipBubbleLook& k = m_Model.m_Look;
    const POINT tail[3] = {{t.ptTip.x, t.ptTip.y}, {t.ptBase1.x, t.ptBase1.y}, {t.ptBase2.x, t.ptBase2.y}};
    kel::RegionHandle tailRgn(::CreatePolygonRgn(tail, 3, ALTERNATE));
    kel::RegionHandle body(::CreateRoundRectRgn(t.rcBody.left, t.rcBody.top, t.rcBody.right, t.rcBody.bottom,
                                                k.nCornerWidth, k.nCornerHeight));
    m_Shape.Reset(::CreateRectRgn(0, 0, 0, 0));
    ::CombineRgn(m_Shape.Get(), body.Get(), tailRgn.Get(), RGN_OR);
    // The shadow is the shape shifted, less the shape itself. With an offset of 3, 3 only a strip
    // along the right and lower edges remains, so filling it never covers the body.
    m_Shadow = CopyRegion(m_Shape.Get());
    ::OffsetRgn(m_Shadow.Get(), k.nShadowOffsetX, k.nShadowOffsetY);
    ::CombineRgn(m_Shadow.Get(), m_Shadow.Get(), m_Shape.Get(), RGN_DIFF);
    // The window gets a region of its own, since it is given away here; m_Shape and m_Shadow stay
    // with the bubble for painting.
    kel::RegionHandle window(::CreateRectRgn(0, 0, 0, 0));
    ::CombineRgn(window.Get(), m_Shadow.Get(), m_Shape.Get(), RGN_OR);
    kel::GiveWindowRegion(m_hWnd, std::move(window), true);
}

void CTipBubble::Move(int anchorX, int anchorY, int tipX, int tipY, int mode)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    kel::QVPoint delta;
    KeepInsideOwner();
    if (!m_Model.ShiftTo(anchorX, anchorY, tipX, tipY, mode, delta)) {
        // Showing anew also restarts the hide delay, while a plain shift below leaves the running
        // timer alone.
        const std::string text = m_strText;
        ShowTip(text.c_str(), anchorX, anchorY, tipX, tipY, mode);
        return;
    }
    // The window goes where the new origin lies on the screen now, so a
    // Move with unchanged points also follows an owner that moved.
    POINT origin{m_Model.m_Tail.ptOrigin.x, m_Model.m_Tail.ptOrigin.y};
    if (HWND owner = OwnerHwnd())
        ::ClientToScreen(owner, &origin);
    m_ptWindow = origin;
    ::SetWindowPos(m_hWnd, nullptr, m_ptWindow.x, m_ptWindow.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Works without a window too, and then only clears the state. Fonts, look and anchor points are
// kept for the next ShowTip.
void CTipBubble::Hide()
{
    m_strText.clear();
    m_Model.m_rcText = kel::QVRect{};
    if (GetSafeHwnd() != nullptr) {
        KillTimer(m_Variant.hideTimer);
        ShowWindow(SW_HIDE);
        // A balloon hidden before its retry came shows nothing later.
        if (m_Variant.balloon)
            KillTimer(m_Variant.retryTimer);
    }
    m_bVisible = 0;
}

POINT CTipBubble::TipOnScreen() const
{
    // The tail's tip is relative to the window: a window at 400, 300 with the tip at 20, 60 points
    // at 420, 360.
    return POINT{m_ptWindow.x + m_Model.m_Tail.ptTip.x, m_ptWindow.y + m_Model.m_Tail.ptTip.y};
}

void CTipBubble::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    // EndPaint is called on this path as well, because each BeginPaint needs its match before the
    // handler returns.
    if (!m_bVisible) {
        ::EndPaint(m_hWnd, &ps);
        ShowWindow(SW_HIDE);
        return;
    }
    const kel::TipBubbleLook& k = m_Model.m_Look;
    kel::BrushHandle back(::CreateSolidBrush(k.crBack));
    kel::BrushHandle border(::CreateSolidBrush(k.crBorder));
    const int g = m_Model.ShadowGrey();
    kel::BrushHandle shadow(::CreateSolidBrush(RGB(g, g, g)));
    // If a brush could not be made or no shape exists, nothing is drawn, but the paint is still
    // ended below.
    if (back && border && shadow && m_Shape) {
        ::FillRgn(dc, m_Shape.Get(), back.Get());
        ::FrameRgn(dc, m_Shape.Get(), border.Get(), k.nBorderWidth, k.nBorderWidth);
        if (m_Shadow)
            ::FillRgn(dc, m_Shadow.Get(), shadow.Get());
        if (m_Variant.balloon) {
            ::EndPaint(m_hWnd, &ps);
            return;
        }
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, k.crText);
        // The guard's scope closes before EndPaint, so the device context is still valid when the
        // guard goes.
        const kel::SelectGuard selection(dc, m_CurrentFont ? m_CurrentFont.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
        const kel::QVRect textRect = m_Model.TextRect();
        if (m_Model.m_bSingleLine) {
            RECT rc = kel::ToWinRect(textRect);
            ::DrawTextA(dc, m_strText.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else {
            kel::DcTipMetrics metrics(dc);
            // Wrapped again at each paint with the font selected above; the lines are not stored.
            // Each length is passed explicitly to DrawTextA.
            for (const kel::TipDrawLine& line : kel::WrapTipText(m_strText, textRect, k.nLineSpacing, metrics)) {
                RECT rc = kel::ToWinRect(line.rc);
                ::DrawTextA(dc, line.text.c_str(), int(line.text.size()), &rc, DT_EDITCONTROL);
            }
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

void CTipBubble::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_Variant.hideTimer) {
        Hide();
    } else if (nIDEvent == m_Variant.retryTimer) {
        // A window timer repeats until killed. ShowTip sets it again if there is still no device
        // context, so the attempts go on one at a time.
        KillTimer(m_Variant.retryTimer);
        const std::string text = m_strText;
        ShowTip(text.c_str(), m_Model.m_nAnchorX, m_Model.m_nAnchorY, m_Model.m_nTipX, m_Model.m_nTipY,
                m_Model.m_nAnchorMode);
    }
    CWnd::OnTimer(nIDEvent);
}

void CTipBubble::ForwardClick(UINT message, UINT nFlags, CPoint point)
{
    // With hiding on click set, the click is used up here and the owner does not receive it.
    if (m_bHideOnClick) {
        Hide();
        return;
    }
    // The owner gets the click where it is on the owner.
    HWND owner = OwnerHwnd();
    if (owner == nullptr)
        return;
    // The position is shifted to the owner's client area: a click at 10, 5 in a bubble lying at
    // 200, 150 there arrives as 210, 155. Nothing of the bubble is touched after the send, so the
    // owner may hide it while handling the click.
    POINT pt{point.x, point.y};
    ::MapWindowPoints(m_hWnd, owner, &pt, 1);
    ::SendMessageA(owner, message, nFlags, MAKELPARAM(pt.x, pt.y));
}

void CTipBubble::OnLButtonUp(UINT nFlags, CPoint point)
{
    ForwardClick(WM_LBUTTONUP, nFlags, point);
}

void CTipBubble::OnRButtonUp(UINT nFlags, CPoint point)
{
    ForwardClick(WM_RBUTTONUP, nFlags, point);
}

void CTipBubble::OnDestroy()
{
    // The timers are stopped while the window handle is still valid. Fonts and regions stay, as
    // they belong to the object and not to the window.
    KillTimer(m_Variant.hideTimer);
    KillTimer(m_Variant.retryTimer);
    m_bVisible = 0;
    CWnd::OnDestroy();
}
