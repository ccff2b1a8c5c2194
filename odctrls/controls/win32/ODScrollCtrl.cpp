/*
 * Scrolls a surface larger than its window, using either the window's own scroll bars or those of
 * a CSBContainerWnd parent. The bar methods look the container up on each call, so callers needn't
 * know which kind is in use. The sizes set by SetScrollSizes are kept in device units, and
 * UpdateBars turns them and the client size into ranges, pages and visible bars, again after each
 * resize. Scroll messages go through OnScroll and wheel turns through DoMouseWheel; both end in
 * OnScrollBy, which limits the move and stores it in the bars. The bars are the only store of the
 * scroll offset, and OnPaint reads it back from them to place what OnDraw draws.
 */
#include "odctrls/controls/win32/ODScrollCtrl.h"

#include "odctrls/controls/win32/ODControlClass.h"
#include "odctrls/controls/win32/ODPanWnd.h"
#include "odctrls/controls/win32/ODScrollBarCtrl.h"
#include "odctrls/controls/win32/SBContainerWnd.h"
#include "base/win32/GdiHandles.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Gives null for a null window, for another class, and for a window whose class name matches but
// whose C++ type doesn't.
CSBContainerWnd* AsContainer(CWnd* wnd)
{
    return IsSBContainer(wnd) ? dynamic_cast<CSBContainerWnd*>(wnd) : nullptr;
}

int WheelLinesPerNotch()
{
    // Read once and kept for the life of the process, so a later change of the wheel setting isn't
    // noticed.
    static const int lines = [] {
        // The start value has to differ from WHEEL_PAGESCROLL, which is 0xFFFFFFFF, or a failed
        // call would look like a request to scroll by pages.
        UINT value = 0xFFFFFFFEu; // left unset by a failing call
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &value, 0);
        if (value == 0xFFFFFFFEu)
            return 3;
        // -1 stands for a page per notch; other values, 0 included, pass through as line counts.
        return value == WHEEL_PAGESCROLL ? -1 : static_cast<int>(value);
    }();
    return lines;
}

// Converts points between a mapping mode's logical units and device units
// on the screen's DC; MM_TEXT (and no mode) leaves them.
void MapOnScreen(int mapMode, POINT* points, int count, bool toDevice)
{
    if (mapMode == MM_TEXT || mapMode <= 0)
        return;
    const kel::WindowDC screen;
    if (!screen)
        return;
    // The old mode is put back before the DC is released, so the mapping doesn't stay behind on a
    // shared DC.
    const int old = ::SetMapMode(screen.Get(), mapMode);
    if (toDevice)
        ::LPtoDP(screen.Get(), points, count);
    else
        ::DPtoLP(screen.Get(), points, count);
    ::SetMapMode(screen.Get(), old);
}

} // namespace

// Compares the run-time class name exactly and doesn't walk up the base classes, so a class
// derived from the container with a run-time class of its own isn't recognised.
BOOL IsSBContainer(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return FALSE;
    const CRuntimeClass* info = pWnd->GetRuntimeClass();
    return info != nullptr && info->m_lpszClassName != nullptr &&
           std::strcmp(info->m_lpszClassName, "CSBContainerWnd") == 0;
}

IMPLEMENT_DYNAMIC(CODScrollCtrl, CODNcMgrWnd)

BEGIN_MESSAGE_MAP(CODScrollCtrl, CODNcMgrWnd)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MBUTTONDOWN()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CODScrollCtrl::CODScrollCtrl()
{
    // Registering in the constructor makes sure the window class is there before Create asks for
    // it.
    RegisterClass();
}

CODScrollCtrl::~CODScrollCtrl()
{
    AdoptPanWnd(nullptr);
}

// Takes ownership of pPan and destroys the pan window held before; null just drops the old one.
// Passing the window already held does nothing, as it would otherwise be deleted while still in
// use.
void CODScrollCtrl::AdoptPanWnd(CODPanWnd* pPan)
{
    if (pPan == m_pPanWnd)
        return;
    // The member is switched before the old window is destroyed. If that destruction calls
    // PanWndGone, the pointer no longer matches and the window isn't deleted twice.
    if (CODPanWnd* old = std::exchange(m_pPanWnd, pPan)) {
        old->ForgetOwner();
        if (old->GetSafeHwnd() != nullptr)
            old->DestroyWindow();
        delete old;
    }
}

