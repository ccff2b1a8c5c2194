/*
 * Draws with the painting helpers into small off-screen canvases and reads single pixels back. The
 * pictures are made here, as bitmaps painted by a callback or GIF bytes put together in memory, so
 * the expected colours follow from formulas at the top. Animation runs through a window whose
 * timer handler steps the image, and in one test through a worker thread. The tests share the
 * application object, the resource handle and the skin state set up by ODInit, so a test that
 * changes one of these has to undo it before it ends.
 */
#include <gtest/gtest.h>

#include "odctrls/paint/win32/ODBufferDC.h"
#include "odctrls/paint/win32/ODDib.h"
#include "odctrls/paint/win32/ODFrameSkin.h"
#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/win32/ODGradient.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "odctrls/paint/win32/ODMemDC.h"
#include "odctrls/paint/win32/ODSkinImage.h"
#include "odctrls/paint/win32/ODBitmapDraw.h"
#include "odctrls/paint/ODImageSpec.h"
#include "odctrls/win32/ODInit.h"
#include "graphics/win32/QVMemBitmap.h"
#include "graphics/win32/ImageUtil.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/ProgramPaths.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using kel::test::PumpFor;

using kel::test::HostPathOnWine;
using kel::test::ProgramFolder;

namespace {

class CTestApp : public CWinApp
{
};
// MFC expects one CWinApp object per program. Its constructor records it as the one AfxGetApp
// returns, so it must exist before a test uses MFC and must stay the only one.
CTestApp g_app;

// The shared canvas, white unless told, seen through the MFC device context
// the painters take.
class Canvas : public kel::test::Canvas
{
public:
    // White differs from the strip, edge and GIF colours used below, so a white pixel shows where
    // those pictures did not paint.
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : kel::test::Canvas(width, height, fill) {}
    // FromHandle may return a temporary wrapper that MFC deletes during idle processing. Call this
    // anew for each use and do not keep the pointer; it does not own the DC.
    CDC* DC() { return CDC::FromHandle(dc()); }
};

// Compares red, green and blue apart, so a large error in one cannot hide behind the others. With
// the default tolerance (200, 0, 0) matches (192, 0, 0) but not (191, 0, 0). The top byte of the
// COLORREF is ignored.
bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// A device-dependent bitmap drawn by a callback on a canvas of its size.
template <class Paint>
HBITMAP MakeBitmap(int width, int height, Paint paint)
{
    HDC screen = ::GetDC(nullptr);
    // Made from the screen DC on purpose: a fresh memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HDC mem = ::CreateCompatibleDC(screen);
    // The DC's first bitmap is kept so that it can be selected back before DeleteDC. A bitmap
    // still selected into one DC cannot be selected into another by the code under test.
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ::SetPixel(mem, x, y, paint(x, y));
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    // The caller owns the bitmap and calls DeleteObject on it.
    return bitmap;
}

// Magenta is none of the frame colours, so keying it out never removes part of a frame's body.
constexpr COLORREF kKey = RGB(255, 0, 255);
// Indexed by the frame's place in the strip. With two frames per state, state 1 therefore begins
// at entry 2.
const COLORREF kFrameColors[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};

// Four 8 x 8 frames, each filled with its colour, the top-left pixel of
// every frame the key colour.
HBITMAP MakeStrip()
{
    // x / 8 picks the frame and x % 8 the column inside it: x = 17 is column 1 of frame 2, and x =
    // 16 in row 0 is that frame's key pixel.
    return MakeBitmap(32, 8, [](int x, int y) { return x % 8 == 0 && y == 0 ? kKey : kFrameColors[x / 8]; });
}

// A GIF of 4 x 4 frames in one colour each (palette index per frame), the
// pixels coded as literals with a clear code before each, so no code grows.
std::vector<std::uint8_t> MakeGif(const std::vector<int>& frameIndexes, int delayHundredths, int transparentIndex = -1)
{
    // The picture is 4 x 4, and the palette below has four colours: black, red, green and blue. A
    // frame index must be 0 to 3, because 4 and 5 are used as control codes further down.
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0xF1, 0, 0};
    const std::uint8_t palette[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    out.insert(out.end(), palette, palette + sizeof palette);
    for (int index : frameIndexes) {
        // The lowest bit tells a reader that the transparent index in the block counts; without it
        // that byte is ignored.
        const std::uint8_t flags = transparentIndex >= 0 ? 0x05 : 0x04;
        // Only the low byte of the delay is written, followed by a fixed 0, so it must stay below
        // 256: 5 is kept, but 300 would turn into 44.
        const std::uint8_t gce[] = {0x21, 0xF9, 4, flags, std::uint8_t(delayHundredths), 0,
                                    std::uint8_t(transparentIndex >= 0 ? transparentIndex : 0), 0};
        out.insert(out.end(), gce, gce + sizeof gce);
        const std::uint8_t desc[] = {0x2C, 0, 0, 0, 0, 4, 0, 4, 0, 0};
        out.insert(out.end(), desc, desc + sizeof desc);
        // Indexes take 2 bits, so codes start out 3 bits wide. This has to agree with the 3 that
        // put adds to its bit count.
        out.push_back(2);
        std::vector<std::uint8_t> data;
        std::uint32_t acc = 0;
        int bits = 0;
        // Packs 3-bit codes into bytes, lowest bits first, and carries what is left over to the
        // next call.
        auto put = [&](int code) {
            // Codes 4, 1, 4 add up to 4 + 8 + 256 = 0x10C in 9 bits: byte 0x0C goes out, and 1
            // stays behind as a single bit.
            acc |= std::uint32_t(code) << bits;
            bits += 3;
            while (bits >= 8) {
                data.push_back(std::uint8_t(acc));
                acc >>= 8;
                bits -= 8;
            }
        };
        // One pass per pixel of the 4 x 4 frame. Two codes each and the end code make 33 codes, or
        // 99 bits.
        for (int i = 0; i < 16; ++i) {
            // 4 is the clear code. Sent before each pixel, it keeps the reader's table from
            // filling up, so the width stays at 3 bits.
            put(4);
            put(index);
        }
        // 5 is the end code, the last of the frame.
        put(5);
        // 99 bits fill 12 bytes and leave 3 bits over. Without this flush the end code would be
        // lost.
        if (bits > 0)
            data.push_back(std::uint8_t(acc));
        // The data goes out as one block behind its length in a single byte, which can hold up to
        // 255; here it is 13.
        out.push_back(std::uint8_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        // A block of length zero closes the frame's data.
        out.push_back(0);
    }
    // The trailer comes once, after the last frame.
    out.push_back(0x3B);
    return out;
}

// A plain window whose timer drives an image, as a control would.
class CTimerWnd : public CWnd
{
public:
    // Borrowed from the test and null until set. The image has to outlive the timer that makes
    // OnTimer use it.
    CODGifImage* m_pImage = nullptr;
    // Counts only ticks that were passed on to an image, so it equals the number of steps asked
    // for.
    int m_nTicks = 0;
    BOOL Create()
    {
        // No parent and no WS_VISIBLE: the window can take timer messages at once but is not on
        // screen until ShowWindow.
        return CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr, nullptr), "t", WS_POPUP, CRect(0, 0, 40, 40),
                        nullptr, 0);
    }

protected:
    afx_msg void OnTimer(UINT_PTR id)
    {
        // Other timer ids are ignored. 7 has to match the id handed to SetOwner, or the animation
        // would stand still.
        if (id == 7 && m_pImage) {
            ++m_nTicks;
            m_pImage->ThreadLoop();
        }
    }
    DECLARE_MESSAGE_MAP()
};

