/*
 * Builds animations from decoded GIF images and composes their frames onto a 16-bit target.
 * LoadAnimation creates the animation and appends one record per image; ComposeAnimation then
 * picks the frame by time, draws it and applies its disposal. The animation's own image carries
 * the picture from one frame to the next, so a frame looks right only if those before it were
 * composed in order. RenderAnimationFrame therefore replays from frame 0 to reach a given one.
 */
#include "graphics/GifAnimation.h"

#include <algorithm>
#include <new>

#include "graphics/GifReader.h"

namespace kel {

namespace {

std::uint16_t* RowOf(const Rgb565Target& t, std::int32_t y)
{
    // The stride is in bytes and the pointer counts 16-bit pixels, hence the halving.
    return t.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.strideBytes / 2);
}

// Draws a frame's indices at (ox + left, oy + top), clipped to `limit`
// (in target coordinates) and to the target itself.
void DrawFrameIndices(const GifAnimation& anim, const GifAnimFrame& f, const Rgb565Target& t, std::int32_t ox,
                      std::int32_t oy, const QVRect& limit)
{
    const std::vector<std::uint16_t>& pal = anim.PaletteOf(f);
    // Clipping comes first, so the source offsets computed below cannot be negative or run past
    // the frame.
    const QVRect area = Intersect(Intersect(MakeRect(ox + f.left, oy + f.top, f.width, f.height), limit),
                                  QVRect{0, 0, t.width, t.height});
    // A frame stored without pixels stops here and draws nothing.
    if (area.IsEmpty() || f.indices.size() < static_cast<std::size_t>(f.bytesPerRow) * static_cast<std::size_t>(f.height))
        return;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        // Turns a target row back into a frame row: with oy 10 and top 5, target row 17 is frame
        // row 2.
        const std::uint8_t* src = &f.indices[static_cast<std::size_t>(y - oy - f.top) * static_cast<std::size_t>(f.bytesPerRow)];
        std::uint16_t* d = RowOf(t, y);
        for (std::int32_t x = area.left; x < area.right; ++x) {
            const std::uint8_t index = src[x - ox - f.left];
            if (f.transparent && index == f.transparentIndex) continue;
            if (index >= pal.size()) continue; // no colour for it: leave the pixel
            d[x] = pal[index];
        }
    }
}

// With `keyed` set, pixels equal to `key` leave the target as it is, whichever frame they came
// from.
void CopyImage(const CQVMemImage& img, const Rgb565Target& t, std::int32_t ox, std::int32_t oy, bool keyed,
               std::uint16_t key)
{
    const QVRect area = Intersect(MakeRect(ox, oy, img.GetWidth(), img.GetHeight()), QVRect{0, 0, t.width, t.height});
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint16_t* s = img.Row(y - oy);
        std::uint16_t* d = RowOf(t, y);
        for (std::int32_t x = area.left; x < area.right; ++x) {
            const std::uint16_t p = s[x - ox];
            if (!keyed || p != key) d[x] = p;
        }
    }
}

} // namespace

// The first frame's transparent colour serves as the key for the whole animation. On false `*key`
// is left untouched, and ComposeAnimation relies on this to keep the background colour as its
// default.
bool AnimationKey(const GifAnimation& anim, std::uint16_t* key)
{
    if (anim.frames.empty()) return false;
    const GifAnimFrame& f = anim.frames.front();
    if (!f.transparent) return false;
    const std::vector<std::uint16_t>& pal = anim.PaletteOf(f);
    if (f.transparentIndex >= pal.size()) return false;
    *key = pal[f.transparentIndex];
    return true;
}

