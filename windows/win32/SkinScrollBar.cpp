/*
 * Keeps the bar's picture in a back buffer and redraws it after each change of range, position,
 * hover or press, while m_Model works out where the parts are and what a scroll or drag amounts
 * to. Create has to come first, since it makes the window, the buffer and the model's size that
 * Draw relies on. Mouse and timer handlers change the model, post the new position to the owner
 * and then call Draw. m_nPressed, m_nHover, m_bTracking and m_bRepeat carry a press or hover from
 * one message to the next.
 */
#include "windows/win32/SkinScrollBar.h"

#include <windowsx.h>

#include "platform/log/LogFile.h"
#include "windows/win32/HandEndWindow.h"
#include "graphics/win32/GdiBlit.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatMs = 250;

} // namespace

BEGIN_MESSAGE_MAP(CSkinScrollBar, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSkinScrollBar::~CSkinScrollBar()
{
    // Done here and not left to ~CWnd: while this destructor runs the object still has this
    // class's message map, so WM_DESTROY can reach OnDestroy.
    HandEndWindow::DestroyIfCreated(*this);
}

BOOL CSkinScrollBar::Create(CWnd* parent, const RECT& rect, DWORD style, HWND owner, HBITMAP strip)
{
    // Both handles are only stored and this class never deletes them, so the strip must stay valid
    // until SetStrip replaces it or the bar is gone.
    m_hOwner = owner;
    m_hStrip = strip;
    // With CS_DBLCLKS the second of two quick presses arrives as a double click. The header
    // forwards that to OnLButtonDown, so fast clicking on an arrow loses no step.
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CreateEx(0, cls, "", style | WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    const std::int32_t w = rect.right - rect.left;
    const std::int32_t h = rect.bottom - rect.top;
    // The buffer needs the window's handle, so it comes after CreateEx. On failure the window is
    // destroyed again and the caller gets FALSE.
    if (!HandEndWindow::CreateBackBuffer(GetSafeHwnd(), m_Back, w, h)) {
        CLogFile::Log(nullptr, "CreateCompatibleBitmap Error!");
        DestroyWindow();
        return FALSE;
    }
    m_Model.SetSize(w, h);
    Draw(false);
    return TRUE;
}

void CSkinScrollBar::SetRange(std::int32_t page, std::int32_t range)
{
    if (m_Model.SetRange(page, range))
        Draw(true);
}

void CSkinScrollBar::SetPos(std::int32_t pos, bool redraw)
{
    m_Model.SetPos(pos);
    if (redraw)
        Draw(true);
}

void CSkinScrollBar::ScrollBy(std::int32_t delta, bool redraw, std::int32_t low, std::int32_t high)
{
    bool notify = false;
    if (!m_Model.ScrollBy(delta, low, high, &notify))
        return;
    // The notice is posted, so the owner's handler runs later from its message queue, after the
    // bar has already moved.
    if (notify && m_hOwner != nullptr)
        ::PostMessage(m_hOwner, WM_KEL_SETFIRSTLINE, WPARAM(m_Model.Pos()), 0);
    SetPos(m_Model.Pos(), redraw);
}

void CSkinScrollBar::DrawPart(HDC dc, std::int32_t part, std::int32_t column)
{
    const kel::QVRect r = m_Model.PartRect(part);
    const SIZE strip = GetBitmapDimension(m_hStrip);
    // The strip has three state rows, so a cell is a third of its height, and eight cells must fit
    // across. A strip 48 high gives cells of 16 and must be at least 128 wide, otherwise nothing
    // is drawn.
    const std::int32_t cell = strip.cy / 3;
    if (r.IsEmpty() || cell <= 0 || strip.cx < 8 * cell)
        return;
    const std::int32_t state = m_nPressed == part ? 2 : (m_nHover == part ? 1 : 0);
    // The horizontal bar's cells start at column 4. With cells of 16, a pressed horizontal thumb
    // (column 2) is copied from x = (2 + 4) * 16 = 96 and y = 2 * 16 = 32.
    const std::int32_t sx = (column + (m_Model.IsVertical() ? 0 : 4)) * cell;
    kel::MemoryDC src(dc);
    kel::SelectGuard sel(src.Get(), m_hStrip);
    ::StretchBlt(dc, r.left, r.top, r.Width(), r.Height(), src.Get(), sx, state * cell, cell, cell, SRCCOPY);
}

void CSkinScrollBar::Draw(bool redraw)
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr)
        return;
    const RECT all{0, 0, m_Back.Width(), m_Back.Height()};
    if (m_hStrip == nullptr) {
        ::FillRect(dc, &all, HBRUSH(::GetStockObject(LTGRAY_BRUSH)));
    } else {
        // The track tiled along the bar, then the arrows and the thumb.
        const SIZE strip = GetBitmapDimension(m_hStrip);
        const std::int32_t cell = strip.cy / 3;
        if (cell > 0 && strip.cx >= 8 * cell) {
            kel::MemoryDC src(dc);
            kel::SelectGuard sel(src.Get(), m_hStrip);
            const std::int32_t sx = m_Model.IsVertical() ? 0 : 4 * cell;
            const std::int32_t length = m_Model.IsVertical() ? m_Back.Height() : m_Back.Width();
            // The last tile may run past the end, where the buffer's edge cuts it off. At length
            // 100 with cells of 16, tiles start at 0, 16 and so on up to 96.
            for (std::int32_t at = 0; at < length; at += cell) {
                if (m_Model.IsVertical())
                    ::StretchBlt(dc, 0, at, m_Back.Width(), cell, src.Get(), sx, 0, cell, cell, SRCCOPY);
                else
                    ::StretchBlt(dc, at, 0, cell, m_Back.Height(), src.Get(), sx, 0, cell, cell, SRCCOPY);
            }
        }
        DrawPart(dc, SkinScrollModel::kFirstArrow, 1);
        if (m_Model.HasThumb())
            DrawPart(dc, SkinScrollModel::kThumb, 2);
        DrawPart(dc, SkinScrollModel::kLastArrow, 3);
    }
    // RDW_UPDATENOW paints before the call returns, so the bar keeps up with a drag. Create passes
    // false and leaves the first picture to the normal WM_PAINT.
    if (redraw && GetSafeHwnd() != nullptr)
        ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

std::int32_t CSkinScrollBar::Along(CPoint point) const
{
    return m_Model.IsVertical() ? point.y : point.x;
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point)
{
    const std::int32_t part = m_Model.PartAt(point.x, point.y);
    m_nPressed = part;
    if (part == SkinScrollModel::kThumb) {
        // Capture keeps the moves and the release coming here when the pointer leaves the narrow
        // bar during a drag. Arrows and track take no capture.
        m_Model.BeginDrag(Along(point));
        ::SetCapture(GetSafeHwnd());
    } else if (part != SkinScrollModel::kNone) {
        ScrollBy(SkinScrollModel::ClickDelta(part), false);
        // The repeat starts only if there is still room after the first step. With range 10 and
        // page 4, a click that brings the position to 6 sets no timer, because 6 + 4 already
        // reaches the end.
        const bool more = (part == SkinScrollModel::kFirstArrow && m_Model.Pos() > 0) ||
                          (part == SkinScrollModel::kLastArrow && m_Model.Pos() + m_Model.Page() < m_Model.Range());
        if (more) {
            m_bRepeat = true;
            SetTimer(kRepeatTimer, kRepeatMs, nullptr);
        }
    }
    Draw(true);
}

void CSkinScrollBar::OnRepeat()
{
    // A bar hidden in mid-press, or a tick that arrives after the release, ends the repeat here
    // without scrolling.
    if (!IsWindowVisible() || !m_bRepeat) {
        KillTimer(kRepeatTimer);
        return;
    }
    const bool up = m_nPressed == SkinScrollModel::kFirstArrow;
    ScrollBy(up ? -1 : 1, false);
    if ((up && m_Model.Pos() <= 0) || (!up && m_Model.Pos() + m_Model.Page() >= m_Model.Range())) {
        m_bRepeat = false;
        KillTimer(kRepeatTimer);
    }
    Draw(true);
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point)
{
    // TrackMouseEvent reports one leave and then has to be armed again, so m_bTracking records
    // whether a request is outstanding.
    if (!m_bTracking) {
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, GetSafeHwnd(), 0};
        m_bTracking = ::TrackMouseEvent(&t) != FALSE;
    }
    std::int32_t hover = m_Model.PartAt(point.x, point.y);
    // The track halves have no hover picture, so they count as no part and moving over them causes
    // no needless redraw.
    if (hover == SkinScrollModel::kTrackBefore || hover == SkinScrollModel::kTrackAfter)
        hover = SkinScrollModel::kNone;
    bool changed = hover != m_nHover;
    m_nHover = hover;
    std::int32_t pos = 0;
    // A drag sets the model directly, not through SetPos, so that position and hover changes share
    // the one Draw below.
    if (m_nPressed == SkinScrollModel::kThumb && m_Model.DragPosition(Along(point), &pos)) {
        if (m_hOwner != nullptr)
            ::PostMessage(m_hOwner, WM_KEL_SETFIRSTLINE, WPARAM(pos), 0);
        m_Model.SetPos(pos);
        changed = true;
    }
    if (changed)
        Draw(true);
}

