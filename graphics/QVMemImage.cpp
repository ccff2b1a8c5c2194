/*
 * Keeps an RGB565 pixel buffer and does the arithmetic for filling, shading, copying, blending and
 * turning it. Copies and blends first reduce source rectangle and target position to a clipped
 * plan through PlanClip, then walk just the planned rows, so their loops carry no bounds tests. In
 * these copies the clip rectangle and origin come from the destination, the colour key from the
 * source at the time of the call. Quarter turns and mirrors test each target pixel instead, and
 * free rotation adds three shears through scratch images. Pixels exist only after Create has
 * succeeded.
 */
#include "graphics/QVMemImage.h"

#include <cmath>
#include <cstring>
#include <new>

using kel::QVRect;

namespace {

// With both sides capped here, a full image takes 16384 * 32768 bytes, which still fits the 32-bit
// biSizeImage.
constexpr std::int32_t kMaxSide = 16384;

// Shifts the channel down and masks it to its width, so green of 0x07E0 with shift 5 and 6 bits
// gives 63.
int Channel(std::uint16_t p, int shift, int bits) { return (p >> shift) & ((1 << bits) - 1); }

// The masks cut rather than saturate: a red of 32 would become 0. Callers therefore bring each
// channel into range first.
std::uint16_t Pack(int r, int g, int b)
{
    return static_cast<std::uint16_t>(((r & 0x1F) << 11) | ((g & 0x3F) << 5) | (b & 0x1F));
}

// Floor division by 256 that also holds for negative values.
int FloorDiv256(int v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

// The paired form adds 64 so that the dividend stays positive even for s - d = -63, then takes the
// same share back as a / 4. The two forms round differently: from d = 0 to s = 31 at a = 255,
// paired gives 94 - 63 = 31, while the other gives 30.
int BlendChannel(int d, int s, int a, bool paired)
{
    if (paired) return d + ((s - d + 64) * a) / 256 - a / 4;
    return d + FloorDiv256((s - d) * a);
}

// Both ends are inclusive, so hi is the channel's largest value, 31 or 63.
int Clamp(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

QVRect Bounds(const CQVMemImage& img) { return QVRect{0, 0, img.GetWidth(), img.GetHeight()}; }

} // namespace

namespace kel {

// Moves each channel of d towards s by alpha / 256. Alpha 0 returns d unchanged under either
// rounding rule.
std::uint16_t BlendPixel565(std::uint16_t d, std::uint16_t s, std::uint32_t alpha, bool paired)
{
    // Just the low byte counts, so an alpha of 256 acts as 0, not as full strength.
    const int a = static_cast<int>(alpha & 0xFF);
    const int r = BlendChannel(Channel(d, 11, 5), Channel(s, 11, 5), a, paired);
    const int g = BlendChannel(Channel(d, 5, 6), Channel(s, 5, 6), a, paired);
    const int b = BlendChannel(Channel(d, 0, 5), Channel(s, 0, 5), a, paired);
    return Pack(Clamp(r, 31), Clamp(g, 63), Clamp(b, 31));
}

// Saturates each channel separately; without the clamp an overflowing sum would wrap in Pack and a
// bright spot would turn dark.
std::uint16_t AddPixel565(std::uint16_t d, std::uint16_t s)
{
    return Pack(Clamp(Channel(d, 11, 5) + Channel(s, 11, 5), 31),
                Clamp(Channel(d, 5, 6) + Channel(s, 5, 6), 63),
                Clamp(Channel(d, 0, 5) + Channel(s, 0, 5), 31));
}

std::uint16_t AddScaledPixel565(std::uint16_t d, std::uint16_t s, std::uint32_t scale)
{
    // As in the alpha blend, only the low byte is used. The product is formed before the division,
    // so small scales are not lost early, and 255 adds slightly less than the full source: 31 *
    // 255 / 256 is 30.
    const int a = static_cast<int>(scale & 0xFF);
    return Pack(Clamp(Channel(d, 11, 5) + Channel(s, 11, 5) * a / 256, 31),
                Clamp(Channel(d, 5, 6) + Channel(s, 5, 6) * a / 256, 63),
                Clamp(Channel(d, 0, 5) + Channel(s, 0, 5) * a / 256, 31));
}

// Each mask channel serves as the alpha of the same colour channel, so a coloured mask can blend
// red, green and blue by different amounts.
std::uint16_t MaskBlendPixel565(std::uint16_t d, std::uint16_t s, std::uint16_t mask)
{
    const int r5 = Channel(mask, 11, 5), g6 = Channel(mask, 5, 6), b5 = Channel(mask, 0, 5);
    // Widens the mask channel to 8 bits, filling the low bits only in the upper half: 15 gives
    // 120, 16 gives 135 and 31 gives 255. A black mask thus leaves d exactly as it was.
    const int ar = r5 >= 16 ? r5 * 8 + 7 : r5 * 8;
    const int ag = g6 >= 32 ? g6 * 4 + 3 : g6 * 4;
    const int ab = b5 >= 16 ? b5 * 8 + 7 : b5 * 8;
    return Pack(Clamp(BlendChannel(Channel(d, 11, 5), Channel(s, 11, 5), ar, false), 31),
                Clamp(BlendChannel(Channel(d, 5, 6), Channel(s, 5, 6), ag, false), 63),
                Clamp(BlendChannel(Channel(d, 0, 5), Channel(s, 0, 5), ab, false), 31));
}

// A 5-bit grey from s = 2r + g + 2b: s/2 - 3s/8, about an eighth of s, so
// greyed pictures come out darker than their originals (white gives 23).
std::uint16_t GrayPixel565(std::uint16_t p)
{
    const int s = 2 * Channel(p, 11, 5) + Channel(p, 5, 6) + 2 * Channel(p, 0, 5);
    // Both divisions truncate, and s is at most 187, so v never passes 24. Green gets 2 * v
    // because it has one bit more; neither value needs a clamp.
    const int v = s / 2 - 3 * s / 8;
    return Pack(v, 2 * v, v);
}

} // namespace kel

QVRgb565BitmapInfo MakeRgb565BitmapInfo(std::int32_t width, std::int32_t height)
{
    QVRgb565BitmapInfo info{};
    // Counts the header alone; the three masks that follow it are not part of biSize.
    info.biSize = 40;
    info.biWidth = width;
    // A negative height tells GDI that the first row in memory is the top one, which matches how
    // Row counts.
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 16;
    info.biCompression = 3; // BI_BITFIELDS
    info.biSizeImage = static_cast<std::uint32_t>(height) * static_cast<std::uint32_t>(kel::Rgb565Stride(width));
    info.biClrUsed = 0;
    // Red, green, blue in that order, the same bit layout that Pack produces.
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    return info;
}

CQVMemImage::CQVMemImage() = default;

CQVMemImage::~CQVMemImage() = default;

// Starts by emptying the image, so a refused size or a failed allocation leaves it empty rather
// than with its old picture. The colour key is reset too, but the clip rectangle and the origin
// survive. New pixels are all 0, which is black.
int CQVMemImage::Create(std::int32_t width, std::int32_t height)
{
    // The qualified name bypasses virtual dispatch, so an override of Free in a derived class does
    // not run here.
    CQVMemImage::Free();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
    // The stride is in bytes and includes the row padding: a width of 3 needs 6 bytes and takes 8,
    // or 4 buffer elements per row.
    const std::int32_t stride = kel::Rgb565Stride(width);
    try {
        m_pPixels.assign(static_cast<std::size_t>(height) * static_cast<std::size_t>(stride / 2), 0);
    } catch (const std::bad_alloc&) {
        m_pPixels.clear();
        return 0;
    }
    // The sizes are set only once the buffer exists, so a failed allocation leaves them at the 0
    // that Free wrote.
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = stride;
    m_Info = MakeRgb565BitmapInfo(width, height);
    return 1;
}

void CQVMemImage::Free()
{
    // Swapping with a temporary gives the memory back; clear() alone would keep the capacity.
    std::vector<std::uint16_t>().swap(m_pPixels);
    m_Info = QVRgb565BitmapInfo{};
    m_nWidth = m_nHeight = m_nStride = 0;
    m_crKey = 0;
    m_nMode = kOpaque;
}

// Takes plain buffer coordinates without the origin. A position outside returns 0, which cannot be
// told apart from a black pixel.
std::uint16_t CQVMemImage::GetPixel(std::int32_t x, std::int32_t y) const
{
    if (IsEmpty() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    return Row(y)[x];
}

std::uint32_t CQVMemImage::GetPixelColor(std::int32_t x, std::int32_t y) const
{
    if (IsEmpty() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    return kel::RGB565ToColor(Row(y)[x]);
}

int CQVMemImage::FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint16_t value)
{
    if (IsEmpty()) return 0;
    // The origin shifts the area, but the clip rectangle plays no part; only the image edges cut
    // it. A fill that falls wholly outside still returns 1.
    const QVRect area = kel::Intersect(kel::MakeRect(x + m_nOriginX, y + m_nOriginY, w, h), Bounds(*this));
    for (std::int32_t row = area.top; row < area.bottom; ++row) {
        std::uint16_t* p = Row(row);
        for (std::int32_t col = area.left; col < area.right; ++col) p[col] = value;
    }
    return 1;
}

// Works on the whole image and compares all 16 bits, so near shades of `from` stay.
int CQVMemImage::ReplaceColor(std::uint16_t from, std::uint16_t to)
{
    if (IsEmpty()) return 0;
    for (std::int32_t row = 0; row < m_nHeight; ++row) {
        std::uint16_t* p = Row(row);
        for (std::int32_t col = 0; col < m_nWidth; ++col)
            if (p[col] == from) p[col] = to;
    }
    return 1;
}

// A start below 0 is taken as 0 with the size kept, then cut at the right
// and bottom edges.
QVRect CQVMemImage::ClampedArea(const QVRect* rect) const
{
    if (!rect) return Bounds(*this);
    // A rectangle from -10 with width 50 becomes 0 to 50, not 0 to 40. One that starts beyond the
    // right or bottom edge gets an end before its start, and the callers' loops then do nothing.
    QVRect r{std::max(rect->left, 0), std::max(rect->top, 0), 0, 0};
    r.right = std::min(r.left + rect->Width(), m_nWidth);
    r.bottom = std::min(r.top + rect->Height(), m_nHeight);
    return r;
}

// Rewrites the pixels in place, so a second call darkens them further. Neither origin nor clip
// rectangle is applied.
int CQVMemImage::Grayscale(const QVRect* rect)
{
    if (IsEmpty()) return 0;
    const QVRect area = ClampedArea(rect);
    for (std::int32_t row = area.top; row < area.bottom; ++row) {
        std::uint16_t* p = Row(row);
        for (std::int32_t col = area.left; col < area.right; ++col) p[col] = kel::GrayPixel565(p[col]);
    }
    return 1;
}

// Blends one colour over the area with `level` as the alpha. When `keyed` is set, pixels equal to
// this image's own key stay as they are; without a key in force everything in the area is shaded.
int CQVMemImage::ShadeRect(std::uint32_t color, const QVRect* rect, std::uint32_t level, int keyed)
{
    if (IsEmpty()) return 0;
    const QVRect area = ClampedArea(rect);
    const std::uint16_t shade = kel::ColorToRGB565(color);
    std::uint16_t key = 0;
    // Read once before the loop, so in top-left mode the key cannot change while the pixels are
    // being rewritten.
    const bool useKey = keyed && GetKey565(&key);
    const std::int32_t w = area.Width();
    for (std::int32_t row = area.top; row < area.bottom; ++row) {
        std::uint16_t* p = Row(row) + area.left;
        for (std::int32_t i = 0; i < w; ++i) {
            if (useKey && p[i] == key) continue;
            // True while the partner of column i in its pair 0-1, 2-3, ... lies inside the row.
            // With w = 5 only i = 4 fails, since 4 | 1 is 5. The last column of an odd width thus
            // gets the unpaired rounding.
            const bool paired = (i | 1) < w;
            p[i] = kel::BlendPixel565(p[i], shade, level, paired);
        }
    }
    return 1;
}

// Stores the rectangle cut to the current image size, so it has to be set after Create: on an
// empty image everything clamps to 0. Null removes the clip.
void CQVMemImage::SetClipRect(const QVRect* rect)
{
    if (!rect) {
        m_rcClip = QVRect{};
        return;
    }
    QVRect r = *rect;
    r.left = std::clamp(r.left, 0, m_nWidth);
    r.right = std::clamp(r.right, 0, m_nWidth);
    r.top = std::clamp(r.top, 0, m_nHeight);
    r.bottom = std::clamp(r.bottom, 0, m_nHeight);
    // An empty rectangle is the stored form of "no clip", and PlanClip reads it that way, so a
    // rectangle with nothing left inside the image ends up as no clip.
    m_rcClip = r.IsEmpty() ? QVRect{} : r;
}

// Keeps the colour in its 32-bit form; GetKey565 converts it when an operation needs it.
void CQVMemImage::SetTransparentColor(std::uint32_t color)
{
    m_nMode = kKeyColor;
    m_crKey = color;
}

void CQVMemImage::SetTransparentColor565(std::uint16_t value)
{
    m_nMode = kKeyColor;
    m_crKey = kel::RGB565ToColor(value);
}

// Stores only the mode. The pixel at 0, 0 is looked up at each use, so painting over it changes
// the key.
void CQVMemImage::SetKeyFromTopLeft() { m_nMode = kKeyTopLeft; }

void CQVMemImage::SetKeyFromPixel(std::int32_t x, std::int32_t y)
{
    // A position outside leaves the former mode and key in force. Otherwise the colour is sampled
    // now, and later changes to that pixel do not matter.
    if (IsEmpty() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    m_nMode = kKeyColor;
    m_crKey = kel::RGB565ToColor(Row(y)[x]);
}

// Passing null just asks whether a key is set. In top-left mode an empty image still returns 1,
// with colour 0, whereas GetKey565 reports false there.
int CQVMemImage::GetTransparentColor(std::uint32_t* color) const
{
    if (m_nMode == kOpaque) return 0;
    if (color) *color = m_nMode == kKeyColor ? m_crKey : GetPixelColor(0, 0);
    return 1;
}

bool CQVMemImage::GetKey565(std::uint16_t* key) const
{
    // `key` is left unwritten on this path, so callers test the result before comparing pixels.
    if (m_nMode == kOpaque || IsEmpty()) return false;
    *key = m_nMode == kKeyColor ? kel::ColorToRGB565(m_crKey) : Row(0)[0];
    return true;
}

// Cuts source and destination together so that both end with the same size. Example: a 100 x 100
// source at x = -20 on a 50 wide target gives d from -20 to 80 and d1 from 0 to 50, hence source
// columns 20 to 70 and dstX 0.
bool CQVMemImage::PlanClip(const QVRect& srcBounds, const QVRect* srcRect, const QVRect& dstBounds, std::int32_t x,
                           std::int32_t y, const QVRect& clip, QVCopyPlan* plan)
{
    const QVRect s = srcRect ? *srcRect : srcBounds;
    if (s.IsEmpty()) return false;
    const QVRect d = kel::MakeRect(x, y, s.Width(), s.Height());
    // The source rectangle may reach outside the source. With left = -5 and x = 10, s1 starts at 0
    // and the destination start moves to 15, so the existing pixels keep their place instead of
    // sliding left.
    const QVRect s1 = kel::Intersect(s, srcBounds);
    QVRect d1 = kel::Intersect(d, dstBounds);
    if (s1.IsEmpty() || d1.IsEmpty()) return false;
    // Follow the source's cut on the destination, then cut again.
    d1 = kel::Intersect(d1, QVRect{d.left + (s1.left - s.left), d.top + (s1.top - s.top),
                                   d.right + (s1.right - s.right), d.bottom + (s1.bottom - s.bottom)});
    if (d1.IsEmpty()) return false;
    // An empty clip means no restriction, so it must not be intersected; that would discard every
    // copy.
    if (!clip.IsEmpty()) {
        d1 = kel::Intersect(d1, clip);
        if (d1.IsEmpty()) return false;
    }
    // Follow the destination's cut on the source.
    QVRect s2{s.left + (d1.left - d.left), s.top + (d1.top - d.top),
              s.right + (d1.right - d.right), s.bottom + (d1.bottom - d.bottom)};
    s2 = kel::Intersect(s2, srcBounds);
    if (s2.IsEmpty()) return false;
    // The plan is written only on success; after a false return its contents must not be used.
    plan->src = s2;
    plan->dstX = d1.left;
    plan->dstY = d1.top;
    return true;
}

bool CQVMemImage::PlanCopy(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y,
                           QVCopyPlan* plan) const
{
    // The origin and clip rectangle are those of this image, the destination; the ones set on
    // `src` have no effect.
    return PlanClip(Bounds(src), srcRect, Bounds(*this), x + m_nOriginX, y + m_nOriginY, m_rcClip, plan);
}

bool CQVMemImage::PlanDraw(const QVRect* srcRect, std::int32_t x, std::int32_t y, QVCopyPlan* plan) const
{
    if (IsEmpty()) return false;
    // Here this image is the source, yet its own origin and clip rectangle are applied on the
    // destination side.
    return PlanClip(Bounds(*this), srcRect, QVRect{0, 0, 65535, 65535}, x + m_nOriginX, y + m_nOriginY, m_rcClip, plan);
}

// A plan with nothing left is not an error, so the result tells only whether both images hold
// pixels.
int CQVMemImage::BltFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    if (IsEmpty() || src.IsEmpty()) return 0;
    QVCopyPlan plan;
    if (PlanCopy(src, srcRect, x, y, &plan)) CopyPlanned(src, plan);
    return 1;
}

void CQVMemImage::CopyPlanned(const CQVMemImage& src, const QVCopyPlan& plan)
{
    // Two bytes per pixel, with the row padding left out. memmove allows overlap within a row when
    // source and destination are the same image; rows are taken from top to bottom.
    const std::size_t bytes = static_cast<std::size_t>(plan.src.Width()) * 2;
    for (std::int32_t row = 0; row < plan.src.Height(); ++row)
        std::memmove(Row(plan.dstY + row) + plan.dstX, src.Row(plan.src.top + row) + plan.src.left, bytes);
}

int CQVMemImage::BltFromTransparent(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    if (IsEmpty() || src.IsEmpty()) return 0;
    std::uint16_t key = 0;
    // Without a key on the source no pixel can be skipped, so the plain row copy does the same
    // job.
    if (!src.GetKey565(&key)) return BltFrom(src, srcRect, x, y);
    QVCopyPlan plan;
    if (!PlanCopy(src, srcRect, x, y, &plan)) return 1;
    for (std::int32_t row = 0; row < plan.src.Height(); ++row) {
        const std::uint16_t* s = src.Row(plan.src.top + row) + plan.src.left;
        std::uint16_t* d = Row(plan.dstY + row) + plan.dstX;
        for (std::int32_t i = 0; i < plan.src.Width(); ++i)
            if (s[i] != key) d[i] = s[i];
    }
    return 1;
}

// One loop for all blend kinds: clip, skip source pixels equal to the key, then combine the rest
// with what the destination holds. `amount` is the alpha or the scale and is ignored by kAdd.
int CQVMemImage::BlendFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y,
                           BlendKind kind, std::uint32_t amount, bool keyed)
{
    if (IsEmpty() || src.IsEmpty()) return 0;
    std::uint16_t key = 0;
    const bool useKey = keyed && src.GetKey565(&key);
    QVCopyPlan plan;
    if (!PlanCopy(src, srcRect, x, y, &plan)) return 1;
    const std::int32_t w = plan.src.Width();
    for (std::int32_t row = 0; row < plan.src.Height(); ++row) {
        const std::uint16_t* s = src.Row(plan.src.top + row) + plan.src.left;
        std::uint16_t* d = Row(plan.dstY + row) + plan.dstX;
        for (std::int32_t i = 0; i < w; ++i) {
            if (useKey && s[i] == key) continue;
            switch (kind) {
            // The pairing is counted from the first copied column after clipping, so clipping to
            // an odd width changes the rounding of the last column.
            case BlendKind::kAlpha: d[i] = kel::BlendPixel565(d[i], s[i], amount, (i | 1) < w); break;
            case BlendKind::kAdd: d[i] = kel::AddPixel565(d[i], s[i]); break;
            case BlendKind::kAddScaled: d[i] = kel::AddScaledPixel565(d[i], s[i], amount); break;
            }
        }
    }
    return 1;
}

int CQVMemImage::AlphaBlendFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y, std::uint32_t flags)
{
    // `flags` is handed on as the alpha, of which BlendPixel565 uses the low byte.
    return BlendFrom(src, srcRect, x, y, BlendKind::kAlpha, flags, false);
}

int CQVMemImage::AlphaBlendFromTransparent(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y, std::uint32_t flags)
{
    return BlendFrom(src, srcRect, x, y, BlendKind::kAlpha, flags, true);
}

int CQVMemImage::AddFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    // The 0 is a filler, since plain addition takes no amount.
    return BlendFrom(src, srcRect, x, y, BlendKind::kAdd, 0, false);
}