// The way out for a pan window that ends by itself. It is deleted here, so the caller mustn't
// touch it afterwards; a window that isn't the one held is left alone.
void CODScrollCtrl::PanWndGone(CODPanWnd* pPan)
{
    if (pPan == nullptr || pPan != m_pPanWnd)
        return;
    m_pPanWnd = nullptr;
    delete pPan;
}

void CODScrollCtrl::RegisterClass()
{
    ODRegisterControlClass(GetTypeName(), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}

BOOL CODScrollCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(GetTypeName(), nullptr, dwStyle, rect, pParentWnd, nID);
}

// Asks for the parent on each call instead of caching it, so the answer stays right after the
// control is given another parent.
CWnd* CODScrollCtrl::Container() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return AsContainer(GetParent());
}

HWND CODScrollCtrl::BarOwner() const
{
    CWnd* container = Container();
    return container != nullptr ? container->GetSafeHwnd() : GetSafeHwnd();
}

// The container's bars are windows of their own and would go on drawing if only this window were
// stopped.
void CODScrollCtrl::SetRedraw(BOOL bRedraw)
{
    CODNcMgrWnd::SetRedraw(bRedraw);
    if (CSBContainerWnd* container = AsContainer(Container()))
        container->EnableBarDrawing(bRedraw);
}

CODScrollBarCtrl* CODScrollCtrl::GetScrollBarCtrl(int nBar) const
{
    CSBContainerWnd* container = AsContainer(Container());
    return container != nullptr ? container->GetScrollBarObj(nBar) : nullptr;
}

// Does nothing, so a plain control shows just the background that OnPaint has filled in.
void CODScrollCtrl::OnDraw(CDC*) {}

// A tenth of the size along each axis asked for: 200 gives 20, while a size below 10 gives 0.
CSize CODScrollCtrl::GetDefaultLineSize(int cx, int cy, BOOL bHorz, BOOL bVert)
{
    return CSize(bHorz ? cx / 10 : 0, bVert ? cy / 10 : 0);
}

int CODScrollCtrl::GetScrollPos(int nBar) const
{
    if (CSBContainerWnd* container = AsContainer(Container()))
        return container->GetScrollPos(nBar);
    return GetSafeHwnd() != nullptr ? ::GetScrollPos(GetSafeHwnd(), nBar) : 0;
}

int CODScrollCtrl::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (CSBContainerWnd* container = AsContainer(Container()))
        return container->SetScrollPos(nBar, nPos, RedrawBars(bRedraw));
    return GetSafeHwnd() != nullptr ? ::SetScrollPos(GetSafeHwnd(), nBar, nPos, RedrawBars(bRedraw)) : 0;
}

// Returns TRUE even without a window, and then leaves both outputs untouched, so callers should
// set them first as GetScrollLimit does.
BOOL CODScrollCtrl::GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax) const
{
    if (CSBContainerWnd* container = AsContainer(Container()))
        container->GetScrollRange(nBar, lpMin, lpMax);
    else if (GetSafeHwnd() != nullptr)
        ::GetScrollRange(GetSafeHwnd(), nBar, lpMin, lpMax);
    return TRUE;
}

BOOL CODScrollCtrl::SetScrollRange(int nBar, int nMin, int nMax, BOOL bRedraw)
{
    if (CSBContainerWnd* container = AsContainer(Container()))
        container->SetScrollRange(nBar, nMin, nMax, RedrawBars(bRedraw));
    else if (GetSafeHwnd() != nullptr)
        ::SetScrollRange(GetSafeHwnd(), nBar, nMin, nMax, RedrawBars(bRedraw));
    return TRUE;
}

BOOL CODScrollCtrl::SetScrollInfo(int nBar, LPSCROLLINFO lpInfo, BOOL bRedraw)
{
    if (lpInfo == nullptr)
        return FALSE;
    if (CSBContainerWnd* container = AsContainer(Container()))
        return container->SetScrollInfo(nBar, lpInfo, RedrawBars(bRedraw));
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // cbSize is written into the caller's structure. The Win32 call returns the thumb position,
    // where 0 is a normal value, so its result isn't used as success or failure.
    lpInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(GetSafeHwnd(), nBar, lpInfo, RedrawBars(bRedraw));
    return TRUE;
}

