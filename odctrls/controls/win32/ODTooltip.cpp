// The rich tooltip's life: its window, the skin's colours, and following
// the owner's mouse messages to show and hide the tip. Its tools,
// appearance and painting live beside it (ODTooltipTools,
// ODTooltipAppearance, ODTooltipPaint).
#include "odctrls/controls/win32/ODTooltip.h"

#include <commctrl.h>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/IconUtil.h"
#include "graphics/win32/WindowRegion.h"
#include "odctrls/win32/ODInit.h"
#include "odctrls/paint/win32/ODResourceNames.h"
#include "odctrls/controls/ODTipPlacement.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kClassName = "CODTooltip";
constexpr const char* kSection = "ODToolTip";
constexpr std::uintptr_t kToolTipTag = 0x1008;
// In the order of s_crTheme and of the colour indexes that start at kColorText; LoadTheme and
// DefWindowProc rely on the same position in each.
constexpr const char* kThemeKeys[9] = {"ColorFg",   "ColorBkBegin", "ColorBkMid",    "ColorBkEnd", "ColorLink",
                                       "ColorVisited", "ColorHover", "ColorShadow", "ColorBorder"};

const bool g_tooltipLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::ToolTip, &CODTooltip::LoadTheme);

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

// COLORREF holds blue in the high byte and red in the low one, so 0xEE0000 is blue and 0x0000FF is
// red.
COLORREF CODTooltip::s_crTheme[9] = {
    ::GetSysColor(COLOR_INFOTEXT), ::GetSysColor(COLOR_INFOBK), ::GetSysColor(COLOR_INFOBK),
    ::GetSysColor(COLOR_INFOBK),   0xEE0000,                    0x8B1A55,
    0x0000FF,                      ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_INFOTEXT)};

BEGIN_MESSAGE_MAP(CODTooltip, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CODTooltip::CODTooltip()
{
    (void)g_tooltipLoaderRegistered;
    std::memset(&m_LogFont, 0, sizeof(m_LogFont));
    // FALSE marks a colour as following the skin, which is what DefWindowProc checks on a theme
    // change.
    std::fill(std::begin(m_bColorSet), std::end(m_bColorSet), FALSE);
    SetDefaultColors(FALSE);
    SetDefaultSizes(TRUE);
    WNDCLASSA wc = {};
    const HINSTANCE instance = AfxGetInstanceHandle();
    // The window class is shared by the tooltips of this module, so only the first one registers
    // it.
    if (!::GetClassInfoA(instance, kClassName, &wc)) {
        wc.style = CS_SAVEBITS;
        // MFC puts its own window procedure in place when CreateEx makes the window; that is how
        // the message map gets its messages.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        if (!::RegisterClassA(&wc))
            AfxThrowResourceException();
    }
}

CODTooltip::~CODTooltip()
{
    RemoveAllTools();
    RemoveAllImages();
    // Destroyed here, while the object is still a CODTooltip, so that OnDestroy above CWnd's
    // handler still runs.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// The window starts hidden with no size; Show gives it both. A null owner is accepted, but
// RelayEvent and ShowHelpTooltip then show no tip.
BOOL CODTooltip::Create(CWnd* pOwner, BOOL bBalloon)
{
    m_pOwner = pOwner;
    const HWND parent = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP, 0, 0, 0, 0, parent, nullptr))
        return FALSE;
    m_nDefBehaviour = kBehaviourRepeat;
    SetDefaultFont();
    SetDefaultSizes(bBalloon);
    ODTagWindow(GetSafeHwnd(), "ODToolTip", kToolTipTag);
    return TRUE;
}

void CODTooltip::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    HideTooltip();
}

void CODTooltip::OnDestroy()
{
    KillTimer(kShowTimer);
    KillTimer(kPopTimer);
    // The current record's pictures belong to their tool, or to the caller
    // of a help tip: they are not released here.
    m_Current.hIcon = nullptr;
    m_Current.hBitmap = nullptr;
    CWnd::OnDestroy();
}

void CODTooltip::LoadTheme()
{
    for (int i = 0; i < 9; ++i)
        s_crTheme[i] = ODGetColor(kSection, kThemeKeys[i], s_crTheme[i]);
}

