/*
 * Holds one picture, either a strip or a decoded GIF, and draws, shapes and animates it.
 * CreateFromStrip and LoadFile first empty the object through Unload, then fill the fields that
 * Draw, GetRegion and Play depend on. Drawing goes from Draw to a tiled, stretched or natural
 * path, which picks the frame from m_nCurFrame. While playing, Tick advances that index and asks
 * the owner window to repaint, driven by a window timer or by a worker thread. The worker reads
 * the same fields as the owner's thread, so playback must end before the picture is replaced.
 */
#include "odctrls/paint/win32/ODGifImage.h"

#include "base/win32/GdiHandles.h"
#include "graphics/win32/GdiUtil.h"
#include "graphics/win32/ImageUtil.h"
#include "platform/log/LogFile.h"
#include "odctrls/paint/ODImageSpec.h"
#include "odctrls/win32/ODInit.h"
#include "odctrls/paint/ODTileLayout.h"
#include "graphics/win32/QVGifFile.h"
#include "graphics/win32/QVMemBitmap.h"
#include "base/win32/RectConvert.h"

#include <algorithm>

namespace {

HRGN EmptyRegion()
{
    return ::CreateRectRgn(0, 0, 0, 0);
}

// Fills rect with a colour.
void FillColor(HDC dc, const RECT& rect, COLORREF color)
{
    kel::BrushHandle brush(::CreateSolidBrush(color));
    if (brush)
        ::FillRect(dc, &rect, brush.Get());
}

} // namespace

CODGifImage::CODGifImage()
{
    ODSetImageSpecFiller(&ODFillImageSpec);
}

CODGifImage::~CODGifImage()
{
    // Virtual calls made from here reach this class's own Stop, not an override, so a derived
    // class that overrides Stop has to end playback in its own destructor.
    Unload();
}

bool CODGifImage::OwnerIsWindow() const
{
    // The CWnd object itself is dereferenced, so it must outlive its role as owner; IsWindow
    // covers only a window that has been destroyed.
    return m_pOwner != nullptr && ::IsWindow(m_pOwner->GetSafeHwnd());
}

ODStripLayout CODGifImage::Layout() const
{
    ODStripLayout layout;
    layout.frameWidth = m_nFrameWidth;
    layout.frameHeight = m_nFrameHeight;
    layout.states = m_nStates;
    layout.framesPerState = m_nFramesPerState;
    layout.grid = m_bGrid != FALSE;
    return layout;
}

int CODGifImage::CreateFromStrip(CBitmap* pBitmap, int key, int stripFrames, int states, int framesPerState,
                                 int delay, BOOL bGrid)
{
    return CreateFromStrip(pBitmap ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr, key, stripFrames,
                           states, framesPerState, delay, bGrid);
}

int CODGifImage::CreateFromStrip(HBITMAP bitmap, int key, int stripFrames, int states, int framesPerState,
                                 int delay, BOOL bGrid)
{
    // Refused while playing, since the worker may be reading the frame counts and delay set below.
    if (bitmap == nullptr || states <= 0 || framesPerState <= 0 || delay < 0 || m_bPlaying)
        return 0;
    int width = 0, height = 0;
    ODStripLayout layout;
    // Size and layout are checked before Unload, so bad arguments leave the current picture in
    // place; a failure after Unload leaves the object empty.
    if (!GetBitmapSize(bitmap, &width, &height) ||
        !ODMakeStripLayout(width, height, stripFrames, states, framesPerState, bGrid != FALSE, &layout))
        return 0;
    Unload();
    auto strip = std::make_unique<CQVMemBitmap>();
    if (!strip->CreateFromBitmap(bitmap))
        return 0;
    m_pStrip = std::move(strip);
    m_bGrid = bGrid;
    m_nFrameWidth = layout.frameWidth;
    m_nFrameHeight = layout.frameHeight;

    if (key != ODImageSpec::kNoKey) {
        m_bTransparent = TRUE;
        kel::RegionHandle region;
        // Small key values name a corner instead of a colour: for a 100x20 bitmap, kBottomRight
        // reads pixel (99, 19). A key of 0 therefore means the top-left pixel, not black.
        if (key >= ODImageSpec::kTopLeft && key <= ODImageSpec::kBottomRight) {
            const int x = key >= ODImageSpec::kTopRight ? width - 1 : 0;
            const int y = key == ODImageSpec::kBottomLeft || key == ODImageSpec::kBottomRight ? height - 1 : 0;
            m_pStrip->SetKeyFromPixel(x, y);
            region.Reset(BitmapToRegionByKey(bitmap, x, y));
        } else {
            m_pStrip->SetTransparentColor(static_cast<COLORREF>(key));
            region.Reset(BitmapToRegion(bitmap, static_cast<COLORREF>(key)));
        }
        if (region) {
            // The first call returns the byte count and the second fills the buffer. If either
            // fails the data is cleared, HasShape turns false and GetRegion falls back to the
            // plain rectangle.
            const DWORD size = ::GetRegionData(region.Get(), 0, nullptr);
            m_RegionData.assign(size, 0);
            if (size == 0 ||
                ::GetRegionData(region.Get(), size, reinterpret_cast<RGNDATA*>(m_RegionData.data())) != size)
                m_RegionData.clear();
        }
    }
    m_nStates = states;
    m_nFramesPerState = framesPerState;
    m_nDelay = delay;
    m_nCurFrame = 0;
    m_nKind = kStrip;
    m_bEmpty = FALSE;
    return 1;
}