// The mask is treated differently on the two paths: a container gets the caller's fMask, while the
// window's own bar is always asked for everything and the caller's fMask is overwritten.
BOOL CODScrollCtrl::GetScrollInfo(int nBar, LPSCROLLINFO lpInfo) const
{
    if (lpInfo == nullptr)
        return FALSE;
    if (CSBContainerWnd* container = AsContainer(Container()))
        return container->GetScrollInfo(nBar, lpInfo, lpInfo->fMask);
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    lpInfo->cbSize = sizeof(SCROLLINFO);
    lpInfo->fMask = SIF_ALL;
    return ::GetScrollInfo(GetSafeHwnd(), nBar, lpInfo);
}

// Sets cbSize and fMask itself, so the caller may pass a zeroed structure; whatever mask it held
// is lost.
BOOL CODScrollCtrl::GetScrollInfo(int nBar, LPSCROLLINFO lpInfo, UINT nMask) const
{
    if (lpInfo == nullptr)
        return FALSE;
    lpInfo->cbSize = sizeof(SCROLLINFO);
    lpInfo->fMask = nMask;
    if (CSBContainerWnd* container = AsContainer(Container()))
        return container->GetScrollInfo(nBar, lpInfo, nMask);
    return GetSafeHwnd() != nullptr && ::GetScrollInfo(GetSafeHwnd(), nBar, lpInfo);
}

BOOL CODScrollCtrl::ShowScrollBar(int nBar, BOOL bShow)
{
    if (CSBContainerWnd* container = AsContainer(Container()))
        container->ShowScrollBar(nBar, bShow);
    else if (GetSafeHwnd() != nullptr)
        ::ShowScrollBar(GetSafeHwnd(), nBar, bShow);
    return TRUE;
}

BOOL CODScrollCtrl::EnableScrollBar(int nBar, UINT nArrowFlags)
{
    const HWND owner = BarOwner();
    return owner != nullptr && ::EnableScrollBar(owner, static_cast<UINT>(nBar), nArrowFlags);
}

// The highest position the bar can reach, which is below the range's maximum by the page less one.
// With a range of 0 to 499 and a page of 100 it is 499 - 99 = 400. If the page can't be read, the
// maximum itself is returned.
int CODScrollCtrl::GetScrollLimit(int nBar) const
{
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    SCROLLINFO info{};
    if (GetScrollInfo(nBar, &info, SIF_PAGE))
        nMax -= static_cast<int>(info.nPage) - 1;
    return nMax;
}

int CODScrollCtrl::GetScrollBarSize(int nBar) const
{
    if (CSBContainerWnd* container = AsContainer(Container())) {
        if (nBar == SB_HORZ)
            return container->GetHorzBarHeight();
        if (nBar == SB_VERT)
            return container->GetVertBarWidth();
        return 0;
    }
    // For the window's own bars, SB_HORZ gives the vertical bar's width and SB_VERT the horizontal
    // bar's height. GetScrollBarSizes and CalcWindowRect count on this, adding the first to widths
    // and the second to heights.
    if (nBar == SB_HORZ)
        return ::GetSystemMetrics(SM_CXVSCROLL);
    if (nBar == SB_VERT)
        return ::GetSystemMetrics(SM_CYHSCROLL);
    return 0;
}

void CODScrollCtrl::ConvertToDevice(int nMapMode, SIZE* sizes, int count) const
{
    // SIZE and POINT are both two LONGs, so the sizes can be converted in place as points.
    MapOnScreen(nMapMode, reinterpret_cast<POINT*>(sizes), count, true);
}