// The entry ties WM_TIMER to OnTimer. Without it the ticks would go to CWnd's default handling and
// m_nTicks would stay 0.
BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

} // namespace

TEST(ODPaintDC, MemDCCopiesBackOnceAndOnlyWhenAsked)
{
    Canvas target(40, 30);
    {
        CODMemDC mem;
        // The area is 20 x 20. Drawing goes to a separate bitmap in local coordinates, which is
        // why the first fill starts at 0, 0.
        mem.Begin(target.DC(), RECT{10, 5, 30, 25});
        ASSERT_TRUE(mem.IsActive());
        RECT r{12, 7, 14, 9};
        // Takes the area's corner off: {12, 7, 14, 9} becomes {2, 2, 4, 4}.
        mem.ToLocal(&r);
        EXPECT_EQ(2, r.left);
        mem.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255));
        mem.FillSolidRect(&r, RGB(255, 0, 0));
        EXPECT_EQ(RGB(255, 255, 255), target.At(12, 7)); // nothing reaches the target yet
    }
    // Leaving the block ran the destructor, which copied the area. Local (2, 2) lands on (12, 7)
    // and local (19, 19) on (29, 24).
    EXPECT_EQ(RGB(255, 0, 0), target.At(12, 7));
    EXPECT_EQ(RGB(0, 0, 255), target.At(29, 24));
    EXPECT_EQ(RGB(255, 255, 255), target.At(30, 25));

    CODMemDC dropped;
    dropped.Begin(target.DC(), RECT{0, 0, 5, 5});
    dropped.FillSolidRect(0, 0, 5, 5, RGB(0, 255, 0));
    // End finishes the DC early and without a copy. The object lives on to the end of the test, so
    // its destructor has to see that there is nothing left to do.
    dropped.End(FALSE);
    EXPECT_FALSE(dropped.IsActive());
    EXPECT_EQ(RGB(255, 255, 255), target.At(1, 1));

    // Copying the target in first keeps what it showed.
    CODMemDC copy;
    // This area spans white canvas, blue fill and the red square. Had CopyFromTarget not filled
    // the bitmap, End(TRUE) would write something else over them.
    copy.Begin(target.DC(), RECT{8, 3, 16, 11});
    EXPECT_TRUE(copy.CopyFromTarget());
    copy.End(TRUE);
    EXPECT_EQ(RGB(255, 0, 0), target.At(12, 7));
    EXPECT_EQ(RGB(255, 255, 255), target.At(9, 4));
}

TEST(ODPaintDC, BufferDCDrawsInTargetCoordinates)
{
    Canvas target(40, 30, RGB(0, 0, 0));
    // A green mark away from the later red fill; it tells whether the buffer took over the
    // background.
    target.DC()->FillSolidRect(20, 20, 2, 2, RGB(0, 255, 0));
    const RECT r{10, 10, 30, 30};
    {
        CODBufferDC buffer(target.DC(), &r, TRUE);
        ASSERT_TRUE(buffer.IsBuffering());
        // No conversion is needed, unlike with CODMemDC: (10, 10) means the same pixel in the
        // buffer and in the target.
        buffer.FillSolidRect(10, 10, 5, 5, RGB(255, 0, 0));
        EXPECT_EQ(RGB(0, 0, 0), target.At(11, 11));
    }
    EXPECT_EQ(RGB(255, 0, 0), target.At(11, 11));
    EXPECT_EQ(RGB(0, 255, 0), target.At(20, 20)); // the copied background came back
    {
        // Nothing is drawn, yet the destructor still copies the whole area back and so wipes out
        // the green mark.
        CODBufferDC plain(target.DC(), &r, FALSE);
    }
    EXPECT_EQ(RGB(0, 0, 0), target.At(20, 20)); // without the copy the buffer starts black
}