int CODGifImage::LoadFile(const char* path)
{
    if (path == nullptr || m_bPlaying)
        return 0;
    // The old picture goes before the file is tried, so a failed load leaves the object empty.
    Unload();
    auto file = std::make_unique<CQVGifFile>();
    const std::string trimmed = ODTrimBlanks(path);
    if (file->LoadFile(trimmed.c_str()) != CQVGifFile::kLoaded)
        return 0;
    int width = 0, height = 0;
    COLORREF background = 0;
    file->GetImageSize(&width, &height, &background);
    m_nFrameWidth = width;
    m_nFrameHeight = height;
    m_crBackground = background;
    for (;;) {
        GifFrame frame;
        HBITMAP image = nullptr;
        HPALETTE palette = nullptr;
        const int got = file->GetNextImage(&frame.x, &frame.y, &frame.width, &frame.height, &image,
                                           &frame.transparent, &frame.transparentIndex, &palette, &frame.disposal,
                                           &frame.delay);
        if (got != 1) {
            // Whatever the decoder handed over is ours.
            const kel::BitmapHandle dropImage(image);
            const kel::PaletteHandle dropPalette(palette);
            break;
        }
        frame.image.Reset(kel::ResolvePalette(image, palette, frame.width, frame.height));
        // A frame without a usable bitmap ends the list; the frames before it are kept.
        if (!frame.image)
            break;
        m_GifFrames.push_back(std::move(frame));
    }
    m_pGifFile = std::move(file);
    m_nKind = kGif;
    m_nCurFrame = 0;
    m_nStates = 1;
    // A GIF has a single state, so every decoded frame belongs to it. With no frames the count is
    // 0, and Draw and Play then do nothing.
    m_nFramesPerState = static_cast<int>(m_GifFrames.size());
    m_bEmpty = FALSE;
    return 1;
}

void CODGifImage::Unload()
{
    if (m_bEmpty && m_nKind == kNone && !m_hThread)
        return;
    // Playback ends before anything is released, because Tick on the worker reads m_GifFrames and
    // the frame counts.
    StopPlay(FALSE);
    // StopPlay returns early when there are no frames and goes through the virtual Stop, so the
    // thread is also ended directly; this does nothing if it is already gone.
    EndThread();
    m_bPlaying = FALSE;
    m_pStrip.reset();
    m_pGifFile.reset();
    m_GifFrames.clear();
    m_TileCache.clear();
    m_RegionData.clear();
    // A frame index of -1 makes Draw return until a new picture is loaded.
    m_nCurFrame = -1;
    m_nFramesPerState = 0;
    m_nStates = 0;
    m_nFrameWidth = 0;
    m_nFrameHeight = 0;
    m_nKind = kNone;
    m_bEmpty = TRUE;
    m_bTransparent = FALSE;
    m_bGrid = FALSE;
}

void CODGifImage::DrawStripFrame(HDC dc, int x, int y, int state) const
{
    const RECT src = kel::ToWinRect(ODFrameSourceRect(Layout(), state, m_nCurFrame.load()));
    if (m_bTransparent)
        m_pStrip->DrawTransparent(dc, &src, x, y);
    else
        m_pStrip->Draw(dc, &src, x, y);
}

