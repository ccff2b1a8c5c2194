// What the owner-draw painting tests draw with: the program's application
// object, a white canvas seen through an MFC device context, bitmaps drawn
// by a callback (tests/support), a keyed strip of four frames and small GIF files.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/support/win32/Canvas.h"

namespace kel::test {

// The shared canvas, white unless told, seen through the MFC device context
// the painters take.
class PaintCanvas : public Canvas
{
public:
    PaintCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : Canvas(width, height, fill) {}
    CDC* DC() { return CDC::FromHandle(dc()); }
};

inline bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

constexpr COLORREF kKey = RGB(255, 0, 255);
inline const COLORREF kFrameColors[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};

// Four 8 x 8 frames, each filled with its colour, the top-left pixel of
// every frame the key colour.
HBITMAP MakeStrip();

// A GIF of 4 x 4 frames in one colour each (palette index per frame), the
// pixels coded as literals with a clear code before each, so no code grows.
std::vector<std::uint8_t> MakeGif(const std::vector<int>& frameIndexes, int delayHundredths, int transparentIndex = -1);

} // namespace kel::test
