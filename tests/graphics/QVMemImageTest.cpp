/*
 * Checks the RGB565 image class on images small enough to work out by hand: memory layout, pixel
 * access, the transparent key, clipped copies, blends, turns and rotation. A typical test fills a
 * source, runs one operation into a destination and reads the result back with GetPixel. The copy
 * functions return 1 on success, even when clipping leaves nothing to write, and 0 when an image
 * is empty or a mask is too small. The key that a keyed copy skips belongs to the source, so it is
 * set there before the copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "graphics/QVMemImage.h"

using kel::QVRect;

namespace {

// Fills an image with a distinct value per pixel.
void Number(CQVMemImage& img)
{
    // Pixel (2, 1) gets 0x0203, for example. No value is 0, so a copied pixel can be told from a
    // destination filled with 0.
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) img.Row(y)[x] = static_cast<std::uint16_t>(0x100 * (y + 1) + x + 1);
}

// Red has the top 5 bits, green the middle 6, blue the low 5. Comparing channels one by one shows
// a carry from one channel into its neighbour.
int ChannelR(std::uint16_t p) { return p >> 11; }
int ChannelG(std::uint16_t p) { return (p >> 5) & 0x3F; }
int ChannelB(std::uint16_t p) { return p & 0x1F; }

} // namespace

TEST(Rgb565, ConversionTable)
{
    // Colours hold red in the low byte and blue in the third. 0x00102030 has red 0x30, green 0x20
    // and blue 0x10; cut to 5, 6 and 5 bits they are 6, 8 and 2, which pack to 0x3102. Widening
    // turns red 6 into 0x31, not 0x30, so the round trip need not return the same colour.
    struct Case { std::uint32_t color; std::uint16_t narrow; std::uint32_t widened; };
    const Case cases[] = {
        {0x00FF00FF, 0xF81F, 0x00FF00FF}, {0x00000000, 0x0000, 0x00000000}, {0x00FFFFFF, 0xFFFF, 0x00FFFFFF},
        {0x00FF0000, 0x001F, 0x00FF0000}, {0x000000FF, 0xF800, 0x000000FF}, {0x0000FF00, 0x07E0, 0x0000FF00},
        {0x00070307, 0x0000, 0x00000000}, // low bits dropped, no rounding
        {0x00102030, 0x3102, 0x00102031},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kel::ColorToRGB565(c.color), c.narrow) << std::hex << c.color;
        EXPECT_EQ(kel::RGB565ToColor(c.narrow), c.widened) << std::hex << c.color;
    }
}

TEST(CQVMemImage, CreateStrideAndInfo)
{
    // A row takes two bytes a pixel, rounded up to a multiple of 4: 3 pixels are 6 bytes and take
    // 8, 5 pixels are 10 and take 12.
    for (auto [w, stride] : {std::pair{1, 4}, {2, 4}, {3, 8}, {4, 8}, {5, 12}}) {
        CQVMemImage img;
        ASSERT_EQ(img.Create(w, 2), 1);
        EXPECT_EQ(img.GetStride(), stride) << w;
        const QVRgb565BitmapInfo* info = img.GetBitmapInfo();
        ASSERT_NE(info, nullptr);
        // A negative height marks a top-down bitmap, whose first row in memory is the top one.
        EXPECT_EQ(info->biHeight, -2);
        EXPECT_EQ(info->biSizeImage, static_cast<std::uint32_t>(2 * stride));
        // 3 is BI_BITFIELDS: the channel layout comes from the masks stored after the header, red
        // first.
        EXPECT_EQ(info->biCompression, 3u);
        EXPECT_EQ(info->biClrUsed, 0u); // the masks are the whole table
        EXPECT_EQ(info->masks[0], 0xF800u);
    }
    CQVMemImage img;
    EXPECT_EQ(img.Create(0, 5), 0);
    EXPECT_EQ(img.Create(5, -1), 0);
    // This size would need 20,000,000,000 bytes, more than 32 bits can count. Like the zero and
    // negative sizes it is refused, and the image stays empty.
    EXPECT_EQ(img.Create(100000, 100000), 0);
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_EQ(img.GetBitmapInfo(), nullptr);
}

TEST(CQVMemImage, PixelAccessAndKeys)
{
    CQVMemImage img;
    ASSERT_EQ(img.Create(3, 2), 1);
    img.FillRect(0, 0, 3, 2, 0x001F);
    // Reading outside the image gives 0 instead of touching memory beside the row.
    EXPECT_EQ(img.GetPixel(-1, 0), 0);
    EXPECT_EQ(img.GetPixel(3, 0), 0);
    // 0x001F is full blue in RGB565, and blue is the high byte of the widened colour.
    EXPECT_EQ(img.GetPixelColor(1, 1), 0x00FF0000u);

    std::uint32_t key = 7;
    EXPECT_EQ(img.GetTransparentColor(&key), 0);
    // Column 5 lies outside the 3-pixel row, so no key is set and the mode stays 0.
    img.SetKeyFromPixel(5, 0);
    EXPECT_EQ(img.GetTransparencyMode(), 0);
    img.Row(0)[0] = 0xF81F;
    img.SetKeyFromTopLeft();
    EXPECT_EQ(img.GetTransparentColor(&key), 1);
    EXPECT_EQ(key, 0x00FF00FFu);
    img.SetTransparentColor(0x00123456);
    img.SetKeyFromPixel(-1, 0); // outside: unchanged
    EXPECT_EQ(img.GetTransparentColor(&key), 1);
    EXPECT_EQ(key, 0x00123456u);

    // Free drops the key mode together with the pixels, so a key has to be set again after it.
    img.SetTransparentColor(0x00FF00FF);
    img.Free();
    EXPECT_EQ(img.GetTransparencyMode(), 0);
}

// Every copy writes only inside the destination: the image sits in a larger
// block whose guard rows must stay untouched.
TEST(CQVMemImage, BltClippingTable)
{
    // srcRect counts just when useRect is set, and clip just when it is not empty. The expected
    // values are where the copy starts in the destination, its size, and where it starts in the
    // source.
    struct Case {
        const char* what;
        QVRect srcRect;
        bool useRect;
        int x, y, originX, originY;
        QVRect clip;
        int expectDstX, expectDstY, expectW, expectH, expectSrcX, expectSrcY;
    };
    // The source is 4 by 3 and the destination 8 by 5. What is cut off at the left or top moves
    // the source start by the same amount: at x = -3 one column is left, taken from source column
    // 3. A source rectangle starting at -5 instead moves the destination start right by 5.
    const Case cases[] = {
        {"whole, inside", {}, false, 1, 1, 0, 0, {}, 1, 1, 4, 3, 0, 0},
        {"left overhang of source", {-5, 0, 3, 3}, true, 0, 0, 0, 0, {}, 5, 0, 3, 3, 0, 0},
        {"hangs over the right edge", {}, false, 6, 0, 0, 0, {}, 6, 0, 2, 3, 0, 0},
        {"hangs over the top", {}, false, 0, -2, 0, 0, {}, 0, 0, 4, 1, 0, 2},
        {"hangs over the left", {}, false, -3, 0, 0, 0, {}, 0, 0, 1, 3, 3, 0},
        {"hangs over the bottom", {}, false, 0, 4, 0, 0, {}, 0, 4, 4, 1, 0, 0},
        {"origin offset", {}, false, 0, 0, 2, 1, {}, 2, 1, 4, 3, 0, 0},
        {"clip rectangle", {}, false, 0, 0, 0, 0, {1, 1, 3, 2}, 1, 1, 2, 1, 1, 1},
    };
    for (const Case& c : cases) {
        CQVMemImage src, dst;
        ASSERT_EQ(src.Create(4, 3), 1);
        ASSERT_EQ(dst.Create(8, 5), 1);
        Number(src);
        dst.FillRect(0, 0, 8, 5, 0);
        dst.SetOrigin(c.originX, c.originY);
        if (!c.clip.IsEmpty()) dst.SetClipRect(&c.clip);
        QVCopyPlan plan;
        // The plan is taken with the same arguments as the copy below, so its rectangle tells
        // which pixels the copy may change.
        ASSERT_TRUE(dst.PlanCopy(src, c.useRect ? &c.srcRect : nullptr, c.x, c.y, &plan)) << c.what;
        EXPECT_EQ(plan.dstX, c.expectDstX) << c.what;
        EXPECT_EQ(plan.dstY, c.expectDstY) << c.what;
        EXPECT_EQ(plan.src.Width(), c.expectW) << c.what;
        EXPECT_EQ(plan.src.Height(), c.expectH) << c.what;
        EXPECT_EQ(plan.src.left, c.expectSrcX) << c.what;
        EXPECT_EQ(plan.src.top, c.expectSrcY) << c.what;

        ASSERT_EQ(dst.BltFrom(src, c.useRect ? &c.srcRect : nullptr, c.x, c.y), 1);
        int written = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                const std::uint16_t p = dst.GetPixel(x, y);
                const bool inside = x >= plan.dstX && x < plan.dstX + plan.src.Width() && y >= plan.dstY &&
                                    y < plan.dstY + plan.src.Height();
                if (inside) {
                    // Same distance from the start on both sides: the destination pixel minus the
                    // plan's destination start, plus its source start.
                    EXPECT_EQ(p, src.GetPixel(plan.src.left + x - plan.dstX, plan.src.top + y - plan.dstY)) << c.what;
                    ++written;
                } else {
                    EXPECT_EQ(p, 0) << c.what << " at " << x << "," << y;
                }
            }
        // The loop visits destination pixels alone, so a planned rectangle that reached past the
        // image would leave this count too small.
        EXPECT_EQ(written, c.expectW * c.expectH) << c.what;
    }
}

TEST(CQVMemImage, FullyClippedCopyWritesNothingAndSucceeds)
{
    CQVMemImage src, dst, empty;
    ASSERT_EQ(src.Create(4, 4), 1);
    ASSERT_EQ(dst.Create(4, 4), 1);
    Number(src);
    dst.FillRect(0, 0, 4, 4, 0x1234);
    // The three copies miss the image on different sides: x = 10 is past the right edge, x = -4
    // ends where column 0 begins, and y = 4 starts below the last row.
    EXPECT_EQ(dst.BltFrom(src, nullptr, 10, 0), 1);
    EXPECT_EQ(dst.AlphaBlendFrom(src, nullptr, -4, 0, 128), 1);
    EXPECT_EQ(dst.AddFromTransparent(src, nullptr, 0, 4), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.GetPixel(x, y), 0x1234);
    // An image without pixels is an error on either side, unlike a copy that is clipped away.
    EXPECT_EQ(dst.BltFrom(empty, nullptr, 0, 0), 0);
    EXPECT_EQ(empty.BltFrom(src, nullptr, 0, 0), 0);
}

TEST(CQVMemImage, KeyedCopyUsesSourceKey)
{
    CQVMemImage src, dst;
    ASSERT_EQ(src.Create(3, 1), 1);
    ASSERT_EQ(dst.Create(3, 1), 1);
    src.Row(0)[0] = 0xF81F;
    src.Row(0)[1] = 0x1111;
    src.Row(0)[2] = 0xF81F;
    dst.FillRect(0, 0, 3, 1, 0x2222);
    // Mode 0 source copies everything.
    dst.BltFromTransparent(src, nullptr, 0, 0);
    EXPECT_EQ(dst.GetPixel(0, 0), 0xF81F);
    dst.FillRect(0, 0, 3, 1, 0x2222);
    src.SetTransparentColor(kel::kMagentaKey);
    dst.BltFromTransparent(src, nullptr, 0, 0);
    EXPECT_EQ(dst.GetPixel(0, 0), 0x2222);
    EXPECT_EQ(dst.GetPixel(1, 0), 0x1111);
    EXPECT_EQ(dst.GetPixel(2, 0), 0x2222);
    // Mode 2: the key is the source's top-left pixel at the time of the copy.
    src.SetKeyFromTopLeft();
    // The key follows the pixel and becomes 0x1111. Pixel 1 now matches it and is skipped, while
    // the magenta pixel 2 is copied.
    src.Row(0)[0] = 0x1111;
    dst.FillRect(0, 0, 3, 1, 0x2222);
    dst.BltFromTransparent(src, nullptr, 0, 0);
    EXPECT_EQ(dst.GetPixel(1, 0), 0x2222);
    EXPECT_EQ(dst.GetPixel(2, 0), 0xF81F);
}

// Reference per channel: pairs d + ((s - d + 64) a) / 256 - a / 4, the
// trailing pixel of an odd row d + floor((s - d) a / 256).
TEST(CQVMemImage, AlphaBlendAgainstReference)
{
    // Even widths consist of pairs alone, odd ones end in a single pixel, and width 1 has no pair
    // at all.
    for (int width : {1, 2, 3, 4, 5}) {
        for (std::uint32_t alpha : {0u, 1u, 64u, 128u, 200u, 255u}) {
            CQVMemImage src, dst;
            ASSERT_EQ(src.Create(width, 1), 1);
            ASSERT_EQ(dst.Create(width, 1), 1);
            for (int x = 0; x < width; ++x) {
                // 0x0841 is 1 in red, 2 in green and 1 in blue. The source counts down from white
                // and the destination up from 0x0841, without a borrow or carry between channels.
                src.Row(0)[x] = static_cast<std::uint16_t>(0xFFFF - x * 0x0841);
                dst.Row(0)[x] = static_cast<std::uint16_t>(0x0841 * (x + 1));
            }
            CQVMemImage before;
            ASSERT_EQ(before.Create(width, 1), 1);
            before.BltFrom(dst, nullptr, 0, 0);
            dst.AlphaBlendFrom(src, nullptr, 0, 0, 0xFFFFFF00u | alpha); // only the low byte counts
            for (int x = 0; x < width; ++x) {
                const std::uint16_t d = before.GetPixel(x, 0), s = src.GetPixel(x, 0), r = dst.GetPixel(x, 0);
                // A pixel is single when it is the last of the row and its x is even, such as x =
                // 2 at width 3.
                const bool paired = x + 1 < width || x % 2 == 1;
                auto ref = [&](int dc, int sc) {
                    const int a = static_cast<int>(alpha);
                    // Adding 64 keeps the product from going negative, because a channel
                    // difference is at least -63; a / 4 takes the addition out again. With d = 1,
                    // s = 31 and a = 128: 1 + 94 * 128 / 256 - 32 = 16.
                    if (paired) return dc + ((sc - dc + 64) * a) / 256 - a / 4;
                    const int v = (sc - dc) * a;
                    // C++ division rounds towards zero, so negative products are rounded down by
                    // hand: v = -1 gives -1, not 0.
                    return dc + (v >= 0 ? v / 256 : -((-v + 255) / 256));
                };
                EXPECT_EQ(ChannelR(r), ref(ChannelR(d), ChannelR(s))) << width << " " << alpha << " " << x;
                EXPECT_EQ(ChannelG(r), ref(ChannelG(d), ChannelG(s))) << width << " " << alpha << " " << x;
                EXPECT_EQ(ChannelB(r), ref(ChannelB(d), ChannelB(s))) << width << " " << alpha << " " << x;
                if (alpha == 0) {
                    EXPECT_EQ(r, d);
                }
                // The divisor is 256, so alpha 255 falls a little short of a full copy: a single
                // pixel with d = 1 and s = 31 gives 1 + 30 * 255 / 256 = 30.
                if (alpha == 255) {
                    EXPECT_LE(std::abs(ChannelR(r) - ChannelR(s)), 1);
                    EXPECT_LE(std::abs(ChannelG(r) - ChannelG(s)), 1);
                    EXPECT_LE(std::abs(ChannelB(r) - ChannelB(s)), 1);
                }
            }
        }
    }
}

TEST(CQVMemImage, KeyedBlendSkipsKeyPixelsOfAPair)
{
    CQVMemImage src, dst;
    ASSERT_EQ(src.Create(2, 1), 1);
    ASSERT_EQ(dst.Create(2, 1), 1);
    // Both pixels belong to one pair, so the key must be tested for each of them and not for the
    // pair as a whole.
    src.Row(0)[0] = 0xF81F;
    src.Row(0)[1] = 0xFFFF;
    src.SetTransparentColor(kel::kMagentaKey);
    dst.FillRect(0, 0, 2, 1, 0);
    dst.AlphaBlendFromTransparent(src, nullptr, 0, 0, 128);
    EXPECT_EQ(dst.GetPixel(0, 0), 0);
    EXPECT_NE(dst.GetPixel(1, 0), 0);
}

TEST(CQVMemImage, AddSaturatesAndScales)
{
    CQVMemImage src, dst;
    ASSERT_EQ(src.Create(2, 1), 1);
    ASSERT_EQ(dst.Create(2, 1), 1);
    src.FillRect(0, 0, 2, 1, 0xFFFF);
    dst.FillRect(0, 0, 2, 1, 0xFFFF);
    // White plus white has to stay white: each channel stops at its maximum instead of carrying
    // into the next.
    dst.AddFrom(src, nullptr, 0, 0);
    EXPECT_EQ(dst.GetPixel(0, 0), 0xFFFF);
    dst.FillRect(0, 0, 2, 1, 0x0000);
    dst.AddScaledFrom(src, nullptr, 0, 0, 128); // half of 31, 63, 31
    EXPECT_EQ(ChannelR(dst.GetPixel(1, 0)), 15);
    EXPECT_EQ(ChannelG(dst.GetPixel(1, 0)), 31);
}

TEST(CQVMemImage, MaskAlphaWidening)
{
    // r5 >= 16 widens to r5 * 8 + 7, below to r5 * 8; green likewise at 32.
    const std::uint16_t full = kel::MaskBlendPixel565(0x0000, 0xFFFF, 0xFFFF);
    EXPECT_EQ(ChannelR(full), 31 * 255 / 256);
    EXPECT_EQ(ChannelG(full), 63 * 255 / 256);
    // Red 16 widens to 16 * 8 + 7 = 135, green 32 to 32 * 4 + 3 = 131 and blue 15, below the half,
    // to 15 * 8 = 120. Each channel of the mask weighs its own colour channel.
    const std::uint16_t half = kel::MaskBlendPixel565(0x0000, 0xFFFF, static_cast<std::uint16_t>((16 << 11) | (32 << 5) | 15));
    EXPECT_EQ(ChannelR(half), 31 * 135 / 256);
    EXPECT_EQ(ChannelG(half), 63 * 131 / 256);
    EXPECT_EQ(ChannelB(half), 31 * 120 / 256);
    // A mask pixel of 0 leaves the destination pixel exactly as it was.
    EXPECT_EQ(kel::MaskBlendPixel565(0x1234, 0xFFFF, 0), 0x1234);

    CQVMemImage src, mask, small, dst;
    ASSERT_EQ(src.Create(4, 4), 1);
    ASSERT_EQ(mask.Create(4, 4), 1);
    // Two columns narrower than the source, to have the mask refused below.
    ASSERT_EQ(small.Create(2, 4), 1);
    ASSERT_EQ(dst.Create(4, 4), 1);
    EXPECT_EQ(dst.AlphaMaskBlendFrom(mask, src, nullptr, 0, 0), 1);
    EXPECT_EQ(dst.AlphaMaskBlendFrom(small, src, nullptr, 0, 0), 0); // would read past the mask
}

TEST(CQVMemImage, QuarterTurnsMapExactly)
{
    CQVMemImage src;
    ASSERT_EQ(src.Create(2, 3), 1); // a b / c d / e f
    Number(src);
    auto S = [&](int x, int y) { return src.GetPixel(x, y); };
    using Op = int (CQVMemImage::*)(const CQVMemImage&, const QVRect*, std::int32_t, std::int32_t);
    // expect lists the destination row by row from the top. For the left turn the source's right
    // column b d f becomes the top row and a c e the bottom one, so width and height change
    // places.
    struct Case { const char* what; Op op; int w, h; std::vector<std::uint16_t> expect; };
    const Case cases[] = {
        {"left", &CQVMemImage::RotateLeftFrom, 3, 2, {S(1, 0), S(1, 1), S(1, 2), S(0, 0), S(0, 1), S(0, 2)}},
        {"right", &CQVMemImage::RotateRightFrom, 3, 2, {S(0, 2), S(0, 1), S(0, 0), S(1, 2), S(1, 1), S(1, 0)}},
        {"180", &CQVMemImage::Rotate180From, 2, 3, {S(1, 2), S(0, 2), S(1, 1), S(0, 1), S(1, 0), S(0, 0)}},
        {"mirror", &CQVMemImage::MirrorFrom, 2, 3, {S(1, 0), S(0, 0), S(1, 1), S(0, 1), S(1, 2), S(0, 2)}},
        {"flip", &CQVMemImage::FlipFrom, 2, 3, {S(0, 2), S(1, 2), S(0, 1), S(1, 1), S(0, 0), S(1, 0)}},
    };
    for (const Case& c : cases) {
        CQVMemImage dst;
        ASSERT_EQ(dst.Create(c.w, c.h), 1);
        ASSERT_EQ((dst.*c.op)(src, nullptr, 0, 0), 1);
        std::vector<std::uint16_t> got;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) got.push_back(dst.GetPixel(x, y));
        EXPECT_EQ(got, c.expect) << c.what;
        // Partly outside: only in-bounds writes (checked by the sanitizers).
        EXPECT_EQ((dst.*c.op)(src, nullptr, -1, 1), 1);
    }
}

TEST(CQVMemImage, GrayscaleShadeReplaceAndFill)
{
    CQVMemImage img;
    ASSERT_EQ(img.Create(3, 2), 1);
    img.FillRect(-1, -1, 10, 10, 0xFFFF); // clipped to the image
    // Grey v = s/2 - 3s/8 of s = 2r + g + 2b; green takes 2v.
    struct Grey { std::uint16_t pixel; int v; };
    // For white, s = 62 + 63 + 62 = 187, and 187 / 2 - 561 / 8 = 93 - 70 = 23. The two halves are
    // rounded down separately, which is why s = 2 still gives 1 - 0 = 1.
    const Grey greys[] = {{0xFFFF, 23}, {0xF800, 8}, {0x07E0, 8}, {0x001F, 8}, {0x0000, 0},
                          {0x00E0, 1} /* s = 7 */, {0x0040, 1} /* s = 2 */};
    for (const Grey& g : greys) {
        // Written afresh each round, because a null rectangle greys the whole image, this pixel
        // included.
        img.Row(1)[2] = g.pixel;
        img.Grayscale(nullptr);
        EXPECT_EQ(img.GetPixel(2, 1), static_cast<std::uint16_t>(g.v << 11 | 2 * g.v << 5 | g.v)) << std::hex << g.pixel;
    }

    img.FillRect(0, 0, 3, 2, 0x0000);
    img.Row(0)[1] = 0xF81F;
    img.SetTransparentColor(kel::kMagentaKey);
    img.ShadeRect(0x00FFFFFF, nullptr, 255, 1);
    EXPECT_EQ(img.GetPixel(1, 0), 0xF81F); // key kept
    // One step below full red is allowed, as strength 255 need not reach the shade colour
    // completely.
    EXPECT_GE(ChannelR(img.GetPixel(0, 0)), 30);

    img.ReplaceColor(0xF81F, 0x0001);
    EXPECT_EQ(img.GetPixel(1, 0), 0x0001);

    const QVRect r{-1, 0, 1, 1}; // start below 0: taken as 0, width 2 kept
    img.FillRect(0, 0, 3, 2, 0xFFFF);
    img.Grayscale(&r);
    // The rectangle covers columns 0 and 1 after the shift. Plain clipping, as FillRect does it,
    // would have left column 1 white.
    EXPECT_NE(img.GetPixel(1, 0), 0xFFFF);
    EXPECT_EQ(img.GetPixel(2, 0), 0xFFFF);
}

