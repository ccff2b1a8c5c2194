// What the frame's own timeline entries put on the table, frame by frame:
// the win show over the winner (and the seat whose discard it took), a
// seat's tip, the level-up marks and the result's final picture. The frame's
// listener turns each planned picture into a drawing of the theme's
// animated image; the start sign draws nothing of its own (it lays the own
// hand down and stands it up again).
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/ThemeLayout.h"

namespace kel {

// The animated images the frame's entries show.
namespace FrameAnimImage {
// Over the winner and over the seat whose discard it took.
constexpr const char* kWinShow = "lightball.gif";
constexpr const char* kLevelUp = "RankUpgrade.gif";
constexpr const char* kFinalWin[2] = {"FinalWin0.gif", "FinalWin1.gif"};
// A seat tip's image by tip kind.
constexpr const char* kSeatTip[3] = {"award0.gif", "award1.gif", "award2.gif"};
constexpr std::uint32_t kSeatTipKinds = 3;
}  // namespace FrameAnimImage

// The frames of a level-up mark.
constexpr std::uint32_t kLevelUpSteps = 10;

struct FrameAnimPicture {
    const char* image = nullptr;
    std::int32_t frame = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The table around the entry: where the theme puts things, how the game
// seats map to the screen's seat views, and the width of each seat tip's
// image (0 when the theme has none).
struct FrameAnimScene {
    const ThemeLayout* layout = nullptr;
    std::int32_t seatView[4] = {0, 1, 2, 3};
    std::int32_t tipWidth[FrameAnimImage::kSeatTipKinds] = {};
};

// The seat tip's user word: the seat in the second byte, the tip kind in
// the first.
constexpr std::uint32_t SeatTipUser(std::int32_t seat, std::uint32_t kind)
{
    return (static_cast<std::uint32_t>(seat) & 0xFFu) << 8 | (kind & 0xFFu);
}

// The pictures of one frame of an entry of the frame's groups (none for
// the start sign, for other groups and for values the table cannot place).
std::vector<FrameAnimPicture> PlanFrameAnim(const FrameAnimScene& scene, std::uint32_t group, std::uint32_t user,
                                            std::uint32_t frame);

}  // namespace kel