LRESULT CODTooltip::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        // Copies what LoadTheme last stored in the shared table, leaving alone the colours that
        // were set for this tip.
        for (int i = 0; i < 9; ++i)
            if (!m_bColorSet[kColorText + i])
                m_crColors[kColorText + i] = s_crTheme[i];
        Invalidate();
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CODTooltip::PreTranslateMessage(MSG* pMsg)
{
    RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CODTooltip::IsCursorOverTip() const
{
    POINT cursor;
    return ::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) == GetSafeHwnd();
}

// Follows the mouse through two indexes: m_nPendingTool is the tool waiting for its tip and
// m_nShownTool the one whose tip has been shown. Coordinates in the message are screen
// coordinates. Clicks and key presses hide the tip.
void CODTooltip::RelayEvent(MSG* pMsg)
{
    if (pMsg == nullptr || GetSafeHwnd() == nullptr)
        return;
    switch (pMsg->message) {
    case WM_MOUSEMOVE: {
        // Windows also sends mouse moves when the mouse has not moved, for instance after a window
        // appears beneath it. Such a message must not restart the delay or hide the tip.
        if (SamePoint(pMsg->pt, m_ptLast))
            return;
        // A help tip holds off the tools' tips until something hides it.
        if (m_nPendingTool == kHelpTip || m_nShownTool == kHelpTip)
            return;
        if ((m_nDefStyles & kStyleShowInactive) == 0 && ::GetActiveWindow() == nullptr)
            return;
        m_ptLast = pMsg->pt;
        if (m_pOwner == nullptr)
            return;
        POINT client = m_ptLast;
        m_pOwner->ScreenToClient(&client);
        const int tool = ToolFromPoint(&client);
        const BOOL visible = IsWindowVisible();
        if (tool < 0) {
            // The mouse has left the tools but rests on the tip itself, which this behaviour keeps
            // open.
            if (visible && IsCursorOverTip() && (m_Current.nBehaviour & kBehaviourStayOverTip))
                return;
            HideTooltip();
            m_nPendingTool = -1;
            m_nShownTool = -1;
            return;
        }
        if (tool == m_nShownTool) {
            if (visible && (m_Current.nBehaviour & kBehaviourStayOverTip))
                return;
            if ((m_Current.nBehaviour & kBehaviourRepeat) == 0) {
                HideTooltip(); // the shown tool stays: no tip until the mouse leaves it
                return;
            }
            // Each move over a repeating tool hides the tip and restarts the delay, so it returns
            // once the mouse rests.
            StartTool(tool, TRUE);
            return;
        }
        // Moving straight from one visible tip to another tool shows the new tip at once; with
        // none visible the delay applies. The visibility was read earlier because StartTool hides
        // the window.
        StartTool(tool, !visible);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HideTooltip();
        return;
    default:
        return;
    }
}

void CODTooltip::StartTool(int nIndex, BOOL bDelay)
{
    m_nShownTool = -1;
    HideTooltip();
    const ODTOOLINFO* tool = ToolOrNull(nIndex);
    if (tool == nullptr)
        return;
    // A copy, so the defaults and the notified window's changes made in Show do not reach the
    // stored tool.
    m_Current = *tool;
    m_nPendingTool = nIndex;
    // SetTimer with the same id replaces a running timer, so the delay counts from the latest
    // start.
    if (bDelay)
        SetTimer(kShowTimer, m_nInitialDelay, nullptr);
    else
        OnShowTimer();
}

void CODTooltip::HideTooltip()
{
    // A help tip hidden before its first paint is dropped: it would hold
    // off every tool's tip while it waits for a paint that never comes.
    if (m_nPendingTool == kHelpTip)
        m_nPendingTool = -1;
    HideWindow();
}

// Unlike HideTooltip, leaves a pending help tip in place, which OnShowTimer needs because it hides
// the window before showing that very tip.
void CODTooltip::HideWindow()
{
    if (m_nShownTool == kHelpTip)
        m_nShownTool = -1;
    if (GetSafeHwnd() == nullptr)
        return;
    KillTimer(kShowTimer);
    KillTimer(kPopTimer);
    ShowWindow(SW_HIDE);
}

// Takes a point in the owner's client coordinates and shows the tip without the initial delay. The
// icon is only borrowed and must live as long as the tip uses it.
void CODTooltip::ShowHelpTooltip(POINT* pPoint, CString strText, HICON hIcon)
{
    if (pPoint == nullptr || m_pOwner == nullptr || GetSafeHwnd() == nullptr)
        return;
    HideTooltip();
    m_Current = ODTOOLINFO();
    m_Current.strText = strText;
    m_Current.hIcon = hIcon;
    POINT screen = *pPoint;
    m_pOwner->ClientToScreen(&screen);
    m_ptLast = screen;
    m_nPendingTool = kHelpTip;
    OnShowTimer();
}

void CODTooltip::ShowHelpTooltip(POINT* pPoint, UINT nIDText, HICON hIcon)
{
    ShowHelpTooltip(pPoint, LoadText(nIDText), hIcon);
}

void CODTooltip::ShowHelpTooltip(POINT* pPoint, UINT nIDText, UINT nIDIcon)
{
    // Owns the new icon until the end of the call. If the tip is refused early and the record
    // still shows the earlier help icon, the new one is freed here and the earlier one stays.
    kel::IconHandle icon;
    if (nIDIcon != 0)
        icon.Reset(static_cast<HICON>(
            ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nIDIcon), IMAGE_ICON, 0, 0, 0)));
    ShowHelpTooltip(pPoint, LoadText(nIDText), icon.Get());
    // Once the current record no longer shows the earlier help icon, that
    // one can go and the new one is kept.
    if (m_Current.hIcon != m_hHelpIcon.Get())
        m_hHelpIcon = std::move(icon);
}