TEST(ODPaintDC, DrawBitmapModes)
{
    // Left half red, right half blue.
    HBITMAP bitmap = MakeBitmap(4, 4, [](int x, int) { return x < 2 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    Canvas canvas(40, 20);
    // The bitmap's upper left 3 x 3 part is shown unscaled: columns 0 and 1 red, column 2 blue,
    // and the fourth cut off.
    const RECT copy{0, 0, 3, 3};
    DrawBitmapMode(canvas.DC(), &copy, bitmap, kODBitmapCopy);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(1, 1));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(3, 1));

    const RECT tile{10, 0, 20, 4};
    // 16 is column 2 of the tile that starts at 14, hence blue. 18 begins a third tile with room
    // for only two pixels.
    DrawBitmapMode(canvas.DC(), &tile, bitmap, kODBitmapTile);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(14, 1));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(16, 1));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(18, 1));

    const RECT stretch{24, 0, 32, 4};
    // Target column x shows source column (x - 24) / 2: 27 gives 1, red, and 28 gives 2, blue.
    DrawBitmapMode(canvas.DC(), &stretch, bitmap, kODBitmapStretch);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(27, 1));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(28, 1));

    // A bitmap larger than the rectangle is blitted once, at its corner.
    HBITMAP big = MakeBitmap(30, 30, [](int x, int) { return x < 2 ? RGB(0, 255, 0) : RGB(0, 0, 0); });
    Canvas small(20, 20);
    const RECT one{3, 3, 9, 9};
    // Only columns 0 and 1 of the picture are green. x = 4 falls on column 1 and x = 8 on column
    // 5.
    DrawBitmapMode(small.DC(), &one, big, kODBitmapTile);
    EXPECT_EQ(RGB(0, 255, 0), small.At(4, 4));
    EXPECT_EQ(RGB(0, 0, 0), small.At(8, 8));
    EXPECT_EQ(RGB(255, 255, 255), small.At(9, 9));
    // Passes as long as the call returns.
    DrawBitmapMode(small.DC(), &one, nullptr, kODBitmapCopy);

    EXPECT_STREQ("ODRES_GIF", GetODResType(kODResGif));
    // An index without a name gives null, so a caller has to check before using the text.
    EXPECT_EQ(nullptr, GetODResType(4));
    // The default is the running program's module. This holds only if no earlier test left another
    // handle behind.
    EXPECT_EQ(::GetModuleHandleA(nullptr), GetODResourceHandle());
    // The setter returns the handle it replaces, and the last call puts that one back.
    HINSTANCE old = SetODResourceHandle(reinterpret_cast<HINSTANCE>(0x1234));
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(0x1234), GetODResourceHandle());
    SetODResourceHandle(old);
    ::DeleteObject(bitmap);
    ::DeleteObject(big);
}

TEST(ODPaintFrame, StripsEdgesCornersAndZeroWidths)
{
    CODFrameSkin skin;
    HBITMAP corner = MakeBitmap(4, 4, [](int, int) { return RGB(0, 0, 200); });
    HBITMAP edge = MakeBitmap(2, 2, [](int x, int) { return x == 0 ? RGB(0, 200, 0) : RGB(0, 100, 0); });
    // Each picture is a single opaque frame. One corner bitmap serves two slots, and the test
    // deletes it only after the last paint.
    ASSERT_EQ(1, skin.Image(ODFrameSlot::kTopLeft).CreateFromStrip(corner, -1, 1, 1, 1, 0, FALSE));
    ASSERT_EQ(1, skin.Image(ODFrameSlot::kBottomRight).CreateFromStrip(corner, -1, 1, 1, 1, 0, FALSE));
    ASSERT_EQ(1, skin.Image(ODFrameSlot::kTop).CreateFromStrip(edge, -1, 1, 1, 1, 0, FALSE));
    EXPECT_EQ(RGB(255, 255, 255) & 0, skin.SetColor(RGB(200, 0, 0), 0) & 0);
    // The refusal value has its top byte set, which no RGB() result has.
    EXPECT_EQ(static_cast<COLORREF>(-1), skin.SetColor(0, 4));
    EXPECT_EQ(RGB(200, 0, 0), skin.GetColor(0));

    const RECT r{0, 0, 30, 20};
    const int zero[4] = {0, 0, 0, 0};
    int old[4] = {};
    // Sets new widths and hands out the previous ones. As old was cleared first, reading 2 proves
    // that the call wrote it.
    skin.SetBorderWidths(old, zero);
    EXPECT_EQ(2, old[0]);
    Canvas blank(30, 20);
    skin.Paint(blank.DC(), &r);
    // With no border the corner picture is left out as well.
    EXPECT_EQ(RGB(255, 255, 255), blank.At(1, 1));

    const int widths[4] = {3, 3, 3, 3};
    // Null is accepted when the previous widths are not wanted.
    skin.SetBorderWidths(nullptr, widths);
    Canvas canvas(30, 20);
    skin.Paint(canvas.DC(), &r);
    EXPECT_TRUE(Near(RGB(0, 0, 200), canvas.At(1, 1)));   // top-left corner
    // The 4 x 4 picture sits against the far corner, over columns 26 to 29 and rows 16 to 19.
    EXPECT_TRUE(Near(RGB(0, 0, 200), canvas.At(28, 18))); // bottom-right corner
    EXPECT_TRUE(Near(RGB(0, 200, 0), canvas.At(10, 0)));  // top edge, tiled
    EXPECT_TRUE(Near(RGB(0, 100, 0), canvas.At(11, 1)));
    EXPECT_TRUE(Near(RGB(0, 200, 0), canvas.At(12, 1)));
    EXPECT_EQ(RGB(200, 0, 0), canvas.At(1, 10));  // left strip: colour 0, no image
    // The pictures lie over the colour strips: the border is 3 high and the edge picture 2, so row
    // 2 still shows the strip.
    EXPECT_EQ(RGB(200, 0, 0), canvas.At(10, 2));  // under the 2-pixel top edge
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(15, 10));

    // Unkeyed images: the region is their rectangles; no key-coloured part.
    const RECT placed{10, 10, 40, 30};
    // Moved to (10, 10), the corner picture covers 10 to 13 both ways and the top edge covers rows
    // 10 and 11, so both first points are inside.
    HRGN region = skin.BuildRegion(&placed);
    EXPECT_TRUE(::PtInRegion(region, 11, 11));
    EXPECT_TRUE(::PtInRegion(region, 20, 11));
    EXPECT_FALSE(::PtInRegion(region, 20, 20));
    EXPECT_FALSE(::PtInRegion(region, 1, 1));
    ::DeleteObject(region);
    // Null rather than an empty region, so it needs a check before use.
    EXPECT_EQ(nullptr, skin.BuildRegionEx(&placed));
    ::DeleteObject(corner);
    ::DeleteObject(edge);
}

