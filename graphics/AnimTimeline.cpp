/*
 * Keeps a sorted table of animation entries and moves them between the idle, running, paused and
 * stopped states as time is fed in. Entries come in idle through Add, start moving with Play, and
 * are advanced by Tick, which reports each step through Notify. Array positions shift whenever an
 * entry is added or taken out, so code that calls listeners holds ids and looks the entry up again
 * afterwards. Removal takes the entry out first and then reports a copy of it.
 */
#include "graphics/AnimTimeline.h"

#include <algorithm>

// Entries still in the table are dropped without a kAnimRemoved event.
CAnimTimeline::~CAnimTimeline() { m_nCount = 0; }

std::uint32_t CAnimTimeline::Add(const AnimEntry* entry)
{
    if (!entry || m_nCount >= kMaxEntries) return 0;
    // Ids start at 2, since m_nLastId begins at 1, which leaves 0 free as the failure result.
    // After 0xFFFFFFFE the next value would equal kAll, so numbering goes back to m_nWrapId.
    std::uint32_t id = m_nLastId + 1;
    if (id == kAll) id = m_nWrapId;
    m_nLastId = id;
    AnimEntry e = *entry;
    if (e.interval == 0) e.interval = 1; // a zero interval would never end a tick
    e.id = id;
    e.frame = e.elapsed = e.state = e.lastEvent = 0;
    m_Entries[static_cast<std::size_t>(m_nCount++)] = e;
    // A stable sort keeps entries of equal order in the sequence they were added: adding a 5 to
    // orders 5, 3 gives 5, new 5, 3.
    std::stable_sort(m_Entries.begin(), m_Entries.begin() + m_nCount,
                     [](const AnimEntry& a, const AnimEntry& b) { return a.order > b.order; });
    return id;
}

int CAnimTimeline::IndexOf(std::uint32_t id) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_Entries[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

// The pointer refers to a slot in the table, so it may denote another entry once Add has sorted or
// TakeAt has shifted the array.
AnimEntry* CAnimTimeline::FindById(std::uint32_t id)
{
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &m_Entries[static_cast<std::size_t>(i)];
}

AnimEntry* CAnimTimeline::GetAt(int index)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return index >= 0 && index < m_nCount ? &m_Entries[static_cast<std::size_t>(index)] : nullptr;
}

void CAnimTimeline::Notify(std::uint32_t event, AnimEntry* entry)
{
    if (!entry) return;
    // The event is recorded even when the mask or a null listener keeps it from being delivered.
    entry->lastEvent = event;
    if (entry->listener && (entry->eventMask & event)) entry->listener->OnAnimEvent(event, entry);
}

// Needs an index from 0 to m_nCount - 1. Later entries move down one slot, which keeps the sort
// order without sorting again.
AnimEntry CAnimTimeline::TakeAt(int index)
{
    const AnimEntry copy = m_Entries[static_cast<std::size_t>(index)];
    std::move(m_Entries.begin() + index + 1, m_Entries.begin() + m_nCount, m_Entries.begin() + index);
    --m_nCount;
    return copy;
}

// Rewinds to frame 0 and drops leftover time; telling the listener is left to Play.
void CAnimTimeline::Start(AnimEntry* e)
{
    e->frame = 0;
    e->elapsed = 0;
    e->state = kAnimRunning;
}

// Operations on all entries work through a list of ids taken first, and
// find each entry again after every listener call: a listener may add,
// remove or re-sort entries.
int CAnimTimeline::Play(std::uint32_t id)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (id < m_nWrapId) return 0;
    if (id == kAll) {
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < m_nCount; ++i) ids.push_back(m_Entries[static_cast<std::size_t>(i)].id);
        for (std::uint32_t each : ids)
            if (AnimEntry* e = FindById(each)) {
                Start(e);
                Notify(kAnimStarted, e);
            }
        // Counts the entries present when the call began, including ones a listener removed before
        // their turn.
        return static_cast<int>(ids.size());
    }
    AnimEntry* e = FindById(id);
    if (!e) return 0;
    Start(e);
    Notify(kAnimStarted, e);
    return 1;
}