void CODTooltip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kShowTimer) {
        OnShowTimer();
    } else if (nIDEvent == kPopTimer) {
        // With the mouse on a tip that must not pop, the timer is left running, so the test is
        // repeated after each further delay.
        if (!(IsWindowVisible() && IsCursorOverTip() && (m_Current.nBehaviour & kBehaviourNoPopOverTip)))
            HideTooltip();
    }
    CWnd::OnTimer(nIDEvent);
}

void CODTooltip::OnShowTimer()
{
    // Stops both timers too, which makes the show timer fire only once for each start.
    HideWindow();
    POINT point = m_ptLast;
    if (m_nPendingTool != kHelpTip) {
        POINT cursor;
        if (!::GetCursorPos(&cursor) || m_pOwner == nullptr)
            return;
        POINT client = cursor;
        m_pOwner->ScreenToClient(&client);
        // The mouse may have moved since the timer was set, even outside the owner. The tip
        // appears only if the cursor is still over the same tool and at the very point last
        // relayed.
        if (ToolFromPoint(&client) != m_nPendingTool)
            return;
        if (!SamePoint(cursor, m_ptLast) || !IsValidTool(m_nPendingTool))
            return;
        point = cursor;
    }
    // Show has not filled in the record's defaults yet, so the direction is looked up here instead
    // of being read from m_Current.
    const UINT direction = m_nPendingTool == kHelpTip ? m_nDefDirection : GetToolDirection(m_nPendingTool);
    // Directions 2 and 3 put the body below the point, so it moves down 20 pixels to clear the
    // cursor: y 100 becomes 120.
    if (direction >= 2)
        point.y += 20;
    if (!Show(point)) {
        // A help tip that cannot come up holds nothing off.
        if (m_nPendingTool == kHelpTip)
            m_nPendingTool = -1;
        return;
    }
    if (m_nAutoPopDelay != 0 && (m_Current.nBehaviour & kBehaviourNoAutoPop) == 0)
        SetTimer(kPopTimer, m_nAutoPopDelay, nullptr);
}