int CQVMemImage::AddFromTransparent(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    return BlendFrom(src, srcRect, x, y, BlendKind::kAdd, 0, true);
}

int CQVMemImage::AddScaledFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y, std::uint32_t flags)
{
    // Here `flags` becomes the scale of the source before it is added.
    return BlendFrom(src, srcRect, x, y, BlendKind::kAddScaled, flags, false);
}

int CQVMemImage::AddScaledFromTransparent(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y, std::uint32_t flags)
{
    return BlendFrom(src, srcRect, x, y, BlendKind::kAddScaled, flags, true);
}

// Blends with a separate strength for each pixel and channel, taken from `mask`. Colour keys are
// not consulted. The size test compares whole images, so a small mask is refused even when srcRect
// would fit inside it.
int CQVMemImage::AlphaMaskBlendFrom(const CQVMemImage& mask, const CQVMemImage& src, const QVRect* srcRect,
                                    std::int32_t x, std::int32_t y)
{
    if (IsEmpty() || src.IsEmpty() || mask.IsEmpty()) return 0;
    // The mask is addressed at the source position, so it must cover it.
    if (mask.GetWidth() < src.GetWidth() || mask.GetHeight() < src.GetHeight()) return 0;
    QVCopyPlan plan;
    if (!PlanCopy(src, srcRect, x, y, &plan)) return 1;
    for (std::int32_t row = 0; row < plan.src.Height(); ++row) {
        const std::uint16_t* s = src.Row(plan.src.top + row) + plan.src.left;
        // The same row and column as the source pixel, so clipping moves mask and source together.
        const std::uint16_t* m = mask.Row(plan.src.top + row) + plan.src.left;
        std::uint16_t* d = Row(plan.dstY + row) + plan.dstX;
        for (std::int32_t i = 0; i < plan.src.Width(); ++i) d[i] = kel::MaskBlendPixel565(d[i], s[i], m[i]);
    }
    return 1;
}

