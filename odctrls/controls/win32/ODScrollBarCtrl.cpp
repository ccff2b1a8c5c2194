/*
 * Draws and runs a scroll bar in a window class of its own, either from a skin bitmap or with
 * classic GDI calls. Mouse, key and timer messages become WM_HSCROLL or WM_VSCROLL messages to the
 * parent; for arrows, track and wheel the position stays as it is until it is set from outside.
 * Range, page and positions live in m_State, and Layout works out the part rectangles from them
 * afresh for both hit testing and painting. A press records its part and takes the capture, Step
 * and OnMouseMove work from that record, and OnLButtonUp clears it.
 */
#include "odctrls/controls/win32/ODScrollBarCtrl.h"

#include "graphics/win32/ImageUtil.h"
#include "odctrls/controls/win32/ODControlClass.h"
#include "odctrls/win32/ODInit.h"
#include "odctrls/paint/win32/ODMemDC.h"
#include "odctrls/paint/win32/ODResourceNames.h"
#include "odctrls/ODThemeLoaders.h"
#include "graphics/win32/QVMemBitmap.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kScrollBarClassName[] = "ODScrollBarCtrl";
constexpr std::uintptr_t kScrollBarTag = 0x100E;
constexpr UINT_PTR kTimerRepeatDelay = 5;
constexpr UINT_PTR kTimerRepeat = 3;
constexpr UINT_PTR kTimerBlink = 6;
constexpr UINT kRepeatDelayMs = 430;
constexpr UINT kRepeatMs = 50;
// The states are bits and may be combined: a pressed part of a disabled window gets 1 | 4 = 5.
constexpr unsigned kStatePressed = 1;
constexpr unsigned kStateHot = 2;
constexpr unsigned kStateDisabled = 4;

// Runs during static initialisation, so the loader is registered before any control is created at
// run time.
const bool g_scrollBarLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::ScrollBarEx, &CODScrollBarCtrl::LoadTheme);

bool IsFirstArrowHit(int hit) { return hit == ODSBHit::kLeftArrow || hit == ODSBHit::kUpArrow; }
bool IsSecondArrowHit(int hit) { return hit == ODSBHit::kRightArrow || hit == ODSBHit::kDownArrow; }
bool IsTrackHit(int hit)
{
    return hit == ODSBHit::kTrackLeft || hit == ODSBHit::kTrackRight || hit == ODSBHit::kTrackAbove ||
           hit == ODSBHit::kTrackBelow;
}
bool IsTrackBeforeHit(int hit) { return hit == ODSBHit::kTrackLeft || hit == ODSBHit::kTrackAbove; }

} // namespace

// Shared by all bars, while ApplyTheme hands it to each one. -1 stands for no fixed size, see
// SetFixedSliderSize.
int CODScrollBarCtrl::s_nFixedSliderSize = -1;

BEGIN_MESSAGE_MAP(CODScrollBarCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMsg)
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CODScrollBarCtrl::CODScrollBarCtrl()
    : m_crTrack(::GetSysColor(COLOR_SCROLLBAR)),
      m_crThumb(::GetSysColor(COLOR_BTNFACE)),
      m_crHotThumb(::GetSysColor(COLOR_BTNSHADOW)),
      m_crSecondHot(::GetSysColor(COLOR_BTNSHADOW)),
      m_pSkin(std::make_unique<CQVMemBitmap>())
{
    (void)g_scrollBarLoaderRegistered;
    // Create passes the class name to Windows, so the class has to exist before that call.
    RegisterClass();
    // Builds the piece tables at once, so that m_Skin is filled even if only an image is set
    // later.
    SetSkinMetrics(11, 11, 11, 11);
}

CODScrollBarCtrl::~CODScrollBarCtrl()
{
    // Destroys the window while the derived object is still whole; the messages sent during
    // destruction reach handlers that use its members.
    if (IsLive())
        DestroyWindow();
}

void CODScrollBarCtrl::RegisterClass()
{
    // The layout depends on the client size, so these styles make any change of width or height
    // repaint the whole bar.
    ODRegisterControlClass(kScrollBarClassName, CS_HREDRAW | CS_VREDRAW);
}

void CODScrollBarCtrl::LoadTheme()
{
    s_nFixedSliderSize = ODGetInt("ScrollBarEx", "FixedSliderSize", s_nFixedSliderSize);
}

void CODScrollBarCtrl::ApplyTheme()
{
    SetFixedSliderSize(s_nFixedSliderSize);
}

// Any value but -1 also switches the thumb to pixel mode with that length, replacing a mode set
// earlier. With -1 the number is handed to m_State and no mode is set here.
void CODScrollBarCtrl::SetFixedSliderSize(int n)
{
    m_State.SetFixedSliderSize(n);
    if (n != -1)
        m_State.SetThumbSizeMode(ODThumbMode::kPixels, n);
}

