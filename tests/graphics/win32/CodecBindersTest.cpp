// The stand-in codec libraries loaded through their binders under Wine:
// images made by the test decode through QVJPG, QVPNG and ZIVUVADA.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/win32/CodecBinders.h"
#include "graphics/win32/GifDecoder.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/QVGifAnim.h"
#include "graphics/win32/QVGifFile.h"
#include "graphics/win32/QVMemBitmap.h"
#include "tests/graphics/GifBuilder.h"
#include "tests/graphics/win32/TestImageWriter.h"
#include "tests/support/ScratchFolder.h"

namespace {

using kel::test::GifBuilder;

// Packed RGB without row padding. Only the red byte is ever set, so the left half is red and the
// right half black: with w = 16, columns 0-7 are red and 8-15 black.
std::vector<unsigned char> Stripes(int w, int h)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgb[(static_cast<size_t>(y) * w + x) * 3] = x < w / 2 ? 255 : 0;
    return rgb;
}

// Palette: 0 red, 1 blue, 2 magenta, 3 green. The first frame fills 4 × 2 with two red and two
// blue columns. The second covers only columns 1-2, with green at 1 and the transparent index 2 at
// 2. The delays stored are 7 and 0, which the tests below expect to read as 70 and 50.
std::vector<std::uint8_t> TwoFrameGif()
{
    GifBuilder b;
    b.Header(4, 2, {255, 0, 0, 0, 0, 255, 255, 0, 255, 0, 255, 0}, 0)
        .Control(0, false, 0, 7)
        .Image(0, 0, 4, 2, {0, 0, 1, 1, 0, 0, 1, 1})
        .Control(2, true, 2, 0)
        .Image(1, 0, 2, 2, {3, 2, 3, 2})
        .Trailer();
    return b.bytes;
}

TEST(CodecStandins, JpegAndPngDecodeThroughTheBinders)
{
    const std::vector<unsigned char> rgb = Stripes(16, 8);
    const std::vector<unsigned char> png = kel::test::EncodePng(rgb, 16, 8);
    const std::vector<unsigned char> jpg = kel::test::EncodeJpeg(rgb, 16, 8);
    // Checking the binders first separates a library that does not load from an image that does
    // not decode.
    ASSERT_EQ(QVPng::Load(), 1);
    ASSERT_EQ(QVJpg::Load(), 1);
    for (const auto* data : {&png, &jpg}) {
        CQVMemBitmap img;
        ASSERT_EQ(img.LoadFromMemory(data->data(), static_cast<int>(data->size())), 1);
        EXPECT_EQ(img.GetWidth(), 16);
        EXPECT_EQ(img.GetHeight(), 8);
        // Both samples lie well away from the colour edge at x = 8, where JPEG compression could
        // mix the halves. The limits 200 and 50 leave room for its losses; an exact comparison
        // would suit only the PNG.
        const std::uint32_t left = img.GetPixelColor(1, 4), right = img.GetPixelColor(14, 4);
        EXPECT_GT(GetRValue(left), 200);
        EXPECT_LT(GetRValue(right), 50);
    }
    // Not an image at all: the JPEG decoder refuses it.
    const char junk[] = "hello, not an image";
    EXPECT_EQ(DecodeImageInMemory(junk, sizeof junk), nullptr);
    // Begins like a GIF, but 88a is not a valid version, so a matching prefix alone must not yield
    // a bitmap.
    const char gif88[] = "GIF88a-not-a-gif";
    EXPECT_EQ(DecodeImageInMemory(gif88, sizeof gif88), nullptr);
}