// Stores the sizes in device units and lays the bars out again. It may be called before the window
// exists: the sizes are then only kept, and the first OnSize sets up the bars.
void CODScrollCtrl::SetScrollSizes(int nMapMode, SIZE sizeTotal, SIZE sizePage, SIZE sizeLine)
{
    const int oldMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_TotalLog = sizeTotal;
    SIZE sizes[3] = {sizeTotal, sizePage, sizeLine};
    ConvertToDevice(nMapMode, sizes, 3);
    // In mapping modes whose y axis points up, a positive logical height comes out negative in
    // device units, so -96 becomes 96 here. Widths keep their sign in those modes.
    for (SIZE& s : sizes)
        if (s.cy < 0)
            s.cy = -s.cy;
    ODSize total{sizes[0].cx, sizes[0].cy};
    ODSize page{sizes[1].cx, sizes[1].cy};
    ODSize line{sizes[2].cx, sizes[2].cy};
    // Page and line go in by pointer and may be changed, so they are stored only after this call.
    ODDefaultScrollSizes(total, &page, &line);
    m_TotalDev = CSize(total.cx, total.cy);
    m_PageDev = CSize(page.cx, page.cy);
    m_LineDev = CSize(line.cx, line.cy);
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateBars();
    if (oldMode != nMapMode)
        Invalidate(TRUE);
}

void CODScrollCtrl::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = kScaleToFit;
    // The logical size is kept so that OnSize can run this method again for each new client size.
    m_TotalLog = sizeTotal;
    if (GetSafeHwnd() == nullptr)
        return;
    if (GetStyle() & (WS_HSCROLL | WS_VSCROLL)) {
        SetScrollPos(SB_HORZ, 0);
        SetScrollPos(SB_VERT, 0);
        ShowScrollBar(SB_BOTH, FALSE);
    }
    // Measured after the bars are hidden, so the space they took counts as client area. With the
    // content size equal to the client size there is nothing left to scroll.
    CRect client;
    GetClientRect(&client);
    m_TotalDev = client.Size();
    UpdateBars();
    Invalidate(TRUE);
}

void CODScrollCtrl::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_TotalDev;
    sizePage = m_PageDev;
    sizeLine = m_LineDev;
}

CPoint CODScrollCtrl::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

// The scroll position in logical units. With centring on, content smaller than the client gets a
// negative offset: 300 wide in a client of 500 gives -(500 - 300) / 2 = -100. Centring works on
// device units, so the conversion comes last.
CPoint CODScrollCtrl::GetScrollPosition() const
{
    if (m_nMapMode == kScaleToFit)
        return CPoint(0, 0);
    CPoint pt = GetDeviceScrollPosition();
    if (m_bCenter && GetSafeHwnd() != nullptr) {
        CRect client;
        GetClientRect(&client);
        if (m_TotalDev.cx < client.Width())
            pt.x = -(client.Width() - m_TotalDev.cx) / 2;
        if (m_TotalDev.cy < client.Height())
            pt.y = -(client.Height() - m_TotalDev.cy) / 2;
    }
    MapOnScreen(m_nMapMode, &pt, 1, false);
    return pt;
}

// Takes logical units, and limits the converted point to what each bar can reach before moving.
void CODScrollCtrl::ScrollToPosition(POINT pt)
{
    MapOnScreen(m_nMapMode, &pt, 1, true);
    ScrollToDevicePosition(ODClampScroll(pt.x, GetScrollLimit(SB_HORZ)),
                           ODClampScroll(pt.y, GetScrollLimit(SB_VERT)));
}

// A negative value on either axis cancels the whole move, not just that axis. The surface is
// repainted even if the position stays the same.
void CODScrollCtrl::ScrollToDevicePosition(int x, int y)
{
    if (x < 0 || y < 0 || GetSafeHwnd() == nullptr)
        return;
    // Each old position is read before it is overwritten, because ScrollWindow needs the
    // difference: going from 100 to 130 shifts the pixels by -30, to the left.
    const int oldX = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, x);
    const int oldY = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, y);
    if (m_bSmoothScroll)
        ScrollWindow(oldX - x, oldY - y);
    Invalidate(FALSE);
}

// Works in device units. A point at x 500 in a client 400 wide asks for position 500 - 200 = 300.
void CODScrollCtrl::CenterOnPoint(CPoint ptCenter)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int x = ptCenter.x - client.Width() / 2;
    int y = ptCenter.y - client.Height() / 2;
    // The bars that are there, the container's or the window's own; the
    // surface moves with them.
    BOOL hasHorz = FALSE, hasVert = FALSE;
    GetBarPresence(hasHorz, hasVert);
    // An axis with no bar, or with a target before the start, goes to 0. ScrollToDevicePosition
    // would otherwise refuse the whole move because of one negative value.
    x = (hasHorz && x >= 0) ? ODClampScroll(x, GetScrollLimit(SB_HORZ)) : 0;
    y = (hasVert && y >= 0) ? ODClampScroll(y, GetScrollLimit(SB_VERT)) : 0;
    ScrollToDevicePosition(x, y);
}