BOOL CODScrollBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Must come before CWnd::Create, because PreSubclassWindow runs during creation and reads the
    // orientation from the style if it is still -1. The scroll styles are taken off so that
    // Windows does not add native bars inside this window.
    m_bHorizontal = (dwStyle & SBS_VERT) ? 0 : 1;
    return CWnd::Create(kScrollBarClassName, "", dwStyle & ~(WS_HSCROLL | WS_VSCROLL), rect, pParentWnd, nID);
}

void CODScrollBarCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Covers a control attached to an existing window, where Create never ran and the orientation
    // is still undecided.
    if (m_bHorizontal == -1)
        m_bHorizontal = (GetStyle() & SBS_VERT) ? 0 : 1;
    ApplyTheme();
    ODTagWindow(GetSafeHwnd(), "ScrollBarEx", kScrollBarTag);
}

LRESULT CODScrollBarCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number comes from a function call, so it is compared here. The message still
    // goes on to the base class afterwards.
    if (message == ODGetChangeThemeMsg()) {
        LoadTheme();
        ApplyTheme();
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CODScrollBarCtrl::ShowScrollBar(BOOL bShow)
{
    // Recorded even without a window; the window itself is touched only when it exists.
    m_bVisible = bShow ? TRUE : FALSE;
    if (IsLive())
        ::ShowWindow(GetSafeHwnd(), bShow ? SW_SHOW : SW_HIDE);
}

void CODScrollBarCtrl::SetScrollRange(int nMin, int nMax, BOOL bRedraw)
{
    // A range reported as hidden hides and disables the bar whatever bRedraw says, and the method
    // ends there.
    if (m_State.SetScrollRange(nMin, nMax) == ODScrollState::RangeResult::kHidden) {
        ShowScrollBar(FALSE);
        if (IsLive())
            CWnd::EnableWindow(FALSE);
        return;
    }
    // Undoes an earlier hiding. With bRedraw FALSE a bar hidden before stays hidden and disabled,
    // although its new range is stored. The base class EnableWindow is called because the one here
    // would add a redraw of its own.
    if (bRedraw && IsLive()) {
        ShowScrollBar(TRUE);
        CWnd::EnableWindow(TRUE);
    }
    if (bRedraw)
        Redraw();
}

void CODScrollBarCtrl::GetScrollRange(LPINT lpMin, LPINT lpMax) const
{
    // Locals take the values first, so a caller may pass null for a bound it does not want.
    std::int32_t lo = 0, hi = 0;
    m_State.GetScrollRange(&lo, &hi);
    if (lpMin != nullptr)
        *lpMin = lo;
    if (lpMax != nullptr)
        *lpMax = hi;
}

void CODScrollBarCtrl::SetPageSize(int nPage, BOOL bRedraw)
{
    m_State.SetPageSize(nPage);
    if (bRedraw && IsLive())
        Redraw();
}

// Returns the previous position and sends nothing to the parent, so the parent can call it from
// its scroll handler without setting off another notification.
int CODScrollBarCtrl::SetScrollPos(int nPos, BOOL bRedraw)
{
    const int old = m_State.SetScrollPos(nPos);
    if (bRedraw)
        Redraw();
    return old;
}

int CODScrollBarCtrl::SetTrackPos(int nPos, BOOL bRedraw)
{
    const int old = m_State.SetTrackPos(nPos);
    // Draws at once with the track position, so the thumb follows the drag while the scroll
    // position stays unchanged.
    if (bRedraw)
        DrawAll(TRUE);
    return old;
}

// Applies the fields named in fMask and returns TRUE if at least one of the four was named. The
// range goes first, so page and positions reach m_State when the new range is already there. With
// bRedraw set, each field triggers its own redraw.
BOOL CODScrollBarCtrl::SetScrollInfo(LPSCROLLINFO lpInfo, BOOL bRedraw)
{
    if (lpInfo == nullptr)
        return FALSE;
    BOOL handled = FALSE;
    if (lpInfo->fMask & SIF_RANGE) {
        SetScrollRange(lpInfo->nMin, lpInfo->nMax, bRedraw);
        handled = TRUE;
    }
    if (lpInfo->fMask & SIF_PAGE) {
        SetPageSize(static_cast<int>(lpInfo->nPage), bRedraw);
        handled = TRUE;
    }
    if (lpInfo->fMask & SIF_POS) {
        SetScrollPos(lpInfo->nPos, bRedraw);
        handled = TRUE;
    }
    if (lpInfo->fMask & SIF_TRACKPOS) {
        SetTrackPos(lpInfo->nTrackPos, bRedraw);
        handled = TRUE;
    }
    return handled;
}

// The fields are chosen by nMask, not by the fMask inside the structure; those not asked for keep
// what the caller had in them.
BOOL CODScrollBarCtrl::GetScrollInfo(LPSCROLLINFO lpInfo, UINT nMask) const
{
    if (lpInfo == nullptr)
        return FALSE;
    BOOL handled = FALSE;
    if (nMask & SIF_RANGE) {
        GetScrollRange(&lpInfo->nMin, &lpInfo->nMax);
        handled = TRUE;
    }
    if (nMask & SIF_PAGE) {
        lpInfo->nPage = static_cast<UINT>(m_State.Page());
        handled = TRUE;
    }
    if (nMask & SIF_POS) {
        lpInfo->nPos = GetScrollPos();
        handled = TRUE;
    }
    if (nMask & SIF_TRACKPOS) {
        lpInfo->nTrackPos = GetTrackPos();
        handled = TRUE;
    }
    return handled;
}

BOOL CODScrollBarCtrl::EnableArrows(UINT nArrowFlags)
{
    // Accepts 0 to 3: bit 1 disables the left or up arrow, bit 2 the right or down one. A value of
    // 2 leaves the first arrow enabled and disables the second.
    if (nArrowFlags > ESB_DISABLE_BOTH)
        return FALSE;
    m_bFirstArrowEnabled = (nArrowFlags & ESB_DISABLE_LTUP) ? FALSE : TRUE;
    m_bSecondArrowEnabled = (nArrowFlags & ESB_DISABLE_RTDN) ? FALSE : TRUE;
    if (IsLive())
        Redraw();
    return TRUE;
}

BOOL CODScrollBarCtrl::EnableWindow(BOOL bEnable)
{
    // As in Win32, the result is nonzero if the window was disabled before the call.
    const BOOL result = CWnd::EnableWindow(bEnable);
    Redraw();
    return result;
}

void CODScrollBarCtrl::SetTrackColor(COLORREF color)
{
    m_crTrack = color;
    if (IsLive())
        Redraw();
}

void CODScrollBarCtrl::SetThumbColor(COLORREF color)
{
    m_crThumb = color;
    if (IsLive())
        Redraw();
}

// Does not redraw, unlike the two setters above; the new colours show at the next paint.
void CODScrollBarCtrl::SetHotThumbColor(COLORREF hot, COLORREF second, BOOL bHotTracking)
{
    m_crHotThumb = hot;
    m_crSecondHot = second;
    m_bHotTracking = bHotTracking;
}

void CODScrollBarCtrl::SetThumbSizeMode(int nMode, int nValue)
{
    // nMode has to be the number of an ODThumbMode value. Nothing is redrawn here.
    m_State.SetThumbSizeMode(static_cast<ODThumbMode>(nMode), nValue);
}

void CODScrollBarCtrl::SetSkinMetrics(int a, int b, int c, int d)
{
    m_nSkinA = a;
    m_nSkinB = b;
    m_nSkinC = c;
    m_nSkinD = d;
    // The tables are derived from the four metrics, so both are changed together. DrawSkinPart
    // also reads m_nSkinA and m_nSkinD for the thumb's end caps.
    m_Skin = ODBuildScrollSkinTables(a, b, c, d);
}

// With bDeleteAfter the control takes ownership of the bitmap, otherwise the caller keeps it. The
// old skin goes in either case, so a null bitmap returns 0 and brings back the classic look.
int CODScrollBarCtrl::SetSkinImage(BOOL bDeleteAfter, HBITMAP bitmap)
{
    const kel::BitmapHandle given(bDeleteAfter ? bitmap : nullptr);  // goes once it is copied
    m_pSkin->Free();
    return bitmap != nullptr ? m_pSkin->CreateFromBitmap(bitmap) : 0;
}

int CODScrollBarCtrl::SetSkinImageId(UINT id)
{
    // Passes TRUE because the bitmap was loaded just for this call and nobody else would delete
    // it. The two loaders below do the same.
    return SetSkinImage(TRUE, ODLoadBitmapId(id));
}

int CODScrollBarCtrl::SetSkinImageFromResource(UINT id, const char* typeName, int typeIndex, WORD language)
{
    return SetSkinImage(TRUE, ODLoadResourceBitmap(id, typeName, typeIndex, language));
}

int CODScrollBarCtrl::SetSkinImageFromFile(const char* path)
{
    return SetSkinImage(TRUE, ODLoadBitmapFile(path));
}

BOOL CODScrollBarCtrl::HasSkin() const
{
    return m_pSkin != nullptr && !m_pSkin->IsEmpty();
}

// Nothing is cached, so a change of size, range or position needs no extra step to be seen.
// bUseTrackPos picks the position that places the thumb: the track position during a drag, the
// scroll position otherwise. Without a window the client rectangle is empty.
ODScrollLayout CODScrollBarCtrl::Layout(BOOL bUseTrackPos) const
{
    RECT client{};
    if (GetSafeHwnd() != nullptr)
        ::GetClientRect(GetSafeHwnd(), &client);
    ODScrollMetrics metrics;
    metrics.horizontal = m_bHorizontal != 0;
    metrics.arrowSize = m_nArrowSize;
    metrics.thumbMode = static_cast<std::int32_t>(m_State.ThumbMode());
    metrics.thumbValue = m_State.ThumbValue();
    metrics.minThumb = m_nMinThumb;
    metrics.systemThumb = ::GetSystemMetrics(SM_CXHTHUMB);
    const kel::QVRect rect = kel::ToQVRect(client);
    return ODLayoutScrollBar(rect, metrics, m_State.Ratio(bUseTrackPos != FALSE));
}

int CODScrollBarCtrl::HitTest(int x, int y) const
{
    // During a drag the thumb is drawn at the track position, so hits are tested against that
    // place too.
    return ODScrollHitTest(Layout(m_bDragging), m_bHorizontal != 0, x, y);
}

// SendMessage waits, so the parent has handled the scroll, and perhaps set a new position, before
// this returns. lParam is 0, so it does not tell the parent which control sent the message.
void CODScrollBarCtrl::NotifyParent(int nCode)
{
    const HWND parent = IsLive() ? ::GetParent(GetSafeHwnd()) : nullptr;
    if (parent == nullptr)
        return;
    // Only the low 16 bits of the position fit in the message: 70000 arrives as 4464. A parent
    // with a larger range has to ask the control for the position.
    const int pos = nCode == SB_THUMBTRACK ? GetTrackPos() : GetScrollPos();
    ::SendMessage(parent, m_bHorizontal ? WM_HSCROLL : WM_VSCROLL,
                  MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(pos)), 0);
}

void CODScrollBarCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (!IsLive() || !IsWindowEnabled())
        return;
    Default();
    SetFocus();
    const int hit = HitTest(point.x, point.y);
    m_nGrabOffset = 0;
    BOOL repeat = FALSE;
    if (IsFirstArrowHit(hit) || IsSecondArrowHit(hit)) {
        // A disabled arrow takes no capture, so the press ends at the m_bCaptured test below.
        const BOOL enabled = IsFirstArrowHit(hit) ? m_bFirstArrowEnabled : m_bSecondArrowEnabled;
        if (enabled) {
            m_bCaptured = TRUE;
            (IsFirstArrowHit(hit) ? m_bFirstArrowPressed : m_bSecondArrowPressed) = TRUE;
            repeat = TRUE;
        }
    } else if (IsTrackHit(hit)) {
        m_bCaptured = TRUE;
        m_bTrackPressed = TRUE;
        repeat = TRUE;
    } else if (hit == ODSBHit::kThumb) {
        m_bDragging = TRUE;
        m_bCaptured = TRUE;
        const ODScrollLayout layout = Layout(FALSE);
        // The distance from the thumb's leading edge to the pointer: with the thumb at 40 and a
        // click at 46 it is 6. OnMouseMove subtracts it, so the thumb does not jump under the
        // pointer.
        m_nGrabOffset = static_cast<std::int16_t>(m_bHorizontal ? point.x - layout.thumb.left
                                                                : point.y - layout.thumb.top);
        // The drag starts from where the thumb stands now.
        m_State.SetTrackPos(GetScrollPos());
    }
    if (!m_bCaptured)
        return;
    // Step compares the part under the cursor with this one, so it has to be set before the first
    // step.
    m_nPressedPart = hit;
    // With the capture, moves and the button release arrive even when the pointer has left the
    // window.
    SetCapture();
    if (repeat) {
        // The first step comes at once. The delay timer fires after about 430 ms and takes no step
        // itself, it starts the fast timer, so the second step follows at about 480 ms and the
        // next ones every 50 ms.
        SetTimer(kTimerRepeatDelay, kRepeatDelayMs, nullptr);
        Step();
    }
    // DrawAll shows a pressed track half only with this flag, so it is set before the redraw.
    m_bCursorInside = TRUE;
    Redraw();
}

