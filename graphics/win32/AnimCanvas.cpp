/*
 * Runs a timeline on a thread of its own and draws it into two memory bitmaps, from which the
 * owner window is painted. Each tick advances the timeline; if that reports progress or a redraw
 * level is pending, the frame is updated, rendered and presented under the timeline lock, and then
 * the owner is made to repaint. m_nFront is the index of the buffer being drawn, while PaintTo
 * reads the other one. Create has to come before sizing, because the bitmaps go into the DCs it
 * opens, and the thread has to stop before those DCs close.
 */
#include "graphics/win32/AnimCanvas.h"

#include <exception>

#include "base/ScopedLock.h"
#include "platform/log/LogFile.h"

using namespace kel;

namespace {

constexpr int kDefaultInterval = 31;
constexpr DWORD kStopWaitMs = 200;
constexpr DWORD kStopLockWaitMs = 2000;

void LogTickFault(const char* where, const char* what)
{
    CLogFile::Log(nullptr, "AnimCanvas: exception in %s: %s", where, what ? what : "unknown");
}

// Waits for a thread while handling messages sent to this thread's windows,
// so that a tick thread inside UpdateWindow can finish.
bool WaitPumping(HANDLE thread, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to
        // zero.
        const DWORD spent = GetTickCount() - start;
        if (spent >= ms) return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
        const DWORD r = MsgWaitForMultipleObjects(1, &thread, FALSE, ms - spent, QS_SENDMESSAGE);
        if (r == WAIT_OBJECT_0) return true;
        if (r == WAIT_OBJECT_0 + 1) {
            MSG msg;
            // The peek removes nothing, but the call itself delivers pending sent messages, which
            // is what frees a tick thread blocked in UpdateWindow. Posted messages stay queued for
            // the normal message loop.
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        } else if (r != WAIT_TIMEOUT) {
            return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
        }
    }
}

} // namespace

// ---------------------------------------------------------------- CAnimObject

CAnimObject::~CAnimObject() { StopTick(); }

int CAnimObject::Create(const AnimCreateBlock* block)
{
    if (!block) return 0;
    m_hOwner = block->owner;
    // Only the top four bits are kept; lower bits in the block are dropped.
    m_nFlags = block->flags & 0xF0000000u;
    return 1;
}

int CAnimObject::Destroy()
{
    // The tick thread reads the timeline and the owner, so it stops before they are cleared.
    StopTick();
    m_pTimeline = nullptr;
    m_nInterval = 0;
    m_nFlags = 0;
    m_hOwner = nullptr;
    return 1;
}

void CAnimObject::OnSize(int, int) {}
void CAnimObject::OnMove(int, int) {}
void CAnimObject::OnViewSize(int, int) {}
void CAnimObject::Update() {}
void CAnimObject::Present() {}

void CAnimObject::GetViewRect(RECT* rect)
{
    if (rect) *rect = RECT{0, 0, m_nViewWidth, m_nViewHeight};
}

int CAnimObject::Init(const AnimCreateBlock* block)
{
    if (!Create(block)) return 0;
    // The order matters: MoveTo and SetViewSize check their values against the full size set here.
    // All three also return 0 for an unchanged value, so their results do not decide the result of
    // Init.
    Resize(block->fullWidth, block->fullHeight);
    MoveTo(block->viewX, block->viewY);
    SetViewSize(block->viewWidth, block->viewHeight);
    return 1;
}

int CAnimObject::Resize(int width, int height)
{
    if (width <= 0 || height <= 0 || (width == m_nFullWidth && height == m_nFullHeight)) return 0;
    ScopedLock<CAnimTimeline> lock(m_pTimeline);
    // The hook runs while the fields still hold the old size, so an override can compare old and
    // new.
    OnSize(width, height);
    m_nFullWidth = width;
    m_nFullHeight = height;
    return 1;
}

int CAnimObject::MoveTo(int x, int y)
{
    if (x < 0 || y < 0 || x > m_nFullWidth || y > m_nFullHeight || (x == m_nX && y == m_nY)) return 0;
    OnMove(x, y);
    m_nX = x;
    m_nY = y;
    MarkDirty(kLevelBackground);
    return 1;
}

