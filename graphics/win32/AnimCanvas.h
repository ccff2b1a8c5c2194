#pragma once
// The animation engine's surfaces: CAnimObject holds the sizes, the redraw
// levels and the tick thread that drives an attached timeline; CAnimCanvas
// adds double-buffered memory DCs with background and middle caches. The
// game's table view derives from CAnimCanvas and draws the layers.
//
// Lock order: the timeline lock, then the canvas lock.
//
// The tick thread calls the virtual drawing operations: a class deriving
// from CAnimCanvas calls Close() in its own destructor, so that the thread
// has stopped before the derived part goes.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "graphics/AnimLevels.h"
#include "graphics/AnimTimeline.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"

struct AnimCreateBlock {
    HWND owner;
    std::uint32_t flags;
    std::int32_t fullWidth;
    std::int32_t fullHeight;
    std::int32_t viewX;
    std::int32_t viewY;
    std::int32_t viewWidth;
    std::int32_t viewHeight;
};

class CAnimObject {
public:
    CAnimObject() = default;
    virtual ~CAnimObject();
    CAnimObject(const CAnimObject&) = delete;
    CAnimObject& operator=(const CAnimObject&) = delete;

    virtual int Create(const AnimCreateBlock* block);
    virtual int Destroy();
    virtual void OnSize(int width, int height);
    virtual void OnMove(int x, int y);
    virtual void OnViewSize(int width, int height);
    virtual void GetViewRect(RECT* rect);
    virtual void Update();
    virtual void Present();
    virtual void Render(std::uint32_t level, const RECT* clip) = 0;

    int Init(const AnimCreateBlock* block);
    int Close() { return Destroy(); }
    int Resize(int width, int height);
    int MoveTo(int x, int y);
    int MoveBy(int dx, int dy) { return MoveTo(m_nX + dx, m_nY + dy); }
    int SetViewSize(int width, int height);
    int GetVisibleWidth(BOOL whole) const;
    int GetVisibleHeight(BOOL whole) const;
    void CanvasToView(const POINT* in, POINT* out) const;
    void ViewToCanvas(const POINT* in, POINT* out) const;
    void MarkDirty(std::uint32_t level);
    void RenderAndPresent(std::uint32_t level, const RECT* clip);

    // The tick thread. Attaching the same timeline and interval again does
    // nothing; an interval below 1 becomes 31 ms.
    int AttachTimeline(CAnimTimeline* timeline, int intervalMs);
    int StartTick();
    // Signals the thread and waits for it (handling messages sent to this
    // thread's windows meanwhile). A thread that does not end within 200 ms
    // is ended by force, but never while it holds the timeline lock.
    int StopTick();
    bool IsTicking() const { return static_cast<bool>(m_hThread); }

    int GetFullWidth() const { return m_nFullWidth; }
    int GetFullHeight() const { return m_nFullHeight; }
    int GetViewWidth() const { return m_nViewWidth; }
    int GetViewHeight() const { return m_nViewHeight; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    std::uint32_t GetFlags() const { return m_nFlags; }
    std::uint32_t GetPendingLevel() const { return m_nPendingLevel.load(); }
    CAnimTimeline* GetTimeline() const { return m_pTimeline; }
    HWND GetOwner() const { return m_hOwner; }

protected:
    static DWORD WINAPI ThreadProc(void* param);
    int TickLoop();

    HWND m_hOwner = nullptr;
    std::uint32_t m_nFlags = 0;
    int m_nFullWidth = 0;
    int m_nFullHeight = 0;
    int m_nViewWidth = 0;
    int m_nViewHeight = 0;
    int m_nX = 0;
    int m_nY = 0;
    std::recursive_mutex m_ObjectLock;
    CAnimTimeline* m_pTimeline = nullptr;
    int m_nInterval = 0;
    kel::KernelHandle m_hThread;
    DWORD m_nThreadId = 0;
    kel::KernelHandle m_hStopEvent;
    std::uint32_t m_nFrameLevel = 0;
    std::atomic<std::uint32_t> m_nPendingLevel{0};
    // Where the tick thread is. The stop ends it by force only while it
    // waits in the owner's paint, the one place it waits on another thread:
    // anywhere else it may hold a lock of the runtime (an exception being
    // thrown, the log being written) that a killed thread never gives back.
    enum TickPlace : int { kTickWaiting, kTickInFrame, kTickInPaint, kTickTaken };
    std::atomic<int> m_nTickPlace{kTickWaiting};
};

class CAnimCanvas : public CAnimObject {
public:
    CAnimCanvas() = default;
    ~CAnimCanvas() override;

    int Create(const AnimCreateBlock* block) override;
    // Stops the tick thread first, then releases the DCs and bitmaps.
    int Destroy() override;
    void OnViewSize(int width, int height) override;
    void Present() override;
    void Render(std::uint32_t level, const RECT* clip) override;
    virtual void DrawBackground(HDC dc, const RECT* view, const RECT* clip);
    virtual void DrawMiddle(HDC dc, const RECT* view, const RECT* clip);
    virtual void DrawEntry(HDC dc, const RECT* view, AnimEntry* entry);

    // Copies the shown frame into dc; unscaled, only the part within the
    // DC's clip box (a WM_PAINT's update region).
    int PaintTo(HDC dc, int x, int y, int w, int h);
    // The visible frame at (0, 0) in the view's size, under the canvas lock.
    int LockedPaint(HDC dc) { return PaintTo(dc, 0, 0, 0, 0); }
    int BlitBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, DWORD rop);
    int BlitMasked(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, int mx, int my);
    int DrawTransparent(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, COLORREF key);

    HDC GetBackDC(int index) const { return index == 0 || index == 1 ? m_Back[index].Get() : nullptr; }
    int GetFrontIndex() const { return m_nFront; }

protected:
    void ReleaseBuffers();
    // `area` is the part of the back buffer (view coordinates) the caches
    // are restored into and saved from.
    void RunSteps(std::uint32_t level, HDC back, const RECT& view, const RECT& clip, const RECT& area);

    // The two frames drawn in turn, the background and middle caches (with
    // their flags), each with a bitmap of the view's size; the scratch DC
    // lends itself to one source bitmap at a time.
    kel::BitmapDC m_Back[2];
    kel::BitmapDC m_BgCache;
    kel::BitmapDC m_MidCache;
    kel::BitmapDC m_Scratch;
    bool m_bOldSystem = false;
    int m_nFront = 0;
    // A frame drawn within part of the view is copied into the shown
    // buffer in place of a flip: the other buffer is not complete.
    bool m_bPartialFrame = false;
    bool m_bShownComplete = false;  // a whole frame has been shown
    std::mutex m_CanvasLock;
};

// The mask method without TransparentBlt, for systems that lack it.
int DrawTransparentBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, COLORREF key);