// Takes one step of the pressed part if the cursor is over it. The cursor is asked for because a
// timer message carries no mouse position. Off the part the timer keeps running without effect, so
// coming back resumes the steps. Paging stops by itself once the thumb has moved under the cursor,
// as the hit is then the thumb.
void CODScrollBarCtrl::Step()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(GetSafeHwnd(), &cursor);
    const int hit = HitTest(cursor.x, cursor.y);
    const int part = m_nPressedPart;
    const bool over = hit == part;
    if (IsFirstArrowHit(part))
        m_bFirstArrowPressed = over;
    else if (IsSecondArrowHit(part))
        m_bSecondArrowPressed = over;
    else if (IsTrackHit(part))
        m_bTrackPressed = over;
    if (!over)
        return;
    // Comes before the notification, so the pressed look does not wait for the parent's handler.
    Redraw();
    // The codes serve both directions, since Windows gives SB_LINELEFT the same value as
    // SB_LINEUP, and likewise for the other pairs.
    if (IsFirstArrowHit(part))
        NotifyParent(SB_LINEUP);
    else if (IsSecondArrowHit(part))
        NotifyParent(SB_LINEDOWN);
    else if (IsTrackBeforeHit(part))
        NotifyParent(SB_PAGEUP);
    else if (IsTrackHit(part))
        NotifyParent(SB_PAGEDOWN);
}

void CODScrollBarCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (!IsLive())
        return;
    if (nIDEvent == kTimerRepeatDelay) {
        // Windows timers go on firing, so the delay timer has to be stopped to act just once.
        KillTimer(kTimerRepeatDelay);
        m_bFastRepeat = TRUE;
        SetTimer(kTimerRepeat, kRepeatMs, nullptr);
    } else if (nIDEvent == kTimerRepeat) {
        Step();
    } else if (nIDEvent == kTimerBlink) {
        m_bBlink = !m_bBlink;
        Redraw();
    }
}

void CODScrollBarCtrl::OnLButtonUp(UINT, CPoint)
{
    if (!IsLive() || !m_bCaptured)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so runs
    // OnCaptureChanged inside this method. That redraw still sees the pressed flags; the one at
    // the end shows the released state.
    m_nPressedPart = -1;
    m_bCaptured = FALSE;
    ::ReleaseCapture();
    // The release may come before or after the delay has run out, so both timers are stopped;
    // stopping one that is not running does no harm.
    KillTimer(kTimerRepeatDelay);
    KillTimer(kTimerRepeat);
    m_bFirstArrowPressed = m_bSecondArrowPressed = m_bDragging = m_bTrackPressed = FALSE;
    Redraw();
    Default();
}

// Handles three cases: a thumb drag, a held track press, and hovering without a press. The first
// two return early, so the hot part does not change during a press.
void CODScrollBarCtrl::OnMouseMove(UINT, CPoint point)
{
    if (!IsLive())
        return;
    if (m_bCaptured) {
        if (m_bDragging) {
            const ODScrollLayout layout = Layout(TRUE);
            const int along = m_bHorizontal ? point.x : point.y;
            // Gives the thumb's start measured from the end of the first arrow. With a 16 pixel
            // arrow, a grab offset of 6 and the pointer at 62 it is 62 - 6 - 16 = 40. DragPosition
            // turns this into a position, using the free length of the track.
            const int offset = along - m_nGrabOffset - m_nArrowSize;
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            // Only the track position moves. After the release the layout uses the scroll position
            // again, so the parent has to set that for the thumb to stay where it was dropped.
            info.fMask = SIF_TRACKPOS;
            info.nTrackPos = m_State.DragPosition(offset, layout.freeLength);
            SetScrollInfo(&info, TRUE);
            NotifyParent(SB_THUMBTRACK);
        } else if (IsTrackHit(m_nPressedPart)) {
            RECT client{};
            GetClientRect(&client);
            const BOOL inside = ::PtInRect(&client, point);
            // Redraws on crossing the border only, not on every move.
            if (inside != m_bCursorInside) {
                m_bCursorInside = inside;
                Redraw();
            }
        }
        return;
    }
    if (!m_bHoverTracking) {
        // TME_LEAVE is good for one WM_MOUSELEAVE, so it is requested on the first move after
        // entering; OnMouseLeaveMsg resets the flag for the next entry.
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, GetSafeHwnd(), 0};
        m_bHoverTracking = ::TrackMouseEvent(&tme);
        m_nHotPart = HitTest(point.x, point.y);
        Redraw();
        return;
    }
    const int hit = HitTest(point.x, point.y);
    if (hit != m_nHotPart) {
        m_nHotPart = hit;
        Redraw();
    }
}

LRESULT CODScrollBarCtrl::OnMouseLeaveMsg(WPARAM, LPARAM)
{
    if (m_bHoverTracking) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE | TME_CANCEL, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&tme);
        m_bHoverTracking = FALSE;
        m_nHotPart = -1;
        Redraw();
    } else {
        m_nHotPart = HitTest(-1, -1);
    }
    return 1;
}

