#pragma once
// Animated GIF frames kept as 8-bit indices with RGB565 palettes, and the
// composing of an animation into 16-bit pixels: frame timing, colour keying
// and the disposal methods. Every write is clipped to its target and every
// palette look-up is bounds-checked.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/QVMemImage.h"

namespace kel {

class GifReader;

struct GifAnimFrame {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    std::int32_t bytesPerRow = 0;
    bool transparent = false;
    std::uint32_t transparentIndex = 0;
    std::int32_t delayMs = 50;
    std::int32_t disposal = 0;
    std::vector<std::uint8_t> indices;       // bytesPerRow * height
    std::vector<std::uint16_t> localPalette; // empty: the global palette applies
};

struct GifAnimation {
    std::int32_t width = 0, height = 0;
    std::int32_t x = 0, y = 0;
    std::uint16_t backgroundIndex = 0;
    std::uint16_t backgroundColor = 0; // RGB565
    std::vector<std::uint16_t> palette;
    std::vector<GifAnimFrame> frames;
    std::int32_t currentFrame = 0;
    std::uint32_t lastTick = 0;
    CQVMemImage image; // the accumulated frame image, width × height

    std::int32_t FrameCount() const { return static_cast<std::int32_t>(frames.size()); }
    const std::vector<std::uint16_t>& PaletteOf(const GifAnimFrame& f) const
    {
        return f.localPalette.empty() ? palette : f.localPalette;
    }
};

// A 16-bit destination: top-down RGB565 rows of `strideBytes`.
struct Rgb565Target {
    std::uint16_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t strideBytes = 0;
};

inline Rgb565Target TargetOf(CQVMemImage& img)
{
    return Rgb565Target{img.GetBits(), img.GetWidth(), img.GetHeight(), img.GetStride()};
}

// Moves to the next frame when more than the current frame's delay has
// passed since the last tick (or always with `force`); returns the current
// frame, or -1 for an animation without frames.
std::int32_t AdvanceAnimation(GifAnimation* anim, std::uint32_t now, bool force);

// Composes one step of `anim` into `dst` with its top-left corner at
// (atX, atY). `firstOfList` switches keying off when the key equals the
// background colour. Returns the frame shown, or -1 when nothing was drawn.
std::int32_t ComposeAnimation(GifAnimation* anim, bool firstOfList, const Rgb565Target& dst, std::int32_t atX,
                              std::int32_t atY, std::uint32_t now, bool force);

// Composes frame n (modulo the frame count) from a fresh start: all the
// disposals of frames 0 to n are applied, keyed as ComposeAnimation. False
// for a negative n or an animation without frames.
bool RenderAnimationFrame(GifAnimation* anim, std::int32_t n, const Rgb565Target& dst, bool firstOfList);

// The colour key of an animation: the first frame's transparent colour.
// False when the first frame has no (valid) transparent index.
bool AnimationKey(const GifAnimation& anim, std::uint16_t* key);

// Whether an animation's logical screen may be allocated: no larger than the
// largest image the reader decodes, since the whole screen is refilled on
// every loop.
bool GifScreenFits(std::int32_t width, std::int32_t height);

// One frame as a GIF source hands it over: the frame without its indices,
// and its index block of `blockBytes` bytes, by the source's word.
struct GifFrameRecord {
    GifAnimFrame frame;
    const std::uint8_t* indices = nullptr;
    std::int64_t blockBytes = 0;
};

// Starts an animation of a logical screen with its global RGB565 palette and
// its accumulated image (placement 0, 0). Null when the screen is empty or
// too large (GifScreenFits) or memory runs short.
std::unique_ptr<GifAnimation> NewAnimation(std::int32_t width, std::int32_t height, std::uint16_t background,
                                           std::uint16_t backgroundIndex, std::vector<std::uint16_t> palette);

// Keeps a frame, its delay and disposal as given. The index block is taken
// only when its sizes agree (width and height above 0, bytes per row at least
// the width, bytes per row x height the block's size); otherwise the frame
// draws nothing. False when memory runs short.
bool AppendAnimationFrame(GifAnimation& anim, GifFrameRecord record);

// Reads every image of a GIF into a new animation. A GIF without a global
// table uses `fallbackPalette`. Null when the reader is not open, an image
// fails, there is no image or the screen cannot be made (NewAnimation).
std::unique_ptr<GifAnimation> LoadAnimation(GifReader& reader, const std::vector<std::uint16_t>& fallbackPalette);

} // namespace kel
