/*
 * Derives the client area, the close box, the hit answer and the painting steps of a self-drawn
 * frame from the sizes of its pictures. Nothing is stored between calls, so painting and hit
 * testing agree only when both get the same sizes and window extent. FrameHitTest asks the two
 * rectangle functions in turn.
 */
#include "ui/QVFrameDlgGeometry.h"

namespace kel {

namespace {

int W(const FrameSizes& s, FramePart p)
{
    return s.w[static_cast<std::size_t>(p)];
}

int H(const FrameSizes& s, FramePart p)
{
    return s.h[static_cast<std::size_t>(p)];
}

} // namespace

QVRect FrameClientRect(const FrameSizes& s, int w, int h)
{
    return QVRect{W(s, kFrameLeftEdge), H(s, kFrameCaptionMiddle), w - W(s, kFrameRightEdge),
                  h - H(s, kFrameBottomEdge)};
}

QVRect FrameCloseBox(const FrameSizes& s, int w)
{
    // The strip holds its four states side by side: 80 wide means a box of 20.
    const int boxW = W(s, kFrameCloseBox) / 4;
    const int boxH = H(s, kFrameCloseBox);
    const int right = w - W(s, kFrameRightEdge) - 4;
    const int top = (H(s, kFrameCaptionLeft) - boxH) / 2;
    return QVRect{right - boxW, top, right, top + boxH};
}

FrameHit FrameHitTest(const FrameSizes& s, int w, int h, int x, int y)
{
    // The close box is tested before the caption because it normally lies within the caption band,
    // which would otherwise answer for it.
    if (FrameClientRect(s, w, h).Contains(x, y))
        return FrameHit::Client;
    if (FrameCloseBox(s, w).Contains(x, y))
        return FrameHit::Close;
    if (x >= 0 && x < w && y >= 4 && y < H(s, kFrameCaptionMiddle))
        return FrameHit::Caption;
    return FrameHit::Nowhere;
}

std::array<FrameStep, 8> PlanFrame(const FrameSizes& s, int w, int h)
{
    const int clW = W(s, kFrameCaptionLeft), clH = H(s, kFrameCaptionLeft);
    const int crW = W(s, kFrameCaptionRight), crH = H(s, kFrameCaptionRight);
    const int cmH = H(s, kFrameCaptionMiddle);
    const int blW = W(s, kFrameBottomLeft), blH = H(s, kFrameBottomLeft);
    const int brW = W(s, kFrameBottomRight), brH = H(s, kFrameBottomRight);
    const int beH = H(s, kFrameBottomEdge);
    // Each edge starts and ends at its own neighbouring corners, which may differ in size: with w
    // = 300 and caption corners of 40 and 60 the middle runs from 40 to 240. A window narrower
    // than its two corners gives an edge whose right lies before its left. Background and close
    // box have no step here.
    return {{
        {kFrameCaptionLeft, MakeRect(0, 0, clW, clH), false, true},
        {kFrameCaptionRight, MakeRect(w - crW, 0, crW, crH), false, true},
        {kFrameCaptionMiddle, QVRect{clW, 0, w - crW, cmH}, true, false},
        {kFrameLeftEdge, QVRect{0, clH, W(s, kFrameLeftEdge), h - blH}, true, false},
        {kFrameRightEdge, QVRect{w - W(s, kFrameRightEdge), crH, w, h - brH}, true, false},
        {kFrameBottomEdge, QVRect{blW, h - beH, w - brW, h}, true, false},
        {kFrameBottomLeft, MakeRect(0, h - blH, blW, blH), false, true},
        {kFrameBottomRight, MakeRect(w - brW, h - brH, brW, brH), false, true},
    }};
}

} // namespace kel