void CODGifImage::DrawGifFrame(HDC dc, int x, int y) const
{
    const int index = m_nCurFrame.load();
    if (index < 0 || index >= static_cast<int>(m_GifFrames.size()))
        return;
    const GifFrame& f = m_GifFrames[static_cast<std::size_t>(index)];
    const RECT screen{x, y, x + m_nFrameWidth, y + m_nFrameHeight};
    // The frame's rectangle is cut out of the clip before the background fill. With a 100x80
    // screen and a 20x10 frame at (5, 5), everything but that 20x10 area is filled, and the frame
    // is then drawn into the gap. Restoring the DC lifts the clip, without which the frame itself
    // would not show.
    const int saved = ::SaveDC(dc);
    ::ExcludeClipRect(dc, x + f.x, y + f.y, x + f.x + f.width, y + f.y + f.height);
    FillColor(dc, screen, m_crBackground);
    ::RestoreDC(dc, saved);
    // Transparent pixels of a frame carry the colour of its transparent
    // palette entry, which is the key to leave out.
    if (f.transparent)
        DrawBitmapKeyedEx(f.image.Get(), static_cast<COLORREF>(f.transparentIndex) & 0xFFFFFF, 1, dc, x + f.x, y + f.y,
                          0, 0, FALSE);
    else
        DrawBitmapAt(dc, f.image.Get(), x + f.x, y + f.y);
}

void CODGifImage::DrawFrame(HDC dc, int x, int y, int state) const
{
    if (m_nKind == kStrip)
        DrawStripFrame(dc, x, y, state);
    else if (m_nKind == kGif)
        DrawGifFrame(dc, x, y);
}

// Returns a bitmap of repeated frames at least width by height, or null on failure. The cache owns
// it, and it stays valid until Unload or until a larger area is requested for the same frame.
const CQVMemBitmap* CODGifImage::TiledFrame(int state, int width, int height)
{
    const ODStripLayout layout = Layout();
    const kel::QVRect src = ODFrameSourceRect(layout, state, m_nCurFrame.load());
    // Cached by the frame's place in the strip, so states do not mix.
    const int index = src.top / std::max(1, m_nFrameHeight) * 65536 + src.left / std::max(1, m_nFrameWidth);
    auto it = std::find_if(m_TileCache.begin(), m_TileCache.end(),
                           [index](const TileCache& c) { return c.frame == index; });
    if (it != m_TileCache.end() && it->image->GetWidth() >= width && it->image->GetHeight() >= height)
        return it->image.get();

    // Whole frames are laid out, so the result may exceed the request: 100 pixels of 30-pixel
    // frames need 4 columns, 120 pixels wide.
    const int cols = ODTilesToCover(width, m_nFrameWidth);
    const int rows = ODTilesToCover(height, m_nFrameHeight);
    auto image = std::make_unique<CQVMemBitmap>();
    if (cols < 1 || rows < 1 || !image->Create(cols * m_nFrameWidth, rows * m_nFrameHeight))
        return nullptr;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            image->BltFrom(*m_pStrip, &src, c * m_nFrameWidth, r * m_nFrameHeight);
    // The tiled copy needs the strip's key as well, or DrawTransparent would have no colour to
    // leave out.
    std::uint16_t key = 0;
    if (m_bTransparent && m_pStrip->GetKey565(&key))
        image->SetTransparentColor565(key);
    // A cached image that was too small is replaced in place, which keeps one entry per frame.
    if (it != m_TileCache.end()) {
        it->image = std::move(image);
        return it->image.get();
    }
    m_TileCache.push_back(TileCache{std::move(image), index});
    return m_TileCache.back().image.get();
}