void CSkinScrollBar::StopTracking()
{
    m_bTracking = false;
    m_nPressed = 0;
    m_bRepeat = false;
    m_nHover = 0;
    KillTimer(kRepeatTimer);
    Draw(true);
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint)
{
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_nPressed = 0;
    m_bRepeat = false;
    KillTimer(kRepeatTimer);
    Draw(true);
}

void CSkinScrollBar::OnMouseLeave()
{
    // During a thumb drag the capture is held, so leaving only clears the tracking flag and the
    // next move arms it again. Without capture, leaving ends the press and any arrow repeat.
    if (::GetCapture() != GetSafeHwnd())
        StopTracking();
    else
        m_bTracking = false;
}

void CSkinScrollBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRepeatTimer)
        OnRepeat();
    else
        CWnd::OnTimer(nIDEvent);
}

BOOL CSkinScrollBar::OnEraseBkgnd(CDC*)
{
    // The buffer covers the whole bar, so erasing first would only cause flicker.
    return TRUE;
}

void CSkinScrollBar::OnPaint()
{
    HandEndWindow::PaintFromBuffer(GetSafeHwnd(), m_Back);
}

void CSkinScrollBar::OnDestroy()
{
    KillTimer(kRepeatTimer);
    CWnd::OnDestroy();
}