BOOL CODScrollBarCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // TRUE ends the processing of the message, so neither the parent nor the window class can put
    // another cursor in place.
    return TRUE;
}

// One message gives one page whatever the size of the turn: deltas of 120 and 360 both send a
// single SB_PAGEUP. Default then hands on the wheel message itself.
BOOL CODScrollBarCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (zDelta > 0)
        NotifyParent(SB_PAGEUP);
    else if (zDelta < 0)
        NotifyParent(SB_PAGEDOWN);
    return static_cast<BOOL>(Default());
}

void CODScrollBarCtrl::OnSetFocus(CWnd*) {}

void CODScrollBarCtrl::OnKillFocus(CWnd*)
{
    if (!IsLive())
        return;
    KillTimer(kTimerBlink);
    m_bFocus = FALSE;
    Redraw();
    const HWND parent = ::GetParent(GetSafeHwnd());
    // Follows the WM_COMMAND form of control notifications: control id in the low word, code in
    // the high word, window handle in lParam.
    if (parent != nullptr)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 10), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

UINT CODScrollBarCtrl::OnGetDlgCode()
{
    // Arrow keys are claimed in any case, Tab only if the control is itself a tab stop.
    return (GetStyle() & WS_TABSTOP) ? (DLGC_WANTARROWS | DLGC_WANTTAB) : DLGC_WANTARROWS;
}

void CODScrollBarCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    Default();
    if (nChar != VK_HOME && nChar != VK_END)
        return;
    const int target = nChar == VK_HOME ? m_State.Min() : m_State.MaxScrollPos();
    // Unlike arrows and track, Home and End set the position here first and tell the parent
    // afterwards, and then only if it really changed. The position is read back, since m_State
    // decides what it stores.
    const int old = m_State.SetScrollPos(target);
    Redraw();
    if (old != m_State.GetScrollPos())
        NotifyParent(nChar == VK_HOME ? SB_TOP : SB_BOTTOM);
}

void CODScrollBarCtrl::OnCaptureChanged(CWnd*)
{
    Default();
    Redraw();
}

BOOL CODScrollBarCtrl::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows the background is done; erasing it before DrawAll paints would cause
    // flicker.
    return TRUE;
}

void CODScrollBarCtrl::OnPaint()
{
    {
        // BeginPaint and EndPaint inside CPaintDC mark the window as painted; without them Windows
        // would keep sending WM_PAINT. The actual drawing uses another DC, so DrawAll can also be
        // called outside a paint message.
        CPaintDC dc(this);
    }
    DrawAll(m_bDragging);
}

void CODScrollBarCtrl::DrawAll(BOOL bUseTrackPos)
{
    if (!IsLive() || !::IsWindowVisible(GetSafeHwnd()) || !m_bDrawEnabled)
        return;
    RECT client{};
    GetClientRect(&client);
    if (client.right <= client.left || client.bottom <= client.top)
        return;
    const kel::WindowDC ownDC(GetSafeHwnd());
    const HDC windowDC = ownDC.Get();
    if (windowDC == nullptr)
        return;
    {
        CDC* target = CDC::FromHandle(windowDC);
        CODMemDC buffer;
        buffer.Begin(target, client);
        // Without a working buffer the parts are drawn straight to the window.
        CDC* dc = buffer.IsActive() ? static_cast<CDC*>(&buffer) : target;
        const ODScrollLayout layout = Layout(bUseTrackPos);
        const unsigned disabled = IsWindowEnabled() ? 0u : kStateDisabled;
        auto draw = [&](int part, const kel::QVRect& rect, unsigned state) {
            ODSBDRAWITEM item{dc, kel::ToWinRect(rect), part, state};
            DrawPart(&item);
        };
        // Order matters: the track goes down first, then the pressed half over it, then the arrows
        // and the thumb.
        draw(ODSBPart::kTrack, layout.track, disabled);
        // The pressed half is marked only while the pointer is inside, and an empty half, with the
        // thumb at that end, is left out.
        if (m_bTrackPressed && m_bCursorInside) {
            if (IsTrackBeforeHit(m_nPressedPart) && !layout.trackBefore.IsEmpty())
                draw(ODSBPart::kTrackBefore, layout.trackBefore, kStatePressed | disabled);
            else if (IsTrackHit(m_nPressedPart) && !IsTrackBeforeHit(m_nPressedPart) && !layout.trackAfter.IsEmpty())
                draw(ODSBPart::kTrackAfter, layout.trackAfter, kStatePressed | disabled);
        }
        auto arrowState = [&](BOOL pressed, bool hot, BOOL enabled) {
            // Pressed takes precedence over hot: a hovered arrow gives 2, and once pressed it
            // gives 1.
            unsigned state = pressed ? kStatePressed : 0u;
            if (m_bHotTracking && hot && !pressed)
                state |= kStateHot;
            if (disabled || !enabled)
                state |= kStateDisabled;
            return state;
        };
        draw(ODSBPart::kFirstArrow, layout.firstArrow,
             arrowState(m_bFirstArrowPressed, IsFirstArrowHit(m_nHotPart), m_bFirstArrowEnabled));
        draw(ODSBPart::kSecondArrow, layout.secondArrow,
             arrowState(m_bSecondArrowPressed, IsSecondArrowHit(m_nHotPart), m_bSecondArrowEnabled));
        unsigned thumbState = 0;
        const bool thumbHot = m_nHotPart == ODSBHit::kThumb;
        if (m_bDragging && m_bHotTracking)
            thumbState = kStatePressed | (thumbHot ? kStateHot : 0u);
        else if (m_bHotTracking && thumbHot)
            thumbState = kStateHot;
        if (disabled || !m_bSecondArrowEnabled)
            thumbState |= kStateDisabled;
        draw(ODSBPart::kThumb, layout.thumb, thumbState);
        buffer.End(TRUE);
    }
}