// Fills the client area the content doesn't cover, as two strips that don't overlap. For a 500 by
// 400 client and 300 by 200 content, the right strip spans x 300 to 500 at full height and the
// lower one x 0 to 300 from y 200 down.
void CODScrollCtrl::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    if (pDC == nullptr || pBrush == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const HBRUSH brush = static_cast<HBRUSH>(pBrush->GetSafeHandle());
    RECT right = client;
    right.left = m_TotalDev.cx;
    if (right.left < right.right)
        ::FillRect(pDC->GetSafeHdc(), &right, brush);
    RECT below = client;
    below.top = m_TotalDev.cy;
    below.right = m_TotalDev.cx;
    below.left = 0;
    if (below.top < below.bottom && below.left < below.right)
        ::FillRect(pDC->GetSafeHdc(), &below, brush);
}

void CODScrollCtrl::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    if (lpClientRect == nullptr || GetSafeHwnd() == nullptr)
        return;
    const DWORD exStyle = GetExStyle();
    if (nAdjustType == kAdjustOutside) {
        ::AdjustWindowRectEx(lpClientRect, 0, FALSE, exStyle);
        const int height = lpClientRect->bottom - lpClientRect->top;
        const int width = lpClientRect->right - lpClientRect->left;
        // Content that is too tall needs a vertical bar, and that bar takes width, so the height
        // test widens the rectangle and the width test makes it taller.
        if (m_TotalDev.cy > height)
            lpClientRect->right += GetScrollBarSize(SB_HORZ);
        if (m_TotalDev.cx > width)
            lpClientRect->bottom += GetScrollBarSize(SB_VERT);
        return;
    }
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, exStyle & ~WS_EX_CLIENTEDGE);
}