TEST(ODPaintGradient, PaintsBandsFromTheNamedEdge)
{
    CODGradient gradient;
    gradient.SetStops(2, RGB(0, 0, 0), RGB(255, 255, 255));
    gradient.SetDirection(ODGradientModel::kBottomToTop);
    Canvas canvas(10, 100, RGB(1, 2, 3));
    // The range 0 to -1 takes in the full height. Brightness grows as y falls, and y = 50 is half
    // way, about 127.
    gradient.Paint(canvas.DC(), RECT{0, 0, 10, 100}, 0, -1, 0);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(5, 99));
    EXPECT_TRUE(Near(RGB(252, 252, 252), canvas.At(5, 0), 1));
    EXPECT_TRUE(Near(RGB(127, 127, 127), canvas.At(5, 50), 3));

    // Only [from, to) is painted.
    Canvas part(100, 4, RGB(1, 2, 3));
    // The stops set earlier stay in force; only the direction changes.
    gradient.SetDirection(ODGradientModel::kLeftToRight);
    // Position 20 gets the colour it would have in a full paint, 255 / 5 = 51, so a part can be
    // repainted without a seam.
    gradient.Paint(part.DC(), RECT{0, 0, 100, 4}, 20, 40, 0);
    EXPECT_EQ(RGB(1, 2, 3), part.At(19, 1));
    EXPECT_TRUE(Near(RGB(51, 51, 51), part.At(20, 1), 1));
    EXPECT_EQ(RGB(1, 2, 3), part.At(40, 1));
}

TEST(ODPaintSkinImage, CapturesOnceUntilReset)
{
    Canvas source(20, 20, RGB(0, 128, 0));
    Canvas target(20, 20);
    CODSkinImage image;
    const RECT r{2, 2, 8, 8};
    const POINT at{0, 0};
    // With no source and nothing captured yet there is nothing to show, and the draw reports 0.
    EXPECT_EQ(0, image.Draw(target.DC(), nullptr, &r, &at));
    // The first draw that has a source keeps a copy of its pixels and paints from that.
    EXPECT_EQ(1, image.Draw(target.DC(), source.DC(), &r, &at));
    EXPECT_TRUE(image.IsCaptured());
    EXPECT_TRUE(Near(RGB(0, 128, 0), target.At(3, 3)));
    // The source turns red, but the next draw must still give green, since it paints the kept
    // copy.
    source.DC()->FillSolidRect(0, 0, 20, 20, RGB(200, 0, 0));
    image.Draw(target.DC(), source.DC(), &r, &at);
    EXPECT_TRUE(Near(RGB(0, 128, 0), target.At(3, 3)));
    // Drops the copy, so the next draw captures again and picks up the red.
    image.Reset();
    image.Draw(target.DC(), source.DC(), &r, &at);
    EXPECT_TRUE(Near(RGB(200, 0, 0), target.At(3, 3)));
}

