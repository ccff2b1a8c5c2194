/*
 * Listens to the frame's timeline entries, draws their theme pictures and makes sure a short one
 * is not missed. OnAnimDraw notes the ids it has really drawn; when an entry is removed,
 * OnAnimEvent checks that note, and one that ran to its end undrawn is put on the timeline once
 * more, marked in owner0. The start sign has no picture: its steps lay the own hand down, and its
 * removal stands it up again. The notes have a lock of their own, separate from the timeline's.
 */
#include "client/win32/FrameAnimations.h"

#include <afxwin.h>

#include "client/win32/FrameGifts.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "graphics/AnimLevels.h"
#include "graphics/AnimTimeline.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/log/LogFile.h"
#include "table/AnimGroups.h"
#include "table/FrameAnimPlan.h"
#include "table/TableHost.h"

namespace kel {

namespace {

// What the log calls an entry of the frame's groups.
const char* FrameAnimName(std::uint32_t group)
{
    switch (group) {
    case AnimGroup::kHandStart: return "start sign (the own hand face down)";
    case AnimGroup::kWinShow: return "win show";
    case AnimGroup::kSeatTip: return "seat tip";
    case AnimGroup::kLevelUp: return "level-up mark";
    case AnimGroup::kHandResult: return "result picture";
    default: return "frame animation";
    }
}

}  // namespace

FrameAnimations::~FrameAnimations()
{
    CTableWindow* table = m_pFrame->Table();
    if (table == nullptr)
        return;
    // Entries still on the timeline may name this object as their listener, so it is taken off
    // before it goes. With no table there is no timeline to leave.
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
    // A missing picture counts as 0 frames, so the caller's fallback is used for it just as when
    // table or theme is absent.
    const int frames = gif != nullptr ? gif->image.GetFrameCount(0) : 0;
    return frames > 0 ? static_cast<std::uint32_t>(frames) : fallback;
}

std::uint32_t FrameAnimations::SeatTipFrames(std::uint32_t kind, std::uint32_t fallback) const
{
    // The kind is used as an array index below, so values past the table get the fallback.
    if (kind >= FrameAnimImage::kSeatTipKinds)
        return fallback;
    return ImageFrames(FrameAnimImage::kSeatTip[kind], fallback);
}

std::uint32_t FrameAnimations::ResultFrames(std::uint32_t note, std::uint32_t fallback) const
{
    // There are pictures for notes 0 and 1 only; other values get the fallback.
    return note <= 1 ? ImageFrames(FrameAnimImage::kFinalWin[note], fallback) : fallback;
}

std::uint32_t FrameAnimations::LevelUpDelay(std::uint32_t fallback) const
{
    CTableWindow* table = m_pFrame->Table();
    ThemeGif* gif = table != nullptr && table->Theme() != nullptr ? table->Theme()->GetGif(FrameAnimImage::kLevelUp)
                                                                   : nullptr;
    // The delay of the first frame stands for the whole picture; 0 or less gives the fallback.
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
        OnStartSign(event, *entry);
        return 0;
    }
    // The last picture goes with the entry.
    if (event & kAnimRemoved) {
        // NoteGone both reports and forgets the drawing, so it is called once per removal. An
        // entry shown late keeps its own last frame and so its full length.
        if (!NoteGone(*entry))
            ShowLate(*entry, entry->lastFrame);
        // Marks the middle level for redrawing, so the picture does not stay behind.
        table->View().MarkDirty(kLevelMiddle);
    }
    m_pFrame->Invalidate(FALSE);
    return 0;
}

// The table is used without a test because OnAnimEvent has already checked it. When the late
// showing is itself removed, ShowLate refuses its mark and returns 0, so the hand stands up then
// at the latest.
void FrameAnimations::OnStartSign(std::uint32_t event, const AnimEntry& entry)
{
    CTableWindow* table = m_pFrame->Table();
    if (event & kAnimAdvanced) {
        table->Play().LayOwnHandDown();
    } else if (event & kAnimRemoved) {
        // Undrawn, the hand stays down for one more step, shown late.
        if (NoteGone(entry) || ShowLate(entry, 1) == 0)
            table->Play().StandOwnHandUp();
    }
    table->View().MarkDirty(kLevelMiddle);
    m_pFrame->Invalidate(FALSE);
}