void CODScrollBarCtrl::DrawPart(ODSBDRAWITEM* pItem)
{
    if (pItem == nullptr || pItem->pDC == nullptr)
        return;
    if (HasSkin())
        DrawSkinPart(pItem);
    else
        DrawClassicPart(pItem);
}

void CODScrollBarCtrl::DrawSkinPart(ODSBDRAWITEM* pItem)
{
    if (pItem == nullptr || pItem->pDC == nullptr || !HasSkin())
        return;
    const HDC dc = pItem->pDC->GetSafeHdc();
    const bool horizontal = m_bHorizontal != 0;
    // The first index is the direction, 1 for horizontal and 0 for vertical, and the second is the
    // row of pieces for the state.
    const auto& table = m_Skin.pieces[horizontal ? 1 : 0][ODSkinBand(pItem->nState)];
    auto blit = [&](const ODSkinSource& src, const RECT& dst) {
        // A skin may lack a piece, and a part may have shrunk to nothing; both are skipped.
        if (src.IsNone() || dst.right <= dst.left || dst.bottom <= dst.top)
            return;
        const RECT srcRect{src.x, src.y, src.x + src.w, src.y + src.h};
        m_pSkin->StretchDraw(dc, &srcRect, &dst);
    };
    switch (pItem->nPart) {
    case ODSBPart::kSizeGrip:
        blit(m_Skin.grip, pItem->rect);
        break;
    case ODSBPart::kSizeGripRight:
        blit(m_Skin.gripRight, pItem->rect);
        break;
    case ODSBPart::kThumb: {
        const kel::QVRect thumb = kel::ToQVRect(pItem->rect);
        // Half the metric, rounded up: the default 11 gives (11 + 1) / 2 = 6 pixels for each end
        // of the thumb.
        const int cap = horizontal ? (m_nSkinA + 1) / 2 : (m_nSkinD + 1) / 2;
        const ODThumbSlices slices = ODSliceThumb(thumb, horizontal, cap);
        blit(table[5], kel::ToWinRect(slices.head));
        blit(table[6], kel::ToWinRect(slices.body));
        blit(table[7], kel::ToWinRect(slices.tail));
        break;
    }
    case ODSBPart::kTrack:
        blit(table[2], pItem->rect);
        break;
    default:
        // The other parts use their number as index, so it is checked against the eight entries 0
        // to 7.
        if (pItem->nPart >= 0 && pItem->nPart < 8)
            blit(table[static_cast<std::size_t>(pItem->nPart)], pItem->rect);
        break;
    }
}