TEST(CodecStandins, WritesPackedDibAsJpegAndReadsPngFiles)
{
    CQVMemBitmap img;
    ASSERT_EQ(img.Create(10, 6), 1);
    // 0x001F fills the low five bits of a 16-bit pixel, which are blue; the check after the round
    // trip therefore reads the blue channel.
    img.FillRect(0, 0, 10, 6, 0x001F);
    HBITMAP bmp = img.CreateHBitmap();
    HGLOBAL dib = BitmapToPackedDIB(bmp, BI_RGB, nullptr);
    // The packed DIB holds its own copy of the pixels, so the bitmap can go before the file is
    // written.
    DeleteObject(bmp);
    ASSERT_NE(dib, nullptr);
    const kel::test::ScratchFolder scratch("shot");
    const std::string jpgPath = scratch.File("shot.jpg");
    EXPECT_EQ(QVJpg::WriteDibToJpeg(dib, jpgPath.c_str(), 80), 1);
    FreeGlobalHandle(dib); // the library keeps nothing of it
    CQVMemBitmap back;
    ASSERT_EQ(back.LoadFile(jpgPath.c_str()), 1);
    EXPECT_GT(GetBValue(back.GetPixelColor(5, 3)), 200);

    const std::vector<unsigned char> png = kel::test::EncodePng(Stripes(4, 4), 4, 4);
    const std::string pngPath = scratch.File("theme.png");
    // Share mode 0 keeps others from opening the file, so the handle must be closed before
    // LoadPNGFile reads it.
    HANDLE f = CreateFileA(pngPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
    CloseHandle(f);
    HBITMAP loaded = nullptr;
    HPALETTE pal = nullptr;
    int w = 0, h = 0;
    EXPECT_NE(QVPng::LoadPNGFile(pngPath.c_str(), &loaded, &pal, &w, &h), 0);
    EXPECT_EQ(w, 4);
    EXPECT_NE(loaded, nullptr);
    DeleteObject(loaded);
    EXPECT_EQ(QVPng::LoadPNGFile("Z:\\no\\such.png", &loaded, &pal, &w, &h), 0);
}

TEST(CodecStandins, GifFileThroughTheLibrary)
{
    const std::vector<std::uint8_t> gif = TwoFrameGif();
    CQVGifFile file;
    // Before a load there is no image to give: the call returns 0, and null is accepted for all
    // the outputs.
    EXPECT_EQ(file.GetNextImage(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(file.LoadFromMem(gif.data(), static_cast<int>(gif.size()), 1), CQVGifFile::kLoaded);
    int w = 0, h = 0;
    COLORREF bg = 0;
    ASSERT_EQ(file.GetImageSize(&w, &h, &bg), 1);
    EXPECT_EQ(w, 4);
    // Background index 0 is red. The high byte 0x02 is the PALETTERGB form of a COLORREF, so
    // comparing with plain RGB(255, 0, 0) would fail.
    EXPECT_EQ(bg, 0x020000FFu);
    std::vector<int> results;
    // One call more than there are frames: 1 stands for a delivered image and 2 for the end, which
    // differs from the 0 returned before a load.
    for (int i = 0; i < 3; ++i) {
        HBITMAP bmp = nullptr;
        HPALETTE pal = nullptr;
        int trans = 0, value = 0, disposal = 0, delay = 0;
        results.push_back(file.GetNextImage(nullptr, nullptr, nullptr, nullptr, &bmp, &trans, &value, &pal, &disposal, &delay));
        if (results.back() == 1) {
            EXPECT_NE(bmp, nullptr);
            EXPECT_NE(pal, nullptr);
            if (i == 0) {
                EXPECT_EQ(delay, 70);
            }
            if (i == 1) {
                EXPECT_EQ(delay, 50);
                EXPECT_EQ(trans, 1);
                EXPECT_EQ(value, 0x02FF00FF); // the transparent entry as a colour
                EXPECT_EQ(disposal, 2);
            }
            // Bitmap and palette belong to the caller after each delivered image, so both are
            // deleted on every round.
            DeleteObject(bmp);
            DeleteObject(pal);
        }
    }
    EXPECT_EQ(results, std::vector<int>({1, 1, 2}));
    // The signature alone, with no screen size after it, is not enough to load.
    EXPECT_EQ(CQVGifFile().LoadFromMem("GIF89a", 6, 1), CQVGifFile::kLoadFailed);

    // In-memory decoding of the first image, with its palette resolved.
    HBITMAP first = DecodeImageInMemory(gif.data(), static_cast<int>(gif.size()));
    ASSERT_NE(first, nullptr);
    CQVMemBitmap img;
    ASSERT_EQ(img.CreateFromBitmap(first), 1);
    // Pixel (0, 0) has index 0, red, and (3, 1) has index 1, blue. Colours in the wrong palette
    // order would show up here.
    EXPECT_EQ(img.GetPixelColor(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(img.GetPixelColor(3, 1), RGB(0, 0, 255));
    DeleteObject(first);
    HBITMAP own = DecodeImageData(gif.data(), static_cast<int>(gif.size()));
    EXPECT_NE(own, nullptr);
    DeleteObject(own);
}

TEST(CodecStandins, GifAnimationRendersFrames)
{
    const std::vector<std::uint8_t> gif = TwoFrameGif();
    CQVGifAnim anim;
    EXPECT_EQ(anim.GetFrameCount(0), 0);
    ASSERT_EQ(anim.LoadFromMemory(gif.data(), static_cast<int>(gif.size()), 1), 1);
    // Counts loaded animations, not frames: one GIF with two frames gives 1.
    EXPECT_EQ(anim.GetCount(), 1);
    EXPECT_EQ(anim.GetFrameCount(0), 2);
    EXPECT_EQ(anim.GetFrameCount(1), 0);
    EXPECT_EQ(anim.GetFrameDelay(0), 70);
    EXPECT_EQ(anim.GetFrameDelay(1), 50); // none given
    // Delays do not wrap: index 2 is past the last frame and gives 0, although RenderFrame accepts
    // 2 below.
    EXPECT_EQ(anim.GetFrameDelay(2), 0);
    // With two frames, n = 2 shows the picture of frame 0 again. Drawing it after frame 1 also
    // shows that no green from that frame is left behind.
    for (int n : {0, 1, 2}) {
        HBITMAP bmp = anim.RenderFrame(0, n);
        ASSERT_NE(bmp, nullptr) << n;
        CQVMemBitmap img;
        ASSERT_EQ(img.CreateFromBitmap(bmp), 1);
        DeleteObject(bmp);
        // Frame 1 draws green at x 1 (index 3) and keeps x 2 (transparent).
        EXPECT_EQ(img.GetPixelColor(1, 0), n == 1 ? RGB(0, 255, 0) : RGB(255, 0, 0)) << n;
        // Blue comes from the first frame. It stays visible in frame 1 only if that frame is drawn
        // over its predecessor and index 2 is skipped.
        EXPECT_EQ(img.GetPixelColor(2, 0), RGB(0, 0, 255)) << n;
    }
    // A negative frame number is refused, unlike one past the end.
    EXPECT_EQ(anim.RenderFrame(0, -1), nullptr);
    EXPECT_EQ(anim.RenderFrame(3, 0), nullptr);
    // A failed load leaves the object as it was.
    EXPECT_EQ(anim.LoadFromMemory("GIF89a\x01", 7, 1), 0);
    // Still the two frames of the first load, so a failed load neither clears nor adds an
    // animation.
    EXPECT_EQ(anim.GetFrameCount(0), 2);
    EXPECT_EQ(anim.LoadFile("Z:\\no\\such.gif", 1), 0);
    HBITMAP shared = anim.RenderShared();
    EXPECT_NE(shared, nullptr);
    // The first removal empties the list, so the same index is refused the second time.
    EXPECT_EQ(anim.RemoveAt(0), 1);
    EXPECT_EQ(anim.RemoveAt(0), 0);
}

} // namespace