void CODGifImage::DrawTiled(CDC* pDC, const RECT& rect, int state)
{
    const HDC dc = pDC->GetSafeHdc();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // A strip is drawn from one prepared bitmap, while GIF frames are drawn tile by tile further
    // down.
    if (m_nKind == kStrip) {
        const CQVMemBitmap* tiles = TiledFrame(state, width, height);
        if (tiles == nullptr)
            return;
        const RECT src{0, 0, width, height};
        if (m_bTransparent)
            tiles->DrawTransparent(dc, &src, rect.left, rect.top);
        else
            tiles->Draw(dc, &src, rect.left, rect.top);
        return;
    }
    // Tiles at the right and bottom may reach past rect, so the clip cuts them off; it is undone
    // afterwards because the DC belongs to the caller.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    const kel::QVRect area = kel::ToQVRect(rect);
    for (const ODPoint& p : ODTileOrigins(area, m_nFrameWidth, m_nFrameHeight))
        DrawGifFrame(dc, p.x, p.y);
    ::RestoreDC(dc, saved);
}

void CODGifImage::DrawStretched(CDC* pDC, const RECT& rect, int state)
{
    const HDC dc = pDC->GetSafeHdc();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    kel::MemoryDC mem(dc);
    // The canvas must hold both the copied target area and the unscaled frame, hence the larger of
    // each side: a 10x30 frame on a 100x20 target needs 100x30. It is made from dc because a new
    // memory DC would give a monochrome bitmap.
    kel::BitmapHandle canvas(::CreateCompatibleBitmap(dc, std::max(width, m_nFrameWidth),
                                                      std::max(height, m_nFrameHeight)));
    if (!mem || !canvas)
        return;
    const kel::SelectGuard selection(mem.Get(), canvas.Get());
    ::BitBlt(mem.Get(), 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
    DrawFrame(mem.Get(), 0, 0, state);
    // COLORONCOLOR drops surplus pixel rows and columns instead of combining them, which would
    // blur colours when shrinking. The caller's mode is put back after the blit.
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, rect.left, rect.top, width, height, mem.Get(), 0, 0, m_nFrameWidth, m_nFrameHeight, SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
}

void CODGifImage::Draw(CDC* pDC, const RECT* rect, int state)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || m_nKind == kNone || rect == nullptr ||
        ::IsRectEmpty(rect))
        return;
    // Read once, since the worker may advance the index; it also rejects the -1 of an unloaded
    // picture.
    const int frame = m_nCurFrame.load();
    if (frame < 0 || frame >= m_nFramesPerState)
        return;
    // Tick has no rectangle of its own and invalidates this one.
    m_rcLast = *rect;
    switch (m_nDrawMode) {
    case kTiled:
        DrawTiled(pDC, *rect, state);
        break;
    case kStretched:
        DrawStretched(pDC, *rect, state);
        break;
    // Natural size takes just the top-left corner from rect, so a larger frame extends beyond it.
    default:
        DrawFrame(pDC->GetSafeHdc(), rect->left, rect->top, state);
        break;
    }
}

bool CODGifImage::HasShape() const
{
    // Stretching is excluded because the stored region is in unscaled pixels. The region data is
    // filled by CreateFromStrip alone, so a GIF has no shape.
    return !m_RegionData.empty() && !m_bEmpty && m_nDrawMode != kStretched && m_bTransparent;
}

// The stored data covers the whole strip, and intersecting it with one cell at the origin leaves
// the first frame's part. The caller owns the new region.
HRGN CODGifImage::FrameRegion() const
{
    HRGN region = ::ExtCreateRegion(nullptr, static_cast<DWORD>(m_RegionData.size()),
                                    reinterpret_cast<const RGNDATA*>(m_RegionData.data()));
    if (region == nullptr)
        return nullptr;
    // Every frame takes the first frame's shape.
    kel::RegionHandle cell(::CreateRectRgn(0, 0, m_nFrameWidth, m_nFrameHeight));
    ::CombineRgn(region, region, cell.Get(), RGN_AND);
    return region;
}

