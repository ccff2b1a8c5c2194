#include "table/FrameAnimPlan.h"

#include "table/AnimGroups.h"

namespace kel {

namespace {

bool ViewOf(const FrameAnimScene& scene, std::uint32_t seat, std::int32_t& view)
{
    if (seat > 3)
        return false;
    view = scene.seatView[seat];
    return view >= 0 && view <= 3;
}

}  // namespace

std::vector<FrameAnimPicture> PlanFrameAnim(const FrameAnimScene& scene, std::uint32_t group, std::uint32_t user,
                                            std::uint32_t frame)
{
    std::vector<FrameAnimPicture> out;
    if (scene.layout == nullptr)
        return out;
    const ThemeLayout& L = *scene.layout;
    const std::int32_t f = static_cast<std::int32_t>(frame);
    std::int32_t view = 0;
    switch (group) {
    case AnimGroup::kWinShow: {
        // The winner's seat in the second byte, the seat whose discard won
        // in the first (the winner's own for a self-drawn win).
        const std::uint32_t winner = (user >> 8) & 0xFFu;
        const std::uint32_t source = user & 0xFFu;
        if (!ViewOf(scene, winner, view))
            break;
        out.push_back({FrameAnimImage::kWinShow, f, L.ptWinCartoon[view].x, L.ptWinCartoon[view].y});
        if (source != winner && ViewOf(scene, source, view))
            out.push_back({FrameAnimImage::kWinShow, f, L.ptPaoCartoon[view].x, L.ptPaoCartoon[view].y});
        break;
    }
    case AnimGroup::kSeatTip: {
        // Centred in the seat's tip rectangle for the width of its image.
        const std::uint32_t kind = user & 0xFFu;
        if (kind >= FrameAnimImage::kSeatTipKinds || !ViewOf(scene, (user >> 8) & 0xFFu, view))
            break;
        const QVRect& r = L.rcShowCartoon[view];
        const std::int32_t x = r.left + (r.Width() - scene.tipWidth[kind]) / 2;
        out.push_back({FrameAnimImage::kSeatTip[kind], f, x, r.top});
        break;
    }
    case AnimGroup::kLevelUp:
        // Bit (seat + 1) for each seat whose level rose.
        for (std::uint32_t seat = 0; seat < 4; ++seat) {
            if ((user & (1u << (seat + 1))) != 0 && ViewOf(scene, seat, view))
                out.push_back({FrameAnimImage::kLevelUp, f, L.ptRankUpgrade[view].x, L.ptRankUpgrade[view].y});
        }
        break;
    case AnimGroup::kHandResult:
        if (user <= 1)
            out.push_back({FrameAnimImage::kFinalWin[user], f, L.ptFinalWinGif.x, L.ptFinalWinGif.y});
        break;
    default:
        break;
    }
    return out;
}

}  // namespace kel
