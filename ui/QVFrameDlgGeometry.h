// The geometry of a dialog that paints its own frame from ten pictures:
// caption left, middle and right, left and right edges, bottom-left,
// bottom edge, bottom-right, background and a 4-state close box.
#pragma once

#include "base/QVRect.h"

#include <array>

namespace kel {

enum FramePart : int {
    kFrameCaptionLeft = 0,
    kFrameCaptionMiddle,
    kFrameCaptionRight,
    kFrameLeftEdge,
    kFrameRightEdge,
    kFrameBottomLeft,
    kFrameBottomEdge,
    kFrameBottomRight,
    kFrameBackground,
    kFrameCloseBox,
    kFrameParts
};

struct FrameSizes {
    std::array<int, kFrameParts> w{};
    std::array<int, kFrameParts> h{};
};

// The client area inside a w x h window.
QVRect FrameClientRect(const FrameSizes& s, int w, int h);
// The close box: one state of the strip, its right edge 4 pixels inside
// the right edge picture, centred on the caption-left height.
QVRect FrameCloseBox(const FrameSizes& s, int w);

enum class FrameHit { Nowhere, Client, Close, Caption };
// Window coordinates: the client area, the close box, the caption band
// (from 4 pixels below the top to the caption-middle height), else nowhere.
FrameHit FrameHitTest(const FrameSizes& s, int w, int h, int x, int y);

struct FrameStep {
    int part = 0;
    QVRect dst;
    bool tiled = false;
    bool keyed = false;
};
// Corners drawn once (keyed), edges tiled between them.
std::array<FrameStep, 8> PlanFrame(const FrameSizes& s, int w, int h);

} // namespace kel