HRGN CODGifImage::GetRegion(const RECT* rect, int state)
{
    (void)state;
    if (rect == nullptr)
        return EmptyRegion();
    if (!HasShape())
        return ::CreateRectRgnIndirect(rect);
    kel::RegionHandle frame(FrameRegion());
    if (!frame)
        return ::CreateRectRgnIndirect(rect);
    if (m_nDrawMode != kTiled) {
        ::OffsetRgn(frame.Get(), rect->left, rect->top);
        return frame.Release();
    }
    HRGN tiled = EmptyRegion();
    const kel::QVRect area = kel::ToQVRect(*rect);
    // OffsetRgn moves a region relative to where it is, so the last origin is remembered. For
    // origins (0, 0), (30, 0) and (60, 0) the second and third moves are 30 each, not 30 and 60.
    int dx = 0, dy = 0;
    for (const ODPoint& p : ODTileOrigins(area, m_nFrameWidth, m_nFrameHeight)) {
        ::OffsetRgn(frame.Get(), p.x - dx, p.y - dy);
        dx = p.x;
        dy = p.y;
        ::CombineRgn(tiled, tiled, frame.Get(), RGN_OR);
    }
    // Trims tiles that stick out past the right or bottom edge of rect.
    kel::RegionHandle bounds(::CreateRectRgnIndirect(rect));
    ::CombineRgn(tiled, tiled, bounds.Get(), RGN_AND);
    return tiled;
}

HRGN CODGifImage::GetTransparentRegion(const RECT* rect, int state)
{
    if (rect == nullptr || ::IsRectEmpty(rect) || !HasShape())
        return nullptr;
    RECT covered = *rect;
    // A natural-size picture covers just its own frame; without this, the rest of a larger rect
    // would count as transparent. Stretched mode has already left through HasShape.
    if (m_nDrawMode != kTiled) {
        covered.right = covered.left + m_nFrameWidth;
        covered.bottom = covered.top + m_nFrameHeight;
    }
    HRGN result = ::CreateRectRgnIndirect(&covered);
    // What remains of the covered area after removing the opaque pixels is the key-coloured part.
    kel::RegionHandle opaque(GetRegion(rect, state));
    ::CombineRgn(result, result, opaque.Get(), RGN_DIFF);
    return result;
}

// Returns the wait for the frame it has just made current, not for the one that was showing.
int CODGifImage::Tick()
{
    RECT area = m_rcLast;
    if (m_nDrawMode == kNatural) {
        area.right = area.left + m_nFrameWidth;
        area.bottom = area.top + m_nFrameHeight;
    }
    Invalidate(&area);
    const int next = ODNextFrame(m_nCurFrame.load(), m_nFramesPerState);
    m_nCurFrame = next;
    int frameDelay = 0;
    // GIF frames carry their own delays; a strip passes 0 along with the common m_nDelay.
    if (m_nKind == kGif && next < static_cast<int>(m_GifFrames.size()))
        frameDelay = m_GifFrames[static_cast<std::size_t>(next)].delay;
    return ODTickDelay(frameDelay, m_nDelay);
}

void CODGifImage::ThreadLoop()
{
    if (m_bUseTimer && OwnerIsWindow()) {
        const HWND owner = m_pOwner->GetSafeHwnd();
        // Each GIF frame can have a different delay, so the timer is set anew on every tick. A
        // strip keeps the period that Start gave its timer.
        if (m_nKind == kGif) {
            ::KillTimer(owner, m_nTimerId);
            ::SetTimer(owner, m_nTimerId, static_cast<UINT>(Tick()), nullptr);
        } else {
            Tick();
        }
        return;
    }
    // The worker waits out each frame on the stop event, so ending it never
    // kills a thread that may hold a heap or loader lock.
    while (::WaitForSingleObject(m_hStopThread.Get(), static_cast<DWORD>(Tick())) == WAIT_TIMEOUT) {
    }
}

DWORD WINAPI CODGifImage::ThreadProc(LPVOID param)
{
    static_cast<CODGifImage*>(param)->ThreadLoop();
    return 0;
}

BOOL CODGifImage::Start()
{
    if (m_bUseTimer && OwnerIsWindow()) {
        int delay = m_nDelay;
        // The first wait belongs to the frame now showing. The index is raised to at least 0 and
        // wrapped to the list, so it is a valid position.
        if (m_nKind == kGif && !m_GifFrames.empty())
            delay = m_GifFrames[static_cast<std::size_t>(std::max(0, m_nCurFrame.load())) % m_GifFrames.size()].delay;
        ::SetTimer(m_pOwner->GetSafeHwnd(), m_nTimerId, static_cast<UINT>(ODTickDelay(delay, m_nDelay)), nullptr);
        return TRUE;
    }
    // The event is created before the thread because the worker waits on it at once. Manual reset
    // keeps it signalled, so a stop request made during Tick is still seen at the next wait.
    m_hStopThread.Reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!m_hStopThread)
        return FALSE;
    m_hThread.Reset(::CreateThread(nullptr, 0, &CODGifImage::ThreadProc, this, 0, nullptr));
    return m_hThread ? TRUE : FALSE;
}

