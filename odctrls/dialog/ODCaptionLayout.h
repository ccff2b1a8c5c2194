// Where the skinned caption bar puts its system-menu icon, its close,
// maximise and minimise buttons and its title, which of them a point hits,
// and how wide the caption must be for all of them. Painting, hit-testing
// and sizing share this one layout.
#pragma once

#include <cstdint>

#include "odctrls/paint/ODSize.h"
#include "base/QVRect.h"

// Window style bits the caption follows; the values are the platform's.
constexpr std::uint32_t kODStyleCaption = 0x00C00000;
constexpr std::uint32_t kODStyleBorder = 0x00800000;
constexpr std::uint32_t kODStyleSysMenu = 0x00080000;
constexpr std::uint32_t kODStyleMinimizeBox = 0x00020000;
constexpr std::uint32_t kODStyleMaximizeBox = 0x00010000;

// A position's y that centres the image in the caption.
constexpr std::int32_t kODCaptionCentreY = 65535;

enum ODCaptionPart : std::int32_t
{
    ODCaptionNone = -1,
    ODCaptionSysMenu = 0,
    ODCaptionClose = 1,
    ODCaptionMaximize = 2,
    ODCaptionMinimize = 3,
};

struct ODCaptionPos
{
    std::int32_t x = 0;
    std::int32_t y = kODCaptionCentreY;
};

struct ODCaptionInput
{
    std::uint32_t nStyle = 0;
    bool bZoomed = false;
    bool bIconic = false;
    // One frame of each image; 0 by 0 when the image is not loaded.
    ODSize sysMenu, minimize, maximize, close, restore;
    // The skin's defaults.
    ODCaptionPos sysMenuPos{14, kODCaptionCentreY};
    ODCaptionPos minimizePos{2, kODCaptionCentreY};
    ODCaptionPos maximizePos{2, kODCaptionCentreY};
    ODCaptionPos closePos{4, kODCaptionCentreY};
    ODCaptionPos textPos{6, kODCaptionCentreY};
};

struct ODCaptionLayout
{
    // Empty rectangles for the parts not drawn.
    kel::QVRect sysMenu, close, maximize, minimize;
    kel::QVRect title;
    // Whether the maximise and minimise buttons show the restore image.
    bool bMaximizeRestores = false;
    bool bMinimizeRestores = false;

    static ODCaptionLayout Compute(const kel::QVRect& caption, const ODCaptionInput& in);
    // The part under the point: icon, close, maximise, minimise in that
    // order, or ODCaptionNone.
    ODCaptionPart HitTest(std::int32_t x, std::int32_t y) const;
};

// The top of an image of that height in the caption: 65535 centres it, a
// negative y counts from the bottom, any other from the top.
std::int32_t ODCaptionImageTop(const kel::QVRect& caption, std::int32_t y, std::int32_t height);

// The caption width that shows the icon, the buttons and a title of
// textWidth pixels.
std::int32_t ODCaptionNeededWidth(const ODCaptionInput& in, std::int32_t textWidth);
