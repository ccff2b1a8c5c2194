// Image utilities: decoding .bmp files and refusing hostile ones, DIB
// section depths, packed DIBs and .bmp files, regions by key.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/GdiUtil.h"
#include "base/LittleEndian.h"
#include "tests/support/BmpBytes.h"
#include "tests/graphics/win32/GdiTestPictures.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace kel::test;

// Feeds bitmap files built in memory to the decoders, some intact and some with one header field
// spoiled, and checks that the good ones give the right picture and the others give null. One test
// writes the same bytes to disk and compares the in-memory reader with the system's, using
// Pixels32 to bring both bitmaps into one pixel format. The remaining tests cover making DIB
// sections, saving packed DIBs and building regions from a key colour. Files go into a scratch
// folder, and the test deletes the handles it receives.
TEST(ImageUtil, DecodesBmpAndRefusesHostileOnes)
{
    EXPECT_EQ(DecodeImageInMemory("BM\0\0\0", 5), nullptr);
    for (int bits : {1, 4, 8, 24, 32}) {
        std::vector<std::uint8_t> bmp = kel::test::MakeBmp(33, 3, bits, 0xFF);
        HBITMAP h = DecodeImageInMemory(bmp.data(), static_cast<int>(bmp.size()));
        ASSERT_NE(h, nullptr) << bits;
        int w = 0, ht = 0;
        EXPECT_EQ(GetBitmapSize(h, &w, &ht), 1);
        EXPECT_EQ(w, 33);
        EXPECT_EQ(ht, 3);
        EXPECT_EQ(GetBitmapPixel(h, nullptr), kWhite) << bits;
        DeleteObject(h);
    }
    std::vector<std::uint8_t> bmp = kel::test::MakeBmp(4, 4, 24);
    kel::WriteU32LE(&bmp[2], 1000); // bfSize differs
    EXPECT_EQ(DecodeImageInMemory(bmp.data(), static_cast<int>(bmp.size())), nullptr);
    bmp = kel::test::MakeBmp(4, 4, 24);
    kel::WriteU32LE(&bmp[10], 0x7FFFFFF0); // pixels past the end
    EXPECT_EQ(CreateDibSectionFromBmpImage(bmp.data(), static_cast<int>(bmp.size())), nullptr);
    bmp = kel::test::MakeBmp(4, -4, 24); // top-down rows are accepted
    HBITMAP top = CreateDibSectionFromBmpImage(bmp.data(), static_cast<int>(bmp.size()));
    EXPECT_NE(top, nullptr);
    DeleteObject(top);
    const char gif[] = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    EXPECT_EQ(CreateDibSectionFromBmpImage(gif, sizeof gif), nullptr);
}