int CAnimObject::SetViewSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > m_nFullWidth || height > m_nFullHeight ||
        (width == m_nViewWidth && height == m_nViewHeight))
        return 0;
    {
        // With a timeline attached, this lock keeps the tick thread from rendering while
        // OnViewSize replaces the bitmaps. The fields change after the hook because CAnimCanvas
        // compares the new size with the old one.
        ScopedLock<CAnimTimeline> lock(m_pTimeline);
        OnViewSize(width, height);
        m_nViewWidth = width;
        m_nViewHeight = height;
    }
    MarkDirty(kLevelBackground);
    return 1;
}

int CAnimObject::GetVisibleWidth(BOOL whole) const
{
    // The view may hang over the canvas edge: with a full width of 800, a view of 300 at x = 600
    // has 200 visible. A non-zero `whole` ignores the edge.
    return whole ? m_nViewWidth : std::min(m_nViewWidth, m_nFullWidth - m_nX);
}

int CAnimObject::GetVisibleHeight(BOOL whole) const
{
    return whole ? m_nViewHeight : std::min(m_nViewHeight, m_nFullHeight - m_nY);
}

void CAnimObject::CanvasToView(const POINT* in, POINT* out) const
{
    if (in && out) *out = POINT{in->x - m_nX, in->y - m_nY};
}

void CAnimObject::ViewToCanvas(const POINT* in, POINT* out) const
{
    if (in && out) *out = POINT{in->x + m_nX, in->y + m_nY};
}

void CAnimObject::MarkDirty(std::uint32_t level)
{
    std::uint32_t cur = m_nPendingLevel.load();
    // A failed exchange reloads cur, so the merge is repeated against the newest value and a level
    // set by another thread in between is not lost.
    while (!m_nPendingLevel.compare_exchange_weak(cur, MergeRedrawLevel(cur, level))) {
    }
}

void CAnimObject::RenderAndPresent(std::uint32_t level, const RECT* clip)
{
    RECT r{m_nX, m_nY, m_nX + m_nViewWidth, m_nY + m_nViewHeight};
    // The clip is in canvas coordinates. When it misses the view, nothing is drawn and the buffers
    // do not flip.
    if (clip && !IntersectRect(&r, &r, clip)) return;
    // TickLoop calls this with the timeline lock already held, so the lock must be one that the
    // same thread can take again.
    ScopedLock<CAnimTimeline> lock(m_pTimeline);
    Render(level, &r);
    Present();
}

int CAnimObject::AttachTimeline(CAnimTimeline* timeline, int intervalMs)
{
    if (!timeline) return 0;
    if (intervalMs < 1) intervalMs = kDefaultInterval;
    // A running thread is kept only if nothing changes. A new interval needs a restart, because
    // TickLoop reads it once at its start.
    if (timeline == m_pTimeline && intervalMs == m_nInterval && m_hThread) return 1;
    StopTick();
    m_pTimeline = timeline;
    m_nInterval = intervalMs;
    StartTick();
    return 1;
}

int CAnimObject::StartTick()
{
    if (m_hThread || m_hStopEvent) return 0;
    // Manual reset keeps the stop signal set, so a thread that is busy with a frame still finds it
    // at its next wait.
    m_hStopEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!m_hStopEvent) return 0;
    m_hThread.Reset(CreateThread(nullptr, 0, ThreadProc, this, 0, &m_nThreadId));
    if (!m_hThread) {
        // Without this, the check at the top would refuse every later start.
        m_hStopEvent.Reset();
        return 0;
    }
    return 1;
}

int CAnimObject::StopTick()
{
    if (!m_hThread) return 1;
    SetEvent(m_hStopEvent.Get());
    // The tick thread cannot wait for its own end, so a stop from inside a frame skips the
    // waiting.
    if (GetCurrentThreadId() != m_nThreadId) {
        bool ended = WaitPumping(m_hThread.Get(), kStopWaitMs);
        // A frame in progress gets the time to leave its locks; a thread
        // that waits in the owner's paint is taken there and ended by force.
        const DWORD start = GetTickCount();
        while (!ended && GetTickCount() - start < kStopLockWaitMs) {
            int inPaint = kTickInPaint;
            // The swap succeeds only while the thread is inside UpdateWindow, where TickLoop has
            // released the timeline lock. Ending the thread inside a frame could leave that lock
            // held for good.
            if (m_nTickPlace.compare_exchange_strong(inPaint, kTickTaken)) {
                TerminateThread(m_hThread.Get(), 0);
                WaitForSingleObject(m_hThread.Get(), kStopWaitMs);
                CLogFile::Log(nullptr, "AnimCanvas: tick thread ended by force");
                ended = true;
                break;
            }
            // Short waits let the loop look at the place mark again, for up to kStopLockWaitMs in
            // all.
            ended = WaitPumping(m_hThread.Get(), 10);
        }
        if (!ended)
            CLogFile::Log(nullptr, "AnimCanvas: tick thread left running inside a frame");
    }
    // The event is closed only now, after the thread stopped waiting on it.
    m_hThread.Reset();
    m_hStopEvent.Reset();
    m_nThreadId = 0;
    return 1;
}