// Quarter turns and mirrors: each source pixel of the (clipped) source
// rectangle goes to its turned place; places outside this image are skipped,
// so a partly clipped turn keeps the exact mapping of the visible part.
int CQVMemImage::TurnFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y, Turn turn)
{
    if (IsEmpty() || src.IsEmpty()) return 0;
    // The uncut rectangle is kept beside the cut one because the target places are computed from
    // its full width and height.
    const QVRect s = srcRect ? *srcRect : Bounds(src);
    const QVRect sc = kel::Intersect(s, Bounds(src));
    if (sc.IsEmpty()) return 1;
    const std::int32_t w = s.Width(), h = s.Height();
    for (std::int32_t sy = sc.top; sy < sc.bottom; ++sy) {
        const std::uint16_t* sp = src.Row(sy);
        for (std::int32_t sx = sc.left; sx < sc.right; ++sx) {
            const std::int32_t u = sx - s.left, v = sy - s.top; // position within the source rectangle
            std::int32_t dx = 0, dy = 0;
            // With w = 3 and h = 2, kLeft sends the top right pixel (2, 0) to (0, 0), a
            // counterclockwise turn, and kRight sends the top left pixel (0, 0) to (1, 0), a
            // clockwise one.
            switch (turn) {
            case Turn::kLeft: dx = v; dy = w - 1 - u; break;
            case Turn::kRight: dx = h - 1 - v; dy = u; break;
            case Turn::kHalf: dx = w - 1 - u; dy = h - 1 - v; break;
            case Turn::kMirror: dx = w - 1 - u; dy = v; break;
            case Turn::kFlip: dx = u; dy = h - 1 - v; break;
            }
            // Only x and y are added; the origin and the clip rectangle are not applied. `src`
            // must be another image, since writing in place would overwrite pixels still to be
            // read.
            dx += x;
            dy += y;
            if (dx < 0 || dy < 0 || dx >= m_nWidth || dy >= m_nHeight) continue;
            Row(dy)[dx] = sp[sx];
        }
    }
    return 1;
}