// Changes the frame by the difference between the window size the content wants and the present
// one. A wanted width of 300 against 400 makes the frame 100 narrower.
void CODScrollCtrl::ResizeParentToFit(BOOL bShrinkOnly)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWnd* frame = GetParentFrame();
    if (frame == nullptr)
        frame = GetParent();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    CRect current;
    GetWindowRect(&current);
    CRect wanted(0, 0, m_TotalDev.cx, m_TotalDev.cy);
    CalcWindowRect(&wanted, kAdjustOutside);
    int dx = wanted.Width() - current.Width();
    int dy = wanted.Height() - current.Height();
    if (bShrinkOnly) {
        // Dropping positive differences lets each axis shrink but not grow.
        dx = std::min(dx, 0);
        dy = std::min(dy, 0);
    }
    if (dx == 0 && dy == 0)
        return;
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    frame->SetWindowPos(nullptr, 0, 0, frameRect.Width() + dx, frameRect.Height() + dy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The space the window's own bars take from its client area. An axis whose bar is a separate
// control counts as 0, since that bar lies outside this window.
void CODScrollCtrl::GetScrollBarSizes(CSize& sizeSb) const
{
    sizeSb = CSize(0, 0);
    const BOOL border = GetSafeHwnd() != nullptr && (GetStyle() & WS_BORDER) != 0;
    if (GetScrollBarCtrl(SB_VERT) == nullptr) {
        sizeSb.cx = GetScrollBarSize(SB_HORZ);
        // With a border, one pixel less is counted for the bar.
        if (border)
            --sizeSb.cx;
    }
    if (GetScrollBarCtrl(SB_HORZ) == nullptr) {
        sizeSb.cy = GetScrollBarSize(SB_VERT);
        if (border)
            --sizeSb.cy;
    }
}

// The client size as it would be with no bars showing, found by adding back each bar the style
// says is there. A client 383 wide with a 17 pixel vertical bar gives 400. Returns FALSE when the
// area has no room beyond the bars themselves.
BOOL CODScrollCtrl::GetTrueClientSize(CSize& size, CSize& sizeSb) const
{
    CRect client;
    GetClientRect(&client);
    size = client.Size();
    GetScrollBarSizes(sizeSb);
    const DWORD style = GetStyle();
    if (style & WS_VSCROLL)
        size.cx += sizeSb.cx;
    if (style & WS_HSCROLL)
        size.cy += sizeSb.cy;
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

void CODScrollCtrl::GetBarPresence(BOOL& bHasHorz, BOOL& bHasVert) const
{
    auto present = [this](int bar, DWORD styleBit) -> BOOL {
        CODScrollBarCtrl* ctrl = GetScrollBarCtrl(bar);
        if (ctrl != nullptr)
            return ctrl->GetSafeHwnd() != nullptr && (ctrl->GetStyle() & WS_VISIBLE) != 0;
        return (GetStyle() & styleBit) != 0;
    };
    bHasHorz = present(SB_HORZ, WS_HSCROLL);
    bHasVert = present(SB_VERT, WS_VSCROLL);
}

void CODScrollCtrl::UpdateBars()
{
    // Showing or hiding a bar can resize the window and come back here through OnSize; the flag
    // stops that nested call.
    if (m_bInsideUpdate || GetSafeHwnd() == nullptr)
        return;
    // Inside a container, showing or hiding a bar resizes this window while
    // the bars are set up, so their pages were taken from the size before:
    // lay out again until the size holds. Each pass only adds bars as the
    // window shrinks, or drops them as it grows, so a few passes settle it.
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        CRect before;
        GetClientRect(&before);
        UpdateBarsOnce();
        CRect after;
        GetClientRect(&after);
        // The window's own bars need one pass only, because GetTrueClientSize already leaves their
        // effect out of the measured size.
        if (Container() == nullptr || after.Size() == before.Size())
            return;
    }
}

// One layout pass: finds the space available, decides which bars are needed, moves to a valid
// position, then sets each bar's range and page. The guard flag has to be cleared on each way out,
// or UpdateBars would do nothing from then on.
void CODScrollCtrl::UpdateBarsOnce()
{
    m_bInsideUpdate = TRUE;
    CSize client;
    CSize sizeSb;
    BOOL inside = FALSE;
    RECT parentRect{};
    CWnd* parent = GetParent();
    // A parent that answers with a nonzero result supplies the rectangle to lay out in, and this
    // window's own client size isn't used.
    if (parent != nullptr && parent->SendMessage(WM_RECALCPARENT, 0, reinterpret_cast<LPARAM>(&parentRect)) != 0) {
        client = CSize(parentRect.right - parentRect.left, parentRect.bottom - parentRect.top);
        GetScrollBarSizes(sizeSb);
    } else if (!GetTrueClientSize(client, sizeSb)) {
        CRect rect;
        GetClientRect(&rect);
        // Too small for bars, so both are hidden; an empty client, as in a minimised window,
        // leaves them as they are.
        if (rect.right >= 1 && rect.bottom >= 1)
            ShowScrollBar(SB_BOTH, FALSE);
        m_bInsideUpdate = FALSE;
        return;
    } else {
        inside = TRUE;
    }
    const CPoint pos = GetDeviceScrollPosition();
    const ODBarState state = ODGetScrollBarState({m_TotalDev.cx, m_TotalDev.cy}, {client.cx, client.cy},
                                                 {sizeSb.cx, sizeSb.cy}, {pos.x, pos.y}, inside != FALSE);
    // Each bar takes space from the other axis, so the pages below are what remains visible once
    // the bars are in place.
    if (state.needHorz)
        client.cy -= sizeSb.cy;
    if (state.needVert)
        client.cx -= sizeSb.cx;
    ScrollToDevicePosition(state.moveTo.cx, state.moveTo.cy);
    const struct { int bar; bool need; int total; int page; } bars[] = {
        {SB_HORZ, state.needHorz, m_TotalDev.cx, client.cx},
        {SB_VERT, state.needVert, m_TotalDev.cy, client.cy},
    };
    for (const auto& b : bars) {
        ShowScrollBar(b.bar, b.need);
        if (!b.need)
            continue;
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_PAGE | SIF_RANGE;
        info.nMin = 0;
        // The range includes its end, hence the - 1. A total of 500 with a page of 100 gives 0 to
        // 499, and GetScrollLimit then yields 400, where the last 100 pixels are in view.
        info.nMax = b.total - 1;
        // A negative page would turn into a huge unsigned number, so it is held at 0.
        info.nPage = static_cast<UINT>(b.page > 0 ? b.page : 0);
        SetScrollInfo(b.bar, &info, TRUE);
    }
    m_bInsideUpdate = FALSE;
}

void CODScrollCtrl::OnSize(UINT nType, int cx, int cy)
{
    CODNcMgrWnd::OnSize(nType, cx, cy);
    if (m_nMapMode != kScaleToFit)
        UpdateBars();
    else
        SetScaleToFitSize(m_TotalLog);
}

void CODScrollCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A message from a scroll bar control is offered to that control first and scrolls this window
    // only if it is declined.
    if (pScrollBar != nullptr && SendChildNotifyLastMsg())
        return;
    // Packs the horizontal code into the low byte and the vertical into the high byte. 0xFF is no
    // SB_ code and marks the axis that isn't scrolling, so SB_PAGERIGHT, 3, becomes 0xFF03.
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos, TRUE);
}

void CODScrollCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && SendChildNotifyLastMsg())
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos, TRUE);
}

// For a thumb at 70000 the message carries 70000 - 65536 = 4464. The bar's 70000 has the same low
// word, so it is returned in full; if the low words differ or the bar can't be read, nPos is used
// as it came.
int CODScrollCtrl::TrackPosition(int nBar, UINT nPos) const
{
    // A scroll message carries 16 bits of the thumb's place; the bar holds
    // all of it. Its track position is taken when it is the one reported.
    SCROLLINFO info{};
    if (GetScrollInfo(nBar, &info, SIF_TRACKPOS) && LOWORD(info.nTrackPos) == LOWORD(nPos))
        return info.nTrackPos;
    return static_cast<int>(nPos);
}

BOOL CODScrollCtrl::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    const int oldX = GetScrollPos(SB_HORZ);
    const int oldY = GetScrollPos(SB_VERT);
    const UINT codeX = LOBYTE(nScrollCode);
    const UINT codeY = HIBYTE(nScrollCode);
    // Only SB_THUMBTRACK looks up the full track position; the other codes get nPos unchanged.
    const int trackX = codeX == SB_THUMBTRACK ? TrackPosition(SB_HORZ, nPos) : static_cast<int>(nPos);
    const int trackY = codeY == SB_THUMBTRACK ? TrackPosition(SB_VERT, nPos) : static_cast<int>(nPos);
    const int x = ODScrollTarget(codeX, oldX, m_LineDev.cx, m_PageDev.cx, trackX);
    const int y = ODScrollTarget(codeY, oldY, m_LineDev.cy, m_PageDev.cy, trackY);
    // Targets are passed on as distances, since OnScrollBy does the limiting and the check for
    // bars.
    const BOOL result = OnScrollBy(CSize(x - oldX, y - oldY), bDoScroll);
    if (bDoScroll) {
        if (!result)
            Invalidate(FALSE);
        // Paints at once, so the content keeps up with the thumb during a drag.
        UpdateWindow();
    }
    return result;
}

// Moves by a distance in device units and returns whether the position changes. With bDoScroll
// FALSE it only answers that question.
BOOL CODScrollCtrl::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    BOOL hasHorz = FALSE, hasVert = FALSE;
    GetBarPresence(hasHorz, hasVert);
    if (!hasVert)
        sizeScroll.cy = 0;
    if (!hasHorz)
        sizeScroll.cx = 0;
    const int oldX = GetScrollPos(SB_HORZ);
    const int oldY = GetScrollPos(SB_VERT);
    // Added in 64 bits because a position near INT32_MAX plus a page would overflow an int; the
    // sum is cut to the int range before the bar's limit is applied.
    const std::int64_t wantX = std::int64_t{oldX} + sizeScroll.cx;
    const std::int64_t wantY = std::int64_t{oldY} + sizeScroll.cy;
    const int x = ODClampScroll(static_cast<int>(std::clamp<std::int64_t>(wantX, 0, INT32_MAX)), GetScrollLimit(SB_HORZ));
    const int y = ODClampScroll(static_cast<int>(std::clamp<std::int64_t>(wantY, 0, INT32_MAX)), GetScrollLimit(SB_VERT));
    // Already at the end: at 400 with a limit of 400, a further 20 comes back to 400 and counts as
    // no move.
    if (x == oldX && y == oldY)
        return FALSE;
    if (!bDoScroll)
        return TRUE;
    if (m_bSmoothScroll)
        ScrollWindow(oldX - x, oldY - y);
    Invalidate(FALSE);
    if (x != oldX)
        SetScrollPos(SB_HORZ, x);
    if (y != oldY)
        SetScrollPos(SB_VERT, y);
    return TRUE;
}

