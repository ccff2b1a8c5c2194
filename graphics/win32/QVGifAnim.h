#pragma once
// Animated GIF images as 16-bit frames: one or more GIFs opened through the
// GIF library, kept as 8-bit frames with RGB565 palettes, and composed into
// DIB sections or device contexts on demand.

#include <windows.h>

#include <memory>
#include <vector>

#include "graphics/GifAnimation.h"

class CQVGifFile;

class CQVGifAnim {
public:
    CQVGifAnim();
    virtual ~CQVGifAnim();
    CQVGifAnim(const CQVGifAnim&) = delete;
    CQVGifAnim& operator=(const CQVGifAnim&) = delete;

    // Replace everything with one GIF; 1 on success, 0 with the object
    // unchanged. A GIF without images is refused.
    int LoadFile(const char* path, int headerFlag);
    int LoadFromMemory(const void* data, int length, int headerFlag);
    // Add one animation at list position `index` (negative or past the end:
    // at the end), placed at x, y of the canvas.
    int InsertFile(int index, const char* path, int x, int y, int headerFlag);
    int InsertFromMemory(int index, const void* data, int length, int x, int y, int headerFlag);
    int AddFile(const char* path, int x, int y, int headerFlag);
    int AddFromMemory(const void* data, int length, int x, int y, int headerFlag);
    int SetSize(int width, int height);
    void Clear();
    int RemoveAt(int index);

    // Frames of animation `index`; 0 for an index out of range, so callers
    // must test it before taking a frame counter modulo it.
    int GetFrameCount(int index) const;
    // The delay in ms of frame n of the first animation; 0 out of range.
    int GetFrameDelay(int n) const;
    int GetCount() const { return static_cast<int>(m_List.size()); }
    kel::GifAnimation* GetAt(int index) const;
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // A new 16-bit DIB section of the animation's size holding frame n with
    // the disposals of frames 0 to n applied; the caller owns it.
    HBITMAP RenderFrame(int index, int n);
    HBITMAP RenderShared();
    HBITMAP RenderNew();
    int DrawAll(HDC dc, int x, int y);
    int DrawOne(int index, HDC dc, int x, int y, BOOL transparent);

private:
    std::unique_ptr<kel::GifAnimation> LoadAnimation(CQVGifFile& gif, int x, int y);
    std::unique_ptr<kel::GifAnimation> OpenMemory(const void* data, int length, int x, int y, int headerFlag);
    void ComposeAll(const kel::Rgb565Target& target);

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStride = 0;
    std::vector<std::unique_ptr<kel::GifAnimation>> m_List;
};
