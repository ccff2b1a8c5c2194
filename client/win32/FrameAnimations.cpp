#include "client/win32/FrameAnimations.h"

#include <afxwin.h>

#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "graphics/AnimLevels.h"
#include "graphics/AnimTimeline.h"
#include "graphics/win32/ThemeResource.h"
#include "table/AnimGroups.h"
#include "table/FrameAnimPlan.h"
#include "table/TableHost.h"

namespace kel {

FrameAnimations::~FrameAnimations()
{
    CTableWindow* table = m_pFrame->Table();
    if (table == nullptr)
        return;
    table->View().Timeline().RemoveListener(this);
}

std::uint32_t FrameAnimations::EventMask(std::uint32_t group)
{
    // The start sign acts on every frame; the others only redraw once gone.
    return group == AnimGroup::kHandStart ? (kAnimRemoved | kAnimAdvanced) : kAnimRemoved;
}

std::uint32_t FrameAnimations::ImageFrames(const char* image, std::uint32_t fallback) const
{
    CTableWindow* table = m_pFrame->Table();
    if (table == nullptr || table->Theme() == nullptr)
        return fallback;
    ThemeGif* gif = table->Theme()->GetGif(image);
    const int frames = gif != nullptr ? gif->image.GetFrameCount(0) : 0;
    return frames > 0 ? static_cast<std::uint32_t>(frames) : fallback;
}

std::uint32_t FrameAnimations::SeatTipFrames(std::uint32_t kind, std::uint32_t fallback) const
{
    if (kind >= FrameAnimImage::kSeatTipKinds)
        return fallback;
    return ImageFrames(FrameAnimImage::kSeatTip[kind], fallback);
}

std::uint32_t FrameAnimations::ResultFrames(std::uint32_t note, std::uint32_t fallback) const
{
    return note <= 1 ? ImageFrames(FrameAnimImage::kFinalWin[note], fallback) : fallback;
}

std::uint32_t FrameAnimations::LevelUpDelay(std::uint32_t fallback) const
{
    CTableWindow* table = m_pFrame->Table();
    ThemeGif* gif = table != nullptr && table->Theme() != nullptr ? table->Theme()->GetGif(FrameAnimImage::kLevelUp)
                                                                   : nullptr;
    const int delay = gif != nullptr ? gif->image.GetFrameDelay(0) : 0;
    return delay > 0 ? static_cast<std::uint32_t>(delay) : fallback;
}

int FrameAnimations::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    if (entry == nullptr)
        return 0;
    CTableWindow* table = m_pFrame->Table();
    if (table == nullptr)
        return 0;
    if (entry->group == AnimGroup::kHandStart) {
        OnStartSign(event);
        return 0;
    }
    // The last picture goes with the entry.
    if (event & kAnimRemoved)
        table->View().MarkDirty(kLevelMiddle);
    m_pFrame->Invalidate(FALSE);
    return 0;
}

void FrameAnimations::OnStartSign(std::uint32_t event)
{
    CTableWindow* table = m_pFrame->Table();
    if (event & kAnimAdvanced)
        table->Play().LayOwnHandDown();
    else if (event & kAnimRemoved)
        table->Play().StandOwnHandUp();
    table->View().MarkDirty(kLevelMiddle);
    m_pFrame->Invalidate(FALSE);
}

void FrameAnimations::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    CTableWindow* table = m_pFrame->Table();
    CThemeResource* theme = table != nullptr ? table->Theme() : nullptr;
    if (entry == nullptr || theme == nullptr)
        return;
    FrameAnimScene scene;
    scene.layout = &theme->Layout();
    for (std::uint32_t s = 0; s < 4; ++s)
        scene.seatView[s] = m_pFrame->GetSeatView(s);
    for (std::uint32_t k = 0; k < FrameAnimImage::kSeatTipKinds; ++k) {
        ThemeGif* gif = theme->GetGif(FrameAnimImage::kSeatTip[k]);
        scene.tipWidth[k] = gif != nullptr ? gif->image.GetWidth() : 0;
    }
    for (const FrameAnimPicture& p : PlanFrameAnim(scene, entry->group, entry->user, entry->frame)) {
        if (ThemeGif* gif = theme->GetGif(p.image))
            DrawGifFrame(dc, gif->image, gif->alpha, p.frame, p.x, p.y);
    }
}

}  // namespace kel
