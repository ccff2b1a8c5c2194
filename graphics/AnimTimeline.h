#pragma once
// The frame clock of the table's animations: up to 256 entries kept sorted
// by order, advanced by Tick and reported to their listeners. One
// re-entrant lock serialises every change (and the attached canvas)
// against the tick thread; listeners run with it held and may edit the
// table.

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "graphics/AnimListener.h"

class CAnimTimeline {
public:
    static constexpr int kMaxEntries = 256;
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;

    CAnimTimeline() = default;
    virtual ~CAnimTimeline();
    CAnimTimeline(const CAnimTimeline&) = delete;
    CAnimTimeline& operator=(const CAnimTimeline&) = delete;

    // The new entry's id, or 0 when the table is full. An interval of 0 is
    // taken as 1.
    std::uint32_t Add(const AnimEntry* entry);
    int Play(std::uint32_t id);
    int Start(std::uint32_t id) { return Play(id); }
    int SetState(std::uint32_t id, std::uint32_t state);
    int Stop(std::uint32_t id) { return SetState(id, kAnimStoppedState); }
    int SetState2(std::uint32_t id) { return SetState(id, kAnimPausedState); }
    int SetState1(std::uint32_t id) { return SetState(id, kAnimRunning); }
    // Removes one entry (or all with kAll); each removed entry's listener
    // gets event 8 with a copy. Entries that listeners add meanwhile stay.
    int Remove(std::uint32_t id);
    int RemoveAllExcept(const std::uint32_t* groups, int count);
    // Removes every entry of one listener, each reported as Remove does.
    int RemoveListener(const CAnimListener* listener);
    // Advances the running entries by `elapsedMs`; returns how many moved
    // at least one frame. Each entry running when the tick starts advances
    // at most once, whatever the listeners add or remove meanwhile.
    int Tick(std::uint32_t elapsedMs);

    AnimEntry* FindById(std::uint32_t id);
    AnimEntry* GetAt(int index);
    int GetCount() const { return m_nCount; }

    // Taken through kel::ScopedLock; the UI thread takes it before the game
    // object's and the players' locks.
    void Lock() { m_Lock.lock(); }
    void Unlock() { m_Lock.unlock(); }
    std::recursive_mutex& Mutex() { return m_Lock; }

    void Notify(std::uint32_t event, AnimEntry* entry);

    // For tests: make the next id follow `lastId`.
    void SetLastId(std::uint32_t lastId) { m_nLastId = lastId; }

private:
    int IndexOf(std::uint32_t id) const;
    // Takes the entry at `index` out of the table and returns it.
    AnimEntry TakeAt(int index);
    void Start(AnimEntry* e);

    std::array<AnimEntry, kMaxEntries> m_Entries{};
    int m_nCount = 0;
    std::uint32_t m_nLastId = 1;
    std::uint32_t m_nWrapId = 2;
    std::recursive_mutex m_Lock;
};