// Moves at most one frame per call, however late the call is, and returns the current index, or -1
// when there are no frames.
std::int32_t AdvanceAnimation(GifAnimation* anim, std::uint32_t now, bool force)
{
    const std::int32_t count = anim->FrameCount();
    if (count == 0) return -1;
    // An index out of range becomes the last one, so the next step leads to frame 0.
    if (anim->currentFrame >= count || anim->currentFrame < 0) anim->currentFrame = count - 1;
    // A negative delay becomes 0; cast to unsigned it would be an enormous wait.
    const std::int32_t delay = std::max(anim->frames[static_cast<std::size_t>(anim->currentFrame)].delayMs, 0);
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ms. The comparison is strict, so a delay of 100 ends at 101.
    if (force || now - anim->lastTick > static_cast<std::uint32_t>(delay)) {
        anim->currentFrame = (anim->currentFrame + 1) % count;
        anim->lastTick = now;
    }
    return anim->currentFrame;
}

// Draws on every call, even when the frame has not changed, and returns the frame index or -1 if
// nothing can be shown.
std::int32_t ComposeAnimation(GifAnimation* anim, bool firstOfList, const Rgb565Target& dst, std::int32_t atX,
                              std::int32_t atY, std::uint32_t now, bool force)
{
    if (!dst.pixels || anim->image.IsEmpty()) return -1;
    const std::int32_t f = AdvanceAnimation(anim, now, force);
    if (f < 0) return -1;

    const std::uint16_t background = anim->backgroundColor;
    std::uint16_t key = background;
    bool keyed = AnimationKey(*anim, &key);
    // The first animation of a list is copied opaque when its key is the background colour, so
    // that colour reaches the target too.
    if (firstOfList && key == background) keyed = false;

    CQVMemImage& img = anim->image;
    // Each round starts from an image filled with the key, which wipes what the last frame left
    // behind. Subtracting the origin makes the fill begin at the image's top left corner.
    if (f == 0) img.FillRect(-img.GetOriginX(), -img.GetOriginY(), img.GetWidth(), img.GetHeight(), key);

    const GifAnimFrame& frame = anim->frames[static_cast<std::size_t>(f)];
    const Rgb565Target own = TargetOf(img);
    const QVRect whole{0, 0, img.GetWidth(), img.GetHeight()};
    switch (frame.disposal) {
    case 3:
        // Shown but not kept: the image still holds the state before it.
        CopyImage(img, dst, atX, atY, keyed, key);
        // The frame goes straight onto the target, limited to the area the image covers there.
        DrawFrameIndices(*anim, frame, dst, atX, atY, MakeRect(atX, atY, img.GetWidth(), img.GetHeight()));
        break;
    // The order matters: the frame is drawn and copied out before its area is cleared, so it is
    // seen now and gone for the next frame. A repeated call draws it again first.
    case 2: {
        DrawFrameIndices(*anim, frame, own, 0, 0, whole);
        CopyImage(img, dst, atX, atY, keyed, key);
        const QVRect r = Intersect(MakeRect(frame.left, frame.top, frame.width, frame.height), whole);
        if (!r.IsEmpty())
            img.FillRect(r.left - img.GetOriginX(), r.top - img.GetOriginY(), r.Width(), r.Height(), background);
        break;
    }
    default:
        // The frame stays in the image as the base for the next one.
        DrawFrameIndices(*anim, frame, own, 0, 0, whole);
        CopyImage(img, dst, atX, atY, keyed, key);
        break;
    }
    return f;
}

bool RenderAnimationFrame(GifAnimation* anim, std::int32_t n, const Rgb565Target& dst, bool firstOfList)
{
    const std::int32_t count = anim->FrameCount();
    if (n < 0 || count == 0 || !dst.pixels) return false;
    // One past the end makes the first forced step land on frame 0.
    anim->currentFrame = count;
    std::int32_t shown = -1;
    // Every frame on the way is also drawn to `dst`. An `n` past the end wraps round: with three
    // frames, n = 5 ends on index 2.
    for (std::int32_t i = 0; i <= n; ++i) {
        anim->lastTick = 0;
        shown = ComposeAnimation(anim, firstOfList, dst, 0, 0, 0, true);
        if (shown < 0) return false;
    }
    return true;
}