DWORD WINAPI CAnimObject::ThreadProc(void* param)
{
    if (!param) return 0;
    return static_cast<DWORD>(static_cast<CAnimObject*>(param)->TickLoop());
}

int CAnimObject::TickLoop()
{
    const DWORD interval = static_cast<DWORD>(m_nInterval);
    HANDLE stop = m_hStopEvent.Get();
    DWORD last = GetTickCount();
    for (;;) {
        m_nTickPlace = kTickWaiting;
        if (!stop || !m_pTimeline) break;
        // A timeout is the normal tick; a stop signal or a failed wait ends the loop.
        if (WaitForSingleObject(stop, interval) != WAIT_TIMEOUT) break;
        CAnimTimeline* timeline = m_pTimeline;
        if (!timeline) break;
        m_nTickPlace = kTickInFrame;
        m_nFrameLevel = kLevelTop;
        const DWORD now = GetTickCount();
        // The timeline gets the real time passed, not the nominal interval: after a frame of 50 ms
        // and a wait of 31 ms, the next step is about 81 ms. A coarse clock can give 0, and then
        // Tick is skipped but pending redraws are still drawn.
        const auto elapsed = static_cast<std::int32_t>(now - last);
        last = now;
        bool advanced = false;
        try {
            if (elapsed > 0) advanced = timeline->Tick(static_cast<std::uint32_t>(elapsed)) > 0;
        } catch (const std::exception& e) {
            LogTickFault("the timeline", e.what());
            // The thread lives on after a fault, since an exception leaving the thread function
            // would end the process. `last` has already moved, so the lost time is not replayed.
            continue;
        } catch (...) {
            LogTickFault("the timeline", nullptr);
            continue;
        }
        if (!advanced && m_nPendingLevel.load() == 0) continue;
        try {
            {
                ScopedLock<CAnimTimeline> lock(timeline);
                Update();
                // The exchange takes and clears the pending level in one step; a MarkDirty that
                // comes later is kept for the next tick.
                const std::uint32_t level = MergeRedrawLevel(m_nFrameLevel, m_nPendingLevel.exchange(0));
                RenderAndPresent(level, nullptr);
            }
            // The repaint happens outside the timeline lock. UpdateWindow waits for the owner's
            // thread, which may itself be waiting for that lock in Resize or SetViewSize.
            if (m_hOwner) {
                RECT view{};
                GetViewRect(&view);
                InvalidateRect(m_hOwner, &view, FALSE);
                m_nTickPlace = kTickInPaint;
                UpdateWindow(m_hOwner);
                int inPaint = kTickInPaint;
                // This swap competes with the one in StopTick, and only one can succeed. If this
                // one does, the thread carries on and sees the stop event at its next wait.
                if (!m_nTickPlace.compare_exchange_strong(inPaint, kTickInFrame)) {
                    // The stop took the thread while it painted: it ends
                    // here, in a wait that holds nothing.
                    Sleep(INFINITE);
                }
            }
        } catch (const std::exception& e) {
            LogTickFault("a frame", e.what());
        } catch (...) {
            LogTickFault("a frame", nullptr);
        }
    }
    return 0;
}

// ---------------------------------------------------------------- CAnimCanvas

CAnimCanvas::~CAnimCanvas()
{
    // The tick thread draws into the DCs: it stops before they go.
    StopTick();
}