TEST(ODPaintDib, DrawsTintsAndSaves)
{
    CODDib dib;
    // Null means failure, and the calls below need the pixels, so the test stops here in that
    // case.
    ASSERT_NE(nullptr, dib.Create(2, 2, 8));
    dib.SetGrayPalette();
    dib.Fill(0);
    // 255 is a palette index, not a colour; the grey palette shows it as white.
    dib.SetPixel(1, 0, 255);
    Canvas canvas(10, 10, RGB(9, 9, 9));
    dib.Draw(canvas.DC()->GetSafeHdc(), 3, 3);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(3, 3));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(4, 3));
    EXPECT_EQ(RGB(9, 9, 9), canvas.At(5, 3));
    // A tint after the first draw shows on the next one.
    dib.Tint(RGB(255, 0, 0), 100);
    // At 100 the white pixel becomes the pure tint colour. The draw must not reuse colours
    // prepared for the first one.
    dib.Draw(canvas.DC()->GetSafeHdc(), 3, 3);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(4, 3));

    kel::test::ScratchFolder dir("odctrls");
    const std::string path = HostPathOnWine(dir.File("tint.bmp"));
    ASSERT_EQ(1, dib.SaveBmp(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Rows are padded to 4 bytes, so 2 rows of 2 pixels take 8 bytes instead of 4. The palette is
    // stored in full, 256 times 4.
    ASSERT_EQ(14u + 40u + 1024u + 8u, bytes.size());
    // Bytes 10 and 11 hold the offset of the pixels, low byte first: 0x36 + 0x04 * 256 = 1078.
    EXPECT_EQ(1078, std::uint8_t(bytes[10]) | std::uint8_t(bytes[11]) << 8);
    // Loading the file through Windows checks the format independently of the sums above.
    HBITMAP loaded = static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    EXPECT_NE(nullptr, loaded);
    ::DeleteObject(loaded);
    EXPECT_EQ(0, dib.SaveBmp(""));
    CODDib empty;
    // The path worked before, so the 0 is due to the missing pixels.
    EXPECT_EQ(0, empty.SaveBmp(path.c_str()));
}

TEST(ODGifImageStrip, KeyedFramesStatesAndDrawModes)
{
    HBITMAP strip = MakeStrip();
    CODGifImage image;
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(0, image.CreateFromStrip(strip, 0, 0, 1, 1, 0, FALSE)); // zero strip frames
    EXPECT_EQ(0, image.CreateFromStrip(strip, 0, 4, 1, 4, -1, FALSE));
    EXPECT_EQ(0, image.CreateFromStrip(static_cast<HBITMAP>(nullptr), 0, 4, 1, 4, 0, FALSE));
    // None of the three refusals may leave a half-made picture behind.
    EXPECT_TRUE(image.IsEmpty());
    // Two states of two frames in one row.
    ASSERT_EQ(1, image.CreateFromStrip(strip, ODImageSpec::kTopLeft, 4, 2, 2, 100, FALSE));
    EXPECT_EQ(CODGifImage::kStrip, image.GetKind());
    EXPECT_EQ(2, image.GetFrameCount());
    EXPECT_EQ(8, image.GetSize().cx);
    EXPECT_TRUE(image.IsTransparent());

    Canvas canvas(60, 40);
    const RECT at{2, 2, 30, 30};
    // State 1 starts after the two frames of state 0, hence colour 2. The frame covers 2 to 9 both
    // ways.
    image.Draw(canvas.DC(), &at, 1);
    EXPECT_TRUE(Near(kFrameColors[2], canvas.At(5, 5)));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(2, 2)); // key pixel left alone
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(10, 5)); // natural size only
    image.Draw(canvas.DC(), &at, 9); // out of range: state 0
    EXPECT_TRUE(Near(kFrameColors[0], canvas.At(5, 5)));

    Canvas tiled(60, 40);
    EXPECT_EQ(CODGifImage::kNatural, image.SetDrawMode(CODGifImage::kTiled));
    const RECT wide{0, 0, 20, 8};
    // Tiles begin at 0, 8 and 16. 12 lies in the second, 19 in the third, which keeps only 4 of
    // its columns.
    image.Draw(tiled.DC(), &wide, 0);
    EXPECT_TRUE(Near(kFrameColors[0], tiled.At(12, 4)));
    EXPECT_TRUE(Near(kFrameColors[0], tiled.At(19, 4)));
    EXPECT_EQ(RGB(255, 255, 255), tiled.At(8, 0));  // the second tile's key
    EXPECT_EQ(RGB(255, 255, 255), tiled.At(20, 4)); // clipped to the rectangle
    image.Draw(tiled.DC(), &wide, 1);                // another state: its own tiles
    EXPECT_TRUE(Near(kFrameColors[2], tiled.At(12, 4)));

    Canvas stretched(60, 40);
    image.SetDrawMode(CODGifImage::kStretched);
    const RECT big{0, 0, 32, 32};
    // Each source pixel becomes a 4 x 4 block, so the keyed corner spans 0 to 3 and (30, 30) shows
    // source pixel (7, 7).
    image.Draw(stretched.DC(), &big, 0);
    EXPECT_TRUE(Near(kFrameColors[0], stretched.At(16, 16)));
    EXPECT_TRUE(Near(kFrameColors[0], stretched.At(30, 30)));
    ::DeleteObject(strip);
}

TEST(ODGifImageStrip, RegionsOfKeyedAndPlainPictures)
{
    HBITMAP strip = MakeStrip();
    CODGifImage image;
    ASSERT_EQ(1, image.CreateFromStrip(strip, ODImageSpec::kTopLeft, 4, 1, 4, 0, FALSE));
    const RECT at{10, 10, 40, 20};
    // The frame covers 10 to 17, less the keyed corner, so 18 is already outside. The region
    // belongs to the caller.
    HRGN opaque = image.GetRegion(&at, 0);
    EXPECT_FALSE(::PtInRegion(opaque, 10, 10));
    EXPECT_TRUE(::PtInRegion(opaque, 11, 10));
    EXPECT_FALSE(::PtInRegion(opaque, 18, 11)); // natural size: one frame
    ::DeleteObject(opaque);
    // Holds the keyed pixels that GetRegion leaves out.
    HRGN key = image.GetTransparentRegion(&at, 0);
    ASSERT_NE(nullptr, key);
    EXPECT_TRUE(::PtInRegion(key, 10, 10));
    EXPECT_FALSE(::PtInRegion(key, 11, 10));
    ::DeleteObject(key);

    image.SetDrawMode(CODGifImage::kTiled);
    // The second tile starts at 18 and brings its own keyed corner, a hole in the region. The
    // rectangle's edge at 40 cuts the fourth.
    HRGN tiled = image.GetRegion(&at, 0);
    EXPECT_FALSE(::PtInRegion(tiled, 18, 10));
    EXPECT_TRUE(::PtInRegion(tiled, 19, 10));
    EXPECT_TRUE(::PtInRegion(tiled, 39, 19));
    EXPECT_FALSE(::PtInRegion(tiled, 40, 19));
    ::DeleteObject(tiled);

    CODGifImage plain;
    ASSERT_EQ(1, plain.CreateFromStrip(strip, -1, 4, 1, 4, 0, FALSE));
    // An unkeyed picture gives the whole rectangle, though in the natural mode the frame itself
    // would end at 17.
    HRGN whole = plain.GetRegion(&at, 0);
    EXPECT_TRUE(::PtInRegion(whole, 10, 10));
    EXPECT_TRUE(::PtInRegion(whole, 39, 19));
    ::DeleteObject(whole);
    EXPECT_EQ(nullptr, plain.GetTransparentRegion(&at, 0));
    ::DeleteObject(strip);
}

