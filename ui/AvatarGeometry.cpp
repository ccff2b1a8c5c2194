/*
 * Pure integer arithmetic for sizes and offsets, with fixed tables for the presets and badges; no
 * window is touched.
 */
#include "ui/AvatarGeometry.h"

namespace kel {

AvatarSize AvatarPresetSize(std::int32_t preset, std::int32_t border)
{
    switch (preset) {
    case 1:
        return {(27 - border) * 2, (36 - border) * 2};
    case 2:
        return {71 - 2 * border, (48 - border) * 2};
    case 11:
        return {140, 190};
    case 12:
        return {150, 190};
    default:
        break;
    }
    if (preset >= 3 && preset <= 10)
        return {60 + (preset - 3) * 10, 84 + (preset - 3) * 14};
    return {};
}

// Centres the picture across, while the vertical offset follows height bands. For 71 x 96, x is
// -79 / 2 = -39 and y is -(-90 / 61 + 27) = -26, as division drops the fraction toward zero.
AvatarOffset AvatarPictureOffset(std::int32_t w, std::int32_t h)
{
    AvatarOffset o;
    o.x = (w - kAvatarPictureWidth) / 2;
    if (h < 55)
        o.y = h / 2 - 54;
    else if (h <= 78)
        o.y = -27;
    else if (h <= 144)
        o.y = -(((78 - h) * 5) / 61 + 27);
    else if (h <= 190)
        o.y = (h - 144) / 2 - 22;
    else
        o.y = (h - 190) / 2;
    return o;
}

std::uint32_t AvatarBadgeBitmap(std::uint32_t state)
{
    if (state & 0x40)
        return 29713;
    if (state & 4)
        return 29709;
    if (state & 0x30)
        return 29712;
    if (state & 2)
        return 29708;
    return 0;
}

AvatarOffset AvatarBadgePosition(std::int32_t iw, std::int32_t ih, std::int32_t bw, std::int32_t bh,
                                 std::int32_t px, std::int32_t py)
{
    AvatarOffset o;
    // A negative picture offset is added back: iw 71, bw 16 and px -39 give x = 94.
    o.x = iw - bw - (px < 0 ? px : 0);
    o.y = ih - bh - (py < 0 ? py : 0);
    return o;
}

} // namespace kel