TEST(CQVMemImage, RotateStaysInBounds)
{
    CQVMemImage src, dst;
    ASSERT_EQ(src.Create(7, 5), 1);
    ASSERT_EQ(dst.Create(9, 9), 1);
    Number(src);
    // With an angle of 0 each source pixel keeps its place, so the result can be compared
    // directly.
    ASSERT_EQ(dst.RotateFrom(src, nullptr, 0, 0, 0.0, 0), 1);
    EXPECT_EQ(dst.GetPixel(3, 2), src.GetPixel(3, 2));
    // The angles include exact quarter turns, a negative one and one past a full circle. The
    // offset of -2 pushes part of each result off the image.
    for (double a : {10.0, 45.0, 90.0, 100.0, 180.0, 250.0, 300.0, -30.0, 359.0, 720.5})
        EXPECT_EQ(dst.RotateFrom(src, nullptr, -2, -2, a, 0x00FF00FF), 1) << a;
    // The sheared result lands like a quarter turn: the destination's origin
    // offset and clip rectangle do not move or cut it; its corner is background.
    dst.FillRect(0, 0, 9, 9, 0);
    dst.SetOrigin(3, 3);
    const QVRect clip{5, 5, 9, 9};
    dst.SetClipRect(&clip);
    ASSERT_EQ(dst.RotateFrom(src, nullptr, 0, 0, 30.0, 0x00FF00FF), 1);
    // The background colour 0x00FF00FF arrives as its RGB565 value. Had the origin or the clip
    // rectangle applied, this corner would still be 0.
    EXPECT_EQ(dst.GetPixel(0, 0), 0xF81F);
}
