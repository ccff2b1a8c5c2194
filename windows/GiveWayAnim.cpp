/*
 * Moves a picture in a straight line from one point to another as an entry of a timeline.
 * StartMove registers this object as the entry's listener; the timeline's events then advance the
 * position, which OnAnimDraw passes on, and the removal event reports the arrival. m_nEntry ties
 * the two together: events of other entries are ignored, and 0 means no flight.
 */
#include "windows/GiveWayAnim.h"

#include "graphics/AnimTimeline.h"

namespace kel {

GiveWayPoint GiveWayPosition(GiveWayPoint from, GiveWayPoint to, std::uint32_t s, std::uint32_t n)
{
    if (n == 0)
        n = 1;
    if (s > n)
        s = n;
    // From 100 to 40, step 1 of 4 gives 100 - 60 * 1 / 4 = 85.
    const std::int64_t ss = s;
    const std::int64_t nn = n;
    GiveWayPoint p;
    p.x = static_cast<std::int32_t>(from.x + (std::int64_t(to.x) - from.x) * ss / nn);
    p.y = static_cast<std::int32_t>(from.y - (std::int64_t(from.y) - to.y) * ss / nn);
    return p;
}

// Steps 0 and 1 both show frame 0; later steps lag by one and the last frame is held.
std::int32_t GiveWayFrame(std::uint32_t s)
{
    if (s == 0)
        return 0;
    return s - 1 >= std::uint32_t(kGiveWayFrames) ? kGiveWayFrames - 1 : std::int32_t(s - 1);
}

} // namespace kel

// The timeline's entry holds this object as its listener, so the entry must go first.
CGiveWayAnim::~CGiveWayAnim()
{
    Stop();
}

bool CGiveWayAnim::StartMove(std::uint32_t first, std::uint32_t second, std::uint32_t third, kel::GiveWayPoint from,
                             kel::GiveWayPoint to)
{
    if (m_pTimeline == nullptr)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_pTimeline->Mutex());
    Stop();
    m_nIds[0] = first;
    m_nIds[1] = second;
    m_nIds[2] = third;
    m_From = from;
    m_To = to;
    m_nX = from.x;
    m_nY = from.y;
    AnimEntry e;
    e.owner0 = static_cast<std::uint32_t>(from.x);
    e.owner1 = static_cast<std::uint32_t>(from.y);
    e.order = 64;
    e.interval = kel::kGiveWayStepMs;
    e.lastFrame = kel::kGiveWaySteps;
    e.endMode = kAnimEndRemove;
    e.group = kel::kGiveWayGroup;
    e.eventMask = kAnimAdvanced | kAnimRemoved;
    e.listener = this;
    m_nEntry = m_pTimeline->Add(&e);
    if (m_nEntry == 0)
        return false;
    m_pTimeline->Play(m_nEntry);
    return true;
}

void CGiveWayAnim::Stop()
{
    if (m_pTimeline == nullptr || m_nEntry == 0)
        return;
    const std::uint32_t id = m_nEntry;
    m_nEntry = 0;  // a flight taken off is no arrival
    m_pTimeline->Remove(id);
}

int CGiveWayAnim::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    if (entry == nullptr || entry->id != m_nEntry)
        return 0;
    if (event == kAnimAdvanced) {
        const kel::GiveWayPoint p = kel::GiveWayPosition(m_From, m_To, entry->frame, kel::kGiveWaySteps);
        m_nX = p.x;
        m_nY = p.y;
        entry->owner0 = static_cast<std::uint32_t>(p.x);
        entry->owner1 = static_cast<std::uint32_t>(p.y);
    } else if (event == kAnimRemoved) {
        // Cleared before the callback, so that a flight started from inside it keeps its own id.
        m_nEntry = 0;
        if (!(m_nIds[2] == 2 && m_nIds[1] == 0xFFFFFFFFu) && m_Arrived)
            m_Arrived(m_nIds[0], m_nIds[1], m_nIds[2]);
    }
    return 0;
}

void CGiveWayAnim::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    if (entry == nullptr || !m_Draw)
        return;
    m_Draw(dc, m_nX, m_nY, kel::GiveWayFrame(entry->frame));
}