int CQVMemImage::RotateLeftFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    return TurnFrom(src, srcRect, x, y, Turn::kLeft);
}

int CQVMemImage::RotateRightFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    return TurnFrom(src, srcRect, x, y, Turn::kRight);
}

int CQVMemImage::Rotate180From(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    return TurnFrom(src, srcRect, x, y, Turn::kHalf);
}

int CQVMemImage::MirrorFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    return TurnFrom(src, srcRect, x, y, Turn::kMirror);
}

int CQVMemImage::FlipFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y)
{
    return TurnFrom(src, srcRect, x, y, Turn::kFlip);
}

namespace {

// One sheared line: pixels move by the integer part of `offset`; the
// fraction f of every pixel is carried into the next one, per channel.
struct Rgb { double r, g, b; };

Rgb Split(std::uint16_t p)
{
    return Rgb{double((p >> 11) & 0x1F), double((p >> 5) & 0x3F), double(p & 0x1F)};
}

std::uint16_t Join(const Rgb& c)
{
    // Adding 0.5 before the cut rounds to the nearest value, so 30.6 becomes 31; the clamp then
    // holds the channel within its bits.
    auto q = [](double v, int hi) { return Clamp(static_cast<int>(v + 0.5), hi); };
    return static_cast<std::uint16_t>((q(c.r, 31) << 11) | (q(c.g, 63) << 5) | q(c.b, 31));
}

// The steps let one routine serve rows (step 1) and columns (step of one row). `in` and `out` must
// be separate buffers because the output is filled with background first. At offset 2.25 a pixel
// leaves three quarters of itself at i + 2 and a quarter at i + 3.
void ShearLine(const std::uint16_t* in, std::int32_t inLen, std::int32_t inStep,
               std::uint16_t* out, std::int32_t outLen, std::int32_t outStep, double offset, std::uint16_t bg)
{
    for (std::int32_t i = 0; i < outLen; ++i) out[i * outStep] = bg;
    // floor keeps f between 0 and 1 for negative offsets too: -1.25 gives shift -2 and f = 0.75.
    const std::int32_t shift = static_cast<std::int32_t>(std::floor(offset));
    const double f = offset - shift;
    Rgb carry{0, 0, 0};
    const Rgb back = Split(bg);
    for (std::int32_t i = 0; i < inLen; ++i) {
        const Rgb p = Split(in[i * inStep]);
        const Rgb left{p.r * f, p.g * f, p.b * f};
        const Rgb kept{p.r - left.r + carry.r, p.g - left.g + carry.g, p.b - left.b + carry.b};
        const std::int32_t pos = i + shift;
        if (pos >= 0 && pos < outLen) {
            Rgb c = kept;
            // The first pixel has no predecessor to receive a share from, so the background fills
            // the gap and the edge comes out smooth.
            if (i == 0) c = Rgb{c.r + back.r * f, c.g + back.g * f, c.b + back.b * f};
            out[pos * outStep] = Join(c);
        }
        // Carried on even when the pixel itself fell outside, so the first visible one still gets
        // its neighbour's share.
        carry = left;
    }
    // The share left over from the last pixel needs one more place, topped up with background.
    // With f = 0 this is plain background.
    const std::int32_t last = inLen + shift;
    if (inLen > 0 && last >= 0 && last < outLen)
        out[last * outStep] = Join(Rgb{carry.r + back.r * (1 - f), carry.g + back.g * (1 - f), carry.b + back.b * (1 - f)});
}

} // namespace