int CAnimCanvas::Create(const AnimCreateBlock* block)
{
    if (!CAnimObject::Create(block)) return 0;
    WindowDC owner(m_hOwner);
    for (BitmapDC& dc : m_Back) {
        if (!dc.Open(owner.Get())) return 0;
        // Text drawn into the buffers then leaves the pixels between its strokes alone.
        SetBkMode(dc.Get(), TRANSPARENT);
    }
    if ((m_nFlags & kCanvasBackgroundCache) && !m_BgCache.Open(owner.Get())) return 0;
    if ((m_nFlags & kCanvasMiddleCache) && !m_MidCache.Open(owner.Get())) return 0;
    if (!m_Scratch.Open(owner.Get())) return 0;
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof(vi);
    // True on Windows 95 and 98, where DrawTransparent uses the mask method instead of
    // TransparentBlt; Windows Me has minor version 90 and does not count.
    m_bOldSystem = GetVersionExA(&vi) && vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && vi.dwMajorVersion == 4 &&
                   vi.dwMinorVersion < 90;
    return 1;
}

void CAnimCanvas::ReleaseBuffers()
{
    // Only the bitmaps go and the DCs stay open for new ones. With the shown frame gone, the next
    // render has to be a whole one.
    for (BitmapDC* dc : {&m_Back[0], &m_Back[1], &m_BgCache, &m_MidCache}) dc->DropBitmap();
    m_bShownComplete = false;
}

int CAnimCanvas::Destroy()
{
    // The tick thread draws into these DCs: it stops before they go.
    StopTick();
    for (BitmapDC* dc : {&m_Back[0], &m_Back[1], &m_BgCache, &m_MidCache, &m_Scratch}) dc->Close();
    return CAnimObject::Destroy();
}

void CAnimCanvas::OnViewSize(int width, int height)
{
    CAnimObject::OnViewSize(width, height);
    // The comparison is with the previous view size, and new buffers get exactly the new size.
    // Going from 400 x 300 to 300 x 400 therefore reallocates, because the height grew.
    if (width <= m_nViewWidth && height <= m_nViewHeight && m_Back[0].Bitmap()) return; // buffers only grow
    ReleaseBuffers();
    WindowDC owner(m_hOwner);
    // The caches are open only if their flags asked for them, and a closed DC gets no bitmap. The
    // owner's DC sets the colour format; a fresh memory DC would give monochrome bitmaps.
    for (BitmapDC* dc : {&m_Back[0], &m_Back[1], &m_BgCache, &m_MidCache})
        if (*dc) dc->Hold(BitmapHandle(CreateCompatibleBitmap(owner.Get(), width, height)));
}

void CAnimCanvas::Present()
{
    {
        std::lock_guard<std::mutex> lock(m_CanvasLock);
        // A partial frame was already copied into the shown buffer, so flipping would show an
        // incomplete one. After a whole frame drawn in buffer 0, m_nFront becomes 1 and PaintTo
        // reads buffer 0.
        if (m_bPartialFrame)
            m_bPartialFrame = false;
        else
            m_nFront = 1 - m_nFront;
    }
    CAnimObject::Present();
}

void CAnimCanvas::RunSteps(std::uint32_t level, HDC back, const RECT& view, const RECT& clip, const RECT& area)
{
    const int x = area.left, y = area.top, w = area.right - area.left, h = area.bottom - area.top;
    // The plan fixes which layers are drawn or restored from a cache. Caches and buffers share one
    // layout, so x and y serve as both source and target, while view and clip stay in canvas
    // coordinates.
    for (RenderStep step : PlanRender(level, m_nFlags)) {
        switch (step) {
        case RenderStep::kRestoreBackground:
            if (m_BgCache) BitBlt(back, x, y, w, h, m_BgCache.Get(), x, y, SRCCOPY);
            break;
        case RenderStep::kRestoreMiddle:
            if (m_MidCache) BitBlt(back, x, y, w, h, m_MidCache.Get(), x, y, SRCCOPY);
            break;
        case RenderStep::kDrawBackground:
            DrawBackground(back, &view, &clip);
            break;
        case RenderStep::kDrawMiddle:
            DrawMiddle(back, &view, &clip);
            break;
        case RenderStep::kDrawEntries:
            if (m_pTimeline) {
                const int count = m_pTimeline->GetCount();
                for (int i = 0; i < count; ++i) {
                    AnimEntry* e = m_pTimeline->GetAt(i);
                    // Entries are drawn in list order, so later ones cover earlier ones. DrawEntry
                    // gets no clip rectangle; in a partial frame the clip region of the DC cuts
                    // its output.
                    if (e && e->state != kAnimIdle) DrawEntry(back, &view, e);
                }
            }
            break;
        case RenderStep::kSaveBackground:
            if (m_BgCache) BitBlt(m_BgCache.Get(), x, y, w, h, back, x, y, SRCCOPY);
            break;
        case RenderStep::kSaveMiddle:
            if (m_MidCache) BitBlt(m_MidCache.Get(), x, y, w, h, back, x, y, SRCCOPY);
            break;
        }
    }
}

