/*
 * Turns GIF bytes into a list of animations held as 8-bit frames with RGB565 palettes, and
 * composes that list into 16-bit DIB sections or a device context. Loads and inserts pass through
 * OpenMemory and LoadAnimation, which finish an animation before the list is touched, so a failed
 * load changes nothing. Rendering needs only the list, because the GIF handle is closed by then.
 * List position matters: entry 0 is passed to the composing calls with its own flag. A
 * process-wide object count under a mutex decides when the bitmap behind RenderShared is freed.
 */
#include "graphics/win32/QVGifAnim.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/QVGifFile.h"
#include "graphics/win32/QVMemBitmap.h"

using namespace kel;

namespace {

// Process-wide: live objects and the shared canvas bitmap.
struct Shared {
    std::mutex lock;
    int objects = 0;
    BitmapHandle bitmap;
};

// The static is built on first use, which happens inside a CQVGifAnim constructor. It is therefore
// complete before that object is, and outlives even objects with static storage.
Shared& TheShared()
{
    static Shared s;
    return s;
}

// Fallback for GIFs without a usable global palette. The result is empty when there is no screen
// DC or the call reports no entries.
std::vector<std::uint16_t> SystemPalette565()
{
    PALETTEENTRY e[256] = {};
    WindowDC screen;
    const UINT n = screen ? GetSystemPaletteEntries(screen.Get(), 0, 256, e) : 0;
    std::vector<std::uint16_t> pal;
    for (UINT i = 0; i < n; ++i) pal.push_back(RgbBytesToRGB565(e[i].peRed, e[i].peGreen, e[i].peBlue));
    return pal;
}

// A raw frame record, released with its index block.
struct RawFrameRelease {
    void operator()(QVGifRawFrame* raw) const { CQVGifFile::ReleaseRawFrame(raw); }
};
using RawFrame = std::unique_ptr<QVGifRawFrame, RawFrameRelease>;

// The stride is recomputed from w, so w must be the width the section was created with.
Rgb565Target SectionTarget(void* bits, int w, int h)
{
    return Rgb565Target{static_cast<std::uint16_t*>(bits), w, h, Rgb565Stride(w)};
}

} // namespace

CQVGifAnim::CQVGifAnim()
{
    std::lock_guard<std::mutex> lock(TheShared().lock);
    ++TheShared().objects;
}

CQVGifAnim::~CQVGifAnim()
{
    // The list belongs to this object alone, so it is emptied before the lock is taken; the lock
    // covers only the count and the shared bitmap.
    Clear();
    Shared& s = TheShared();
    std::lock_guard<std::mutex> lock(s.lock);
    // The last object to go frees the shared bitmap, which ends the life of a handle obtained from
    // RenderShared.
    if (--s.objects == 0) s.bitmap.Reset();
}