void CODScrollBarCtrl::DrawClassicPart(ODSBDRAWITEM* pItem)
{
    if (pItem == nullptr || pItem->pDC == nullptr)
        return;
    CDC* pDC = pItem->pDC;
    const HDC dc = pDC->GetSafeHdc();
    RECT rect = pItem->rect;
    const bool horizontal = m_bHorizontal != 0;
    const bool empty = rect.right <= rect.left || rect.bottom <= rect.top;
    switch (pItem->nPart) {
    case ODSBPart::kFirstArrow:
    case ODSBPart::kSecondArrow: {
        UINT flags = pItem->nPart == ODSBPart::kFirstArrow ? (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP)
                                                           : (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN);
        if (pItem->nState & kStateDisabled)
            flags |= DFCS_INACTIVE;
        if (pItem->nState & kStatePressed)
            flags |= DFCS_PUSHED;
        ::DrawFrameControl(dc, &rect, DFC_SCROLL, flags);
        break;
    }
    case ODSBPart::kTrackBefore:
    case ODSBPart::kTrackAfter:
        // Inverts what is already there, so the track must have been drawn first, and a second
        // call would undo the effect.
        if (!empty)
            ::InvertRect(dc, &rect);
        break;
    case ODSBPart::kThumb: {
        if (empty)
            break;
        const COLORREF fill = (pItem->nState & kStateHot) ? m_crHotThumb : m_crThumb;
        pDC->FillSolidRect(&rect, fill);
        pDC->Draw3dRect(&rect, fill, RGB(0, 0, 0));
        RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        pDC->Draw3dRect(&inner, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        const int cx = (rect.left + rect.right) / 2;
        const int cy = (rect.top + rect.bottom) / 2;
        if (m_nGripStyle == 1) {
            // Four ridges, each 2 wide with a gap of 1: around a centre of 50 they cover 44-46,
            // 47-49, 50-52 and 53-55.
            for (int offset : {-6, -3, 0, 3}) {
                RECT ridge = horizontal ? RECT{cx + offset, rect.top + 3, cx + offset + 2, rect.bottom - 3}
                                        : RECT{rect.left + 3, cy + offset, rect.right - 3, cy + offset + 2};
                ::DrawEdge(dc, &ridge, BDR_RAISEDINNER, BF_RECT);
            }
        } else if (m_nGripStyle == 2) {
            // Follows the system scroll bar width: 17 gives a circle of 7, and a width of 10 or
            // less gives 0 instead of a negative size.
            const int d = std::max(0, ::GetSystemMetrics(SM_CXVSCROLL) - 10);
            RECT circle{cx - d / 2, cy - d / 2, cx - d / 2 + d, cy - d / 2 + d};
            const kel::BrushHandle brush(::CreateSolidBrush(m_crThumb));
            const kel::PenHandle pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW)));
            // Declared after the brush and pen, so the guards are destroyed first and the old
            // objects are selected again before the new ones are deleted.
            const kel::SelectGuard selectBrush(dc, brush.Get()), selectPen(dc, pen.Get());
            ::Ellipse(dc, circle.left, circle.top, circle.right, circle.bottom);
        } else if (m_nGripStyle == 3) {
            RECT line = horizontal ? RECT{cx - 1, rect.top + 1, cx + 1, rect.bottom - 1}
                                   : RECT{rect.left + 1, cy - 1, rect.right - 1, cy + 1};
            ::DrawEdge(dc, &line, BDR_SUNKENOUTER, BF_RECT);
        } else if (m_nGripStyle == 4) {
            char text[16];
            // 16 bytes are enough for any 32-bit number: the longest, -2147483648, needs 12 with
            // the terminator.
            std::snprintf(text, sizeof(text), "%d", GetScrollPos());
            const int oldMode = ::SetBkMode(dc, TRANSPARENT);
            ::DrawTextA(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            ::SetBkMode(dc, oldMode);
        }
        break;
    }
    case ODSBPart::kTrack:
        if (empty)
            break;
        if (pItem->nState & kStateDisabled) {
            pDC->FillSolidRect(&rect, m_crTrack);
        } else {
            // An 8x8 checker of grey and the track colour.
            BITMAPINFO info{};
            // The negative height makes the rows run from top to bottom.
            info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            std::uint32_t pixels[64];
            // A 32-bit DIB pixel keeps red in the high colour byte, while COLORREF keeps it in the
            // low one. RGB(0x10, 0x20, 0x30) is 0x302010 as COLORREF and must become 0x102030
            // here.
            const std::uint32_t track = (GetRValue(m_crTrack) << 16) | (GetGValue(m_crTrack) << 8) | GetBValue(m_crTrack);
            for (int i = 0; i < 64; ++i)
                pixels[i] = ((i / 8 + i % 8) % 2 == 0) ? 0x7F7F7Fu : track;
            const kel::BitmapHandle pattern(
                ::CreateDIBitmap(dc, &info.bmiHeader, CBM_INIT, pixels, &info, DIB_RGB_COLORS));
            // If the pattern bitmap could not be made, the track is filled with its plain colour.
            const kel::BrushHandle brush(pattern ? ::CreatePatternBrush(pattern.Get()) : ::CreateSolidBrush(m_crTrack));
            ::FillRect(dc, &rect, brush.Get());
        }
        break;
    case ODSBPart::kSizeGrip:
        ::DrawFrameControl(dc, &rect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        break;
    case ODSBPart::kSizeGripRight:
        ::DrawFrameControl(dc, &rect, DFC_SCROLL, DFCS_SCROLLSIZEGRIPRIGHT);
        break;
    default:
        break;
    }
}