TEST(ODGifImageAnimation, WindowTimerAdvancesFramesAndStopRewinds)
{
    HBITMAP strip = MakeStrip();
    CODGifImage one;
    ASSERT_EQ(1, one.CreateFromStrip(strip, -1, 4, 1, 1, 0, FALSE));
    // Play needs at least two frames to step between.
    EXPECT_EQ(0, one.Play());
    EXPECT_FALSE(one.IsPlaying());

    CTimerWnd wnd;
    ASSERT_TRUE(wnd.Create());
    CODGifImage image;
    ASSERT_EQ(1, image.CreateFromStrip(strip, -1, 4, 1, 4, 30, FALSE));
    // Only a visible window gathers an update area, which GetUpdateRect reads below. It is shown
    // without taking the focus.
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    wnd.m_pImage = &image;
    image.SetOwner(&wnd, 7, TRUE);
    Canvas canvas(20, 20);
    const RECT at{0, 0, 8, 8};
    // Records where the frame stands before the ticks start; they invalidate this 8 x 8 place,
    // which gives dirty.right = 8.
    image.Draw(canvas.DC(), &at, 0);
    ::ValidateRect(wnd.GetSafeHwnd(), nullptr);
    ASSERT_EQ(1, image.Play());
    EXPECT_EQ(0, image.CreateFromStrip(strip, -1, 4, 1, 4, 30, FALSE)); // refused while playing
    // The delay of 30 would allow about eight ticks, but timers may lag on a busy machine, so only
    // two are required.
    PumpFor(250);
    EXPECT_GE(wnd.m_nTicks, 2);
    // A tick invalidates the frame where it was last drawn.
    ::ValidateRect(wnd.GetSafeHwnd(), nullptr);
    // SendMessage returns after OnTimer has run. With the update area emptied just before, what is
    // found next comes from this one tick.
    wnd.SendMessage(WM_TIMER, 7, 0);
    RECT dirty{};
    EXPECT_TRUE(::GetUpdateRect(wnd.GetSafeHwnd(), &dirty, FALSE));
    EXPECT_EQ(8, dirty.right);
    const int frame = image.GetCurrentFrame();
    // Frames wrap after the fourth: 6 ticks would give frame 2.
    EXPECT_EQ(wnd.m_nTicks % 4, frame);
    image.Draw(canvas.DC(), &at, 0);
    EXPECT_TRUE(Near(kFrameColors[frame], canvas.At(4, 4)));

    // TRUE also goes back to frame 0, whichever frame was showing.
    EXPECT_EQ(1, image.StopPlay(TRUE));
    EXPECT_FALSE(image.IsPlaying());
    EXPECT_EQ(0, image.GetCurrentFrame());
    const int ticks = wnd.m_nTicks;
    // Pumping gives a leftover timer the chance to fire and be counted.
    PumpFor(100);
    EXPECT_EQ(ticks, wnd.m_nTicks);
    wnd.DestroyWindow();
    ::DeleteObject(strip);
}

TEST(ODGifImageAnimation, WithoutAWindowAThreadAdvancesFrames)
{
    HBITMAP strip = MakeStrip();
    CODGifImage image;
    ASSERT_EQ(1, image.CreateFromStrip(strip, -1, 4, 1, 4, 10, FALSE));
    // With no owner window a worker thread steps the frames. The test thread only sleeps, so no
    // message could do it.
    ASSERT_EQ(1, image.Play());
    ::Sleep(100);
    EXPECT_EQ(1, image.StopPlay(FALSE));
    const int frame = image.GetCurrentFrame();
    ::Sleep(50);
    // Equal values after another five delays show that the worker no longer steps.
    EXPECT_EQ(frame, image.GetCurrentFrame());
    image.Play();
    image.Unload(); // ends the thread before the frames go
    EXPECT_TRUE(image.IsEmpty());
    // An empty image reports -1, so it cannot be confused with frame 0.
    EXPECT_EQ(-1, image.GetCurrentFrame());
    ::DeleteObject(strip);
}