std::unique_ptr<GifAnimation> CQVGifAnim::LoadAnimation(CQVGifFile& gif, int x, int y)
{
    int w = 0, h = 0;
    COLORREF bg = 0;
    if (!gif.GetImageSize(&w, &h, &bg) || !GifScreenFits(w, h)) return nullptr;
    try {
        int bgIndex = 0;
        const int entries = gif.GetPaletteSize(&bgIndex);
        std::vector<std::uint16_t> palette;
        // A count of 0, which an unbound library also gives, or one above 256 selects the system
        // palette instead of failing the load.
        if (entries > 0 && entries <= 256) {
            std::vector<BYTE> rgb(static_cast<std::size_t>(entries) * 3);
            // Three bytes per entry in red, green, blue order: 256 entries need a buffer of 768
            // bytes.
            if (!gif.GetPaletteData(rgb.data(), static_cast<int>(rgb.size()))) return nullptr;
            for (int i = 0; i < entries; ++i)
                palette.push_back(RgbBytesToRGB565(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]));
        } else {
            palette = SystemPalette565();
        }
        std::unique_ptr<GifAnimation> anim =
            NewAnimation(w, h, ColorToRGB565(bg), static_cast<std::uint16_t>(bgIndex), std::move(palette));
        if (!anim) return nullptr;
        anim->x = x;
        anim->y = y;
        while (QVGifRawFrame* next = gif.GetNextRawFrame()) {
            // The record, its index block and its palette are ours on every path.
            const RawFrame raw(next);
            const PaletteHandle localPalette(raw->palette);
            GifFrameRecord record;
            GifAnimFrame& f = record.frame;
            f.left = raw->left;
            f.top = raw->top;
            f.width = raw->width;
            f.height = raw->height;
            f.bytesPerRow = raw->bytesPerRow;
            f.transparent = raw->transparent != 0;
            f.transparentIndex = static_cast<std::uint32_t>(raw->transparentIndex);
            f.delayMs = raw->delay;
            f.disposal = raw->disposal;
            if (localPalette) {
                // At most 256 entries are read, the size of the array below: a count of 300
                // becomes 256.
                const int n = raw->paletteEntries > 256 ? 256 : raw->paletteEntries;
                PALETTEENTRY e[256] = {};
                const UINT got = n > 0 ? GetPaletteEntries(localPalette.Get(), 0, static_cast<UINT>(n), e) : 0;
                // A local palette is taken whole or not at all; after a short read f.localPalette
                // stays empty.
                if (got == static_cast<UINT>(n))
                    for (UINT i = 0; i < got; ++i)
                        f.localPalette.push_back(RgbBytesToRGB565(e[i].peRed, e[i].peGreen, e[i].peBlue));
            }
            // The index block still belongs to raw, which frees it at the end of this pass, so
            // this pointer must not be used after that.
            record.indices = raw->indices;
            record.blockBytes = raw->blockSize;
            // One frame that cannot be appended rejects the whole GIF, including the frames
            // already read.
            if (!AppendAnimationFrame(*anim, std::move(record))) return nullptr;
        }
        if (anim->frames.empty()) return nullptr;
        // Same clock as the current time that ComposeAll and DrawOne pass to ComposeAnimation.
        anim->lastTick = GetTickCount();
        return anim;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<GifAnimation> CQVGifAnim::OpenMemory(const void* data, int length, int x, int y, int headerFlag)
{
    // The local object closes the GIF on return, so no animation keeps a library handle.
    CQVGifFile gif;
    if (gif.LoadFromMem(data, length, headerFlag) != CQVGifFile::kLoaded) return nullptr;
    return LoadAnimation(gif, x, y);
}

int CQVGifAnim::LoadFromMemory(const void* data, int length, int headerFlag)
{
    std::unique_ptr<GifAnimation> anim = OpenMemory(data, length, 0, 0, headerFlag);
    if (!anim) return 0;
    // Clear runs only once the new animation exists, and before the size is set because it zeroes
    // the size too.
    Clear();
    m_nWidth = anim->width;
    m_nHeight = anim->height;
    m_nStride = Rgb565Stride(m_nWidth);
    m_List.push_back(std::move(anim));
    return 1;
}

int CQVGifAnim::LoadFile(const char* path, int headerFlag)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes) || bytes.empty()) return 0;
    return LoadFromMemory(bytes.data(), static_cast<int>(bytes.size()), headerFlag);
}

// The canvas size is not touched here. On an object with no earlier load or SetSize it stays 0 by
// 0, and RenderNew then returns null.
int CQVGifAnim::InsertFromMemory(int index, const void* data, int length, int x, int y, int headerFlag)
{
    std::unique_ptr<GifAnimation> anim = OpenMemory(data, length, x, y, headerFlag);
    if (!anim) return 0;
    const int count = GetCount();
    // With 3 entries, index 1 inserts before the second one, while -1, 3 and 7 all append.
    const int at = index < 0 || index > count ? count : index;
    m_List.insert(m_List.begin() + at, std::move(anim));
    return 1;
}

int CQVGifAnim::InsertFile(int index, const char* path, int x, int y, int headerFlag)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes) || bytes.empty()) return 0;
    return InsertFromMemory(index, bytes.data(), static_cast<int>(bytes.size()), x, y, headerFlag);
}

int CQVGifAnim::AddFile(const char* path, int x, int y, int headerFlag) { return InsertFile(-1, path, x, y, headerFlag); }

int CQVGifAnim::AddFromMemory(const void* data, int length, int x, int y, int headerFlag)
{
    return InsertFromMemory(-1, data, length, x, y, headerFlag);
}

// Drops every animation as well, so the canvas size has to be set before animations are added.
int CQVGifAnim::SetSize(int width, int height)
{
    Clear();
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = Rgb565Stride(width);
    return 1;
}