void CAnimCanvas::Render(std::uint32_t level, const RECT* clip)
{
    HDC back;
    HDC shown;
    {
        std::lock_guard<std::mutex> lock(m_CanvasLock);
        back = m_Back[m_nFront].Get();
        shown = m_Back[1 - m_nFront].Get();
    }
    if (!back) return;
    const RECT view{m_nX, m_nY, m_nX + m_nViewWidth, m_nY + m_nViewHeight};
    RECT c = view;
    if (clip && !IntersectRect(&c, &view, clip)) return;
    // Part of the view: only that part is drawn (under a clip region), and
    // it goes into the shown frame, which is complete, in place of a flip.
    // A partial frame needs a complete frame to land in, so the first
    // frame is always whole.
    const bool partial = !EqualRect(&c, &view) && shown != nullptr && m_bShownComplete;
    RECT area{0, 0, m_nViewWidth, m_nViewHeight};
    if (partial) {
        area = c;
        // Moves the clip from canvas to buffer coordinates: with the view at (100, 50), a clip of
        // (120, 60)-(180, 90) becomes (20, 10)-(80, 40).
        OffsetRect(&area, -m_nX, -m_nY);
        IntersectClipRect(back, area.left, area.top, area.right, area.bottom);
    } else {
        // Without a complete frame to land in, a smaller clip is widened to the whole view.
        c = view;
    }
    // Drawing faults are caught here so that the clip region is still removed and the frame flags
    // are still set below.
    try {
        RunSteps(level, back, view, c, area);
    } catch (const std::exception& e) {
        LogTickFault("drawing", e.what());
    } catch (...) {
        LogTickFault("drawing", nullptr);
    }
    if (!partial) {
        m_bShownComplete = true;
        return;
    }
    // The same buffer is drawn again next time, as a partial frame does not flip, and a leftover
    // region would cut that frame.
    SelectClipRgn(back, nullptr);
    std::lock_guard<std::mutex> lock(m_CanvasLock);
    BitBlt(shown, area.left, area.top, area.right - area.left, area.bottom - area.top, back, area.left, area.top,
           SRCCOPY);
    m_bPartialFrame = true;
}

void CAnimCanvas::DrawBackground(HDC, const RECT*, const RECT*) {}
void CAnimCanvas::DrawMiddle(HDC, const RECT*, const RECT*) {}
void CAnimCanvas::DrawEntry(HDC, const RECT*, AnimEntry*) {}

int CAnimCanvas::PaintTo(HDC dc, int x, int y, int w, int h)
{
    if (!dc || w < 0 || h < 0 || m_nViewWidth < 1 || m_nViewHeight < 1) return 0;
    // A zero in either size means the view's own size, unscaled.
    if (w == 0 || h == 0) {
        w = m_nViewWidth;
        h = m_nViewHeight;
    }
    std::lock_guard<std::mutex> lock(m_CanvasLock);
    HDC front = m_Back[1 - m_nFront].Get();
    if (!front) return 0;
    if (w == m_nViewWidth && h == m_nViewHeight) {
        RECT part{x, y, x + w, y + h};
        RECT box{};
        const int kind = GetClipBox(dc, &box);
        // Nothing needs painting, which counts as success.
        if (kind == NULLREGION) return 1;
        if (kind != ERROR && !IntersectRect(&part, &part, &box)) return 1;
        // Only the part inside the clip box is copied, and the source shifts with it: drawing at x
        // = 10 with the box starting at 50 reads from column 40. If the box cannot be read, the
        // whole view is copied.
        return BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, front, part.left - x,
                      part.top - y, SRCCOPY)
                   ? 1
                   : 0;
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    return StretchBlt(dc, x, y, w, h, front, 0, 0, m_nViewWidth, m_nViewHeight, SRCCOPY) ? 1 : 0;
}

int CAnimCanvas::BlitBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, DWORD rop)
{
    if (!dc || !bitmap || !m_Scratch || w < 1 || h < 1) return 0;
    // These helpers share the one scratch DC, so two threads must not draw through them at once.
    SelectGuard sel(m_Scratch.Get(), bitmap);
    return BitBlt(dc, x, y, w, h, m_Scratch.Get(), sx, sy, rop) ? 1 : 0;
}

