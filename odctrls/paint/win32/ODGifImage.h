// One skin picture: a strip cut from a bitmap (frames side by side,
// optionally one row per state) or the frames of a GIF file. Draws its
// current frame at natural size, tiled or stretched, gives the region of
// its opaque or key-coloured pixels, and animates on its owner's timer (or,
// without an owner window, on a thread of its own).
#pragma once

#include <afxwin.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "odctrls/paint/ODFrameStrip.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"

class CQVGifFile;
class CQVMemBitmap;

class CODGifImage
{
public:
    enum DrawMode : int { kNatural = 0, kTiled = 1, kStretched = 2 };
    enum Kind : int { kNone = 0, kStrip = 1, kGif = 2 };

    CODGifImage();
    virtual ~CODGifImage();
    CODGifImage(const CODGifImage&) = delete;
    CODGifImage& operator=(const CODGifImage&) = delete;

    // One animation tick on the timer; on the worker thread, the loop.
    virtual void ThreadLoop();
    virtual BOOL Start();
    virtual BOOL Stop();
    virtual void Draw(CDC* pDC, const RECT* rect, int state);
    virtual void Invalidate(const RECT* rect);

    // key: -1 none; 0..3 the top-left, bottom-left, top-right or
    // bottom-right pixel; otherwise the key colour. 0 for a missing bitmap,
    // bad counts, a negative delay, a bitmap too small for its frames or
    // while playing.
    int CreateFromStrip(CBitmap* pBitmap, int key, int stripFrames, int states, int framesPerState, int delay,
                        BOOL bGrid);
    int CreateFromStrip(HBITMAP bitmap, int key, int stripFrames, int states, int framesPerState, int delay,
                        BOOL bGrid);
    int LoadFile(const char* path);
    void Unload();

    // Never null: the rectangle itself unless the picture is keyed.
    HRGN GetRegion(const RECT* rect, int state);
    // Null where GetRegion gives the plain rectangle.
    HRGN GetTransparentRegion(const RECT* rect, int state);

    int Play();
    int StopPlay(BOOL bRewind);
    void SetOwner(CWnd* pOwner, UINT timerId, BOOL bClientRepaint);

    int SetDrawMode(int mode);
    int SetDelay(int delay);
    int SetUseTimer(int useTimer);
    BOOL IsEmpty() const { return m_bEmpty; }
    int GetKind() const { return m_nKind; }
    int GetFrameCount() const { return m_nFramesPerState; }
    int GetDrawMode() const { return m_nDrawMode; }
    int GetDelay() const { return m_nDelay; }
    BOOL IsPlaying() const { return m_bPlaying; }
    SIZE GetSize() const { return SIZE{m_nFrameWidth, m_nFrameHeight}; }
    int GetUseTimer() const { return m_bUseTimer; }
    int GetCurrentFrame() const { return m_nCurFrame.load(); }
    BOOL IsTransparent() const { return m_bTransparent; }

private:
    struct GifFrame
    {
        kel::BitmapHandle image;
        int x = 0, y = 0, width = 0, height = 0;
        int transparent = 0;
        int transparentIndex = 0;
        int delay = 0;
        int disposal = 0;
    };
    struct TileCache
    {
        std::unique_ptr<CQVMemBitmap> image;
        int frame = 0;
    };

    // Advances one frame after invalidating its area; returns the wait.
    int Tick();
    bool OwnerIsWindow() const;
    ODStripLayout Layout() const;
    void DrawStripFrame(HDC dc, int x, int y, int state) const;
    void DrawGifFrame(HDC dc, int x, int y) const;
    void DrawFrame(HDC dc, int x, int y, int state) const;
    void DrawTiled(CDC* pDC, const RECT& rect, int state);
    void DrawStretched(CDC* pDC, const RECT& rect, int state);
    const CQVMemBitmap* TiledFrame(int state, int width, int height);
    // The first frame's opaque pixels at the origin, or null.
    HRGN FrameRegion() const;
    bool HasShape() const;
    static DWORD WINAPI ThreadProc(LPVOID param);
    // Ends the playing thread by force; false when there is none.
    bool EndThread();

    int m_nDelay = 300;
    int m_nDrawMode = kNatural;
    UINT m_nTimerId = 0;
    CWnd* m_pOwner = nullptr;
    BOOL m_bUseTimer = TRUE;
    BOOL m_bClientRepaint = TRUE;
    int m_nFramesPerState = 0;
    int m_nStates = 0;
    std::unique_ptr<CQVMemBitmap> m_pStrip;
    kel::KernelHandle m_hThread;
    kel::KernelHandle m_hStopThread; // set to end the worker between frames
    std::atomic<int> m_nCurFrame{-1};
    BOOL m_bPlaying = FALSE;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    RECT m_rcLast = {};
    std::unique_ptr<CQVGifFile> m_pGifFile;
    std::vector<GifFrame> m_GifFrames;
    COLORREF m_crBackground = 0;
    int m_nKind = kNone;
    BOOL m_bEmpty = TRUE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bGrid = FALSE;
    std::vector<TileCache> m_TileCache;
    std::vector<std::uint8_t> m_RegionData;
};

// Fills an image from the skin's image-spec text; installed as the
// library's spec filler by the first CODGifImage made.
void ODFillImageSpec(const char* imageText, CODGifImage* image);