// The pixels of a bitmap as 32-bit values, top row first.
std::vector<std::uint32_t> Pixels32(HBITMAP bitmap)
{
    // GetObject gives the size, and the header below asks for 32 bits whatever the depth of the
    // bitmap, so pictures of different depths can be compared value by value.
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for top-down rows; a positive one would return the bottom
    // row first.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // Rows of 32-bit pixels are already multiples of 4 bytes, so width × height values hold them
    // without padding.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, bm.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A bitmap file made from its bytes in memory is the bitmap the system's
// reader makes of the same file: its size, depth and every pixel, at each
// depth and with bit masks; what it does not make is left to the system's
// reader.
TEST(ImageUtil, BmpBytesMakeTheSystemReadersBitmap)
{
    const kel::test::ScratchFolder scratch("graphics_bmp_bytes");
    struct Case {
        int width, height, bits;
        bool masks;
    };
    // Several widths leave rows that need padding: 9 pixels at 16 bits take 18 bytes, padded to
    // 20, and 6 pixels at 24 bits do the same. The masked cases repeat the size of an unmasked
    // one.
    for (const Case& c : {Case{7, 5, 4, false}, Case{7, 5, 8, false}, Case{9, 4, 16, false}, Case{9, 4, 16, true},
                          Case{6, 3, 24, false}, Case{5, 2, 32, false}, Case{5, 2, 32, true}}) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + "x" +
                                  std::to_string(c.bits) + (c.masks ? " masks" : "");
        std::vector<std::uint8_t> bmp = kel::test::MakeBmp(c.width, c.height, c.bits);
        if (c.masks) {
            // BI_BITFIELDS with 5-6-5 (16 bits) or 8-8-8 masks after the header.
            const std::uint32_t masks16[3] = {0xF800, 0x07E0, 0x001F};
            const std::uint32_t masks32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
            const std::uint32_t* m = c.bits == 16 ? masks16 : masks32;
            // Compression is the field 16 bytes into the info header, which itself follows the
            // 14-byte file header.
            kel::WriteU32LE(&bmp[14 + 16], BI_BITFIELDS);
            std::vector<std::uint8_t> extra(12);
            for (int i = 0; i < 3; ++i) kel::WriteU32LE(&extra[4 * i], m[i]);
            bmp.insert(bmp.begin() + 14 + 40, extra.begin(), extra.end());
            // The three masks push the pixels back by 12 bytes, so both the stated size and the
            // pixel offset must follow. With the old size the reader would refuse the file, as the
            // last cases below show.
            kel::WriteU32LE(&bmp[2], static_cast<std::uint32_t>(bmp.size()));
            kel::WriteU32LE(&bmp[10], kel::ReadU32LE(&bmp[10]) + 12);
        }
        // Pixels that differ from one byte to the next.
        const std::uint32_t at = kel::ReadU32LE(&bmp[10]);
        // Starting at the pixel offset leaves headers, masks and colour table intact. As 37 is
        // odd, the byte values repeat after 256 steps and not sooner, so swapped channels or
        // shifted rows show up.
        for (std::size_t i = at; i < bmp.size(); ++i) bmp[i] = static_cast<std::uint8_t>(i * 37 + 11);
        const std::string path = scratch.File("case.bmp");
        HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(out, bmp.data(), static_cast<DWORD>(bmp.size()), &written, nullptr);
        // The file was opened without sharing, so it must be closed before the system's reader can
        // open it. It also gets reused: CREATE_ALWAYS empties it for the next case.
        CloseHandle(out);

        HBITMAP mine = kel::CreateScreenBitmapFromBmpBytes(bmp.data(), bmp.size());
        HBITMAP system = LoadBitmapFile(nullptr, path.c_str());
        ASSERT_NE(mine, nullptr) << what;
        ASSERT_NE(system, nullptr) << what;
        BITMAP a{}, b{};
        GetObject(mine, sizeof a, &a);
        GetObject(system, sizeof b, &b);
        EXPECT_EQ(a.bmWidth, b.bmWidth) << what;
        EXPECT_EQ(a.bmHeight, b.bmHeight) << what;
        // Pixels32 converts to 32 bits and would hide a difference in depth, so the depth is
        // compared on its own.
        EXPECT_EQ(a.bmBitsPixel, b.bmBitsPixel) << what;
        EXPECT_TRUE(Pixels32(mine) == Pixels32(system)) << what;
        DeleteObject(mine);
        DeleteObject(system);
    }
    // Left to the system's reader: one bit, top-down rows, a core header, a
    // run-length image, a file whose stated size is not its own.
    std::vector<std::uint8_t> topDown = kel::test::MakeBmp(8, -2, 24);
    EXPECT_EQ(kel::CreateScreenBitmapFromBmpBytes(topDown.data(), topDown.size()), nullptr);
    std::vector<std::uint8_t> mono = kel::test::MakeBmp(8, 2, 1);
    EXPECT_EQ(kel::CreateScreenBitmapFromBmpBytes(mono.data(), mono.size()), nullptr);
    std::vector<std::uint8_t> rle = kel::test::MakeBmp(8, 2, 8);
    // Just the compression field changes; the size still matches, so the refusal comes from the
    // run-length format.
    kel::WriteU32LE(&rle[14 + 16], BI_RLE8);
    EXPECT_EQ(kel::CreateScreenBitmapFromBmpBytes(rle.data(), rle.size()), nullptr);
    std::vector<std::uint8_t> sized = kel::test::MakeBmp(8, 2, 24);
    // The real size is 14 + 40 + 2 rows of 24 bytes = 102, not 1000.
    kel::WriteU32LE(&sized[2], 1000);
    EXPECT_EQ(kel::CreateScreenBitmapFromBmpBytes(sized.data(), sized.size()), nullptr);
    std::vector<std::uint8_t> core = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 24, 0,
                                      0x10, 0x20, 0x30, 0};
    // The true size is filled in so that a size mismatch cannot be the cause of the refusal.
    kel::WriteU32LE(&core[2], static_cast<std::uint32_t>(core.size()));
    EXPECT_EQ(kel::CreateScreenBitmapFromBmpBytes(core.data(), core.size()), nullptr);
    EXPECT_EQ(kel::CreateScreenBitmapFromBmpBytes(nullptr, 0), nullptr);
}

TEST(ImageUtil, DibSectionDepths)
{
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        // Null at first, so a non-null value afterwards must come from the call.
        void* bits = nullptr;
        HBITMAP h = CreateDIBSectionEx(5, 3, bpp, &bits);
        EXPECT_NE(h, nullptr) << bpp;
        EXPECT_NE(bits, nullptr) << bpp;
        DeleteObject(h);
    }
    // Depths between and beyond the accepted ones, zero and a negative number all give null
    // instead of being rounded to a near depth.
    for (int bpp : {0, 3, 5, 7, 33, -8}) EXPECT_EQ(CreateDIBSectionEx(5, 3, bpp, nullptr), nullptr) << bpp;
    EXPECT_EQ(CreateDIBSectionEx(0, 3, 16, nullptr), nullptr);
}