std::uint32_t FrameAnimations::ShowLate(const AnimEntry& gone, std::uint32_t lastFrame)
{
    // Only an entry that ran to its end (one taken off before its end is
    // gone on purpose), and only once.
    CTableWindow* table = m_pFrame->Table();
    // An entry with last frame 5 that is removed at frame 3 was stopped early and is not repeated;
    // one removed at frame 5 may be. The mark in owner0 stops a second repeat.
    if (gone.frame != gone.lastFrame || gone.owner0 == kLateShowing || table == nullptr)
        return 0;
    // The copy keeps group, user and listener, so its draws and events come back to this object.
    AnimEntry late = gone;
    late.owner0 = kLateShowing;
    late.lastFrame = lastFrame;
    CAnimTimeline& timeline = table->View().Timeline();
    // Held over Add and Play, so no other thread that takes this mutex sees the entry between the
    // two.
    std::lock_guard<std::recursive_mutex> lock(timeline.Mutex());
    const std::uint32_t id = timeline.Add(&late);
    if (id != 0)
        timeline.Play(id);
    CLogFile::Log(nullptr, "【FrameAnimations】%s shown late as entry %u", FrameAnimName(gone.group), id);
    return id;
}

void FrameAnimations::NoteDrawn(const AnimEntry& entry)
{
    std::lock_guard<std::mutex> lock(m_NoteLock);
    // The insertion succeeds only the first time for an id, so an entry is logged once and not at
    // every paint.
    if (m_Drawn.insert(entry.id).second)
        CLogFile::Log(nullptr, "【FrameAnimations】%s drawn (entry %u, user 0x%X)", FrameAnimName(entry.group),
                      entry.id, entry.user);
}

bool FrameAnimations::NoteGone(const AnimEntry& entry)
{
    std::lock_guard<std::mutex> lock(m_NoteLock);
    // Erasing answers whether the entry was drawn and also keeps the set from growing; an id used
    // again starts as undrawn.
    const bool drawn = m_Drawn.erase(entry.id) != 0;
    CLogFile::Log(nullptr, "【FrameAnimations】%s gone%s (entry %u)", FrameAnimName(entry.group),
                  drawn ? "" : " without being drawn", entry.id);
    return drawn;
}

void FrameAnimations::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    CTableWindow* table = m_pFrame->Table();
    CThemeResource* theme = table != nullptr ? table->Theme() : nullptr;
    if (entry == nullptr || theme == nullptr)
        return;
    // The start sign draws nothing of its own: from its first step on (from
    // the start of its late showing, the hand still down), the paint it is
    // drawn in shows the own hand laid down.
    if (entry->group == AnimGroup::kHandStart) {
        if (entry->frame >= 1 || entry->owner0 == kLateShowing)
            NoteDrawn(*entry);
        return;
    }
    FrameAnimScene scene;
    scene.layout = &theme->Layout();
    for (std::uint32_t s = 0; s < 4; ++s)
        scene.seatView[s] = m_pFrame->Gifts().SeatView(s);
    for (std::uint32_t k = 0; k < FrameAnimImage::kSeatTipKinds; ++k) {
        ThemeGif* gif = theme->GetGif(FrameAnimImage::kSeatTip[k]);
        // A missing tip picture gets width 0, so the plan below still has a value for each kind.
        scene.tipWidth[k] = gif != nullptr ? gif->image.GetWidth() : 0;
    }
    // An entry counts as drawn only when a planned picture was found in the theme. If none is
    // found it stays undrawn, and its removal can lead to a late showing.
    for (const FrameAnimPicture& p : PlanFrameAnim(scene, entry->group, entry->user, entry->frame)) {
        if (ThemeGif* gif = theme->GetGif(p.image)) {
            DrawGifFrame(dc, gif->image, gif->alpha, p.frame, p.x, p.y);
            NoteDrawn(*entry);
        }
    }
}

}  // namespace kel
