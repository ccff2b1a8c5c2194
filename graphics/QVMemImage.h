#pragma once
// The pixel half of the program's 16-bit image: an RGB565 top-down buffer
// with rows padded to 4 bytes, a colour key, a clip rectangle and an origin
// offset, and every pixel loop that copies, blends or transforms images.
// The GDI half (drawing into device contexts, loading, the lent DC) is
// CQVMemBitmap, which derives from this class.

#include <cstdint>
#include <vector>

#include "base/QVRect.h"
#include "graphics/Rgb565.h"

// The 52-byte description of the buffer that GDI receives: a
// BITMAPINFOHEADER followed by the three channel masks.
struct QVRgb565BitmapInfo {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
    std::uint32_t masks[3];
};
static_assert(sizeof(QVRgb565BitmapInfo) == 52, "the info block is 52 bytes");

// Fills the info block for a top-down RGB565 image. biClrUsed stays 0: the
// three masks are the whole colour table, and a non-zero count would make
// GDI read a palette behind them, past the end of the block.
QVRgb565BitmapInfo MakeRgb565BitmapInfo(std::int32_t width, std::int32_t height);

// Result of the common clipping of an image-to-image copy: copy the source
// rectangle `src` to the destination with its top-left corner at dstX, dstY.
struct QVCopyPlan {
    kel::QVRect src;
    std::int32_t dstX = 0;
    std::int32_t dstY = 0;
};

class CQVMemImage {
public:
    enum TransparencyMode { kOpaque = 0, kKeyColor = 1, kKeyTopLeft = 2 };

    CQVMemImage();
    virtual ~CQVMemImage();
    CQVMemImage(const CQVMemImage&) = delete;
    CQVMemImage& operator=(const CQVMemImage&) = delete;

    // Life and content. Results are 1 for success and 0 for failure.
    // Create refuses sizes below 1 and images beyond 16384 pixels a side.
    int Create(std::int32_t width, std::int32_t height);
    virtual void Free();
    bool IsEmpty() const { return m_pPixels.empty(); }

    std::int32_t GetWidth() const { return m_nWidth; }
    std::int32_t GetHeight() const { return m_nHeight; }
    std::int32_t GetStride() const { return m_nStride; }
    std::uint16_t* GetBits() { return IsEmpty() ? nullptr : m_pPixels.data(); }
    const std::uint16_t* GetBits() const { return IsEmpty() ? nullptr : m_pPixels.data(); }
    std::uint16_t* Row(std::int32_t y) { return GetBits() + y * (m_nStride / 2); }
    const std::uint16_t* Row(std::int32_t y) const { return GetBits() + y * (m_nStride / 2); }
    const QVRgb565BitmapInfo* GetBitmapInfo() const { return IsEmpty() ? nullptr : &m_Info; }

    std::uint16_t GetPixel(std::int32_t x, std::int32_t y) const;
    std::uint32_t GetPixelColor(std::int32_t x, std::int32_t y) const;
    int FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint16_t value);
    int ReplaceColor(std::uint16_t from, std::uint16_t to);
    int Grayscale(const kel::QVRect* rect);
    int ShadeRect(std::uint32_t color, const kel::QVRect* rect, std::uint32_t level, int keyed);

    void SetClipRect(const kel::QVRect* rect);
    const kel::QVRect& GetClipRect() const { return m_rcClip; }
    void SetOrigin(std::int32_t x, std::int32_t y) { m_nOriginX = x; m_nOriginY = y; }
    std::int32_t GetOriginX() const { return m_nOriginX; }
    std::int32_t GetOriginY() const { return m_nOriginY; }

    // Transparency.
    void SetTransparentColor(std::uint32_t color);
    void SetTransparentColor565(std::uint16_t value);
    void SetKeyFromTopLeft();
    void SetKeyFromPixel(std::int32_t x, std::int32_t y);
    int GetTransparentColor(std::uint32_t* color) const;
    int GetTransparencyMode() const { return m_nMode; }
    // The key as compared in the pixel loops; false in mode 0 or when empty.
    bool GetKey565(std::uint16_t* key) const;

    // Copies from another image into this one. The source rectangle may be
    // null (whole source); x, y is the destination position. 0 only for a
    // missing image, 1 otherwise, also when clipping leaves nothing.
    int BltFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int BltFromTransparent(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int AlphaBlendFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y, std::uint32_t flags);
    int AlphaBlendFromTransparent(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y, std::uint32_t flags);
    // The mask must cover the source; a smaller mask is refused with 0.
    int AlphaMaskBlendFrom(const CQVMemImage& mask, const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int AddFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int AddFromTransparent(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int AddScaledFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y, std::uint32_t flags);
    int AddScaledFromTransparent(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y, std::uint32_t flags);

    int RotateLeftFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int RotateRightFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int Rotate180From(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int MirrorFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int FlipFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y);
    int RotateFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y,
                   double degrees, std::uint32_t background);

    // The common clipping rule of the copies; false when nothing is left.
    bool PlanCopy(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y,
                  QVCopyPlan* plan) const;
    // The same rule for drawing this image at x, y (plus the origin) into a
    // destination of 65535 × 65535 pixels under this image's clip rectangle.
    bool PlanDraw(const kel::QVRect* srcRect, std::int32_t x, std::int32_t y, QVCopyPlan* plan) const;

protected:
    static bool PlanClip(const kel::QVRect& srcBounds, const kel::QVRect* srcRect, const kel::QVRect& dstBounds,
                         std::int32_t x, std::int32_t y, const kel::QVRect& clip, QVCopyPlan* plan);
    // Key of a source image as RGB565, read at the moment of the operation.
    enum class BlendKind { kAlpha, kAdd, kAddScaled };
    int BlendFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y,
                  BlendKind kind, std::uint32_t amount, bool keyed);
    enum class Turn { kLeft, kRight, kHalf, kMirror, kFlip };
    int TurnFrom(const CQVMemImage& src, const kel::QVRect* srcRect, std::int32_t x, std::int32_t y, Turn turn);
    kel::QVRect ClampedArea(const kel::QVRect* rect) const;
    // Copies the rows of a planned copy unchanged.
    void CopyPlanned(const CQVMemImage& src, const QVCopyPlan& plan);

private:
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nStride = 0;
    std::vector<std::uint16_t> m_pPixels;
    QVRgb565BitmapInfo m_Info{};
    kel::QVRect m_rcClip{};
    std::int32_t m_nOriginX = 0;
    std::int32_t m_nOriginY = 0;
    std::uint32_t m_crKey = 0;
    int m_nMode = kOpaque;
};

namespace kel {

// Per-channel arithmetic of the blends, each channel at its own width
// (5, 6, 5 bits). `paired` selects the rule of the two-pixel loops.
std::uint16_t BlendPixel565(std::uint16_t d, std::uint16_t s, std::uint32_t alpha, bool paired);
std::uint16_t AddPixel565(std::uint16_t d, std::uint16_t s);
std::uint16_t AddScaledPixel565(std::uint16_t d, std::uint16_t s, std::uint32_t scale);
std::uint16_t MaskBlendPixel565(std::uint16_t d, std::uint16_t s, std::uint16_t mask);
std::uint16_t GrayPixel565(std::uint16_t p);

} // namespace kel
