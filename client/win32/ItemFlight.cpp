/*
 * Animates an item flying between two name plates as an entry on the table's timeline. Queue packs
 * the theme's timing and this listener into the entry and starts it; the timeline then calls back
 * to draw the steps and to report the entry's removal. The table is fetched from the frame on each
 * call, so the frame must outlive this object.
 */
#include "client/win32/ItemFlight.h"

#include <afxwin.h>

#include "table/AnimGroups.h"
#include "table/TableLayout.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "graphics/AnimTimeline.h"
#include "graphics/ThemeLayout.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/log/LogFile.h"
#include "windows/Item.h"

namespace kel {

namespace {

constexpr const char* kImage = "ItemFly.gif";

}  // namespace

ItemFlight::~ItemFlight()
{
    CTableWindow* table = m_pFrame->Table();
    if (table == nullptr)
        return;
    // Queued entries carry this object as their listener, so they have to let go of it before it
    // is destroyed.
    table->View().Timeline().RemoveListener(this);
}

void ItemFlight::Queue(std::uint32_t value)
{
    CTableWindow* table = m_pFrame->Table();
    if (table == nullptr || table->Theme() == nullptr)
        return;
    const CartoonTiming& timing = table->Theme()->Timing();
    const AnimEntry e = ItemFlightEntry(value, timing.interval[kProps], timing.loops[kProps],
                                        m_pFrame->Settings().nAnimationOn != 0, this);
    const bool queued = table->WithTimeline([&] {
        CAnimTimeline& timeline = table->View().Timeline();
        // Add gives 0 when it takes no entry; Play is then skipped and the failure is logged after
        // the timeline call returns.
        const std::uint32_t id = timeline.Add(&e);
        if (id != 0)
            timeline.Play(id);
        return id != 0;
    });
    if (!queued)
        CLogFile::Log(nullptr, "【CItem::PlayItemEffect】the table's timeline is full: no flight");
}

int ItemFlight::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    // The last step's picture goes with the entry.
    if ((event & kAnimRemoved) && entry != nullptr && entry->group == AnimGroup::kItemFlight)
        m_pFrame->Invalidate(FALSE);
    return 0;
}

void ItemFlight::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    if (entry == nullptr || entry->group != AnimGroup::kItemFlight)
        return;
    CTableWindow* table = m_pFrame->Table();
    ThemeGif* gif = table != nullptr && table->Theme() != nullptr ? table->Theme()->GetGif(kImage) : nullptr;
    // The high half is the start view and the low half the target: 0x00020001 flies from view 2 to
    // view 1.
    const std::uint32_t from = entry->user >> 16;
    const std::uint32_t to = entry->user & 0xFFFFu;
    // Both views index namePlate below, so a value such as 0x00050001, with start view 5, draws
    // nothing.
    if (gif == nullptr || from > 3 || to > 3)
        return;
    const TableLayout& layout = table->Layout();
    const QVRect& f = layout.namePlate[from];
    const QVRect& t = layout.namePlate[to];
    const std::int32_t fromRect[4] = {f.left, f.top, f.right, f.bottom};
    const std::int32_t toRect[4] = {t.left, t.top, t.right, t.bottom};
    // Steps are passed counting from one: frame 0 with lastFrame 9 goes in as step 1 of 10, and a
    // single-step entry as 1 of 1.
    const ItemFlightPoint p = ItemFlightAt(fromRect, toRect, static_cast<std::int32_t>(entry->frame) + 1,
                                           static_cast<std::int32_t>(entry->lastFrame) + 1,
                                           gif->image.GetFrameCount(0));
    DrawGifFrame(dc, gif->image, gif->alpha, p.nFrame, p.x, p.y);
}

}  // namespace kel