int CAnimCanvas::BlitMasked(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, int mx, int my)
{
    if (!dc || !bitmap || !m_Scratch || w < 1 || h < 1) return 0;
    SelectGuard sel(m_Scratch.Get(), bitmap);
    // The bitmap holds the mask at (mx, my) and the picture at (sx, sy). White mask pixels keep
    // the target and black ones clear it; the OR then adds the picture, which must be black where
    // the mask is white.
    const BOOL a = BitBlt(dc, x, y, w, h, m_Scratch.Get(), mx, my, SRCAND);
    const BOOL b = BitBlt(dc, x, y, w, h, m_Scratch.Get(), sx, sy, SRCPAINT);
    return a && b ? 1 : 0;
}

int CAnimCanvas::DrawTransparent(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, COLORREF key)
{
    if (m_bOldSystem) return DrawTransparentBitmap(dc, x, y, w, h, bitmap, sx, sy, key);
    if (!dc || !bitmap || !m_Scratch || w < 1 || h < 1) return 0;
    SelectGuard sel(m_Scratch.Get(), bitmap);
    return TransparentBlt(dc, x, y, w, h, m_Scratch.Get(), sx, sy, w, h, key) ? 1 : 0;
}

int DrawTransparentBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, COLORREF key)
{
    if (!dc || !bitmap || w < 1 || h < 1) return 0;
    MemoryDC src(dc), back(dc), obj(dc), mem(dc);
    if (!src || !back || !obj || !mem) return 0;
    SelectGuard selSrc(src.Get(), bitmap);
    POINT size{w, h};
    DPtoLP(src.Get(), &size, 1);
    BitmapHandle bmpBack(CreateBitmap(size.x, size.y, 1, 1, nullptr));
    BitmapHandle bmpObj(CreateBitmap(size.x, size.y, 1, 1, nullptr));
    BitmapHandle bmpMem(CreateCompatibleBitmap(dc, size.x, size.y));
    if (!bmpBack || !bmpObj || !bmpMem) return 0;
    SelectGuard selBack(back.Get(), bmpBack.Get()), selObj(obj.Get(), bmpObj.Get()), selMem(mem.Get(), bmpMem.Get());
    SetMapMode(src.Get(), GetMapMode(dc));
    // A copy from colour to monochrome turns pixels of the source DC's background colour into 1
    // and all others into 0, so the key is set as that colour for the mask copy.
    const COLORREF oldBk = SetBkColor(src.Get(), key);
    BitBlt(obj.Get(), 0, 0, size.x, size.y, src.Get(), sx, sy, SRCCOPY);       // mask: key pixels 1
    SetBkColor(src.Get(), oldBk);
    BitBlt(back.Get(), 0, 0, size.x, size.y, obj.Get(), 0, 0, NOTSRCCOPY);      // inverse mask
    BitBlt(mem.Get(), 0, 0, size.x, size.y, dc, x, y, SRCCOPY);                 // copy of the destination
    // With a memory DC's default colours, mask bit 1 expands to white and 0 to black, so the AND
    // keeps the target under key pixels and blackens the rest.
    BitBlt(mem.Get(), 0, 0, size.x, size.y, obj.Get(), 0, 0, SRCAND);           // keep it where the key is
    // The source itself is not touched: its opaque part goes through a copy.
    MemoryDC part(dc);
    BitmapHandle partBmp(CreateCompatibleBitmap(dc, size.x, size.y));
    if (!part || !partBmp) return 0;
    SelectGuard selPart(part.Get(), partBmp.Get());
    BitBlt(part.Get(), 0, 0, size.x, size.y, src.Get(), sx, sy, SRCCOPY);
    // Key pixels turn black here, so the OR below leaves the target there and puts the source
    // everywhere else.
    BitBlt(part.Get(), 0, 0, size.x, size.y, back.Get(), 0, 0, SRCAND);
    BitBlt(mem.Get(), 0, 0, size.x, size.y, part.Get(), 0, 0, SRCPAINT);
    // The target is written once, with the finished picture, so no half-drawn step shows on
    // screen.
    return BitBlt(dc, x, y, size.x, size.y, mem.Get(), 0, 0, SRCCOPY) ? 1 : 0;
}
