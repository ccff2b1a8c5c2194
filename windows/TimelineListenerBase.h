// A timeline listener whose every operation does the default thing, for
// listeners that care about one or two of them: events answer 0, drawing
// and the start and stop notices do nothing, readiness answers 1, and
// Forward hands an event to OnAnimEvent (so a derived class sees forwarded
// events where it sees the timeline's).
#pragma once

#include <cstdint>

#include "graphics/AnimListener.h"

class CTimelineListenerBase : public CAnimListener
{
public:
    explicit CTimelineListenerBase(void* pOwner = nullptr) : m_pOwner(pOwner) {}
    virtual ~CTimelineListenerBase() = default;

    int OnAnimEvent(std::uint32_t, AnimEntry*) override { return 0; }
    void OnAnimDraw(HDC, AnimEntry*) override {}
    virtual void OnStart() {}
    virtual void OnStop() {}
    virtual int IsReady() { return 1; }
    virtual int Forward(std::uint32_t event, AnimEntry* entry) { return OnAnimEvent(event, entry); }

    int GetValue() const { return m_nValue; }
    void* GetOwner() const { return m_pOwner; }

private:
    void* m_pOwner;
    int m_nValue = 6;
};
