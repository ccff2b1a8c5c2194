/*
 * Plays a thrown die by tying a CFlyingDieMotion to one timeline entry. Start sets the motion and
 * adds the entry, advance events step the motion, and draw calls paint it where the last step left
 * it. m_nEntry links the two sides: zero means no entry, and events for any other entry are
 * ignored.
 */
#include "table/FlyingDie.h"
#include "table/AnimGroups.h"

#include "graphics/AnimTimeline.h"

CFlyingDie::~CFlyingDie()
{
    Stop();
}

std::uint32_t CFlyingDie::Start(std::int32_t x, std::int32_t y, double vx, double vy, std::int32_t value,
                                bool longer, std::uint32_t interval, std::uint32_t loops)
{
    Stop();
    m_Motion.Start(x, y, vx, vy, value);
    if (m_pTimeline) {
        AnimEntry e;
        e.owner0 = static_cast<std::uint32_t>(x);
        e.owner1 = static_cast<std::uint32_t>(y);
        e.order = 64;
        e.interval = interval;
        e.lastFrame = loops + (longer ? 60 : 0);
        e.endMode = kAnimEndRemove;
        e.group = kel::AnimGroup::kFlyingDie;
        e.eventMask = kAnimAdvanced | kAnimRemoved;
        e.listener = this;
        // Held until m_nEntry has the new id, so code that takes the same mutex cannot meet the
        // entry while its id is still unknown here.
        std::lock_guard<std::recursive_mutex> lock(m_pTimeline->Mutex());
        m_nEntry = m_pTimeline->Add(&e);
        if (m_nEntry)
            m_pTimeline->Play(m_nEntry);
    }
    // An interval of 20 with 50 loops returns 1000, even if a longer flight sets lastFrame to 110.
    return interval * loops;
}

void CFlyingDie::Stop()
{
    if (m_nEntry && m_pTimeline)
        m_pTimeline->Remove(m_nEntry);
    m_nEntry = 0;
}

int CFlyingDie::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    if (!entry || entry->id != m_nEntry)
        return 0;
    if (event == kAnimRemoved) {
        // The entry is already gone, so a later Stop must not try to remove its id.
        m_nEntry = 0;
        return 1;
    }
    if (event == kAnimAdvanced) {
        // The speed drops at fifths of lastFrame, so a longer flight also keeps its speed for more
        // steps.
        m_Motion.Step(entry->frame, entry->lastFrame, m_Area);
        entry->owner0 = static_cast<std::uint32_t>(m_Motion.X());
        entry->owner1 = static_cast<std::uint32_t>(m_Motion.Y());
    }
    return 1;
}

void CFlyingDie::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    if (!m_Draw || !entry)
        return;
    // Values 1 to 6 are cells 0 to 5. Until the landing a random cell from 0 to 20 is shown
    // instead, or cell 6 if there is no generator or its number is out of range.
    std::int32_t cell = m_Motion.Value() - 1;
    if (!m_Motion.Landed()) {
        cell = m_Random ? m_Random(21) : 6;
        if (cell < 0 || cell > 20)
            cell = 6;
    }
    if (cell < 0 || cell > 20)
        cell = 0;
    m_Draw(dc, m_Motion.X(), m_Motion.Y(), cell);
}
