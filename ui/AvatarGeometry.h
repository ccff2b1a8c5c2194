// The avatar window's geometry: the preset sizes, where the control's
// 150 x 190 picture sits inside a window of a given size, and the state
// badge chosen from the seat's flag bits.
#pragma once

#include <cstdint>

namespace kel {

constexpr std::int32_t kAvatarPictureWidth = 150;
constexpr std::int32_t kAvatarPictureHeight = 190;
// ShowAvatar's figure size when the caller passes 0.
constexpr std::int32_t kAvatarFigureWidth = 71;
constexpr std::int32_t kAvatarFigureHeight = 96;

struct AvatarSize {
    std::int32_t cx = 0, cy = 0;
};
struct AvatarOffset {
    std::int32_t x = 0, y = 0;
};

// The size of presets 1..12 before the border is added (width and height
// as given for other presets).
AvatarSize AvatarPresetSize(std::int32_t preset, std::int32_t border);

// The picture's offset in a window of w x h.
AvatarOffset AvatarPictureOffset(std::int32_t w, std::int32_t h);

// The badge bitmap for the state bits: 0x40 > 4 > 0x20|0x10 > 2; 0 for none.
std::uint32_t AvatarBadgeBitmap(std::uint32_t state);

// Method 10's position for a badge of bw x bh in an inner window of iw x ih
// with the picture at (px, py): the inner window's bottom-right corner.
AvatarOffset AvatarBadgePosition(std::int32_t iw, std::int32_t ih, std::int32_t bw, std::int32_t bh,
                                 std::int32_t px, std::int32_t py);

} // namespace kel