// Signals, waits for the worker to leave its loop, then closes both handles; closing the event
// earlier would pull it from under the waiting worker. Calling this on the worker itself would
// wait forever.
bool CODGifImage::EndThread()
{
    if (!m_hThread)
        return false;
    ::SetEvent(m_hStopThread.Get());
    ::WaitForSingleObject(m_hThread.Get(), INFINITE);
    m_hThread.Reset();
    m_hStopThread.Reset();
    return true;
}

BOOL CODGifImage::Stop()
{
    // The thread handle, not m_bUseTimer, tells how playback was started, so changing the flag in
    // between does not leave a worker running.
    if (EndThread())
        return TRUE;
    if (OwnerIsWindow())
        ::KillTimer(m_pOwner->GetSafeHwnd(), m_nTimerId);
    return TRUE;
}

void CODGifImage::Invalidate(const RECT* rect)
{
    // The worker thread repaints through the owner window too.
    if (!OwnerIsWindow())
        return;
    // The rectangle matters just for client repaints; the other path asks for the whole non-client
    // area to be painted.
    if (m_bClientRepaint) {
        ::InvalidateRect(m_pOwner->GetSafeHwnd(), rect, TRUE);
        return;
    }
    // On the owner's thread this is an ordinary send; from the worker it does
    // not wait for the owner, which may itself be waiting for the worker to
    // end.
    ::SendNotifyMessage(m_pOwner->GetSafeHwnd(), WM_NCPAINT, 0, 0);
}

int CODGifImage::Play()
{
    if (m_nFramesPerState < 2)
        return 0;
    // Already playing counts as success, and no second thread or timer is started.
    if (!m_bPlaying)
        m_bPlaying = Start();
    return m_bPlaying;
}

// Returns nonzero once playback is stopped, also when it was not running, but 0 when there are no
// frames. Rewinding applies only after the stop, so the worker cannot advance the index again.
int CODGifImage::StopPlay(BOOL bRewind)
{
    if (m_nFramesPerState <= 0)
        return 0;
    if (m_bPlaying && Stop())
        m_bPlaying = FALSE;
    if (!m_bPlaying && bRewind)
        m_nCurFrame = 0;
    return !m_bPlaying;
}

// Call this while stopped: Stop kills the timer by the owner and id held at that moment, so a
// timer set under the earlier pair would keep firing.
void CODGifImage::SetOwner(CWnd* pOwner, UINT timerId, BOOL bClientRepaint)
{
    m_pOwner = pOwner;
    m_nTimerId = timerId;
    m_bClientRepaint = bClientRepaint;
}

int CODGifImage::SetDrawMode(int mode)
{
    return std::exchange(m_nDrawMode, mode);
}

int CODGifImage::SetDelay(int delay)
{
    return std::exchange(m_nDelay, delay);
}

// Change this while stopped, since ThreadLoop reads the flag to choose between a single tick and
// the worker's loop.
int CODGifImage::SetUseTimer(int useTimer)
{
    return std::exchange(m_bUseTimer, useTimer);
}

void ODFillImageSpec(const char* imageText, CODGifImage* image)
{
    if (image == nullptr)
        return;
    ODImageSpec spec;
    // Only an overlong field is logged; any other parse failure leaves the image untouched without
    // a message.
    const ODImageSpecStatus status = ODParseImageSpec(imageText, &spec);
    if (status == ODImageSpecStatus::kFieldTooLong)
        CLogFile::Log(nullptr, "image spec refused: a field is longer than %u characters",
                      static_cast<unsigned>(kODImageSpecFieldMax));
    if (status != ODImageSpecStatus::kOk)
        return;
    if (spec.type == ODImageSpec::kStrip) {
        kel::BitmapHandle bitmap(ODGetImage(spec.imageId, "QVImage"));
        if (bitmap)
            image->CreateFromStrip(bitmap.Get(), spec.key, spec.stripFrames, spec.states, spec.framesPerState,
                                   spec.delay, FALSE);
    } else if (spec.type == ODImageSpec::kFile) {
        image->LoadFile(spec.source.c_str());
    }
}