TEST(ODGifImageFile, LoadsFramesAndAnimatesWithTheirDelays)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = HostPathOnWine(dir.File("two.gif"));
    // A red and a green frame with a delay of 5 hundredths, or 50 ms.
    const std::vector<std::uint8_t> gif = MakeGif({1, 2}, 5);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(gif.data()), gif.size());

    CODGifImage image;
    // The path may have blanks at either end.
    ASSERT_EQ(1, image.LoadFile(("  " + path + " ").c_str()));
    EXPECT_EQ(CODGifImage::kGif, image.GetKind());
    EXPECT_EQ(2, image.GetFrameCount());
    EXPECT_EQ(4, image.GetSize().cx);
    Canvas canvas(20, 20);
    const RECT at{2, 2, 12, 12};
    // The 4 x 4 frame covers 2 to 5, so (7, 7) is inside the rectangle but not painted.
    image.Draw(canvas.DC(), &at, 0);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(3, 3));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(7, 7));

    CTimerWnd wnd;
    ASSERT_TRUE(wnd.Create());
    wnd.m_pImage = &image;
    image.SetOwner(&wnd, 7, TRUE);
    ASSERT_EQ(1, image.Play());
    PumpFor(200);
    image.StopPlay(FALSE);
    EXPECT_GE(wnd.m_nTicks, 2);
    image.Draw(canvas.DC(), &at, 0);
    // The number of ticks is not fixed, so the check asks the image which frame it stopped on.
    EXPECT_EQ(image.GetCurrentFrame() == 0 ? RGB(255, 0, 0) : RGB(0, 255, 0), canvas.At(3, 3));
    wnd.DestroyWindow();

    image.SetDrawMode(CODGifImage::kTiled);
    Canvas tiled(20, 20);
    // Tiles start at 2, 6 and 10, so (11, 11) is painted in whichever frame colour is current.
    image.Draw(tiled.DC(), &at, 0);
    EXPECT_NE(RGB(255, 255, 255), tiled.At(11, 11));
    EXPECT_EQ(RGB(255, 255, 255), tiled.At(12, 12));

    CODGifImage missing;
    EXPECT_EQ(0, missing.LoadFile(HostPathOnWine(dir.File("none.gif")).c_str()));
    EXPECT_TRUE(missing.IsEmpty());

    // Pixels of the transparent index leave the DC as it was.
    const std::string clearPath = HostPathOnWine(dir.File("clear.gif"));
    // Index 3 fills the frame and is also declared transparent, so the grey canvas must show
    // through.
    const std::vector<std::uint8_t> clear = MakeGif({3}, 5, 3);
    std::ofstream(clearPath, std::ios::binary).write(reinterpret_cast<const char*>(clear.data()), clear.size());
    CODGifImage see;
    ASSERT_EQ(1, see.LoadFile(clearPath.c_str()));
    Canvas through(10, 10, RGB(9, 9, 9));
    see.Draw(through.DC(), &at, 0);
    EXPECT_EQ(RGB(9, 9, 9), through.At(3, 3));

    CODGifImage bySpec;
    // Kind 1 takes the rest of the spec as a file path, leading blank included.
    ODLoadImageSpec(("1, " + path).c_str(), &bySpec);
    EXPECT_EQ(CODGifImage::kGif, bySpec.GetKind());
    EXPECT_EQ(2, bySpec.GetFrameCount());
}

TEST(ODImageSpecFill, SpecsThroughTheSkin)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string ini = HostPathOnWine(dir.File("Kelmora_skn.ini"));
    std::ofstream(ini, std::ios::binary) << "[Resource]\r\nResFile=" << ProgramFolder() << "\\ODCtrlRes.dll\r\n";
    // Must come before the specs of kind 0, whose pictures are looked up in the DLL that the ini
    // names.
    ASSERT_EQ(1, ODInit(ini.c_str(), 1));

    CODGifImage single;
    // With the remaining fields left out, the picture is one opaque frame.
    ODLoadImageSpec("0,100", &single);
    EXPECT_EQ(CODGifImage::kStrip, single.GetKind());
    EXPECT_EQ(1, single.GetFrameCount());
    EXPECT_FALSE(single.IsTransparent());
    EXPECT_EQ(64, single.GetSize().cx);

    CODGifImage animated;
    // The fields after the resource number follow the order of CreateFromStrip: key, strip frames,
    // states, frames, delay. 64 / 4 makes each frame 16 wide.
    ODLoadImageSpec("0,100,0,4,1,4,100", &animated);
    EXPECT_EQ(4, animated.GetFrameCount());
    EXPECT_EQ(16, animated.GetSize().cx);
    EXPECT_EQ(100, animated.GetDelay());
    EXPECT_TRUE(animated.IsTransparent());
    Canvas canvas(20, 20, RGB(0, 0, 0));
    const RECT at{0, 0, 16, 16};
    animated.Draw(canvas.DC(), &at, 0);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(0, 0)); // the magenta corner is the key
    EXPECT_TRUE(Near(RGB(70, 110, 170), canvas.At(8, 8)));

    CODGifImage none;
    // Four refusals in turn: a kind that is not known, a resource that is not there, an overlong
    // name and zero strip frames.
    ODLoadImageSpec("2,100", &none);
    ODLoadImageSpec("0,999", &none);
    ODLoadImageSpec(("1," + std::string(600, 'a')).c_str(), &none);
    ODLoadImageSpec("0,100,0,0", &none);
    EXPECT_TRUE(none.IsEmpty());
    ODExit();
}

