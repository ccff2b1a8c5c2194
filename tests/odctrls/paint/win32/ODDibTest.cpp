// DIBs: drawing, tints and saving.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODDib.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/QVMemBitmap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;
using kel::test::HostPathOnWine;

TEST(ODPaintDib, DrawsTintsAndSaves)
{
    CODDib dib;
    ASSERT_NE(nullptr, dib.Create(2, 2, 8));
    dib.SetGrayPalette();
    dib.Fill(0);
    // Pixels of an 8-bit DIB are palette indexes; the grey palette turns 255 into white.
    dib.SetPixel(1, 0, 255);
    Canvas canvas(10, 10, RGB(9, 9, 9));
    // Two pixels from 3 cover 3 and 4, so 5 still shows the canvas.
    dib.Draw(canvas.DC()->GetSafeHdc(), 3, 3);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(3, 3));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(4, 3));
    EXPECT_EQ(RGB(9, 9, 9), canvas.At(5, 3));
    // A tint after the first draw shows on the next one.
    dib.Tint(RGB(255, 0, 0), 100);
    dib.Draw(canvas.DC()->GetSafeHdc(), 3, 3);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(4, 3));

    kel::test::ScratchFolder dir("odctrls");
    const std::string path = HostPathOnWine(dir.File("tint.bmp"));
    ASSERT_EQ(1, dib.SaveBmp(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // File header, info header, 256 palette entries of 4 bytes, then 2 rows of 2 pixels, each
    // padded to 4 bytes.
    ASSERT_EQ(14u + 40u + 1024u + 8u, bytes.size());
    // The pixel offset is stored low byte first: 14 + 40 + 1024 = 1078, bytes 0x36 and 0x04. The
    // casts stop a signed char from spreading its sign into the sum.
    EXPECT_EQ(1078, std::uint8_t(bytes[10]) | std::uint8_t(bytes[11]) << 8);
    HBITMAP loaded = static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    EXPECT_NE(nullptr, loaded);
    ::DeleteObject(loaded);
    EXPECT_EQ(0, dib.SaveBmp(""));
    // A DIB that was never created has no pixels to write, so saving it fails with 0.
    CODDib empty;
    EXPECT_EQ(0, empty.SaveBmp(path.c_str()));
}

} // namespace