TEST(ImageUtil, PackedDibAndBmpFile)
{
    HBITMAP solid = SolidBitmap(9, 5, kBlue);
    HGLOBAL dib = BitmapToPackedDIB(solid, BI_RGB, nullptr);
    ASSERT_NE(dib, nullptr);
    // The source has 32 bits and could be stored with masks, yet this format is refused and no
    // handle is returned.
    EXPECT_EQ(BitmapToPackedDIB(solid, BI_BITFIELDS, nullptr), nullptr);
    const kel::test::ScratchFolder scratch("graphics_save");
    const std::string path = scratch.File("save.bmp");
    ASSERT_EQ(SaveDIBToFile(path.c_str(), dib), 1);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(kel::ReadWholeFile(path.c_str(), &file));
    // For this picture the packed block needs 40 + 9 × 5 × 4 = 220 bytes, and the file header adds
    // 14.
    ASSERT_EQ(file.size(), GlobalSize(dib) + 14);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[10], 14 + 40); // no colour table at 32 bits
    HBITMAP loaded = LoadBitmapFromResourceOrFile(nullptr, path.c_str(), nullptr, 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(GetBitmapPixel(loaded, nullptr), kBlue);
    DeleteObject(loaded);
    // Saving did not take over the block, so it is still the test's to free.
    FreeGlobalHandle(dib);
    DeleteObject(solid);
    EXPECT_EQ(LoadBitmapFromResourceOrFile(nullptr, "Z:\\no\\such\\file.bmp", nullptr, 0), nullptr);
}

TEST(ImageUtil, RegionsByKey)
{
    // 2 × 1: left red, right magenta.
    HBITMAP bmp = SolidBitmapWithPixel(2, 1, kMagenta, 0, 0, kRed);
    // The colour and the point (-1, -1) must lead to the same key. Since (0, 0) is red, that point
    // has to resolve to the magenta side.
    for (HRGN rgn : {BitmapToRegion(bmp, kMagenta), BitmapToRegionByKey(bmp, -1, -1)}) {
        ASSERT_NE(rgn, nullptr);
        RECT box{};
        EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.right, 1);
        EXPECT_EQ(box.bottom, 1);
        DeleteObject(rgn);
    }
    EXPECT_EQ(BitmapToRegionByKey(bmp, 5, 0), nullptr); // key point outside the bitmap
    EXPECT_EQ(BitmapToRegionByKey(nullptr, 0, 0), nullptr);
    HBITMAP all = SolidBitmap(3, 3, kMagenta);
    // A picture made wholly of the key gives null, which callers must tell apart from a usable
    // region.
    EXPECT_EQ(BitmapToRegion(all, kMagenta), nullptr);
    DeleteObject(all);
    DeleteObject(bmp);

    // More than one batch: a checkerboard row of 900 runs.
    HBITMAP wide = SolidBitmap(1800, 1, kMagenta);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, wide);
    // Even columns turn red, so no two kept pixels touch and each needs a rectangle of its own:
    // 1800 / 2 = 900.
    for (int x = 0; x < 1800; x += 2) SetPixel(dc, x, 0, kRed);
    SelectObject(dc, old);
    DeleteDC(dc);
    HRGN rgn = BitmapToRegion(wide, kMagenta);
    ASSERT_NE(rgn, nullptr);
    EXPECT_TRUE(PtInRegion(rgn, 0, 0));
    EXPECT_FALSE(PtInRegion(rgn, 1, 0));
    // The last red column belongs to the final batch and would be missing if that batch were not
    // added.
    EXPECT_TRUE(PtInRegion(rgn, 1798, 0));
    EXPECT_FALSE(PtInRegion(rgn, 1799, 0));
    DeleteObject(rgn);
    DeleteObject(wide);
}

TEST(ImageUtil, RegionInABandKeepsTheInsideWhole)
{
    // 10 × 10 magenta with a red pixel at (0, 4): with a band of 2 the key
    // pixels near the edges go, those inside stay.
    HBITMAP bmp = SolidBitmapWithPixel(10, 10, kMagenta, 0, 4, kRed);
    // On a side of 10, a band of 2 takes in 0, 1, 8 and 9. So (1, 5) is cut by its column and (5,
    // 8) by its row, while (2, 2) and (7, 7) are the outermost corners of the part that stays,
    // magenta or not.
    HRGN rgn = BitmapToRegionInBand(bmp, kMagenta, 2);
    ASSERT_NE(rgn, nullptr);
    // The red pixel lies in the band, but it does not have the key colour and so is kept.
    EXPECT_TRUE(PtInRegion(rgn, 0, 4)) << "a kept edge pixel";
    for (POINT cut : {POINT{0, 0}, POINT{1, 5}, POINT{9, 9}, POINT{5, 8}})
        EXPECT_FALSE(PtInRegion(rgn, cut.x, cut.y)) << cut.x << "," << cut.y;
    for (POINT kept : {POINT{2, 2}, POINT{5, 5}, POINT{7, 7}})
        EXPECT_TRUE(PtInRegion(rgn, kept.x, kept.y)) << kept.x << "," << kept.y;
    DeleteObject(rgn);
    // A band reaching the middle cuts every key pixel.
    rgn = BitmapToRegionInBand(bmp, kMagenta, 5);
    // From both sides, 5 + 5 covers the full 10, yet the red pixel is still kept, so the region is
    // not null.
    ASSERT_NE(rgn, nullptr);
    EXPECT_FALSE(PtInRegion(rgn, 5, 5));
    DeleteObject(rgn);
    DeleteObject(bmp);
}

} // namespace