void CQVGifAnim::Clear()
{
    m_List.clear();
    m_nWidth = m_nHeight = m_nStride = 0;
}

// Removing entry 0 makes the next animation the first one, with the special flag in composing; the
// canvas size stays.
int CQVGifAnim::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount()) return 0;
    m_List.erase(m_List.begin() + index);
    return 1;
}

int CQVGifAnim::GetFrameCount(int index) const
{
    const GifAnimation* a = GetAt(index);
    return a ? a->FrameCount() : 0;
}

int CQVGifAnim::GetFrameDelay(int n) const
{
    const GifAnimation* a = GetAt(0);
    if (!a || n < 0 || n >= a->FrameCount()) return 0;
    return a->frames[static_cast<std::size_t>(n)].delayMs;
}

// The list keeps ownership. Inserting other animations does not move the object, but Clear,
// RemoveAt or a new load can destroy it.
GifAnimation* CQVGifAnim::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_List[static_cast<std::size_t>(index)].get();
}

HBITMAP CQVGifAnim::RenderFrame(int index, int n)
{
    GifAnimation* a = GetAt(index);
    if (!a || n < 0 || a->FrameCount() == 0) return nullptr;
    void* bits = nullptr;
    BitmapHandle section(CreateDIBSectionEx(a->width, a->height, 16, &bits));
    if (!section || !bits) return nullptr;
    // GDI may batch its work; flushing lets it finish before the pixels are written directly
    // through bits.
    GdiFlush();
    if (!RenderAnimationFrame(a, n, SectionTarget(bits, a->width, a->height), index == 0)) return nullptr;
    // Until this point the handle deletes the section on every early return; from here it is the
    // caller's.
    return section.Release();
}

void CQVGifAnim::ComposeAll(const Rgb565Target& target)
{
    // One time is read for the whole pass, so all animations are composed for the same moment.
    const DWORD now = GetTickCount();
    for (std::size_t i = 0; i < m_List.size(); ++i)
        ComposeAnimation(m_List[i].get(), i == 0, target, m_List[i]->x, m_List[i]->y, now, false);
}

HBITMAP CQVGifAnim::RenderNew()
{
    if (m_nWidth <= 0 || m_nHeight <= 0) return nullptr;
    void* bits = nullptr;
    BitmapHandle section(CreateDIBSectionEx(m_nWidth, m_nHeight, 16, &bits));
    if (!section || !bits) return nullptr;
    GdiFlush();
    ComposeAll(SectionTarget(bits, m_nWidth, m_nHeight));
    return section.Release();
}

HBITMAP CQVGifAnim::RenderShared()
{
    // Composing happens before the lock is taken, so the mutex is held only for the exchange.
    HBITMAP fresh = RenderNew();
    if (!fresh) return nullptr;
    Shared& s = TheShared();
    std::lock_guard<std::mutex> lock(s.lock);
    // The shared bitmap owns the handle that is returned: callers must not delete it, and the next
    // RenderShared on any object replaces it.
    s.bitmap.Reset(fresh);
    return fresh;
}

int CQVGifAnim::DrawAll(HDC dc, int x, int y)
{
    CQVMemBitmap canvas;
    if (!dc || !canvas.Create(m_nWidth, m_nHeight)) return 0;
    ComposeAll(TargetOf(canvas));
    return canvas.Draw(dc, nullptr, x, y);
}

int CQVGifAnim::DrawOne(int index, HDC dc, int x, int y, BOOL transparent)
{
    GifAnimation* a = GetAt(index);
    CQVMemBitmap img;
    if (!a || !dc || !img.Create(a->width, a->height)) return 0;
    // Composed at 0, 0 because the image is only as large as this animation; its stored x and y
    // are ignored and the caller's position is used when drawing.
    if (ComposeAnimation(a, index == 0, TargetOf(img), 0, 0, GetTickCount(), false) < 0) return 0;
    std::uint16_t key = 0;
    // Without a key from AnimationKey the request for transparency falls through to an opaque
    // draw.
    if (transparent && AnimationKey(*a, &key)) {
        img.SetTransparentColor565(key);
        return img.DrawTransparent(dc, nullptr, x, y);
    }
    return img.Draw(dc, nullptr, x, y);
}