bool GifScreenFits(std::int32_t width, std::int32_t height)
{
    // The product is taken in 64 bits, as 70000 by 70000 would overflow 32.
    return width > 0 && height > 0 && std::int64_t{width} * height <= GifReader::kMaxImagePixels;
}

// Returns null when the size is refused, the image cannot be created or memory runs out.
std::unique_ptr<GifAnimation> NewAnimation(std::int32_t width, std::int32_t height, std::uint16_t background,
                                           std::uint16_t backgroundIndex, std::vector<std::uint16_t> palette)
{
    if (!GifScreenFits(width, height)) return nullptr;
    try {
        auto anim = std::make_unique<GifAnimation>();
        anim->width = width;
        anim->height = height;
        anim->backgroundColor = background;
        anim->backgroundIndex = backgroundIndex;
        anim->palette = std::move(palette);
        if (!anim->image.Create(width, height)) return nullptr;
        anim->currentFrame = 0;
        return anim;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Copies the pixels out of `record.indices`, so the caller's block is needed only during the call.
// False means memory ran out.
bool AppendAnimationFrame(GifAnimation& anim, GifFrameRecord record)
{
    try {
        GifAnimFrame& f = record.frame;
        f.indices.clear();
        const std::int64_t bytes = std::int64_t{f.bytesPerRow} * f.height;
        // A block whose size does not match is not copied, but the frame is still added without
        // pixels, so its delay and place in the sequence remain.
        if (record.indices && f.width > 0 && f.height > 0 && f.bytesPerRow >= f.width && bytes == record.blockBytes)
            f.indices.assign(record.indices, record.indices + bytes);
        anim.frames.push_back(std::move(f));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Gives a complete animation or null: one failed image discards the frames already read, and a
// file without images counts as a failure.
std::unique_ptr<GifAnimation> LoadAnimation(GifReader& reader, const std::vector<std::uint16_t>& fallbackPalette)
{
    if (!reader.IsOpen()) return nullptr;
    std::vector<std::uint16_t> palette;
    const std::vector<std::uint8_t>& table = reader.GetGlobalTable();
    if (table.empty()) {
        palette = fallbackPalette;
    } else {
        // The i + 2 bound ignores an incomplete colour at the end of the table.
        for (std::size_t i = 0; i + 2 < table.size(); i += 3)
            palette.push_back(RgbBytesToRGB565(table[i], table[i + 1], table[i + 2]));
    }
    std::unique_ptr<GifAnimation> anim =
        NewAnimation(reader.GetWidth(), reader.GetHeight(), ColorToRGB565(reader.GetBackgroundColor()),
                     reader.GetBackgroundIndex(), std::move(palette));
    if (!anim) return nullptr;
    reader.Reset();
    for (;;) {
        GifImage img;
        const GifRead r = reader.ReadNextImage(&img);
        if (r == GifRead::kNoImage) break;
        if (r == GifRead::kFailed) return nullptr;
        GifFrameRecord record;
        GifAnimFrame& f = record.frame;
        f.left = img.left;
        f.top = img.top;
        f.width = img.width;
        f.height = img.height;
        f.bytesPerRow = img.bytesPerRow;
        f.transparent = img.transparent;
        f.transparentIndex = img.transparentIndex;
        f.delayMs = img.delayMs;
        f.disposal = img.disposal;
        for (std::size_t i = 0; i + 2 < img.localTable.size(); i += 3)
            f.localPalette.push_back(RgbBytesToRGB565(img.localTable[i], img.localTable[i + 1], img.localTable[i + 2]));
        // Points into `img`, which lives until the end of this round; the append below copies the
        // pixels before that.
        record.indices = img.pixels.data();
        record.blockBytes = static_cast<std::int64_t>(img.pixels.size());
        if (!AppendAnimationFrame(*anim, std::move(record))) return nullptr;
    }
    if (anim->frames.empty()) return nullptr;
    return anim;
}

} // namespace kel