// Turns counterclockwise for positive degrees. The result is built in scratch images and placed at
// the end, so a failed allocation returns 0 with this image unchanged.
int CQVMemImage::RotateFrom(const CQVMemImage& src, const QVRect* srcRect, std::int32_t x, std::int32_t y,
                            double degrees, std::uint32_t background)
{
    if (IsEmpty() || src.IsEmpty()) return 0;
    // Unlike TurnFrom, the rectangle is cut first, and the size of the result follows from the
    // part that exists.
    const QVRect s = kel::Intersect(srcRect ? *srcRect : Bounds(src), Bounds(src));
    if (s.IsEmpty()) return 1;
    if (!std::isfinite(degrees)) return 0;
    // Brings the angle into one turn; -90 becomes 270 and then takes the kRight branch below.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;

    // Pre-turn by quarters so that the shears handle at most 45 degrees.
    CQVMemImage turned;
    // `base` and `area` name the picture to shear: the source itself, or its pre-turned copy with
    // an area starting at 0, 0.
    const CQVMemImage* base = &src;
    QVRect area = s;
    auto preTurn = [&](Turn t, std::int32_t w, std::int32_t h) {
        if (!turned.Create(w, h)) return false;
        turned.TurnFrom(src, &s, 0, 0, t);
        base = &turned;
        area = QVRect{0, 0, w, h};
        return true;
    };
    // 100 degrees becomes a left turn plus 10, and 50 becomes a left turn plus -40. Width and
    // height change places for the quarter turns but not for the half turn.
    if (degrees > 45 && degrees <= 135) {
        if (!preTurn(Turn::kLeft, s.Height(), s.Width())) return 0;
        degrees -= 90;
    } else if (degrees > 135 && degrees <= 225) {
        if (!preTurn(Turn::kHalf, s.Width(), s.Height())) return 0;
        degrees -= 180;
    } else if (degrees > 225 && degrees <= 315) {
        if (!preTurn(Turn::kRight, s.Height(), s.Width())) return 0;
        degrees -= 270;
    } else if (degrees > 315) {
        degrees -= 360;
    }
    // Nothing is left to shear, so the pixels are copied exactly, with no smoothing.
    if (degrees == 0) return BltFrom(*base, &area, x, y);

    const double theta = degrees * 0.017453292519943295;
    // A rotation equals three shears: by tan(theta/2), by -sin(theta) and by tan(theta/2) again.
    // The pre-turn keeps theta within 45 degrees, so cs is positive and the shears stay short.
    const double t = std::tan(theta / 2), sn = std::sin(theta), cs = std::cos(theta);
    const std::int32_t w = area.Width(), h = area.Height();
    const std::uint16_t bg = kel::ColorToRGB565(background);
    // Bounding size of the turned rectangle: 100 x 50 at 30 degrees gives 86.6 + 25, so 112 wide,
    // and 50 + 43.3, so 94 high.
    const std::int32_t outW = static_cast<std::int32_t>(w * cs + h * std::fabs(sn)) + 1;
    const std::int32_t outH = static_cast<std::int32_t>(w * std::fabs(sn) + h * cs) + 1;

    // Pass 1: horizontal shear of every row by tan(theta/2).
    const std::int32_t w1 = w + static_cast<std::int32_t>(std::fabs(t) * h) + 2;
    CQVMemImage p1, p2, out;
    if (!p1.Create(w1, h)) return 0;
    // For a negative slope the first row starts furthest right and the last at 0, so no offset is
    // negative and nothing is lost on the left.
    const double base1 = t >= 0 ? 0.0 : -t * (h - 1);
    for (std::int32_t r = 0; r < h; ++r)
        ShearLine(base->Row(area.top + r) + area.left, w, 1, p1.Row(r), w1, 1, base1 + t * r, bg);
    // Pass 2: vertical shear of every column by -sin(theta).
    const std::int32_t h2 = h + static_cast<std::int32_t>(std::fabs(sn) * w1) + 2;
    if (!p2.Create(w1, h2)) return 0;
    // For a positive angle the right columns rise, so the left one starts lowest and the last
    // column has offset 0.
    const double base2 = sn >= 0 ? sn * (w1 - 1) : 0.0;
    for (std::int32_t c = 0; c < w1; ++c)
        ShearLine(p1.GetBits() + c, h, p1.GetStride() / 2, p2.GetBits() + c, h2, p2.GetStride() / 2, base2 - sn * c, bg);
    // Pass 3: horizontal shear again, cropped to the rotated size.
    if (!out.Create(outW, outH)) return 0;
    // Create leaves black pixels, so the background has to be laid first for places the loop below
    // does not write.
    out.FillRect(0, 0, outW, outH, bg);
    // The sheared picture lies about centred in its larger buffer, so half the surplus is cut on
    // each side. In the 30 degree example w1 is 115 and h2 is 109, giving cropX 1 and cropY 7.
    const std::int32_t cropX = (w1 - outW) / 2, cropY = (h2 - outH) / 2;
    // One row buffer, long enough for the widest shift, is reused because ShearLine refills it
    // with background each time.
    std::vector<std::uint16_t> line(static_cast<std::size_t>(w1) + static_cast<std::size_t>(std::fabs(t) * h2) + 2);
    const double base3 = t >= 0 ? 0.0 : -t * (h2 - 1);
    const std::int32_t extra = static_cast<std::int32_t>(line.size()) - w1;
    for (std::int32_t r = 0; r < outH; ++r) {
        const std::int32_t srcRow = r + cropY;
        if (srcRow < 0 || srcRow >= h2) continue;
        ShearLine(p2.Row(srcRow), w1, 1, line.data(), static_cast<std::int32_t>(line.size()), 1, base3 + t * srcRow, bg);
        // The third shear widens the row by `extra`, so half of that is added to the crop to stay
        // near the middle.
        const std::int32_t from = cropX + extra / 2;
        for (std::int32_t c = 0; c < outW; ++c) {
            const std::int32_t k = c + from;
            if (k >= 0 && k < static_cast<std::int32_t>(line.size())) out.Row(r)[c] = line[static_cast<std::size_t>(k)];
        }
    }
    // Placed like a quarter turn: no origin offset, no clip rectangle.
    QVCopyPlan plan;
    // The null rectangle takes all of `out`, so its background corners overwrite what this image
    // held there.
    if (PlanClip(Bounds(out), nullptr, Bounds(*this), x, y, QVRect{}, &plan)) CopyPlanned(out, plan);
    return 1;
}