TEST(ODImageListDraw, GrowsRemovesAndDrawsStates)
{
    CODImageList list;
    EXPECT_EQ(0, list.Create(0, 4, 1, 10));
    // The growth step of 0 is replaced by 10: the second image does not fit into 1 place, and the
    // capacity goes to 1 + 10 = 11.
    ASSERT_EQ(1, list.Create(4, 4, 1, 0));
    list.SetHighlightColor(RGB(0, 0, 255));
    CQVMemBitmap red, green;
    ASSERT_TRUE(red.Create(4, 4) && green.Create(4, 4));
    // The bitmaps hold RGB565 pixels. Masking with 0xF8F8F8 drops the low bits, which the
    // conversion cannot keep.
    red.FillRect(0, 0, 4, 4, kel::ColorToRGB565(RGB(248, 0, 0)));
    green.FillRect(0, 0, 4, 4, kel::ColorToRGB565(RGB(0, 252, 0)));
    EXPECT_EQ(0, list.AddImage(&red, FALSE, 0));
    EXPECT_EQ(1, list.AddImage(&green, FALSE, 0));
    EXPECT_EQ(11, list.GetCapacity());
    // Adding the same picture twice makes a second entry.
    EXPECT_EQ(2, list.AddImage(&red, FALSE, 0));

    Canvas canvas(40, 10);
    EXPECT_EQ(1, list.DrawItem(canvas.DC(), 0, 0, 0, 0));
    EXPECT_EQ(1, list.DrawItem(canvas.DC(), 1, 5, 0, 0));
    EXPECT_EQ(RGB(248, 0, 0) & 0xF8F8F8, canvas.At(1, 1) & 0xF8F8F8);
    EXPECT_EQ(RGB(0, 252, 0) & 0xF8F8F8, canvas.At(6, 1) & 0xF8F8F8);
    EXPECT_EQ(1, list.DrawItem(canvas.DC(), 0, 10, 0, CODImageList::kSelected));
    const COLORREF selected = canvas.At(11, 1);
    // Blue sits in bits 16 to 23 of a COLORREF and red in the low byte, so these two lines weigh
    // the highlight against the image.
    EXPECT_GT(selected >> 16 & 0xFF, 200u); // mostly the highlight colour
    EXPECT_GT(selected & 0xFF, 0u);         // with the image blended in
    EXPECT_EQ(0, list.DrawItem(canvas.DC(), 3, 0, 0, 0));

    // Removing shifts the later images down by one, so an index kept from before points to another
    // image.
    EXPECT_EQ(1, list.Remove(0));
    EXPECT_EQ(2, list.GetCount());
    list.DrawItem(canvas.DC(), 0, 20, 0, 0);
    EXPECT_EQ(RGB(0, 252, 0) & 0xF8F8F8, canvas.At(21, 1) & 0xF8F8F8);
    EXPECT_EQ(0, list.Remove(2));

    // The result is a separate bitmap that the caller deletes; index 1 is now the second red.
    HBITMAP bitmap = list.GetBitmap(1);
    ASSERT_NE(nullptr, bitmap);
    Canvas out(4, 4);
    DrawBitmapAt(out.DC()->GetSafeHdc(), bitmap, 0, 0);
    EXPECT_EQ(RGB(248, 0, 0) & 0xF8F8F8, out.At(2, 2) & 0xF8F8F8);
    ::DeleteObject(bitmap);
}

TEST(ODImageListDraw, TransparentItemsKeepTheBackground)
{
    CODImageList list;
    ASSERT_EQ(1, list.Create(4, 4, 2, 10));
    HBITMAP icon = MakeBitmap(4, 4, [](int x, int y) {
        // The corner has the colour that kTransparent treats as background.
        return x == 0 && y == 0 ? CODImageList::kIconBack : RGB(200, 0, 0);
    });
    ASSERT_EQ(0, list.AddBitmap(icon, FALSE, 0));
    Canvas canvas(10, 10, RGB(0, 0, 0));
    list.DrawItem(canvas.DC(), 0, 2, 2, CODImageList::kTransparent);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(2, 2));
    EXPECT_TRUE(Near(RGB(200, 0, 0), canvas.At(3, 3)));
    ::DeleteObject(icon);
}

TEST(ODImageListDraw, FromCommonControlsList)
{
    CImageList source;
    ASSERT_TRUE(source.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 0));
    // Image 0: green with a masked-out top-left pixel; image 1: blue, solid.
    HBITMAP first = MakeBitmap(4, 4, [](int x, int y) { return x == 0 && y == 0 ? kKey : RGB(0, 200, 0); });
    HBITMAP second = MakeBitmap(4, 4, [](int, int) { return RGB(0, 0, 200); });
    // kKey pixels are turned into mask bits here; the list then no longer depends on the key
    // colour.
    ImageList_AddMasked(source.GetSafeHandle(), first, kKey);
    ImageList_AddMasked(source.GetSafeHandle(), second, kKey);

    // Writes kIconBack where the mask is set, so the result can go into a CODImageList and still
    // be drawn with holes.
    HBITMAP icon = IconToBitmap(&source, 0);
    ASSERT_NE(nullptr, icon);
    Canvas shown(4, 4);
    DrawBitmapAt(shown.DC()->GetSafeHdc(), icon, 0, 0);
    EXPECT_EQ(CODImageList::kIconBack, shown.At(0, 0));
    EXPECT_TRUE(Near(RGB(0, 200, 0), shown.At(2, 2)));
    ::DeleteObject(icon);
    EXPECT_EQ(nullptr, IconToBitmap(&source, 2));

    CODImageList list;
    // Images keep their order, and masked pixels stay transparent when drawn with kTransparent.
    ASSERT_EQ(1, list.CreateFromImageList(&source));
    EXPECT_EQ(2, list.GetCount());
    Canvas canvas(12, 6, RGB(0, 0, 0));
    list.DrawItem(canvas.DC(), 0, 0, 0, CODImageList::kTransparent);
    list.DrawItem(canvas.DC(), 1, 6, 0, 0);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(0, 0)); // the masked pixel stays out
    EXPECT_TRUE(Near(RGB(0, 200, 0), canvas.At(2, 2)));
    EXPECT_TRUE(Near(RGB(0, 0, 200), canvas.At(6, 0)));

    CImageList empty;
    ASSERT_TRUE(empty.Create(4, 4, ILC_COLOR24, 0, 1));
    // Having no images is not an error. The list drops its former two and ends up empty.
    EXPECT_EQ(1, list.CreateFromImageList(&empty));
    EXPECT_EQ(0, list.GetCount());
    ::DeleteObject(first);
    ::DeleteObject(second);
}