// Unlike Play, this keeps frame and elapsed, so a paused entry resumes where it was. Switching to
// running is reported as kAnimAdvanced.
int CAnimTimeline::SetState(std::uint32_t id, std::uint32_t state)
{
    std::uint32_t event = 0;
    switch (state) {
    case kAnimRunning: event = kAnimAdvanced; break;
    case kAnimPausedState: event = kAnimPaused; break;
    case kAnimStoppedState: event = kAnimStopped; break;
    default: return 0;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (id == kAll) {
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < m_nCount; ++i) ids.push_back(m_Entries[static_cast<std::size_t>(i)].id);
        for (std::uint32_t each : ids)
            if (AnimEntry* e = FindById(each)) {
                e->state = state;
                Notify(event, e);
            }
        return static_cast<int>(ids.size());
    }
    AnimEntry* e = FindById(id);
    if (!e) return 0;
    e->state = state;
    Notify(event, e);
    return 1;
}

int CAnimTimeline::Remove(std::uint32_t id)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (id == kAll) {
        // Take every present entry out first, then tell the listeners: the
        // entries they add meanwhile stay in the table.
        std::vector<AnimEntry> removed(m_Entries.begin(), m_Entries.begin() + m_nCount);
        m_nCount = 0;
        for (AnimEntry& copy : removed) Notify(kAnimRemoved, &copy);
        return static_cast<int>(removed.size());
    }
    const int i = IndexOf(id);
    if (i < 0) return 0;
    AnimEntry copy = TakeAt(i);
    Notify(kAnimRemoved, &copy);
    return 1;
}

int CAnimTimeline::RemoveAllExcept(const std::uint32_t* groups, int count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    std::vector<std::uint32_t> ids;
    // A null or empty group list keeps nothing, so every entry goes.
    for (int i = m_nCount - 1; i >= 0; --i) {
        const AnimEntry& e = m_Entries[static_cast<std::size_t>(i)];
        const bool kept = groups && count > 0 && std::find(groups, groups + count, e.group) != groups + count;
        if (!kept) ids.push_back(e.id);
    }
    int removed = 0;
    // An id that a listener has already removed yields 0 here and is not counted twice.
    for (std::uint32_t each : ids) removed += Remove(each);
    return removed;
}

int CAnimTimeline::RemoveListener(const CAnimListener* listener)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    std::vector<std::uint32_t> ids;
    for (int i = m_nCount - 1; i >= 0; --i) {
        const AnimEntry& e = m_Entries[static_cast<std::size_t>(i)];
        if (e.listener == listener) ids.push_back(e.id);
    }
    int removed = 0;
    for (std::uint32_t each : ids) removed += Remove(each);
    return removed;
}

int CAnimTimeline::Tick(std::uint32_t elapsedMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    std::vector<std::uint32_t> running;
    for (int i = 0; i < m_nCount; ++i)
        if (m_Entries[static_cast<std::size_t>(i)].state == kAnimRunning)
            running.push_back(m_Entries[static_cast<std::size_t>(i)].id);
    int advanced = 0;
    for (std::uint32_t id : running) {
        AnimEntry* e = FindById(id);
        if (!e || e->state != kAnimRunning) continue; // removed or paused by a listener meanwhile
        e->elapsed += elapsedMs;
        if (e->elapsed < e->interval) continue;
        ++advanced;
        // With an interval of 100, 30 ms left over and a tick of 250, elapsed is 280: two frames
        // forward and 80 ms carried to the next tick.
        e->frame += e->elapsed / e->interval;
        e->elapsed %= e->interval;
        if (e->frame > e->lastFrame) e->frame = e->lastFrame;
        Notify(kAnimAdvanced, e);
        e = FindById(id);
        // The end mode applies even when the listener paused or stopped the
        // entry meanwhile: a finished entry must not stay on the table.
        if (!e || e->frame != e->lastFrame) continue;
        if (e->endMode == kAnimEndLoop) {
            e->frame = 0;
            Notify(kAnimLooped, e);
        } else if (e->endMode == kAnimEndHold) {
            e->state = kAnimStoppedState;
            Notify(kAnimStopped, e);
        } else {
            // The lookup just above found this id under the same lock, so IndexOf cannot return -1
            // here.
            AnimEntry copy = TakeAt(IndexOf(id));
            Notify(kAnimRemoved, &copy);
        }
    }
    return advanced;
}