// A mask bit says that the tool brought its own value. Effect and granularity share one bit, and
// so do the three background colours, so each group is taken whole from one source.
void CODTooltip::FillCurrentDefaults()
{
    ODTOOLINFO& c = m_Current;
    if ((c.nMask & kMaskStyles) == 0)
        c.nStyles = m_nDefStyles;
    if ((c.nMask & kMaskDirection) == 0)
        c.nDirection = m_nDefDirection;
    if ((c.nMask & kMaskEffect) == 0) {
        c.nEffect = m_nDefEffect;
        c.nGranularity = m_nDefGranularity;
    }
    if ((c.nMask & kMaskBehaviour) == 0)
        c.nBehaviour = m_nDefBehaviour;
    if ((c.nMask & kMaskColors) == 0) {
        c.crBegin = m_crColors[kColorBkBegin];
        c.crMid = m_crColors[kColorBkMid];
        c.crEnd = m_crColors[kColorBkEnd];
    }
}

// Returns FALSE when the tip is inactive or has neither text nor icon. Otherwise it measures the
// content, finds a place on the screen, shapes the window and shows it; the painting follows
// through WM_PAINT.
BOOL CODTooltip::Show(POINT screenPoint)
{
    if (!m_bActive)
        return FALSE;
    FillCurrentDefaults();
    if (m_hNotify != nullptr) {
        // The notified window may change the record before it is measured, for example to supply
        // the text. It gets copies of the record and the point, with the rectangle mapped to the
        // owner's coordinates.
        ODTOOLINFO copy = m_Current;
        if (m_pOwner != nullptr && copy.hWnd != nullptr)
            ::MapWindowPoints(copy.hWnd, m_pOwner->GetSafeHwnd(), reinterpret_cast<POINT*>(&copy.rect), 2);
        POINT point = screenPoint;
        ODTIPNOTIFY notify = {};
        notify.hdr.hwndFrom = GetSafeHwnd();
        notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        notify.hdr.code = kShowNotifyCode;
        notify.pPoint = &point;
        notify.pToolInfo = &copy;
        ::SendMessageA(m_hNotify, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
        // Takes back the rectangle in the tool window's own coordinates; the other changes are
        // kept.
        copy.rect = m_Current.rect;
        m_Current = copy;
    }
    if (m_Current.hIcon == nullptr && m_Current.strText.IsEmpty())
        return FALSE;

    RECT window;
    GetWindowRect(&window);
    {
        kel::WindowDC screen(nullptr);
        kel::MemoryDC memory(screen.Get());
        ParseMarkup(&m_szText, CDC::FromHandle(memory.Get()), window, m_Current.strText, TRUE);
    }
    m_szIcon = GetIconSize(m_Current.hIcon);
    // Text 80 wide, an icon 16 wide and a horizontal margin of 10 give 80 + 16 + 10 = 106, then
    // 126 with the outer margins. The inner margin is added only when both are there.
    int contentWidth = m_szText.cx;
    if (m_szIcon.cx != 0)
        contentWidth += m_szIcon.cx + (m_szText.cx != 0 ? m_nSizes[kSizeMarginX] : 0);
    const int contentHeight = std::max(m_szText.cy, m_szIcon.cy);
    int width = contentWidth + 2 * m_nSizes[kSizeMarginX];
    // Room for the tail is kept even when the style has no tail; BuildShape takes the same amount
    // off the body.
    int height = contentHeight + m_nSizes[kSizeTailHeight] + 2 * m_nSizes[kSizeMarginY];
    const bool shadow = (m_Current.nStyles & kStyleShadow) != 0;
    if (shadow) {
        width += m_nSizes[kSizeShadowX];
        height += m_nSizes[kSizeShadowY];
    }

    m_Texture.Free();
    if (m_Current.hBitmap == nullptr)
        DrawEffect(RECT{0, 0, width, height}, m_Current.nEffect, m_Current.nGranularity, 5, m_Current.crBegin);

    kel::WindowDC screen(nullptr);
    ODTipPlaceInput in;
    in.x = screenPoint.x;
    in.y = screenPoint.y;
    in.width = width;
    in.height = height;
    in.tailOffset = m_nSizes[kSizeTailOffset];
    in.screenWidth = ::GetDeviceCaps(screen.Get(), HORZRES);
    in.screenHeight = ::GetDeviceCaps(screen.Get(), VERTRES);
    in.direction = m_Current.nDirection;
    in.shadow = shadow;
    in.shadowX = m_nSizes[kSizeShadowX];
    in.shadowY = m_nSizes[kSizeShadowY];
    const ODTipPlacement place = ODPlaceTip(in);
    // Placement has the last word on the direction, so the shape must be built from this value and
    // not from the one requested.
    m_nDirection = place.direction;

    // The point in window coordinates, where the tail ends: screen x 300 with the window's left at
    // 250 gives 50.
    POINT local = {screenPoint.x - place.rect.left, screenPoint.y - place.rect.top};
    BuildShape(local, width, height);
    // Two pixels more than measured, because the regions reach one pixel past the right and bottom
    // edges. The window is shown without activation, so the focus stays where it was.
    SetWindowPos(nullptr, place.rect.left, place.rect.top, width + 2, height + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
    Invalidate(FALSE);
    return TRUE;
}

// Builds the tip's region from body and tail, then the shadow as an offset copy. Both are kept as
// members, while the window gets a union of its own. The point is in window coordinates.
void CODTooltip::BuildShape(POINT point, int width, int height)
{
    m_hTipRgn.Reset();
    m_hShadowRgn.Reset();
    const bool shadow = (m_Current.nStyles & kStyleShadow) != 0;
    // The measured size includes the shadow, so it is taken off first to find the tip proper.
    RECT tip = {0, 0, width, height};
    if (shadow) {
        tip.right -= m_nSizes[kSizeShadowX];
        tip.bottom -= m_nSizes[kSizeShadowY];
    }
    RECT body = tip;
    // Directions 0 and 1 put the body above the point with the tail at its bottom: a tip 60 high
    // with a tail of 20 has its body from 0 to 40.
    const bool above = m_nDirection < 2;
    if (above)
        body.bottom -= m_nSizes[kSizeTailHeight];
    else
        body.top += m_nSizes[kSizeTailHeight];
    if (m_Current.nStyles & kStyleRounded)
        m_hTipRgn.Reset(::CreateRoundRectRgn(body.left, body.top, body.right + 1, body.bottom + 1,
                                             m_nSizes[kSizeRoundX], m_nSizes[kSizeRoundY]));
    else
        m_hTipRgn.Reset(::CreateRectRgn(body.left, body.top, body.right + 1, body.bottom + 1));
    if (m_Current.nStyles & kStyleTail) {
        const int edge = above ? body.bottom : body.top;
        const int m = m_nSizes[kSizeTailOffset];
        const int w = m_nSizes[kSizeTailWidth];
        // For directions 0 and 2 the tail's base lies near the body's right edge. With a body from
        // 0 to 120, offset 10 and width 12, it spans 98 to 110; in the other directions it spans
        // 10 to 22.
        const bool left = m_nDirection == 0 || m_nDirection == 2;
        POINT triangle[3] = {point, {left ? body.right - m : body.left + m, edge},
                             {left ? body.right - m - w : body.left + m + w, edge}};
        kel::RegionHandle tail(::CreatePolygonRgn(triangle, 3, ALTERNATE));
        if (tail)
            ::CombineRgn(m_hTipRgn.Get(), m_hTipRgn.Get(), tail.Get(), RGN_OR);
    }
    // CombineRgn needs an existing destination region, hence the empty one. It is a separate copy
    // because the system takes over a region given to a window, while m_hTipRgn stays with this
    // object.
    kel::RegionHandle window(::CreateRectRgn(0, 0, 0, 0));
    ::CombineRgn(window.Get(), m_hTipRgn.Get(), nullptr, RGN_COPY);
    if (shadow) {
        m_hShadowRgn.Reset(::CreateRectRgn(0, 0, 0, 0));
        ::CombineRgn(m_hShadowRgn.Get(), m_hTipRgn.Get(), nullptr, RGN_COPY);
        ::OffsetRgn(m_hShadowRgn.Get(), m_nSizes[kSizeShadowX], m_nSizes[kSizeShadowY]);
        ::CombineRgn(window.Get(), window.Get(), m_hShadowRgn.Get(), RGN_OR);
    }
    kel::GiveWindowRegion(GetSafeHwnd(), std::move(window), false);
}