// With Shift or Ctrl held, FALSE leaves the message to default handling. Otherwise it counts as
// handled even when nothing moved, so reaching the end doesn't pass the wheel on to the parent.
BOOL CODScrollCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    DoMouseWheel(nFlags, zDelta, pt);
    return TRUE;
}

// The wheel drives the vertical bar if there is one, and the horizontal bar only in its absence.
// Returns FALSE with no bars or when the position can't change.
BOOL CODScrollCtrl::DoMouseWheel(UINT, short zDelta, CPoint)
{
    BOOL hasHorz = FALSE, hasVert = FALSE;
    GetBarPresence(hasHorz, hasVert);
    if (!hasHorz && !hasVert)
        return FALSE;
    const int lines = WheelLinesPerNotch();
    CSize scroll(0, 0);
    if (hasVert)
        scroll.cy = ODWheelScrollAmount(zDelta, lines, m_LineDev.cy, m_PageDev.cy);
    else
        scroll.cx = ODWheelScrollAmount(zDelta, lines, m_LineDev.cx, m_PageDev.cx);
    const BOOL result = OnScrollBy(scroll, TRUE);
    if (result)
        UpdateWindow();
    return result;
}

void CODScrollCtrl::OnMButtonDown(UINT nFlags, CPoint)
{
    // Panning is never started from here. A press ends a pan window this
    // control still holds; otherwise the button keeps its default use.
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) == 0 && ::GetSystemMetrics(SM_MOUSEWHEELPRESENT) != 0 &&
        m_pPanWnd != nullptr) {
        AdoptPanWnd(nullptr);
        return;
    }
    Default();
}

void CODScrollCtrl::OnPaint()
{
    // Has to come before the early returns: its constructor validates the update region, and
    // without that Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_bPaintEnabled || !GetRedraw() || !IsWindowVisible())
        return;
    // Only the damaged area is buffered and drawn, so the bitmap is no larger than the clip box.
    RECT clip{};
    ::GetClipBox(dc.GetSafeHdc(), &clip);
    const int width = clip.right - clip.left;
    const int height = clip.bottom - clip.top;
    if (width <= 0 || height <= 0)
        return;
    kel::BitmapDC buffer;
    // If the buffer can't be made, this paint is dropped and the old pixels stay until the next
    // invalidation.
    if (!buffer.Open(dc.GetSafeHdc()) ||
        !buffer.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(dc.GetSafeHdc(), width, height))))
        return;
    const HDC mem = buffer.Get();
    // With a scroll position of 100 and a clip box starting at y 20, the origin becomes 120:
    // content row 120 lands on bitmap row 0 and is copied to client row 20.
    const CPoint pos = GetDeviceScrollPosition();
    // Content coordinates: the scroll offset, then the clip box's corner at
    // the bitmap's origin.
    ::SetWindowOrgEx(mem, pos.x + clip.left, pos.y + clip.top, nullptr);
    ::SetBrushOrgEx(mem, -clip.left, -clip.top, nullptr);
    {
        // A temporary wrapper owned by MFC, good only during this paint; OnDraw mustn't keep the
        // pointer.
        CDC* pMem = CDC::FromHandle(mem);
        // Given in content coordinates because the origin has been moved; it covers the bitmap
        // exactly.
        RECT fill{clip.left + pos.x, clip.top + pos.y, clip.right + pos.x, clip.bottom + pos.y};
        ::FillRect(mem, &fill, ::GetSysColorBrush(COLOR_BTNFACE));
        OnDraw(pMem);
    }
    // The blit's source is in the memory DC's logical units.
    ::SetWindowOrgEx(mem, 0, 0, nullptr);
    ::BitBlt(dc.GetSafeHdc(), clip.left, clip.top, width, height, mem, 0, 0, SRCCOPY);
}
