/*
 * Turns a redraw level and the canvas flags into an ordered list of steps. The level must equal
 * one of the three constants; another value gives an empty plan.
 */
#include "graphics/AnimLevels.h"

namespace kel {

std::vector<RenderStep> PlanRender(std::uint32_t level, std::uint32_t flags)
{
    std::vector<RenderStep> steps;
    const bool bgCache = (flags & kCanvasBackgroundCache) != 0;
    const bool midCache = (flags & kCanvasMiddleCache) != 0;
    switch (level) {
    case kLevelTop:
        if (midCache) steps.push_back(RenderStep::kRestoreMiddle);
        else if (bgCache) steps.push_back(RenderStep::kRestoreBackground);
        // Returns at once, so kCanvasTopAfterRedraw cannot add the entries a second time.
        steps.push_back(RenderStep::kDrawEntries);
        return steps;
    case kLevelMiddle:
        if (bgCache) steps.push_back(RenderStep::kRestoreBackground);
        steps.push_back(RenderStep::kDrawMiddle);
        if (midCache) steps.push_back(RenderStep::kSaveMiddle);
        break;
    case kLevelBackground:
        steps.push_back(RenderStep::kDrawBackground);
        // Saved before the middle is drawn, so the background cache holds no middle layer. With
        // all three flags the plan is draw background, save it, draw middle, save it, draw
        // entries.
        if (bgCache) steps.push_back(RenderStep::kSaveBackground);
        if (midCache) {
            steps.push_back(RenderStep::kDrawMiddle);
            steps.push_back(RenderStep::kSaveMiddle);
        }
        break;
    default:
        return steps;
    }
    if (flags & kCanvasTopAfterRedraw) steps.push_back(RenderStep::kDrawEntries);
    return steps;
}

} // namespace kel
